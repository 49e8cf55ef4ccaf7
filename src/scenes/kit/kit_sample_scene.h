#pragma once

namespace sr::kit {

/// Registers "KitSample": the kit's offer window over a plain backdrop, for looking at the kit and for the
/// journeys that check it. Development builds open it with `--scene KitSample`.
void RegisterSampleScene();

}  // namespace sr::kit
