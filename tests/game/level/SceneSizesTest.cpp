/*
 * Loads small scenes that each carry one out-of-range value and checks the exact error text. The
 * table supplies a component, a JSON field and the tail of the message, and the loop wraps them
 * into a one-object scene, expects a SceneError, and confirms that the object was not created. One
 * engine serves all the cases, so a refused scene must not disturb the next.
 */
#include <gtest/gtest.h>

#include "support/TestEngine.h"

using namespace rf;

// Counts and sizes that set how much is made are checked where the scene file is read: a value
// outside its range is an error naming the file and the key, and nothing is built.
TEST(SceneSizesTest, CountsAndSizesOutsideTheirRangeAreRefusedWithTheFileAndKey) {
    // The message is appended to the component's path, so its first characters matter. A tail
    // starting with "." continues the path down to the key, while one starting with ": " is
    // reported for the component as a whole, with the field named in the text. Values written as
    // 2e9 or 3e9 are expected as plain digits.
    struct Case {
        const char* component;
        const char* field;
        const char* message;
    } cases[] = {
        {"ParticleSystem", R"("maxParticles": 2000000000)",
         ".maxParticles: 2000000000 is out of range (0 to 100000)"},
        {"ParticleSystem", R"("rateOverTime": 2e9)",
         ".rateOverTime: 2000000000 is out of range (0 to 100000)"},
        {"ParticleSystem", R"("bursts": [ { "maxCount": 2000000000 } ])",
         ".bursts[0].maxCount: 2000000000 is out of range (0 to 100000)"},
        {"Sector", R"("Segments": 100000000)", ".Segments: 100000000 is out of range (0 to 4096)"},
        {"ColorBlockGround", R"("skinId": 2147483647)",
         ".skinId: 2147483647 is out of range (-1 to 255)"},
        {"ColorSwitchGround", R"("skinId": -7)", ".skinId: -7 is out of range (-1 to 255)"},
        {"ColorBallRandomMap", R"("sectionsRange": { "minValue": 1, "maxValue": 3e9 })",
         ".sectionsRange.maxValue: 3000000000 is out of range (-1000000000 to 1000000000)"},
        {"ColorBallPlayer", R"("initBalls": 2000000000)",
         ".initBalls: 2000000000 is out of range (0 to 1000)"},
        {"ColorBallPlayer", R"("initBalls": -1)", ".initBalls: -1 is out of range (0 to 1000)"},
        // Ranges that count what a landing adds or a drawn tower builds, and grid sides.
        {"ColorAddBalls", R"("addBallRange": { "minValue": 2, "maxValue": 5000 })",
         ": addBallRange.maxValue: 5000 is out of range (0 to 1000)"},
        {"ColorBlockGroup", R"("addBallsRange": { "minValue": -3, "maxValue": 5 })",
         ": addBallsRange.minValue: -3 is out of range (0 to 1000)"},
        {"ColorBlockGround", R"("addBallValue": 2000000000)",
         ".addBallValue: 2000000000 is out of range (0 to 1000)"},
        {"ColorBallRandomMap", R"("blockPerSectionRange": { "minValue": 3, "maxValue": 500 })",
         ": blockPerSectionRange.maxValue: 500 is out of range (0 to 100)"},
        {"SquareUnitSpawner", R"("row": 100000)", ".row: 100000 is out of range (0 to 1000)"},
    };
    test::TestEngine t;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // With a single object and a single component, the error path is the same for the whole
        // table: objects[0].components[0].
        std::string scene =
            std::string(R"({ "objects": [ { "name": "Made", "components": [ { "type": ")") +
            c.component + "\", " + c.field + " } ] } ] }";
        try {
            SceneManager::LoadSceneFromText("Sizes.scene.json", scene, LoadSceneMode::Additive);
            // Without this line, a scene that loads would skip the message check, and the missing
            // error would go unreported.
            ADD_FAILURE() << "the scene loaded";
        } catch (const SceneError& e) {
            EXPECT_EQ(std::string(e.what()),
                      std::string("Sizes.scene.json: objects[0].components[0]") + c.message);
        }
        EXPECT_EQ(GameObject::Find("Made"), nullptr);
    }
}
