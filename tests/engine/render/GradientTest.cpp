/*
 * Checks colour gradients by themselves, as read from scene JSON, and as the colour of a particle
 * over its life. Colours are compared channel by channel with one shared tolerance, and JSON
 * snippets pass through a helper that lets read errors reach the test. Only the particle test
 * starts an engine, because it loads a scene; the others work on plain values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Core.h"
#include "engine/render/Gradient.h"
#include "engine/render/ParticleSystem.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace rf {
namespace {

void ExpectColor(const glm::vec4& got, const glm::vec4& want) {
    // Does not stop at the first wrong channel, so one run shows all that differ.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], 1e-5f) << "channel " << i;
}

Gradient Read(const std::string& text) {
    Gradient g;
    // The name given here is the file name that the error messages are expected to carry.
    LoadContext ctx("test.scene.json");
    FieldTraits<Gradient>::Read(Json::parse(text), g, ctx);
    return g;
}

// Colour and alpha blend apart, each between its own keys; outside the keys a channel holds the
// nearest key; times outside 0..1 and NaN are clamped.
TEST(Gradient, EvaluatesColourAndAlphaKeysApart) {
    // At 0.25 the colour is half way from red to green, (0.5, 0.5, 0), while alpha runs between
    // its own keys at 0.2 and 0.6: 1 - 0.05 / 0.4 = 0.875.
    const Gradient g({{0.0f, {1, 0, 0}}, {0.5f, {0, 1, 0}}, {1.0f, {0, 0, 1}}},
                     {{0.2f, 1.0f}, {0.6f, 0.0f}});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float t;
        glm::vec4 want;
    } cases[] = {
        {0.0f, {1, 0, 0, 1}},     {0.25f, {0.5f, 0.5f, 0, 0.875f}},
        {0.5f, {0, 1, 0, 0.25f}}, {0.75f, {0, 0.5f, 0.5f, 0}},
        {1.0f, {0, 0, 1, 0}},     {-3.0f, {1, 0, 0, 1}},
        {9.0f, {0, 0, 1, 0}},     {nan, {1, 0, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        ExpectColor(g.Evaluate(c.t), c.want);
    }
    // A gradient without keys of its own is opaque white.
    ExpectColor(Gradient().Evaluate(0.3f), {1, 1, 1, 1});
    ExpectColor(Gradient::Between({0, 0, 0, 0}, {1, 1, 1, 1}).Evaluate(0.5f), glm::vec4(0.5f));
    // Keys given out of order are sorted.
    ExpectColor(Gradient({{1.0f, {0, 0, 1}}, {0.0f, {1, 0, 0}}}, {}).Evaluate(0.5f),
                {0.5f, 0, 0.5f, 1});
}

// Both file forms read to the same gradient; mistakes name the key.
TEST(Gradient, ReadsBothFileFormsAndNamesMistakes) {
    const Gradient full = Read(R"({"colorKeys": [{"time": 0, "color": [1, 1, 1]},
                                                 {"time": 0.8, "color": [1, 0.5, 0]}],
                                   "alphaKeys": [{"time": 0, "alpha": 1}, {"time": 0.8, "alpha": 0}]})");
    const Gradient shortForm = Read(R"([{"time": 0, "color": [1, 1, 1, 1]},
                                        {"time": 0.8, "color": [1, 0.5, 0, 0]}])");
    EXPECT_EQ(full, shortForm);
    // 0.4 is half way to the last key at 0.8, so green is 0.75, and blue and alpha are 0.5.
    ExpectColor(shortForm.Evaluate(0.4f), {1, 0.75f, 0.5f, 0.5f});

    const struct {
        const char* text;
        // A part of the expected message, not the whole text.
        const char* message;
    } bad[] = {
        {R"({"colourKeys": []})", "colourKeys: unknown field"},
        {R"({"alphaKeys": [{"time": 0, "alpha": "opaque"}]})", "alpha"},
        {R"([{"time": 1.5, "color": [1, 1, 1, 1]}])", "time must lie in 0..1"},
        {R"("red")", "expected a gradient"},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.text);
        try {
            Read(b.text);
            // Reached only when the reader did not throw, so bad input that reads without an error
            // fails the test.
            ADD_FAILURE() << "accepted";
        } catch (const SceneError& e) {
            EXPECT_NE(std::string(e.what()).find("test.scene.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(b.message), std::string::npos) << e.what();
        }
    }
}

// A particle's colour over its life is the start colour times the gradient at its age.
TEST(Gradient, ParticleColourOverLifeFollowsTheGradient) {
    test::TestEngine t(test::HeadlessRenderConfig());
    // The system does not start by itself; the test fills in two particles by hand and asks only
    // for their colour.
    t.LoadScene(R"({"objects": [{"name": "Fx", "components": [{"type": "ParticleSystem",
        "startColor": [1, 1, 0.5, 1], "startLifetime": 2, "playOnAwake": false,
        "colorOverLifetime": {"colorKeys": [{"time": 0, "color": [1, 1, 1]}, {"time": 1, "color": [0, 1, 1]}],
                              "alphaKeys": [{"time": 0.5, "alpha": 0.2}]}}]}]})");
    auto* p = GameObject::Find("Fx")->GetComponent<ParticleSystem>();
    Particle young, half;
    half.startLifetime = young.startLifetime = 2.0f;
    // Age is the part of the lifetime already used: 2 of 2 left is age 0, 1 of 2 left is age 0.5.
    young.remainingLifetime = 2.0f;
    half.remainingLifetime = 1.0f;
    young.startColor = half.startColor = {1, 1, 0.5f, 1};
    // The single alpha key at 0.5 holds for the whole life, so alpha is 0.2 even at birth.
    ExpectColor(p->CurrentColor(young), {1, 1, 0.5f, 0.2f});
    // At age 0.5 the gradient is (0.5, 1, 1); times the start colour (1, 1, 0.5) that gives (0.5,
    // 1, 0.5).
    ExpectColor(p->CurrentColor(half), {0.5f, 1, 0.5f, 0.2f});
}

}  // namespace
}  // namespace rf
