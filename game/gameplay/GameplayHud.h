#pragma once
// Texts of the play screen: the running score and the level number.

#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace rf {
class UiText;
}

namespace ringfall {

/// The default look of the level number; {0} is the level being played (from 1).
inline constexpr std::string_view kLevelNumberText = "Level {0}";

/// Shows the main player's score in the text on its object, as it changes.
class PlayerScoreText final : public rf::Component {
public:
    std::string format = "{0}";  ///< {0} is the score

    /// Takes the text on its object.
    void Start() override;
    /// Writes the score when it changed.
    void Update() override;

private:
    rf::UiText* text_ = nullptr;
    int shown_ = -1;
};

/// Shows the level being played (the stored level plus one) in the text on its object.
class LevelNumberText final : public rf::Component {
public:
    std::string format = std::string(kLevelNumberText);  ///< {0} is the level from 1

    /// Writes the level.
    void Start() override;
};

}  // namespace ringfall
