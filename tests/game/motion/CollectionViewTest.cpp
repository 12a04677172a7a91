#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "MotionTestSupport.h"
#include "engine/core/scene/FieldTraits.h"
#include "engine/ui/Button.h"
#include "game/motion/CollectionView.h"

namespace ringfall {

std::vector<std::string> shopJournal;

// A concrete entry and view as a game would write them; the entry journals its hooks.
class ShopEntry final : public CollectionItem<ShopEntry> {
public:
    int selectAgainOnSelect = -1;  // a hook that writes Selected again (-1: none)

protected:
    void OnClickItem() override { shopJournal.push_back(Name() + " click"); }
    void OnSelected() override {
        shopJournal.push_back(Name() + " selected");
        if (selectAgainOnSelect >= 0) SetSelected(selectAgainOnSelect != 0);
    }
    void OnDeselected() override { shopJournal.push_back(Name() + " deselected"); }
};
class ShopView final : public CollectionView<ShopEntry> {};

RF_COMPONENT(ShopEntry) {}
RF_COMPONENT(ShopView) {
    t.Field("contentView", &ShopView::contentView);
    t.Field("itemSelection", &ShopView::itemSelection);
}

namespace {

using Mode = ShopView::SelectionMode;

// Entries A, B, C under the content object (B with a child D), an inactive E, and an entry on
// the content object itself.
constexpr const char* kScene = R"({"objects": [
  {"name": "View", "components": [{"type": "ShopView", "contentView": "content"}]},
  {"name": "Content", "id": "content", "components": [{"type": "RectTransform"}, {"type": "ShopEntry"}],
   "children": [
    {"name": "A", "components": [{"type": "Button"}, {"type": "ShopEntry"}]},
    {"name": "B", "components": [{"type": "ShopEntry"}], "children": [
      {"name": "D", "components": [{"type": "ShopEntry"}]}]},
    {"name": "C", "components": [{"type": "ShopEntry"}]},
    {"name": "E", "active": false, "components": [{"type": "ShopEntry"}]}]}]})";

class CollectionViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        shopJournal.clear();
        t.LoadScene(kScene);
        view = rf::GameObject::Find("View")->GetComponent<ShopView>();
        content = rf::GameObject::Find("Content");
        view->onItemSelectionChanged.Add([](ShopEntry& e, bool selected) {
            shopJournal.push_back("view " + e.Name() + (selected ? " true" : " false"));
        });
    }
    // Inactive entries included.
    ShopEntry& Entry(const std::string& name) {
        for (ShopEntry* e : content->GetComponentsInChildren<ShopEntry>(true))
            if (e->Name() == name) return *e;
        throw std::runtime_error("no entry " + name);
    }
    std::vector<std::string> Names() {
        std::vector<std::string> out;
        for (ShopEntry* e : view->Items()) out.push_back(e->Name());
        return out;
    }
    std::vector<std::string> Take() { return std::exchange(shopJournal, {}); }

    rf::test::TestEngine t;
    ShopView* view = nullptr;
    rf::GameObject* content = nullptr;
};

TEST_F(CollectionViewTest, ItemsAreTheActiveEntriesInHierarchyOrder) {
    EXPECT_EQ(Names(), (std::vector<std::string>{"Content", "A", "B", "D", "C"}));
}

// Selection orders by mode: Single deselects the other selected entries in Items order first.
TEST_F(CollectionViewTest, SelectionOrdersByMode) {
    t.Step();  // registers
    EXPECT_TRUE(Take().empty()) << "nothing was selected";
    const struct {
        Mode mode;
        std::vector<std::string> selectedFirst;
        std::string selected;
        std::vector<std::string> want;
    } cases[] = {
        {Mode::Single,
         {"A", "C"},
         "B",
         {"B selected", "A deselected", "view A false", "C deselected", "view C false",
          "view B true"}},
        {Mode::None, {"A", "C"}, "B", {"B selected", "view B true"}},
        {Mode::Multiple, {"A"}, "D", {"D selected", "view D true"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        for (ShopEntry* e : view->Items()) e->SetSelected(false);
        view->itemSelection = Mode::Multiple;
        for (const auto& name : c.selectedFirst) Entry(name).SetSelected(true);
        view->itemSelection = c.mode;
        Take();
        Entry(c.selected).SetSelected(true);
        EXPECT_EQ(Take(), c.want);
        Entry(c.selected).SetSelected(true);
        EXPECT_TRUE(Take().empty()) << "the same value runs nothing";
    }
    // Deselecting in Single mode touches no other entry; the inactive entry is never seen.
    view->itemSelection = Mode::Single;
    Entry("E").SetSelected(true);
    Entry("A").SetSelected(true);
    Take();
    Entry("A").SetSelected(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A deselected", "view A false"}));
    EXPECT_TRUE(Entry("E").Selected());
}

// A click runs only OnClickItem; registering again wires nothing twice; a selected entry is
// deselected by registration; a hook writing the flag again runs in full first.
TEST_F(CollectionViewTest, ClicksRegistrationAndReentry) {
    Entry("C").SetSelected(true);
    Take();
    t.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"C deselected"})) << "before the view listens";
    view->RegistItems();
    Entry("A").GetComponent<rf::Button>()->Click();
    EXPECT_EQ(Take(), (std::vector<std::string>{"A click"}));
    Entry("B").SetSelected(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"B selected", "view B true"})) << "not doubled";

    Entry("C").selectAgainOnSelect = 0;
    Entry("C").SetSelected(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"C selected", "C deselected", "view C false",
                                                "view C false"}));
}

// When the view goes, entries keep working without calling into it; when an entry goes, the
// view and the button let go of it.
TEST_F(CollectionViewTest, EitherSideMayGoFirst) {
    t.Step();
    rf::Button* button = Entry("A").GetComponent<rf::Button>();
    rf::Destroy(&Entry("A"));
    t.Step();
    button->Click();
    view->RegistItems();
    EXPECT_TRUE(Take().empty());

    rf::Destroy(&view->GetGameObject());
    t.Step();
    Entry("B").SetSelected(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"B selected"}));
    EXPECT_EQ(Entry("B").onSelectionChanged.Count(), 0u);
}

}  // namespace
}  // namespace ringfall
