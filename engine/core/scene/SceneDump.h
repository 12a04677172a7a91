#pragma once
// Loaded object trees written out as text, to compare what a scene or template file builds with
// a reference: the objects in order with their names, tags, layers, active flags and local
// transforms, their components in order, and every serialized field's value.
//
//   object "Main Camera" tag "MainCamera" layer 0 active true
//     position [0, 12.52, -12.63] rotation [0.422618, 0, 0, 0.906308] scale [1, 1, 1]
//     component Camera enabled true
//       fieldOfView 40
//     object "Confetii" ...
//
// A reference names its target by its path from its root ("Canvas/PlayButton"; "#1" marks the
// second sibling of a name), a template's object by the template's path and the object's path
// in it ("templates/Ring:Ring/S0"), a component by its object and class, an asset by its path.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace rf {

/// The text of the trees under the roots, in order.
std::string DumpTrees(const std::vector<const GameObject*>& roots);

}  // namespace rf
