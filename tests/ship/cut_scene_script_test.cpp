#include "scenes/ship/cut_scene_script.h"

#include <set>

#include <gtest/gtest.h>

namespace sr {
namespace {

// Every phrase can be laid out: two or three portraits, somebody speaks, every face has its picture and name.
TEST(CutSceneScript, EveryCabinAndCrewCabinPieceHasItsDialogueAndEveryPortraitItsPictureAndName) {
    std::set<int> cabins, pieces;
    for (const CutScene& scene : ShipCutScenes()) {
        (scene.item == 0 ? cabins : pieces).insert(scene.cabin);
        EXPECT_GE(scene.item, 0);
        EXPECT_LE(scene.item, 5);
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
    // A claimed piece's grade has its little scene in every cabin of the crew.
    for (int cabin = 0; cabin <= 12; ++cabin) EXPECT_TRUE(pieces.contains(cabin)) << cabin;
}

}  // namespace
}  // namespace sr
