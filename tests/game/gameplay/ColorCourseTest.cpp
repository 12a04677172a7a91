// Rings, switch platforms, add-ball pads, the colour renderer and the random tower.

#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/gameplay/ColorBallRandomMap.h"
#include "game/gameplay/ColorCourseItems.h"
#include "game/motion/Rotator.h"
#include "tests/game/gameplay/LevelFixture.h"

using namespace ringfall;
using namespace ringfall::test;
using namespace CharacterStateExtensions;

namespace {
using Course = LevelFixture;
}  // namespace

// Each case places one ring, pins its random draw and checks what it hands to its segments. A
// neutral segment gets 1.5 times the ring's balls with the fraction dropped: 5 gives 7.5 and so 7,
// 9 gives 13.5 and so 13.
TEST_F(Course, RingsDrawTheirBallsSpinAndGiveNeutralSegmentsHalfAgainAsMany) {
    struct Case {
        int balls, neutral;
    } cases[] = {{5, 7}, {6, 9}, {7, 10}, {8, 12}, {9, 13}, {10, 15}};
    for (const Case& c : cases) {
        rf::GameObject& o = Place("templates/Ring", {0.f, -50.f, 0.f});
        auto* ring = o.GetComponent<ColorBlockGroup>();
        // Equal ends leave the draw one possible result, so the counts below can be compared
        // exactly.
        ring->addBallsRange = {float(c.balls), float(c.balls)};
        ring->rotatorEulerSpeedZ = {90.f, 150.f};
        auto segments = o.GetComponentsInChildren<ColorBlockGround>();
        // The colour has to be set before the step, because that step hands out ball values and
        // radii according to it.
        segments[0]->skinId = ColorBlockGround::kNeutral;
        t.Step();
        EXPECT_EQ(ring->addBalls, c.balls);
        EXPECT_EQ(segments[0]->addBallValue, c.neutral) << c.balls;
        EXPECT_EQ(segments[1]->addBallValue, c.balls);
        EXPECT_EQ(ring->addBallText->Text(), "+" + std::to_string(c.balls));
        // The label leaves the ring so that it does not turn with it; its background shows.
        EXPECT_EQ(ring->addBallText->GetTransform().Parent(), nullptr);
        EXPECT_TRUE(ring->addBallSprite->Enabled());
        // Coloured segments take the radius (3 in the test template); the neutral one keeps its
        // own.
        EXPECT_FLOAT_EQ(segments[1]->GetTransform().LocalScale().x, 3.f);
        EXPECT_FLOAT_EQ(segments[0]->GetTransform().LocalScale().x, 1.f);
        // A ring may turn either way, so the checks use the magnitude of the spin and leave its
        // sign free.
        float spin = o.GetComponent<Rotator>()->rotation.z;
        EXPECT_GE(std::abs(spin), 90.f);
        EXPECT_LE(std::abs(spin), 150.f);
        // The label no longer hangs under the ring, so it does not go along as a child when the
        // ring is destroyed. This reference shows whether it is removed all the same.
        rf::Ref<rf::TextMesh> label(ring->addBallText.Get());
        rf::Destroy(&o);
        t.Step(2);
        EXPECT_FALSE(label) << "the label goes with its ring";
    }
}

// The ring keeps an angle for each colour, and the marker's holder turns to the angle of the
// player's colour less 30 degrees, half of a 60-degree segment. A step follows each colour change
// so that the marker can catch up.
TEST_F(Course, TheMarkerFollowsTheSegmentOfThePlayersColour) {
    ColorBallPlayer& p = Player();
    rf::GameObject& o = Place("templates/Ring", {0.f, -50.f, 0.f});
    auto segments = o.GetComponentsInChildren<ColorBlockGround>();
    for (int k = 0; k < 6; ++k) segments[std::size_t(k)]->skinId = k % 3;  // colours 0 1 2 0 1 2
    t.Step();
    auto* ring = o.GetComponent<ColorBlockGroup>();
    // The later segment of a colour sets its angle: colour 1 is segment 4, at 240 degrees.
    ASSERT_EQ(ring->skinAngles.size(), 6u);
    EXPECT_NEAR(ring->skinAngles[1], 240.f, 1e-3f);
    p.SwitchColor(1);
    t.Step();
    // Colour 1 is stored at 240 degrees, so the holder turns to 240 - 30 = 210.
    EXPECT_NEAR(ring->hitCenterHolder->LocalEulerAngles().z, 210.f, 1e-3f);
    // The marker sits at the ring's radius, 3, on the holder's own y axis, so turning the holder
    // carries it round the ring.
    EXPECT_NEAR(ring->hitCenter->LocalPosition().y, 3.f, 1e-5f);
    p.SwitchColor(2);
    t.Step();
    // Colour 2 was last given to segment 5, at 5 x 60 = 300 degrees, and 300 - 30 = 270.
    EXPECT_NEAR(ring->hitCenterHolder->LocalEulerAngles().z, 270.f, 1e-3f);
}

