/*
 * Connects the mixer, its output and the live sources to the engine's life cycle. Startup picks
 * the output and opens the optional meter; each frame end pushes source fields, advances the
 * device and then writes what was heard. Sources register themselves when they first need the
 * mixer, and shutdown detaches those still left, so none keeps a pointer to a system that is gone.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/FileChecks.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/scene/Assets.h"

namespace rf {
namespace {

// The lambda runs during static initialization, so both extensions are registered without an
// explicit call. A failed load becomes an exception because the loader can return only a clip.
const bool clipLoadersRegistered = [] {
    for (const char* extension : {".wav", ".ogg"}) {
        Assets::RegisterLoader<AudioClip>(
            extension, [](const std::string& file, const std::string&) -> ClipPtr {
                ClipLoadResult result = AudioClip::LoadFile(file);
                if (!result) throw std::runtime_error(result.Error());  // logged by the store
                return std::move(result).Value();
            });
    }
    return true;
}();

}  // namespace

RF_ENGINE_SYSTEM(AudioSystem);

// The device keeps a reference to the mixer. mixer_ is declared first, so it is built before the
// device and destroyed after it.
AudioSystem::AudioSystem()
    : mixer_(std::make_unique<Mixer>()), device_(std::make_unique<AudioDevice>(*mixer_)) {}

// Repeating the shutdown is harmless: it finds no sources, a closed device and no meter.
AudioSystem::~AudioSystem() {
    OnShutdown();
}

AudioSystem* AudioSystem::Current() {
    Engine* engine = Engine::TryGet();
    return engine != nullptr ? engine->GetSystem<AudioSystem>() : nullptr;
}

// An empty result accepts the value; other text is the reason for refusal.
std::string AudioSystem::CheckSetting(const std::string& key, const std::string& value) const {
    if (key == kOutputOption && value != "auto" && value != "device" && value != "null")
        return "the output is auto, device or null";
    if (key == kMeterOption) {
        if (std::string why = WhyNotWritableFile(value); !why.empty())
            return "the meter file cannot be written: " + why;
    }
    return {};
}

void AudioSystem::OnStartup(Engine& engine) {
    const EngineConfig& config = engine.Config();
    std::string output = "auto";  // the engine has refused any other value
    if (auto it = config.options.find(kOutputOption); it != config.options.end()) {
        output = it->second;
    }
    // In a headless run "auto" stays on the null device, while "device" still opens one.
    const bool wantDevice = output == "device" || (output == "auto" && !config.headless);
    if (wantDevice) device_->Open();  // on failure it logs one line and stays the null device
    if (auto it = config.options.find(kMeterOption); it != config.options.end()) {
        meter_ = std::make_unique<std::ofstream>(it->second, std::ios::out | std::ios::trunc);
        if (*meter_) {
            mixer_->SetMetering(true);
        } else {
            Log::Warning("Audio: cannot write the meter file '{0}'", it->second);
            meter_.reset();
        }
    }
    // Starts the clock here so the first frame end does not count time from before startup.
    lastNow_ = Time::UnscaledNow();
}

void AudioSystem::OnShutdown() {
    // Release calls Unregister, which erases from sources_, so the loop has to walk a copy.
    const std::vector<AudioSource*> live = sources_;
    for (AudioSource* source : live) source->Release();
    sources_.clear();
    device_->Close();
    if (meter_) {
        mixer_->SetMetering(false);
        meter_.reset();
    }
}

void AudioSystem::OnFrameEnd() {
    // Fields go first so that the null device renders this frame with their new values.
    for (AudioSource* source : sources_) source->Push();
    const double now = Time::UnscaledNow();
    // Going from 1.000 to 1.250 passes 0.25 s, which the null device renders as 12000 frames.
    device_->Advance(now - lastNow_);
    lastNow_ = now;
    if (meter_) WriteMeterLine(now);
}

void AudioSystem::WriteMeterLine(double now) {
    std::map<std::string, std::int64_t> heard = mixer_->TakeHeard();
    if (heard.empty()) return;
    std::string line = fmt::format("{:.3f}", now);
    for (const auto& [name, frames] : heard) line += fmt::format(" {}={}", name, frames);
    *meter_ << line << '\n';
    // Flushing each line keeps the file current while the run goes on.
    meter_->flush();
}

void AudioSystem::Register(AudioSource& source) {
    sources_.push_back(&source);
}

void AudioSystem::Unregister(AudioSource& source) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), &source), sources_.end());
}

double AudioSettings::DspTime() {
    AudioSystem* system = AudioSystem::Current();
    return system != nullptr ? system->GetMixer().DspTime() : 0.0;
}

}  // namespace rf
