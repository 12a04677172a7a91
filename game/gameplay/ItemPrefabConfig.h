#pragma once
// A building block for components that hold item templates and the items to spawn with them.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/scene/Reflection.h"

namespace ringfall {

/// Templates of items and the items to spawn with them, set in a scene; a building block of the
/// framework with no operations of its own. A concrete class derives from it with its item type
/// and registers the two fields with DescribeFields.
template <class Item>
class ItemPrefabConfig : public rf::Component {
public:
    std::vector<rf::Ref<rf::GameObject>> itemPrefabs;
    std::vector<Item> itemSpawnArray;

    /// Adds "itemPrefabs" and "itemSpawnArray" to the description of a derived class.
    template <class T>
    static void DescribeFields(rf::ClassBuilder<T>& t) {
        t.Field("itemPrefabs", &ItemPrefabConfig::itemPrefabs);
        t.Field("itemSpawnArray", &ItemPrefabConfig::itemSpawnArray);
    }
};

}  // namespace ringfall
