#pragma once
// The portal's scene component that holds the ranking panel's template.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"

namespace ringfall {

/// Holds the template of the portal ranking panel. It removes its object when created and never
/// registers itself, so Instance stays empty in this build.
class GameZelmo : public rf::Component {
public:
    rf::Ref<rf::GameObject> leaderBoardPrefab;  ///< the ranking panel's template
    rf::Ref<rf::Canvas> panelRootCanvas;        ///< nothing in the game reads it

    /// The registered GameZelmo; nothing registers one, so it is always nullptr.
    static GameZelmo* Instance() { return instance_.Get(); }

    /// Removes its object.
    void Awake() override;

private:
    static inline rf::Ref<GameZelmo> instance_;
};

}  // namespace ringfall
