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

    void Start() override;
    void Update() override;

private:
    rf::UiText* text_ = nullptr;
    int shown_ = -1;
};

/// Shows the level being played (the stored level plus one) in the text on its object.
class LevelNumberText final : public rf::Component {
public:
    std::string format = std::string(kLevelNumberText);

    void Start() override;
};

}  // namespace ringfall
