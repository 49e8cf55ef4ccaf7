/*
 * Lists the sound names of chests, cards and pets as database entries. Each entry has a single
 * clip that bears the sound's own name, letter case included.
 */
#include "scenes/meta/meta_scenes.h"

namespace sr::scenes {

std::vector<SoundDatabase::Sound> MetaSounds() {
    // Each name plays the recipe of the same name.
    std::vector<SoundDatabase::Sound> sounds;
    for (const char* name : {"shop_chest_appear", "Chest_reward_appear", "shop_chest_item_appear", "Reward_appear",
                             "Card_appear", "Card_flip", "Unsleep_generic", "Lvl_up_parrot", "Lvl_up_raccoon",
                             "Lvl_up_doggy", "Parrot_idle", "Raccoon_Idle", "dog_idle"}) {
        sounds.push_back({name, {name}, 0});
    }
    return sounds;
}

}  // namespace sr::scenes