TEST_F(Course, RingAnglesCoverEveryColourInUseAndOddColoursAreSkipped) {
    ColorBallPlayer& p = Player();
    // Three segments, one of colour 7: the angles reach colour 7 and the player's three colours.
    rf::GameObject& o = Place("templates/Ring", {0.f, -50.f, 0.f});
    auto segments = o.GetComponentsInChildren<ColorBlockGround>();
    // The surplus segments are switched off before the step, so the ring starts with segments 0, 1
    // and 2 active.
    for (std::size_t k = 3; k < segments.size(); ++k) segments[k]->GetGameObject().SetActive(false);
    segments[0]->skinId = 7;
    segments[1]->skinId = ColorBlockGround::kNeutral;
    segments[2]->skinId = ColorBlockGround::kNeutral;
    t.Step();
    auto* ring = o.GetComponent<ColorBlockGroup>();
    // Colour 7 is used as an index, so the array needs 7 + 1 = 8 entries, more than three segments
    // or three player colours would ask for.
    ASSERT_EQ(ring->skinAngles.size(), 8u);
    EXPECT_FLOAT_EQ(ring->skinAngles[7], 0.f);
    EXPECT_FLOAT_EQ(ring->skinAngles[2], 0.f) << "a colour without a segment keeps angle 0";
    // A player colour beyond every array is logged once and the marker stays.
    p.SwitchColor(12);
    // The bad colour stays for five frames, so a message repeated in each frame would push the
    // count above 1.
    t.Step(5);
    EXPECT_EQ(t.log().Count("[ColorBlockGroup] Colour 12 has no angle on ring 'Ring(Clone)'"), 1);

    // With randomRadius off the segments keep the template's scale.
    rf::GameObject& plain = Place("templates/Ring", {0.f, -60.f, 0.f});
    // The switch is cleared before the ring's first step, since that step would otherwise scale
    // the coloured segments to the radius.
    plain.GetComponent<ColorBlockGroup>()->randomRadius = false;
    t.Step();
    for (ColorBlockGround* s : plain.GetComponentsInChildren<ColorBlockGround>())
        EXPECT_FLOAT_EQ(s->GetTransform().LocalScale().x, 1.f);
    EXPECT_FLOAT_EQ(plain.GetComponent<ColorBlockGroup>()->radius, 1.f);
}

TEST_F(Course, WithoutMultipleBallsTheRingLabelIsHidden) {
    // The mode is cleared before the ring is placed, so the ring starts with it off. The label is
    // hidden, but the segment still carries its 7 balls.
    Player().multiBallMode = false;
    rf::GameObject& o = Place("templates/Ring", {0.f, -50.f, 0.f});
    t.Step();
    auto* ring = o.GetComponent<ColorBlockGroup>();
    EXPECT_FALSE(ring->addBallText->GetGameObject().ActiveSelf());
    EXPECT_EQ(o.GetComponentInChildren<ColorBlockGround>()->addBallValue, 7);
}

