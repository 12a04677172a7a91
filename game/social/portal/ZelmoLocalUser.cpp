/*
 * Answers sign-in and friend requests with success at once, inside the call; an empty callback is
 * skipped.
 */
#include "game/social/portal/ZelmoLocalUser.h"

namespace ringfall {

void ZelmoLocalUser::Authenticate(rf::SocialDone callback) {
    if (callback) callback(true);
}

void ZelmoLocalUser::Authenticate(rf::SocialDoneWithMessage callback) {
    if (callback) callback(true, kHelloText);
}

void ZelmoLocalUser::LoadFriends(rf::SocialDone callback) {
    if (callback) callback(true);
}

}  // namespace ringfall
