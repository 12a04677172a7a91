#pragma once
// The system clipboard's plain text.

#include <string>
#include <vector>

namespace rf {

/// The clipboard service (plain text only).
class Clipboard {
public:
    virtual ~Clipboard() = default;
    /// The text on the clipboard; empty when there is none.
    virtual std::string GetText() = 0;
    /// Puts the text on the clipboard; false when the system refused it.
    virtual bool SetText(const std::string& text) = 0;
};

/// Desktop clipboard through SDL; without a video driver a clipboard of this process only.
class DesktopClipboard : public Clipboard {
public:
    std::string GetText() override;
    bool SetText(const std::string& text) override;

private:
    std::string local_;
};

/// Recording clipboard for tests: an in-memory text and the list of texts set.
class RecordingClipboard : public Clipboard {
public:
    /// Every text set, in order.
    const std::vector<std::string>& Sets() const { return sets_; }

    std::string GetText() override { return text_; }
    bool SetText(const std::string& text) override {
        sets_.push_back(text);
        text_ = text;
        return true;
    }

private:
    std::string text_;
    std::vector<std::string> sets_;
};

}  // namespace rf
