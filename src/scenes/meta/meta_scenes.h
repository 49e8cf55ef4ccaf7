#pragma once

#include <vector>

#include "ui/sound/sound_database.h"

namespace sr {
class Node;
}

namespace sr::scenes {

/// The chest screen ("Chest", "Main") over the HUD: the chest art that springs open, one element per item type,
/// the nine card layouts, and the flights of won items to their HUD counters.
void BuildChestScreen(Node& canvas);
/// The main quest's panel on the slot page with its bar, and the quest popups.
void BuildQuestPanel(Node& canvas, Node& slotPage);
/// The HUD's pet button on the slot page, named as the tutorial points at it.
void BuildPetButton(Node& slotPage);
/// The pets popup ("Pets", "Main") and its level-up banner ("LevelUp", "Pets").
void BuildPetsPage(Node& canvas);
/// The collections page's grid of sets, and the set window ("CollectionSetWindow", "Main").
void BuildCollections(Node& canvas, Node& page);
/// The captain's grade widget ("GradeQuest", "Main") on the home-ship page.
void BuildGradeQuest(Node& shipPage);
/// The popup ("QuestChestPopup", "Main") that lists a chest's contents and chances, over every window.
void BuildChestContents(Node& canvas);
/// Gives the configuration model the pictures of chests, items and quest metrics that its look-ups draw from.
void FillModelArt();
/// The sounds of chests, cards, quests and pets, with the clips that voice them.
std::vector<SoundDatabase::Sound> MetaSounds();

}  // namespace sr::scenes
