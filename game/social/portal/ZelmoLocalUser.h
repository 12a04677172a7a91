#pragma once
// The portal's local user: a fixed player who is always signed in.

#include <memory>
#include <string>

#include "engine/platform/Social.h"

namespace ringfall {

/// A fixed, always signed-in player; every answer is the same whatever happens.
class ZelmoLocalUser : public rf::LocalUser {
public:
    static constexpr const char* kUserName = "Zelmo Player";
    static constexpr const char* kUserId = "defaultZelmouser";
    /// The message of the signed-in answer.
    static constexpr const char* kHelloText = "Hello";

    void Authenticate(rf::SocialDone callback) override;
    void Authenticate(rf::SocialDoneWithMessage callback) override;
    void LoadFriends(rf::SocialDone callback) override;
    /// A new empty list on every read.
    rf::UserProfiles Friends() const override { return {}; }
    bool Authenticated() const override { return true; }
    bool Underage() const override { return false; }
    std::string UserName() const override { return kUserName; }
    std::string Id() const override { return kUserId; }
    bool IsFriend() const override { return false; }
    rf::UserState State() const override { return rf::UserState::Online; }
    std::shared_ptr<const rf::Image> Picture() const override { return nullptr; }
};

}  // namespace ringfall
