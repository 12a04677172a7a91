#pragma once
// How the course's activators switch an object on.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace ringfall {

/// Switches the object on (a missing one is passed over) and, when message is not empty, sends
/// it the message at once, before the caller goes on to the next object.
void ActivateWithMessage(const rf::Ref<rf::GameObject>& ref, const std::string& message);

}  // namespace ringfall
