#pragma once
// Paints the course units a matrix spawner makes: the colours of a ring's segments and of a
// switch platform, chosen by the unit's cell value.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/gameplay/NoxaRangeProperty.h"
#include "game/level/MatrixUnitSpawner.h"

namespace ringfall {

/// An initializer of a matrix spawner's object. Cell value v (1 and up) picks entry v - 1 of a
/// list (wrapping): a segment pattern for rings, a colour for switch platforms.
class CoursePaint final : public rf::Component, public IUnitInitializer {
public:
    /// Per pattern, the colour index of each segment in the ring's order ("0,1,2,-1,1,2"; -1 is
    /// neutral). Segments past a pattern's end keep theirs.
    std::vector<std::string> segmentPatterns;
    /// Per value, the colour of a switch platform; -1 leaves it drawn at random.
    std::vector<int> switchColors;
    /// When set, the rings spin at speeds drawn from spinSpeed (degrees per second).
    bool overrideSpin = false;
    NoxaRangeProperty spinSpeed{80.f, 130.f};  ///< degrees per second, drawn per ring

    /// The segment colours of a pattern text (unreadable cells count as neutral).
    static std::vector<int> ParsePattern(const std::string& pattern);

    void InitUnit(MatrixUnitSpawner& spawner, rf::GameObject& unit, int value) override;
};

}  // namespace ringfall
