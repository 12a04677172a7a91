#pragma once
// The foot of the tower: the pole stops at the finish instead of running on below it.

#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace ringfall {

/// Ends the tower's pole at its object: on its first frame the top-level object named `pole` (a
/// scaled built-in cylinder, two units tall unscaled) keeps its top and reaches down to this
/// object's height. A missing pole, or one whose top lies below this object, is left alone.
class PoleEnd final : public rf::Component {
public:
    /// Logged when no object carries the pole's name.
    static constexpr std::string_view kNoPole =
        "[PoleEnd] No pole named '{0}': the pole keeps its length";

    std::string pole = "Pole";  ///< name of the pole object

    void Start() override;
};

}  // namespace ringfall
