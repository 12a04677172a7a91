#pragma once
// Asks the Android side, through the makers' permission bridge, for runtime permissions.

#include <string>
#include <vector>

#include "engine/core/Core.h"

namespace ringfall {

/// Requests runtime permissions. Placed in a scene, it asks on its first frame for the listed
/// permissions when the first of them is not granted yet; once a request has gone out, no later
/// instance in the process asks again.
class RequestAndroidPermission : public rf::Component {
public:
    /// Android permission names, passed on in this order.
    std::vector<std::string> permissions;
    /// True once a request from a first frame has gone out in this process.
    static inline bool requested = false;

    /// Requests one permission.
    static void RequestPermission(const std::string& permission);
    /// Requests the permissions, in order; a failure is logged as an error.
    static void RequestPermissions(const std::vector<std::string>& permissions);

    void Start() override;

private:
    static bool RequestPermissionsChecked(const std::vector<std::string>& permissions);
};

}  // namespace ringfall
