/*
 * Steps a bare TweenManager by hand, without an engine, so that each expected value can be worked
 * out from the time passed in. A tween reads and writes its value through a TweenAccess, and the
 * pointer given with it is the key by which KillTarget finds it. The cases go from the ease curves
 * and single timelines to punches and rotations, then to how tweens end: by finishing, by being
 * killed, by losing their target or by outliving their manager.
 */
#include <gtest/gtest.h>

#include <glm/gtx/euler_angles.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/tween/Tween.h"

namespace rf {
namespace {

// The closures hold a reference, so the float must outlive every update of its tween. The empty
// third member is the alive check: without one the target counts as present.
TweenAccess<float> FloatAccess(float& v) {
    return {[&v] { return v; }, [&v](const float& x) { v = x; }, {}};
}

TEST(Ease, CurvesHitTheirEndsAndKnownValues) {
    // The codes are walked without gaps from 0 to InOutBounce, so each must map to an ease. The
    // ends are compared exactly, because a finished tween has to land on its target without a
    // rounding rest.
    for (int code = 0; code <= static_cast<int>(Ease::InOutBounce); ++code) {
        const Ease e = *EaseFromCode(code);
        EXPECT_EQ(EaseValue(e, 0.0f), 0.0f) << EaseName(e);
        EXPECT_EQ(EaseValue(e, 1.0f), 1.0f) << EaseName(e);
    }
    EXPECT_FALSE(EaseFromCode(-1));
    EXPECT_FALSE(EaseFromCode(999));
    struct Case {
        Ease ease;
        float t, f;
    } cases[] = {{Ease::OutQuad, 0.5f, 0.75f},  {Ease::Default, 0.5f, 0.75f},
                 {Ease::Linear, 0.3f, 0.3f},    {Ease::InQuad, 0.5f, 0.25f},
                 {Ease::InOutQuad, 0.5f, 0.5f}, {Ease::OutCubic, 0.5f, 0.875f}};
    // OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, and Default must give the same. OutCubic is 1 -
    // 0.125 = 0.875.
    for (const auto& c : cases) EXPECT_NEAR(EaseValue(c.ease, c.t), c.f, 1e-6f) << EaseName(c.ease);
}

// One timeline: a tween of a float from 0 is made, then the manager is stepped; after each step
// the value and whether the tween still runs are checked.
struct Step {
    float dt;
    float value;
    bool active;
    // Shows when the start is captured: a value written here counts only if the tween has not yet
    // read its start.
    std::optional<float> setBefore = std::nullopt;   // the target moves before this step
    std::optional<float> unscaledDt = std::nullopt;  // unscaled step when it differs from dt
};
struct Timeline {
    std::string name;
    std::function<TweenHandle(TweenManager&, float&)> make;
    std::vector<Step> steps;
};

TEST(Tween, Timelines) {
    const Timeline timelines[] = {
        {"default ease is quadratic out",
         [](TweenManager& m, float& v) { return m.To(&v, FloatAccess(v), 10.0f, 1.0f); },
         {{0.5f, 7.5f, true}, {0.5f, 10.0f, false}}},
        {"start is captured after the delay",
         [](TweenManager& m, float& v) {
             // The second step uses up the last 0.25 s of the delay and leaves 0.25 s to play. The
             // start is read only then, as 4, which gives 4 + 6 * 0.25 = 5.5.
             return m.To(&v, FloatAccess(v), 10.0f, 1.0f).WithEase(Ease::Linear).WithDelay(0.5f);
         },
         {{0.25f, 0.0f, true}, {0.5f, 5.5f, true, 4.0f}, {0.75f, 10.0f, false}}},
        {"speed divides the durations, delay included",
         [](TweenManager& m, float& v) {
             // At double speed the delay and the duration take 0.5 s each, so the second step
             // reaches the middle of the move.
             return m.To(&v, FloatAccess(v), 10.0f, 1.0f)
                 .WithEase(Ease::Linear)
                 .WithDelay(1.0f)
                 .WithSpeed(2.0f);
         },
         {{0.5f, 0.0f, true}, {0.25f, 5.0f, true}, {0.25f, 10.0f, false}}},
        {"zero duration lands at the next update",
         [](TweenManager& m, float& v) { return m.To(&v, FloatAccess(v), 10.0f, 0.0f); },
         {{0.0f, 10.0f, false}}},
        {"endless yoyo plays odd legs backwards and never completes",
         [](TweenManager& m, float& v) {
             // The total times are 0.5, 1.25, 2.25 and 102.25. Leg 1 runs backwards, so a quarter
             // into it gives 7.5; legs 2 and 102 run forwards and give 2.5. The large last step
             // shows that many legs can pass in one update.
             return m.To(&v, FloatAccess(v), 10.0f, 1.0f)
                 .WithEase(Ease::Linear)
                 .WithLoops(kEndlessLoops, LoopMode::Yoyo);
         },
         {{0.5f, 5.0f, true}, {0.75f, 7.5f, true}, {1.0f, 2.5f, true}, {100.0f, 2.5f, true}}},
        {"yoyo with an ease mirrors the forward leg",
         [](TweenManager& m, float& v) {
             // Half way into the backward leg the ease is taken at 0.5, giving 0.75 of 10. With
             // two legs the tween completes at its start value, not at the target.
             return m.To(&v, FloatAccess(v), 10.0f, 1.0f).WithLoops(2, LoopMode::Yoyo);
         },
         {{1.5f, 7.5f, true}, {0.5f, 0.0f, false}}},
        {"restart loops start each leg from the captured start",
         [](TweenManager& m, float& v) {
             // After 1.5 s and 2.5 s the tween is in the middle of its second and third legs. The
             // last step overshoots by far and must stop at the end value, not wrap into another
             // leg.
             return m.To(&v, FloatAccess(v), 10.0f, 1.0f).WithEase(Ease::Linear).WithLoops(3);
         },
         {{1.5f, 5.0f, true}, {1.0f, 5.0f, true}, {10.0f, 10.0f, false}}},
        {"unscaled time ignores the time scale",
         [](TweenManager& m, float& v) {
             // The scaled step is 0 and the unscaled one 0.5, so movement can come only from the
             // unscaled clock.
             return m.To(&v, FloatAccess(v), 10.0f, 1.0f).WithEase(Ease::Linear).WithUnscaledTime();
         },
         {{0.0f, 5.0f, true, std::nullopt, 0.5f}}},
        {"manual tweens ignore the frame phase",
         [](TweenManager& m, float& v) {
             // Five times the duration passes in the Frame phase, yet the value stays put and the
             // tween stays active.
             return m.To(&v, FloatAccess(v), 10.0f, 1.0f).InPhase(TweenPhase::Manual);
         },
         {{5.0f, 0.0f, true}}},
    };
    for (const Timeline& t : timelines) {
        SCOPED_TRACE(t.name);
        TweenManager m;
        float v = 0.0f;
        TweenHandle h = t.make(m, v);
        for (const Step& s : t.steps) {
            // Written before the update, so that a start captured during this step sees it.
            if (s.setBefore) v = *s.setBefore;
            m.Update(TweenPhase::Frame, s.dt, s.unscaledDt.value_or(s.dt));
            EXPECT_NEAR(v, s.value, 1e-5f);
            EXPECT_EQ(h.IsActive(), s.active);
        }
    }
}

TEST(Tween, PunchSwingsOutAndBackToTheStartExactly) {
    TweenManager m;
    glm::vec3 scale(2.0f);
    TweenAccess<glm::vec3> access{
        [&] { return scale; }, [&](const glm::vec3& s) { scale = s; }, {}};
    int done = 0;
    // Filled inside the callback, to show that the value is already home when the callback runs.
    glm::vec3 atDone{};
    // A factor of 1.05 on the current scale: out to 2.05 x, back through -0.05 x, then home.
    m.Punch(&scale, access, scale * 1.05f, 0.3f, 1, 1.0f).WhenDone([&] {
        ++done;
        atDone = scale;
    });
    // The punch vector 2.1 is an offset from the start of 2, not a target. With these settings it
    // swings to 4.1, then to -0.1, and returns, one key for each 0.1 s.
    const float keys[] = {2.0f + 2.1f, 2.0f - 2.1f, 2.0f};
    for (float expected : keys) {
        m.Update(TweenPhase::Frame, 0.1f);
        EXPECT_NEAR(scale.x, expected, 1e-4f);
    }
    // Exact on purpose: a small rest would add up when punches follow one another on the same
    // scale.
    EXPECT_EQ(scale, glm::vec3(2.0f));
    // Three float steps of 0.1 need not add up to exactly 0.3, so completion is checked after a
    // fourth update.
    m.Update(TweenPhase::Frame, 0.1f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(atDone, glm::vec3(2.0f));
}

TEST(Tween, RotationTurnsTheShortWay) {
    struct Case {
        glm::vec3 from, to;
        float zAtHalf;
    } cases[] = {{{0, 0, 0}, {0, 0, 360}, 0.0f},
                 {{0, 0, -15}, {0, 0, 15}, 0.0f},
                 {{0, 0, 10}, {0, 0, 350}, 0.0f},
                 {{0, 0, 0}, {0, 0, 90}, 45.0f}};
    // From 10 to 350 the short way is 20 degrees back through 0, so the middle is 0 and not 180.
    // Mixing the Euler angles directly would fail there and on the full turn.
    for (const Case& c : cases) {
        TweenManager m;
        glm::quat q = glm::quat(glm::radians(c.from));
        TweenAccess<glm::quat> access{[&] { return q; }, [&](const glm::quat& x) { q = x; }, {}};
        m.To(&q, access, glm::quat(glm::radians(c.to)), 1.0f).WithEase(Ease::Linear);
        m.Update(TweenPhase::Frame, 0.5f);
        const glm::vec3 euler = glm::degrees(glm::eulerAngles(q));
        EXPECT_NEAR(euler.z, c.zAtHalf, 1e-3f) << c.from.z << " -> " << c.to.z;
        EXPECT_NEAR(euler.x, 0.0f, 1e-3f);
    }
}

TEST(Tween, KillTargetStopsWithoutCompleting) {
    TweenManager m;
    float a = 0.0f, b = 0.0f;
    int doneA = 0, doneB = 0;
    TweenHandle ha = m.To(&a, FloatAccess(a), 10.0f, 1.0f).WhenDone([&] { ++doneA; });
    // Shares the target but not the phase. The Frame updates leave it alone, yet KillTarget must
    // still find and count it.
    m.To(&a, FloatAccess(a), 5.0f, 2.0f).InPhase(TweenPhase::PhysicsStep);
    m.To(&b, FloatAccess(b), 10.0f, 1.0f).WhenDone([&] { ++doneB; });
    m.Update(TweenPhase::Frame, 0.5f);
    EXPECT_EQ(m.KillTarget(&a), 2);
    EXPECT_FALSE(ha.IsActive());
    m.Update(TweenPhase::Frame, 1.0f);
    // Frozen where the first half second left it: 0.75 of 10 under the default ease.
    EXPECT_FLOAT_EQ(a, 7.5f);
    EXPECT_EQ(doneA, 0);
    EXPECT_EQ(doneB, 1);
    EXPECT_EQ(m.ActiveCount(), 0);
    // The callback given here must not run either: doneA was checked before, and the tween it
    // names is gone.
    ha.WhenDone([&] { ++doneA; }).Kill();  // a stale handle is harmless

    TweenHandle orphan;
    {
        TweenManager gone;
        // Assigned to a handle from the outer scope, so the handle is still there after the
        // manager is destroyed.
        orphan = gone.To(&b, FloatAccess(b), 1.0f, 1.0f);
        EXPECT_TRUE(orphan.IsActive());
    }
    EXPECT_FALSE(orphan.IsActive()) << "a handle outliving its manager reads as inactive";
    orphan.Kill();
}

TEST(Tween, CallbacksRunOnceAfterTheFinalValueAndMayStartAndKillTweens) {
    TweenManager m;
    float v = 0.0f, w = 0.0f, other = 0.0f;
    std::vector<std::string> seen;
    // Lasts 10 s, so within this test only the kill from the callback can end it.
    TweenHandle victim = m.To(&other, FloatAccess(other), 1.0f, 10.0f);
    // The second WhenDone replaces the first callback, while AlsoWhenDone adds one behind it. The
    // text "first:10" also proves that the final value was written before the callbacks ran.
    m.To(&v, FloatAccess(v), 10.0f, 1.0f)
        .WhenDone([&] { seen.push_back("replaced"); })
        .WhenDone([&] { seen.push_back("first:" + std::to_string(static_cast<int>(v))); })
        .AlsoWhenDone([&] {
            seen.push_back("second");
            victim.Kill();
            // This starts a tween while the manager is inside Update, so Update has to cope with
            // its set of tweens changing under it.
            m.To(&w, FloatAccess(w), 4.0f, 1.0f).WithEase(Ease::Linear).WhenDone([&] {
                seen.push_back("chained");
            });
        });
    m.Update(TweenPhase::Frame, 1.0f);
    EXPECT_EQ(seen, (std::vector<std::string>{"first:10", "second"}));
    EXPECT_FALSE(victim.IsActive());
    EXPECT_EQ(w, 0.0f) << "a tween started in a callback waits for the next update";
    m.Update(TweenPhase::Frame, 0.5f);
    EXPECT_FLOAT_EQ(w, 2.0f);
    m.Update(TweenPhase::Frame, 5.0f);
    // A further update after completion would show a callback that runs twice.
    m.Update(TweenPhase::Frame, 5.0f);
    EXPECT_EQ(seen, (std::vector<std::string>{"first:10", "second", "chained"}));
    EXPECT_EQ(m.ActiveCount(), 0);
}

TEST(Tween, GoneTargetEndsTheTweenQuietly) {
    TweenManager m;
    float v = 0.0f;
    bool alive = true;
    int done = 0;
    auto access = FloatAccess(v);
    access.alive = [&] { return alive; };
    TweenHandle h = m.To(&v, access, 10.0f, 1.0f).WhenDone([&] { ++done; });
    m.Update(TweenPhase::Frame, 0.5f);
    alive = false;
    // This step would complete the tween at 10. The alive check has to come before the write and
    // the callback, so the value stays at 7.5.
    m.Update(TweenPhase::Frame, 0.5f);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(done, 0);
    EXPECT_FLOAT_EQ(v, 7.5f);
}

TEST(Tween, ThrowingCallbackIsContained) {
    TweenManager m;
    float v = 0.0f;
    bool later = false;
    // With zero duration the callbacks run in the first update. The exception must neither leave
    // Update nor keep the next callback from running.
    m.To(&v, FloatAccess(v), 1.0f, 0.0f)
        .WhenDone([] { throw std::runtime_error("boom"); })
        .AlsoWhenDone([&] { later = true; });
    m.Update(TweenPhase::Frame, 0.1f);
    EXPECT_TRUE(later);
}

}  // namespace
}  // namespace rf
