#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/core/Core.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace rf {

// A row that shows its list position as its text.
class RowProbe final : public Component, public ListItem {
public:
    int index = -1;
    int updates = 0;
    void OnUpdateItem(int i) override {
        index = i;
        ++updates;
        if (auto* text = GetComponent<UiText>()) text->text = "Row " + std::to_string(i);
    }
};
RF_COMPONENT(RowProbe) {}

namespace {

// A 300 x 500 scroll view in the middle of the screen with rows 50 high: 11 rows are in view.
struct ListFixture {
    GameObject* content = nullptr;
    ScrollRect* scroll = nullptr;
    ListView* list = nullptr;

    ListFixture() {
        GameObject::Create("Events").AddComponent<EventSystem>();
        GameObject& canvas = GameObject::Create("Canvas");
        canvas.AddComponent<Canvas>();
        GameObject& view = GameObject::Create("Scroll");
        view.GetTransform().SetParent(&canvas.GetTransform(), false);
        view.AddComponent<RectTransform>().sizeDelta = {300, 500};
        view.AddComponent<UiImage>();
        view.AddComponent<RectMask>();
        scroll = &view.AddComponent<ScrollRect>();
        GameObject& c = GameObject::Create("Content");
        c.GetTransform().SetParent(&view.GetTransform(), false);
        auto& cr = c.AddComponent<RectTransform>();
        cr.anchorMin = {0, 1};
        cr.anchorMax = {1, 1};
        cr.pivot = {0.5f, 1};
        cr.sizeDelta = {0, 0};
        GameObject& row = GameObject::Create("Row");
        row.SetActive(false);
        row.GetTransform().SetParent(&c.GetTransform(), false);
        auto& rr = row.AddComponent<RectTransform>();
        rr.anchorMin = {0, 1};
        rr.anchorMax = {1, 1};
        rr.pivot = {0.5f, 1};
        rr.sizeDelta = {0, 50};
        row.AddComponent<UiText>();
        row.AddComponent<RowProbe>();
        content = &c;
        scroll->content = Ref<RectTransform>(cr);
        list = &view.AddComponent<ListView>();
        list->rowTemplate = Ref<GameObject>(row);
    }

    // The list positions shown by active rows, in child order.
    std::vector<int> Shown() const {
        std::vector<int> out;
        for (const auto& child : content->Children())
            if (child->ActiveSelf()) out.push_back(child->GetComponent<RowProbe>()->index);
        std::sort(out.begin(), out.end());
        return out;
    }
};

std::vector<int> Range(int first, int last) {
    std::vector<int> out;
    for (int i = first; i <= last; ++i) out.push_back(i);
    return out;
}

TEST(ListView, TenThousandRowsKeepOnlyTheVisibleOnesAlive) {
    test::TestEngine t;
    ListFixture f;
    f.list->SetItemCount(10000);
    t.Step();
    EXPECT_EQ(f.list->RowObjectCount(), 11);
    EXPECT_EQ(f.content->Children().size(), 12u) << "the template and 11 rows";
    EXPECT_EQ(f.Shown(), Range(0, 10));
    EXPECT_FLOAT_EQ(f.scroll->MaxVerticalOffset(), 500000 - 500);

    f.scroll->SetVerticalOffset(250000);
    t.Step();
    EXPECT_EQ(f.Shown(), Range(5000, 5010));
    // The row of position 5000 sits at the viewport's top edge.
    for (const auto& child : f.content->Children()) {
        if (child->ActiveSelf() && child->GetComponent<RowProbe>()->index == 5000) {
            EXPECT_NEAR(uitest::ScreenBox(*child).y, 640 + 250 - 50, 0.01f);
            EXPECT_EQ(child->GetComponent<UiText>()->text, "Row 5000");
        }
    }
    f.scroll->SetVerticalNormalizedPosition(0.0f);
    t.Step();
    EXPECT_EQ(f.Shown(), Range(9990, 9999));
    EXPECT_EQ(f.list->RowObjectCount(), 11) << "rows are reused, never added";

    f.list->SetItemCount(3);
    t.Step();
    EXPECT_EQ(f.scroll->VerticalOffset(), 0.0f);
    EXPECT_EQ(f.Shown(), Range(0, 2));
}

TEST(ListView, DragsScrollWithInertiaAndStopAtTheEnds) {
    test::TestEngine t;
    ListFixture f;
    f.list->SetItemCount(100);
    // Up by 20 px starts the drag, 100 px more moves the content with the finger.
    uitest::Play(
        t, "0 TouchDown 1 360 600\n1 TouchMove 1 360 620\n2 TouchMove 1 360 720\n3 TouchUp 1\n");
    t.Step(3);
    EXPECT_FLOAT_EQ(f.scroll->VerticalOffset(), 120.0f);
    t.Step(2);
    const float coasting = f.scroll->VerticalOffset();
    EXPECT_GT(coasting, 120.0f);
    t.Step(600);
    EXPECT_LE(f.scroll->VerticalOffset(), f.scroll->MaxVerticalOffset());
    const float rest = f.scroll->VerticalOffset();
    t.Step(10);
    EXPECT_EQ(f.scroll->VerticalOffset(), rest) << "the content comes to rest";
    uitest::Play(t, "0 MouseMove 360 640\n1 Scroll 1000\n");
    t.Step(2);
    EXPECT_EQ(f.scroll->VerticalOffset(), 0.0f);
    EXPECT_EQ(f.Shown().front(), 0);
}

}  // namespace
}  // namespace rf
