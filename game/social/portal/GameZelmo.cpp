/*
 * Exposes two references to the scene system by name and destroys the component's own game object
 * in Awake.
 */
#include "game/social/portal/GameZelmo.h"

#include "engine/core/scene/FieldTraits.h"

namespace ringfall {

RF_COMPONENT(GameZelmo) {
    t.Field("leaderBoardPrefab", &GameZelmo::leaderBoardPrefab);
    t.Field("panelRootCanvas", &GameZelmo::panelRootCanvas);
}

void GameZelmo::Awake() {
    rf::Destroy(&GetGameObject());
}

}  // namespace ringfall
