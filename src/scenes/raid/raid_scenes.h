#pragma once

#include "engine/scene/ref.h"

namespace sr {

class Node;
class ShowTarget;

/// The screens a spin's raid opens over the main screen (attack, robbery, sea event), their results over the
/// home-ship and race pages, and the bonus wheel's popup. Each is hidden until its turn.
void BuildRaidScenes(Node& canvas);

void BuildAttackScene(Node& canvas);
void BuildRobberyScene(Node& canvas);
void BuildEventScene(Node& canvas);
void BuildBonusWheelScene(Node& canvas);
/// The daily bonus, a popup of the hints layer `hints`.
void BuildDailyBonus(Node& hints);
/// The slot page's toast of a rival's raid.
void BuildRaidToast(Node& page);
/// The slot page's card of the next raid's target, with the popup a tap on it opens; `slot` gets the card.
void BuildTargetCard(Node& page, Ref<ShowTarget>& slot);
/// The slot page's button of the bonus wheel.
void BuildBonusWheelButton(Node& page);

}  // namespace sr