TEST_F(Course, SwitchPlatformsRecolourWhenReadyAndBreakWhilePlaying) {
    ColorBallPlayer& p = Player();
    rf::GameObject& o = Place("templates/Platform", {0.f, 0.f, 0.f});
    auto* platform = o.GetComponent<ColorSwitchGround>();
    // Without the random choice the platform keeps colour 2, on which the sprite, material and
    // player checks below rely.
    platform->randomSkinId = false;
    platform->skinId = 2;
    platform->spriteSkins = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    p.SwitchColor(0);
    t.Step();
    // The two renderers show the colour in different ways: this sprite takes entry 2 of
    // spriteSkins, while renderer 0 gets the shared material of colour 2.
    auto* sprite = platform->skinRenderers[1]->GetComponent<rf::SpriteRenderer>();
    EXPECT_EQ(sprite->Color(), glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(platform->skinRenderers[0]->SharedMaterial(),
              rf::Assets::Load<rf::Material>("materials/C2"));
    // Ready: the stack bounces on it and takes its colour; the platform stays.
    ASSERT_TRUE(t.RunUntil([&] { return ColorBallPlayer::skinId == 2; }, 100));
    t.RunFor(1.5);
    rf::Ref<rf::GameObject> alive(&o);
    ASSERT_TRUE(alive);
    // Playing: the next touch recolours and breaks it into falling pieces.
    p.SwitchColor(1);
    Play();
    // The reference is taken while the platform still exists. After the break the platform pointer
    // must not be used, but the detached piece can still be followed through this.
    rf::Ref<rf::GameObject> piece(&platform->skinRenderers[0]->GetGameObject());
    ASSERT_TRUE(t.RunUntil([&] { return !alive; }, 200));
    EXPECT_EQ(ColorBallPlayer::skinId, 2);
    ASSERT_TRUE(piece);
    EXPECT_EQ(piece->GetTransform().Parent(), nullptr);
    EXPECT_NE(piece->GetComponent<rf::Rigidbody>(), nullptr);
    t.RunFor(2.1);
    EXPECT_FALSE(piece);
}

TEST_F(Course, AStayingPlatformRecoloursAtEveryTouch) {
    ColorBallPlayer& p = Player();
    rf::GameObject& o = Place("templates/Platform", {0.f, 0.f, 0.f});
    auto* platform = o.GetComponent<ColorSwitchGround>();
    platform->destroyOnSwitchColor = false;
    t.Step();
    // The colour is read after the first step, when the platform has settled on one, and each
    // round below expects the same colour again.
    const int color = platform->skinId;
    Play();
    for (int bounce = 0; bounce < 3; ++bounce) {
        // This gives a colour other than the platform's, for example (2 + 1) % 3 = 0, so the wait
        // cannot end before a new touch.
        p.SwitchColor((color + 1) % 3);
        ASSERT_TRUE(t.RunUntil([&] { return ColorBallPlayer::skinId == color; }, 200));
    }
    rf::Ref<rf::GameObject> alive(&o);
    t.Step();
    EXPECT_TRUE(alive);
}

// The loaded stack has ten balls and the pad adds four, so 14 proves a single addition; a second
// would make 18. Without multiple balls the pad still vanishes, but the stack stays at one.
TEST_F(Course, PadsAddTheirBallsOnceAndVanishWhateverTheState) {
    struct Case {
        bool multiBall;
        bool play;
        int balls;
    } cases[] = {{true, true, 14}, {true, false, 14}, {false, true, 1}};
    for (const Case& c : cases) {
        // Reloading gives each case a fresh stack of ten. The player is fetched again afterwards,
        // because the previous one went with the old scene.
        rf::SceneManager::LoadSceneNow("Level");
        t.Step();
        ColorBallPlayer& p = Player();
        p.multiBallMode = c.multiBall;
        if (!c.multiBall) {
            // This case needs a stack of one, so the ten loaded balls are released and a single
            // one is spawned.
            p.ReleaseBalls(false);
            p.SpawnBall(1);
        }
        rf::Ref<rf::GameObject> pad(&Place("templates/Pad", {0.f, 0.f, 0.f}));
        if (c.play) Play();
        ASSERT_TRUE(t.RunUntil([&] { return !pad; }, 100));
        EXPECT_EQ(pad.Get(), nullptr);
        EXPECT_EQ(p.Balls(), c.balls);
    }
}

TEST_F(Course, AColourRendererPaintsItsOwnMaterialInstance) {
    rf::GameObject& o = Place("templates/Platform", {0.f, -40.f, 0.f});
    t.Step();
    rf::GameObject& part = o.GetComponent<ColorSwitchGround>()->skinRenderers[0]->GetGameObject();
    auto& painter = o.AddComponent<ColorRenderer>();
    EXPECT_EQ(painter.Color(), glm::vec4(0.f));
    painter.meshObject = rf::Ref<rf::GameObject>(&part);
    auto* renderer = part.GetComponent<rf::Renderer>();
    // The shared material and its colour are kept from before the painting. Other renderers may
    // draw with the same material, so the new colour must show up in the drawn material alone.
    auto shared = renderer->SharedMaterial();
    glm::vec4 before = shared->MainColor();
    painter.RenderColor({0.2f, 0.4f, 0.6f, 1.f});
    EXPECT_EQ(painter.Color(), glm::vec4(0.2f, 0.4f, 0.6f, 1.f));
    EXPECT_EQ(renderer->DrawnMaterial(0)->MainColor(), glm::vec4(0.2f, 0.4f, 0.6f, 1.f));
    EXPECT_EQ(shared->MainColor(), before) << "the shared material is untouched";
}

namespace {

// A scene of marker objects standing for the five templates, and the map that clones them.
std::string MapScene(float sections, float rings) {
    // Braces are doubled because Format turns each pair into one; {0} takes the sections and {1}
    // the rings. Equal minimum and maximum values take chance out of the layout. The map is
    // inactive at first, so the test decides when it starts.
    return rf::Log::Format(R"({{"objects": [
      {{"name": "Head", "id": "start"}}, {{"name": "Switch", "id": "switch"}},
      {{"name": "Ring", "id": "ring"}}, {{"name": "Pad", "id": "pad"}}, {{"name": "End", "id": "end"}},
      {{"name": "Map", "active": false, "components": [{{"type": "ColorBallRandomMap",
        "blockPrefab": "ring", "switchPlatformPrefab": "switch", "startPlatformPrefab": "start",
        "addBallPlatformPrefab": "pad", "finishPrefab": "end",
        "sectionsRange": {{"minValue": {0}, "maxValue": {0}}},
        "blockPerSectionRange": {{"minValue": {1}, "maxValue": {1}}},
        "sectionItemDistanceRange": {{"minValue": 2, "maxValue": 2}},
        "sectionDistanceRange": {{"minValue": 4, "maxValue": 4}}}}]}}]}})",
                           sections, rings);
}

