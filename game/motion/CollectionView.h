#pragma once
// An interface list of selectable entries found under a content object.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/motion/CollectionItem.h"

namespace ringfall {

/// Finds its entries (T, deriving from CollectionItem<T>) under contentView, initialises and
/// subscribes to each on its first frame, passes every entry's selection change on through
/// onItemSelectionChanged, and in Single mode deselects the others when one is selected.
/// Registering again wires only entries not yet wired; a destroyed entry is forgotten and a
/// destroyed view leaves every entry's event. A concrete view that overrides Start or OnDestroy
/// calls this class's.
template <class T>
class CollectionView : public rf::Component {
public:
    /// The selection rule (the values scenes store).
    enum class SelectionMode : int32_t { None = 0, Single = 1, Multiple = 2 };

    rf::Ref<rf::RectTransform> contentView;             ///< where the entries live
    SelectionMode itemSelection = SelectionMode::None;  ///< selection rule
    /// Every entry's selection change, passed on: the entry and its new flag.
    rf::Event<T&, bool> onItemSelectionChanged;

    /// The entries: every T on contentView and its descendants active in the hierarchy, an
    /// object before its children; a new list on each call (empty without contentView).
    std::vector<T*> Items() const {
        const rf::RectTransform* content = contentView.Get();
        if (content == nullptr) return {};
        return content->GetGameObject().template GetComponentsInChildren<T>(false);
    }

    /// Initialises every entry found and subscribes to the ones not yet subscribed ("Regist"
    /// spelt so because callers rely on it).
    void RegistItems() {
        std::erase_if(registered_, [](const Registration& r) { return !r.item; });
        for (T* item : Items()) {
            item->InitItem();
            const bool known =
                std::any_of(registered_.begin(), registered_.end(),
                            [item](const Registration& r) { return r.item.Get() == item; });
            if (known) continue;
            const int id = item->onSelectionChanged.Add(
                [view = rf::Ref<CollectionView>(*this)](T& changed, bool selected) {
                    if (CollectionView* v = view.Get())
                        v->HandleItemSelectionChanged(changed, selected);
                });
            registered_.push_back({rf::Ref<T>(*item), id});
        }
    }

    void Start() override { RegistItems(); }
    /// Leaves the events of the entries still alive.
    void OnDestroy() override {
        for (const Registration& r : registered_)
            if (T* item = r.item.Get()) item->onSelectionChanged.Remove(r.listener);
        registered_.clear();
    }

private:
    struct Registration {
        rf::Ref<T> item;
        int listener = 0;
    };

    void HandleItemSelectionChanged(T& item, bool selected) {
        if (selected && itemSelection == SelectionMode::Single) {
            for (T* other : Items())
                if (other != &item && other->Selected()) other->SetSelected(false);
        }
        if (onItemSelectionChanged.Count() > 0) onItemSelectionChanged.Invoke(item, selected);
    }

    std::vector<Registration> registered_;
};

}  // namespace ringfall
