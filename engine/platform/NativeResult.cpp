/*
 * Gives each status the fixed name used in logs; a value outside the enum also reads as "Failed".
 */
#include "engine/platform/NativeResult.h"

namespace rf {

const char* NativeStatusName(NativeStatus status) {
    switch (status) {
        case NativeStatus::Ok:
            return "Ok";
        case NativeStatus::Unsupported:
            return "Unsupported";
        case NativeStatus::Failed:
            return "Failed";
    }
    return "Failed";
}

}  // namespace rf
