#include "engine/input/InputSystem.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace rf {

RF_ENGINE_SYSTEM(InputSystem);

namespace {
constexpr const char* kScriptLoaded = "Input script {0}: {1} events";
}  // namespace

void InputSystem::OnStartup(Engine& engine) {
    engine_ = &engine;
    state_.SetScreenSize(engine.ScreenWidth(), engine.ScreenHeight());
    const std::string& file = engine.Config().inputFile;
    if (file.empty()) return;
    InputScriptResult script = LoadInputScript(file);
    if (!script) {
        Log::Error("{0}", script.Error());
        engine.Quit(2);
        return;
    }
    Log::Info(kScriptLoaded, file, script->size());
    player_ = std::make_unique<InputScriptPlayer>(std::move(script).Value());
}

void InputSystem::Play(std::vector<ScriptEvent> events) {
    player_ = std::make_unique<InputScriptPlayer>(std::move(events));
    firstFrame_ = Time::FrameCount();
}

void InputSystem::EnsureFrameBegun() {
    const long long frame = Time::FrameCount();
    if (frame == begunFrame_) return;
    begunFrame_ = frame;
    if (engine_) state_.SetScreenSize(engine_->ScreenWidth(), engine_->ScreenHeight());
    state_.BeginFrame(static_cast<float>(Time::UnscaledNow()));
}

void InputSystem::OnEvent(const SDL_Event& event) {
    // Events of a frame arrive before its frame-begin hook.
    EnsureFrameBegun();
    state_.HandleSdlEvent(event);
}

void InputSystem::OnFrameBegin() {
    EnsureFrameBegun();
    if (player_) {
        const bool wasFocused = state_.Focused();
        player_->Apply(Time::FrameCount() - 1 - firstFrame_, state_);
        if (engine_ && state_.Focused() != wasFocused) engine_->SetFocus(state_.Focused());
    }
    state_.UpdateAxes(Time::UnscaledDelta());
}

void InputSystem::OnFocus(bool focused) {
    if (focused != state_.Focused()) state_.FocusChanged(focused);
}

void InputSystem::SetTextInput(bool on) {
    if (on == textInput_) return;
    textInput_ = on;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (on) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

}  // namespace rf
