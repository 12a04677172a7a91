/*
 * Checks that a localizing component writes the translation of its term through a SetText
 * operation and writes it again when the language changes. The fixture fills an English and a
 * German table, and a recording sink on the same object keeps every text it is given, so the tests
 * compare whole sequences of writes and not just the last one. Values in a parameter component
 * fill the named places, and a scene file can send the text to another object instead.
 */
#include "engine/platform/LocalizeComponents.h"

#include "engine/platform/PlatformSystem.h"

#include <gtest/gtest.h>

#include "support/TestEngine.h"

using namespace rf;
using rf::test::TestEngine;

namespace {

// Stands for a text element: keeps every text set on it by name.
class TextSink : public Component {
public:
    std::vector<std::string> texts;
    void SetText(std::string text) { texts.push_back(std::move(text)); }
};
// The scene test names both the type and the operation as text in its JSON, so they have to be
// registered under exactly these names.
RF_COMPONENT(TextSink) {
    t.Method("SetText", &TextSink::SetText);
}

class LocalizeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Localization& loc = PlatformSystem::Get().GetLocalization();
        // In English the text of "Me" equals the term, so it looks the same as the fallback for a
        // missing term; only the German "Ich" proves that a table was read.
        loc.AddTable({"English",
                      "en",
                      false,
                      {{"Greeting", "Hello {NAME}, rank {RANK}"}, {"Me", "Me"}, {"Blank", ""}}});
        loc.AddTable(
            {"German", "de", false, {{"Greeting", "Hallo {NAME}, Platz {RANK}"}, {"Me", "Ich"}}});
        ASSERT_TRUE(loc.SetCurrentLanguage("English"));
    }
    TestEngine t;
};

}  // namespace

TEST_F(LocalizeTest, TextFollowsTheTermAndTheLanguage) {
    GameObject& label = GameObject::Create("Label");
    auto& sink = label.AddComponent<TextSink>();
    auto& localize = label.AddComponent<Localize>();
    localize.SetTerm("Me");
    localize.SetTerm("Missing");  // no text in any table: the term shows as itself
    localize.SetTerm("Blank");    // an empty entry counts as missing
    localize.SetTerm("Me");
    PlatformSystem::Get().GetLocalization().SetCurrentLanguage("German");
    // Four SetTerm calls and one language change make five writes.
    EXPECT_EQ(sink.texts, (std::vector<std::string>{"Me", "Missing", "Blank", "Me", "Ich"}));
    EXPECT_EQ(localize.Text(), "Ich");

    label.SetActive(false);
    PlatformSystem::Get().GetLocalization().SetCurrentLanguage("English");
    EXPECT_EQ(sink.texts.size(), 5u) << "a disabled text does not follow";
    label.SetActive(true);  // enabling shows the current language's text
    EXPECT_EQ(sink.texts.back(), "Me");
}

TEST_F(LocalizeTest, ParametersFillNamedPlacesAndMayBeTermsThemselves) {
    GameObject& label = GameObject::Create("Label");
    auto& sink = label.AddComponent<TextSink>();
    auto& params = label.AddComponent<LocalizationParams>();
    auto& localize = label.AddComponent<Localize>();
    localize.SetTerm("Greeting");
    // With true the value is itself a term, so "Me" becomes "Ich" in German; with false the "3" is
    // used as it stands. Each call rewrites the text at once, and a place without a value keeps
    // its braces.
    params.SetParameterValue("NAME", "Me", true);
    params.SetParameterValue("RANK", "3", false);
    EXPECT_EQ(sink.texts, (std::vector<std::string>{"Hello {NAME}, rank {RANK}",
                                                    "Hello Me, rank {RANK}", "Hello Me, rank 3"}));
    PlatformSystem::Get().GetLocalization().SetCurrentLanguage("German");
    EXPECT_EQ(sink.texts.back(), "Hallo Ich, Platz 3");
    EXPECT_EQ(params.parameters.size(), 2u);
}

TEST_F(LocalizeTest, ADestroyedTextStopsFollowingTheLanguage) {
    GameObject& label = GameObject::Create("Label");
    label.AddComponent<TextSink>();
    label.AddComponent<Localize>().SetTerm("Me");
    Destroy(&label);
    // The step lets the destruction finish, so the language change below happens with the
    // component already gone.
    t.Step();
    EXPECT_TRUE(PlatformSystem::Get().GetLocalization().SetCurrentLanguage("German"));
    EXPECT_EQ(t.log().CountLevel(LogLevel::Exception), 0);
}

TEST_F(LocalizeTest, SceneFilesSetTheTermAndBindTheText) {
    // The Source object has no sink: its text reaches Title only through onLocalize, which finds
    // the target by id.
    t.LoadScene(R"({"objects": [
        {"name": "Title", "id": "title", "components": [{"type": "TextSink"}]},
        {"name": "Source", "components": [
            {"type": "LocalizationParams",
             "parameters": [{"name": "NAME", "value": "Zoë"}, {"name": "RANK", "value": "1"}]},
            {"type": "Localize", "term": "Greeting", "setObjectText": false,
             "onLocalize": [{"target": "title", "method": "SetText"}]}]}]})");
    t.Step();
    GameObject* title = GameObject::Find("Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetComponent<TextSink>()->texts,
              std::vector<std::string>{"Hello Zoë, rank 1"});
    GameObject* source = GameObject::Find("Source");
    source->SendMessage("SetTerm", Value(std::string("Me")));
    EXPECT_EQ(title->GetComponent<TextSink>()->texts.back(), "Me");
}
