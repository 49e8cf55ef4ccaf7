#include "scenes/ship/cut_scene_script.h"

#include <set>

#include <gtest/gtest.h>

namespace sr {
namespace {

// Every phrase can be laid out: two or three portraits, somebody speaks, every face has its picture and name.
TEST(CutSceneScript, EveryCabinReachedHasItsDialogueAndEveryPortraitItsPictureAndName) {
    std::set<int> cabins;
    for (const CutScene& scene : ShipCutScenes()) {
        if (scene.item == 0) cabins.insert(scene.cabin);
        ASSERT_FALSE(scene.phrases.empty()) << "cabin " << scene.cabin;
        for (const CutScenePhrase& phrase : scene.phrases) {
            EXPECT_GE(phrase.npcs.size(), 2u) << phrase.textKey;
            EXPECT_LE(phrase.npcs.size(), 3u) << phrase.textKey;
            bool speaker = false;
            for (const auto& npc : phrase.npcs) {
                EXPECT_FALSE(PortraitAddress(npc.imageId).empty()) << npc.imageId << " in " << phrase.textKey;
                EXPECT_FALSE(npc.nameKey.empty()) << npc.imageId;
                speaker |= !npc.Listens();
            }
            EXPECT_TRUE(speaker) << phrase.textKey;
        }
    }
    for (int cabin = 1; cabin <= 13; ++cabin) EXPECT_TRUE(cabins.contains(cabin)) << cabin;
}

}  // namespace
}  // namespace sr
