#pragma once
// Asks the Android side, through the makers' permission bridge, for runtime permissions.

#include <string>
#include <vector>

#include "engine/core/Core.h"

namespace ringfall {

/// Requests runtime permissions. Placed in a scene, it asks on its first frame for the listed
/// permissions when the first of them is not granted yet; only the first instance to start in
/// the process acts.
class RequestAndroidPermission : public rf::Component {
public:
    /// Android permission names, passed on in this order.
    std::vector<std::string> permissions;
    /// Set by the first start of any instance in this process; later instances do nothing.
    static inline bool requested = false;

    /// Requests one permission.
    static void RequestPermission(const std::string& permission);
    /// Requests the permissions, in order; a failure is logged as an error.
    static void RequestPermissions(const std::vector<std::string>& permissions);

    void Start() override;
};

}  // namespace ringfall
