#pragma once
// One selectable entry of an interface list: a selection flag, the hooks a concrete entry fills,
// and an event for changes of the flag.

#include <type_traits>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace ringfall {

/// Base of a list entry; T is the concrete entry, which derives from CollectionItem<T>. Writing
/// Selected with a new value runs OnSelected or OnDeselected, then raises onSelectionChanged with
/// the flag as it stands then. InitItem wires the button on the entry's own object to OnClickItem
/// (once, however often it runs) and clears the selection. A concrete entry that overrides
/// OnDestroy calls this class's OnDestroy.
template <class T>
class CollectionItem : public rf::Component {
public:
    /// A listener of selection changes: the entry and its new flag.
    using SelectionChangedHandler = typename rf::Event<T&, bool>::Listener;

    /// Raised after each change of the flag; listeners run in the order added.
    rf::Event<T&, bool> onSelectionChanged;

    /// The selection flag.
    bool Selected() const { return selected_; }
    /// Sets the flag; nothing runs when it does not change.
    void SetSelected(bool value) {
        if (value == selected_) return;
        selected_ = value;
        if (value) {
            OnSelected();
        } else {
            OnDeselected();
        }
        if (onSelectionChanged.Count() > 0) onSelectionChanged.Invoke(Self(), selected_);
    }

    /// Wires the click of the button on this object (not on children) to OnClickItem, once, and
    /// clears the selection.
    void InitItem() {
        rf::Button* button = GetGameObject().template GetComponent<rf::Button>();
        if (button != nullptr && button != button_.Get()) {
            ReleaseButton();
            button_ = rf::Ref<rf::Button>(*button);
            clickListener_ = button->onClick.AddListener([self = rf::Ref<CollectionItem>(*this)] {
                if (CollectionItem* item = self.Get()) item->OnClickItem();
            });
        }
        SetSelected(false);
    }

    /// Lets go of the button's click.
    void OnDestroy() override { ReleaseButton(); }

protected:
    CollectionItem() = default;
    /// Runs when the button on the entry's object is clicked.
    virtual void OnClickItem() = 0;
    /// Runs when the flag turns true.
    virtual void OnSelected() = 0;
    /// Runs when the flag turns false.
    virtual void OnDeselected() = 0;

private:
    T& Self() {
        static_assert(std::is_base_of_v<CollectionItem<T>, T>, "T derives from CollectionItem<T>");
        return static_cast<T&>(*this);
    }
    void ReleaseButton() {
        if (rf::Button* old = button_.Get()) old->onClick.RemoveListener(clickListener_);
        button_.Reset();
        clickListener_ = 0;
    }

    bool selected_ = false;
    rf::Ref<rf::Button> button_;
    int clickListener_ = 0;
};

}  // namespace ringfall
