/*
 * Takes one alert at a time from request to completion, and presents alerts on the desktop through
 * SDL message boxes. Show stores the request and callback, then calls Present; Answer notes the
 * pressed button and the current frame; BeginFrame runs the callback on a later frame. This split
 * makes a dialog that answers inside Show behave like one that answers later. BeginFrame has to
 * keep being called, or an answered alert stays open and blocks the next.
 */
#include "engine/platform/Alerts.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace rf {

NativeCall AlertService::Show(AlertRequest request, AlertCompletion onComplete) {
    if (open_) return NativeCall::Failed("an alert is already open");
    if (request.buttons.empty() || request.buttons.size() > kMaxButtons)
        return NativeCall::Failed(Log::Format("an alert takes 1 to {0} buttons, not {1}",
                                              kMaxButtons, request.buttons.size()));
    // All state must be in place before Present: a modal dialog calls Answer before Present
    // returns, and Answer ignores calls while open_ is false. Clearing answer_ afterwards would
    // lose that press.
    open_ = true;
    completion_ = std::move(onComplete);
    answer_.reset();
    current_ = std::move(request);
    Present(*current_);
    return NativeCall::Done();
}

void AlertService::Answer(int buttonIndex) {
    // The first answer wins; later ones are dropped until the alert has been delivered.
    if (!open_ || answer_) return;
    answer_ = buttonIndex;
    answerFrame_ = frame_;
}

void AlertService::BeginFrame() {
    ++frame_;
    // A press reported during a frame (a modal dialog answers inside Show) lands at the start
    // of the next one, never inside the call that showed the alert.
    if (!open_ || !answer_ || answerFrame_ >= frame_) return;
    // The alert is fully closed before the callback runs, so the callback may call Show for a
    // follow-up alert. Clearing afterwards would wipe out that new alert.
    int index = *answer_;
    AlertCompletion completion = std::move(completion_);
    open_ = false;
    current_.reset();
    answer_.reset();
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    completion_ = nullptr;
    if (!completion) return;
    try {
        // An exception from the callback ends in the log instead of leaving BeginFrame.
        completion(index);
    } catch (const std::exception& e) {
        Log::Exception("Alert completion", e);
    } catch (...) {
        Log::ExceptionUnknown("Alert completion");
    }
}

DesktopAlerts::DesktopAlerts(WindowSource window) : window_(std::move(window)) {}

void DesktopAlerts::SetScriptedAnswers(std::vector<int> answers) {
    scripted_ = std::move(answers);
    // A new list starts from its first answer, however many of the old one were used.
    nextScripted_ = 0;
}

bool DesktopAlerts::SetScriptedAnswers(std::string_view text) {
    std::optional<std::vector<int>> answers = ParseScriptedAnswers(text);
    if (!answers) return false;
    SetScriptedAnswers(std::move(*answers));
    return true;
}

std::optional<std::vector<int>> DesktopAlerts::ParseScriptedAnswers(std::string_view text) {
    std::vector<int> answers;
    std::size_t start = 0;
    // The test is <= so that a trailing comma gets one more pass: "1," leaves start at the text's
    // end, finds an empty item and is rejected. An empty text fails the same way, while "1, 0"
    // gives 1 and 0.
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        std::string_view item = text.substr(start, comma == text.npos ? text.npos : comma - start);
        while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
        while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
        int value = 0;
        auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), value);
        // The end check refuses items such as "2x", which from_chars would read as 2; a number too
        // large for int sets ec.
        if (item.empty() || ec != std::errc() || end != item.data() + item.size() || value < 0)
            return std::nullopt;
        answers.push_back(value);
        if (comma == text.npos) break;
        start = comma + 1;
    }
    return answers;
}

bool DesktopAlerts::CanShowDialogs() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) return false;
    // These drivers have no screen a person could answer on.
    return std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

void DesktopAlerts::Present(const AlertRequest& request) {
    const int last = static_cast<int>(request.buttons.size()) - 1;
    if (!CanShowDialogs() && nextScripted_ < scripted_.size()) {
        // With two buttons last is 1, so a scripted 5 becomes 1. Scripted answers are used up only
        // while no dialog can be shown.
        const int answer = std::min(scripted_[nextScripted_++], last);
        Log::Info("Alert \"{0}\" answered with button {1} (scripted)", request.title, answer);
        Answer(answer);
        return;
    }
    if (!CanShowDialogs()) {
        Log::Info("Alert \"{0}\" answered with button {1} (no display for dialogs)", request.title,
                  last);
        Answer(last);
        return;
    }
    std::vector<SDL_MessageBoxButtonData> buttons;
    for (int i = 0; i <= last; ++i) {
        Uint32 flags = 0;
        // With a single button both flags fall on it, so Return and Escape do the same.
        if (i == 0) flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        if (i == last) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        buttons.push_back({flags, i, request.buttons[i].c_str()});
    }
    SDL_MessageBoxData data{};
    data.flags = SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    data.window = window_ ? window_() : nullptr;
    data.title = request.title.c_str();
    data.message = request.message.c_str();
    data.numbuttons = static_cast<int>(buttons.size());
    // Taken only once the vector is complete, since push_back may move its elements. The text
    // pointers belong to request, which outlives the blocking call below.
    data.buttons = buttons.data();
    int pressed = -1;
    if (SDL_ShowMessageBox(&data, &pressed) != 0) {
        Log::Warning("Alert \"{0}\" could not be shown ({1}); answered with button {2}",
                     request.title, SDL_GetError(), last);
        pressed = last;
    } else if (pressed < 0 || pressed > last) {
        // Closed by the window manager without a button: treat it as the cancelling button.
        pressed = last;
    }
    Answer(pressed);
}

}  // namespace rf
