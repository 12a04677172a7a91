#pragma once
// The gameplay's calls into the effects and haptics of the audio and effects subsystem, in one
// place: scene particles, the floating text of a landing and haptic impacts.

#include <glm/vec3.hpp>

#include <string>
#include <string_view>

namespace rf {
class GameObject;
class UiText;
}  // namespace rf

namespace ringfall::GameplayFx {

/// Haptic strengths of the gameplay.
enum class Impact { Light, Heavy };

/// True while the scene has an effect manager.
bool HasEffectManager();
/// Plays the scene particle of that name at a world point; the spawned object, or nullptr when
/// there is no effect manager or no such particle.
rf::GameObject* PlaySceneParticle(const std::string& name, const glm::vec3& position);
/// The text element of the interface effect template of that name, or nullptr.
rf::UiText* FindUIEffectText(std::string_view name);
/// Pops a copy of the text template with a punch, then floats it up while it fades, then
/// removes it.
void PlayPunchThenFlyText(rf::UiText& textTemplate, const std::string& text, float punchFactor,
                          float punchDuration, int vibrato, float flyOffset, float flyDuration);
/// A haptic impact without the vibration fallback (nothing when vibration is off).
void PlayImpact(Impact impact);

}  // namespace ringfall::GameplayFx
