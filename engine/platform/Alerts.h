#pragma once
// Native alert dialogs: one, two or three buttons, one alert at a time, the pressed button's
// index delivered on the frame after the press.

#include "engine/platform/NativeResult.h"

#include <SDL.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rf {

/// What an alert shows: a title, a message and one to three button texts, first to last.
struct AlertRequest {
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
};

/// Receives the index (from 0, in the order of AlertRequest::buttons) of the pressed button.
using AlertCompletion = std::function<void(int buttonIndex)>;

/// The alert service. Implementations only present the dialog; this base keeps the rules.
class AlertService {
public:
    /// Most buttons an alert can carry.
    static constexpr int kMaxButtons = 3;

    virtual ~AlertService() = default;

    /// Shows an alert. Fails (no dialog, the completion never runs) while another alert is open
    /// or when the request has no button or more than kMaxButtons.
    NativeCall Show(AlertRequest request, AlertCompletion onComplete);
    /// True from a successful Show until its completion has been delivered.
    bool IsOpen() const { return open_; }
    /// The request of the open alert, if any.
    const std::optional<AlertRequest>& Current() const { return current_; }
    /// Called once at the start of every frame: delivers a press reported in an earlier frame.
    void BeginFrame();

protected:
    /// Presents the dialog; calls Answer now (a modal dialog) or later (an asynchronous one).
    virtual void Present(const AlertRequest& request) = 0;
    /// Reports the pressed button of the open alert; ignored when no alert is open or one was
    /// already reported.
    void Answer(int buttonIndex);

private:
    bool open_ = false;
    std::optional<AlertRequest> current_;
    AlertCompletion completion_;
    std::optional<int> answer_;
    long long frame_ = 0;
    long long answerFrame_ = 0;
};

/// Desktop alerts: an SDL message box when a video display is up, else an answer at once with a
/// log line: the next scripted answer, or the last (cancelling) button when none is left.
class DesktopAlerts : public AlertService {
public:
    /// Finds the window to parent the dialog to; may answer null.
    using WindowSource = std::function<SDL_Window*()>;

    /// window: the parent of the dialogs (none: the dialogs stand alone).
    explicit DesktopAlerts(WindowSource window = {});

    /// True when a message box can be shown here (an initialised, displayable video driver).
    static bool CanShowDialogs();
    /// Button indexes that answer the alerts shown without a display, one per alert in order
    /// (an index past the alert's buttons answers its last one).
    void SetScriptedAnswers(std::vector<int> answers);
    /// Reads scripted answers from a text of comma-separated indexes ("1,0,2"); false, leaving
    /// the answers as they were, when the text is not such a list.
    bool SetScriptedAnswers(std::string_view text);
    /// The indexes of a text of comma-separated indexes, or nothing when it is not such a list.
    static std::optional<std::vector<int>> ParseScriptedAnswers(std::string_view text);

protected:
    void Present(const AlertRequest& request) override;

private:
    WindowSource window_;
    std::vector<int> scripted_;
    std::size_t nextScripted_ = 0;
};

/// Recording alerts for tests: keeps every request; the test presses a button.
class RecordingAlerts : public AlertService {
public:
    /// Every request that was presented, in order.
    const std::vector<AlertRequest>& Shown() const { return shown_; }
    /// Presses a button of the open alert; its completion arrives with the next BeginFrame.
    void Press(int buttonIndex) { Answer(buttonIndex); }

protected:
    void Present(const AlertRequest& request) override { shown_.push_back(request); }

private:
    std::vector<AlertRequest> shown_;
};

}  // namespace rf
