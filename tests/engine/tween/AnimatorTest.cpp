#include <gtest/gtest.h>

#include "engine/tween/Animator.h"
#include "support/TestEngine.h"

using namespace rf;

namespace {

constexpr const char* kBall = R"({"objects": [{"name": "Ball", "position": [0, 2, 0],
  "scale": [0.5, 0.5, 0.5], "components": [{"type": "Animator", "clips": [
    {"trigger": "Jump", "tracks": [
      {"property": "LocalScale", "smooth": false, "keys": [
        {"time": 0, "value": [1, 1, 1]}, {"time": 0.1, "value": [1.4, 0.6, 1.4]},
        {"time": 0.3, "value": [1, 1, 1]}]},
      {"property": "LocalPosition", "keys": [
        {"time": 0, "value": [0, 0, 0]}, {"time": 0.3, "value": [0, 0, 0]}]}]},
    {"trigger": "Spin", "tracks": [
      {"property": "LocalEulerAngles", "smooth": false, "keys": [
        {"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 90, 0]}]}]}]}]}]})";

}  // namespace

TEST(AnimatorTest, TriggersPlayTheirClipsRelativeToTheRestPose) {
    test::TestEngine t;  // 1/60 s frames
    t.LoadScene(kBall);
    GameObject* ball = GameObject::Find("Ball");
    ASSERT_NE(ball, nullptr);
    Animator* a = ball->GetComponent<Animator>();
    EXPECT_FALSE(a->SetTrigger("Missing"));
    EXPECT_FALSE(a->IsPlaying());

    EXPECT_TRUE(a->SetTrigger("Jump"));
    a->Advance(0.1f);  // the squash key, on top of the rest scale of 0.5
    EXPECT_NEAR(ball->GetTransform().LocalScale().x, 0.7f, 1e-4f);
    EXPECT_NEAR(ball->GetTransform().LocalScale().y, 0.3f, 1e-4f);
    a->Advance(0.1f);  // half way back on a straight line
    EXPECT_NEAR(ball->GetTransform().LocalScale().y, 0.4f, 1e-4f);

    // A trigger while playing restarts from the same rest pose, not from the squashed one.
    EXPECT_TRUE(a->SetTrigger("Jump"));
    EXPECT_NEAR(ball->GetTransform().LocalScale().y, 0.5f, 1e-4f);
    t.RunFor(0.5);
    EXPECT_FALSE(a->IsPlaying());
    EXPECT_NEAR(ball->GetTransform().LocalScale().y, 0.5f, 1e-4f);
    EXPECT_NEAR(ball->GetTransform().LocalPosition().y, 2.f, 1e-4f);

    // Stop in the middle of a clip puts the rest pose back; so does disabling.
    a->SetTrigger("Spin");
    a->Advance(0.5f);
    EXPECT_NEAR(ball->GetTransform().LocalEulerAngles().y, 45.f, 1e-3f);
    a->SetEnabled(false);
    EXPECT_FALSE(a->IsPlaying());
    EXPECT_NEAR(ball->GetTransform().LocalEulerAngles().y, 0.f, 1e-3f);

    // The trigger is a named operation, so scene events and messages can fire it.
    a->SetEnabled(true);
    EXPECT_EQ(ball->SendMessage("SetTrigger", Value(std::string("Jump"))), 1);
    EXPECT_EQ(a->PlayingTrigger(), "Jump");
}

TEST(AnimatorTest, UnknownPropertyNamesAreSceneErrors) {
    test::TestEngine t;
    EXPECT_THROW(t.LoadScene(R"({"objects": [{"name": "B", "components": [{"type": "Animator",
        "clips": [{"trigger": "Jump", "tracks": [{"property": "Colour", "keys": []}]}]}]}]})"),
                 SceneError);
}