// "Name@y" of every clone, in the order placed.
std::vector<std::string> Placed() {
    // Cutting the 7 characters of "(Clone)" and rounding the height gives entries such as
    // "Ring@-7". The marker objects lack that suffix and are left out.
    std::vector<std::string> out;
    for (auto& root : rf::SceneManager::ActiveScene().Roots())
        if (root->Name().ends_with("(Clone)"))
            out.push_back(root->Name().substr(0, root->Name().size() - 7) + "@" +
                          std::to_string(int(std::lround(root->GetTransform().Position().y))));
    return out;
}

}  // namespace

// The first piece stands at -5. Each piece moves the next one down by 2, and the end of a section
// adds 4 more, so the head after Pad@-13 stands at -13 - 2 - 4 = -19. The first section opens with
// the start platform, later ones with a switch platform. Without sections the finish takes -5
// itself.
TEST(RandomMap, BuildsTheTowerDownwardFromTheStartPoint) {
    struct Case {
        float sections, rings;
        std::vector<std::string> placed;
    } cases[] = {
        {3,
         2,
         {"Head@-5", "Ring@-7", "Pad@-9", "Ring@-11", "Pad@-13", "Switch@-19", "Ring@-21",
          "Pad@-23", "Ring@-25", "Pad@-27", "Switch@-33", "Ring@-35", "Pad@-37", "Ring@-39",
          "Pad@-41", "End@-47"}},
        {2, 0, {"Head@-5", "Switch@-11", "End@-17"}},  // an empty section is its head alone
        {0, 2, {"End@-5"}},
    };
    for (const Case& c : cases) {
        // An engine of its own for each case keeps the clones of one tower out of the next list.
        rf::test::TestEngine t;
        rf::Scene& scene =
            t.LoadScene(MapScene(c.sections, c.rings), "Map", rf::LoadSceneMode::Single);
        rf::GameObject::Find("Head");  // the scene is live
        for (auto& root : scene.Roots())
            if (root->Name() == "Map") root->SetActive(true);
        t.Step();
        EXPECT_EQ(Placed(), c.placed) << c.sections << " sections of " << c.rings;
        // The tower is a straight column: its pieces differ in height and stay at 0 on the other
        // two axes.
        for (auto& root : scene.Roots())
            if (root->Name().ends_with("(Clone)")) {
                EXPECT_EQ(root->GetTransform().Position().x, 0.f);
                EXPECT_EQ(root->GetTransform().Position().z, 0.f);
            }
    }
}
