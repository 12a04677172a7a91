#pragma once
// The engine's input service: SDL events or a script feed the input state once per frame.

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputState.h"

namespace rf {

/// Keeps the frame's input. Before any other system reads input, each frame it starts the
/// state's frame, takes the SDL events, plays the script's events of this frame (frame 0 is the
/// first frame) and moves the axes. With EngineConfig::inputFile set it plays that file; a file
/// that cannot be read or parsed is logged and ends the run with status 2.
class InputSystem final : public EngineSystem {
public:
    int Order() const override { return -100; }
    void OnStartup(Engine& engine) override;
    void OnEvent(const SDL_Event& event) override;
    void OnFrameBegin() override;
    void OnFocus(bool focused) override;

    /// The state of the current frame.
    InputState& State() { return state_; }
    const InputState& State() const { return state_; }
    /// Plays events from the next frame on, replacing any script playing: the script's frame 0
    /// is the engine's next frame.
    void Play(std::vector<ScriptEvent> events);
    /// True while a script still has events to play.
    bool Playing() const { return player_ && !player_->Finished(); }
    /// Asks the platform for typed text (an on-screen keyboard on phones) or stops asking.
    void SetTextInput(bool on);

private:
    void EnsureFrameBegun();

    Engine* engine_ = nullptr;
    InputState state_;
    std::unique_ptr<InputScriptPlayer> player_;
    long long begunFrame_ = -1;
    long long firstFrame_ = 0;  // engine frame index of the script's frame 0
    bool textInput_ = false;
};

}  // namespace rf
