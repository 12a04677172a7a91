/*
 * Checks looking up translated terms and applying them to the components beside a text.
 * TermTranslator reads the current language of the platform's Localization, so a table must be
 * added and its language selected first. TextLocalizeExtensions starts from any component, finds
 * Localize and LocalizationParams on the same object, and reports through its result whether the
 * term could be set.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Localization.h"
#include "engine/platform/LocalizeComponents.h"
#include "engine/platform/PlatformSystem.h"
#include "game/common/TermTranslator.h"
#include "game/common/TextLocalizeExtensions.h"
#include "support/TestEngine.h"

using namespace rf;
using namespace ringfall;
using rf::test::TestEngine;

TEST(TermTranslatorTest, MissingOrEmptyTranslationsGiveTheFallback) {
    TestEngine t;
    Localization& loc = PlatformSystem::Get().GetLocalization();
    // "Blank" exists with an empty translation, which has to be treated like a term that is not in
    // the table.
    loc.AddTable({"English", "en", false, {{"CLBLoading", "Loading..."}, {"Blank", ""}}});
    ASSERT_TRUE(loc.SetCurrentLanguage("English"));
    struct Case {
        const char* term;
        const char* fallback;  // nullptr: the one-argument form
        const char* expected;
    } cases[] = {
        {"CLBLoading", "Wait", "Loading..."},
        {"CLBLoading", nullptr, "Loading..."},
        {"Absent", "Wait", "Wait"},
        {"Absent", nullptr, "Absent"},
        {"Blank", "Wait", "Wait"},
        {"Blank", nullptr, "Blank"},
    };
    // Without a fallback the term itself is returned, so "Absent" gives "Absent", while a given
    // fallback such as "Wait" wins over the term.
    for (const Case& c : cases)
        EXPECT_EQ(c.fallback ? TermTranslator::Translate(c.term, c.fallback)
                             : TermTranslator::Translate(c.term),
                  c.expected)
            << c.term;
}

TEST(TextLocalizeExtensionsTest, TermsAndParametersNeedTheirComponents) {
    TestEngine t;
    GameObject& full = GameObject::Create("Full");
    auto& localize = full.AddComponent<Localize>();
    auto& params = full.AddComponent<LocalizationParams>();
    // The transform merely stands in for a text component; the lookup depends on what else its
    // object carries.
    const Component& text = full.GetTransform();
    EXPECT_EQ(TextLocalizeExtensions::GetLocalize(text), &localize);
    EXPECT_EQ(TextLocalizeExtensions::GetLocalizationParams(text), &params);
    EXPECT_TRUE(TextLocalizeExtensions::SetLocalizedTerm(
        text, "CLBRank", LocalizedParameters{{"rank", 3}, {"name", std::string("Ann")}}));
    EXPECT_EQ(localize.Term(), "CLBRank");
    ASSERT_EQ(params.parameters.size(), 2u);
    EXPECT_EQ(params.parameters[0].name, "rank");
    // Parameter values are kept as text, whatever type was passed in: the int 3 becomes "3".
    EXPECT_EQ(params.parameters[0].value, "3");
    EXPECT_TRUE(params.parameters[0].localize);
    EXPECT_EQ(params.parameters[1].value, "Ann");
    // Setting a name that is already present replaces its value in place, so the entry at index 0
    // changes from "3" to "1.5".
    TextLocalizeExtensions::SetLocalizedParameter(text, "rank", 1.5f);
    EXPECT_EQ(params.parameters[0].value, "1.5");

    GameObject& termOnly = GameObject::Create("TermOnly");
    auto& onlyLocalize = termOnly.AddComponent<Localize>();
    onlyLocalize.SetTerm("Old");
    const Component& text2 = termOnly.GetTransform();
    // A term with parameters needs both components. LocalizationParams is absent here, so the call
    // fails before touching the term, and "Old" stays.
    EXPECT_FALSE(TextLocalizeExtensions::SetLocalizedTerm(text2, "New", "rank", 1));
    EXPECT_EQ(onlyLocalize.Term(), "Old");
    // Has no result to check; it must simply return when there is nowhere to store the parameter.
    TextLocalizeExtensions::SetLocalizedParameter(text2, "rank", 1);
    EXPECT_TRUE(TextLocalizeExtensions::SetLocalizedTerm(text2, "New"));
    EXPECT_EQ(onlyLocalize.Term(), "New");

    // Without Localize even a plain term is refused, and the lookup gives nullptr.
    const Component& bare = GameObject::Create("Bare").GetTransform();
    EXPECT_FALSE(TextLocalizeExtensions::SetLocalizedTerm(bare, "New"));
    EXPECT_EQ(TextLocalizeExtensions::GetLocalize(bare), nullptr);
}
