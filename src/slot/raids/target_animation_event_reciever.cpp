/*
 * Shows and hides one scene node on request, doing nothing when the scene set none.
 */
#include "slot/raids/target_animation_event_reciever.h"

#include "engine/scene/node.h"

namespace sr {

void TargetAnimationEventReciever::StartEffect() {
    if (Effect) Effect->SetActive(true);
}

void TargetAnimationEventReciever::DisableEffect() {
    if (Effect) Effect->SetActive(false);
}

}  // namespace sr
