/*
 * Loads a small scene with the rating panel and drives it by message names, as UI events would.
 * Showing the panel sets its text, yes opens the store page and marks the game as rated, and
 * closing does neither; after both the root object is gone.
 */
#include "ShareTestSupport.h"
#include "engine/ui/UiText.h"
#include "game/share/RateAlertPanel.h"

namespace ringfall::test {
namespace {

using RateAlertPanelTest = ShareTest;

constexpr const char* kPanelScene = R"({"objects": [
  { "name": "RateAlert", "components": [ { "type": "RateAlertPanel" } ], "children": [
    { "name": "Panel", "children": [
      { "name": "Text", "components": [ { "type": "UiText", "text": "Like it?" } ] } ] } ] }
]})";

TEST_F(RateAlertPanelTest, ShowsItsTextAndYesOpensTheStore) {
    t.LoadScene(kPanelScene);
    rf::GameObject* root = rf::GameObject::Find("RateAlert");
    ASSERT_NE(root, nullptr);
    rf::GameObject& panel = root->GetTransform().Find("Panel")->GetGameObject();
    // Nothing in the scene text turns Panel off, so it must have been hidden during the load.
    EXPECT_FALSE(panel.ActiveSelf());
    auto* text = panel.GetTransform().Find("Text")->GetGameObject().GetComponent<rf::UiText>();

    // An empty message keeps the text from the scene; a non-empty one replaces it.
    root->SendMessage("ShowPanel", std::string());
    EXPECT_TRUE(panel.ActiveSelf());
    EXPECT_EQ(text->GetText(), "Like it?");
    root->SendMessage("ShowPanel", std::string("Rate the tower!"));
    EXPECT_EQ(text->GetText(), "Rate the tower!");

    root->SendMessage("OnClickYes");
    t.Step();
    EXPECT_EQ(rec.urls.Opened().size(), 1u);
    EXPECT_TRUE(RateShareHelper::Rated());
    EXPECT_EQ(rf::GameObject::Find("RateAlert"), nullptr);
}

TEST_F(RateAlertPanelTest, CloseStoresNothing) {
    t.LoadScene(kPanelScene);
    // Closing has to work even when the panel was not shown first.
    rf::GameObject::Find("RateAlert")->SendMessage("OnCloseClicked");
    t.Step();
    EXPECT_EQ(rf::GameObject::Find("RateAlert"), nullptr);
    EXPECT_FALSE(RateShareHelper::Rated());
    EXPECT_TRUE(rec.urls.Opened().empty());
}

}  // namespace
}  // namespace ringfall::test
