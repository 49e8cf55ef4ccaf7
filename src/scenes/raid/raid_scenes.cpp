/*
 * Builds the attack, robbery, event and bonus wheel scenes in turn.
 */
#include "scenes/raid/raid_scenes.h"

namespace sr {

void BuildRaidScenes(Node& canvas) {
    BuildAttackScene(canvas);
    BuildRobberyScene(canvas);
    BuildEventScene(canvas);
    BuildBonusWheelScene(canvas);
}

}  // namespace sr
