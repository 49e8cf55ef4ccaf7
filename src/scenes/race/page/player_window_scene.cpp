/*
 * Builds the popup that shows one ship of the race: its face, name, points, place, distance and
 * speed dial, with a row of buttons at the bottom. The PlayerInformation component is added to the
 * logic node, apart from the window's own nodes, and receives handles to everything that varies.
 * Taps on the attack, fix, improve and close buttons call back into that component. Several parts
 * are alternatives laid over one another, and this code builds them all without choosing between
 * them.
 */
#include <string>

#include "config/m_util.h"
#include "config/records/m_game_item.h"
#include "config/records/m_league.h"
#include "engine/assets/assets.h"
#include "engine/scene/drawable.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "engine/widgets/layout_group.h"
#include "engine/widgets/scroll_view.h"
#include "protocol/sailrace.pb.h"
#include "race/sailrace_manager.h"
#include "race/sailrace_util.h"
#include "scenes/kit/kit.h"
#include "scenes/main/live_text.h"
#include "scenes/race/page/race_page_parts.h"
#include "scenes/race/race_art.h"
#include "scenes/race/race_view.h"
#include "scenes/race/windows/end_sailrace_part.h"
#include "scenes/race/windows/league_change_controller.h"
#include "scenes/race/windows/league_info_controller.h"
#include "scenes/race/windows/map_controller.h"
#include "scenes/race/windows/player_information.h"
#include "scenes/race/windows/race_leaderboard.h"
#include "scenes/race/windows/race_result_row.h"
#include "scenes/race/windows/reward_controller.h"
#include "scenes/race/windows/sailrace_distant_quest_popup.h"
#include "scenes/race/windows/sailrace_end_controller.h"
#include "scenes/race/windows/sailrace_final_chest_popup.h"
#include "scenes/race/windows/sailrace_place_info.h"
#include "scenes/race/windows/sailrace_progress_bar.h"
#include "scenes/race/windows/sailrace_start_controller.h"
#include "session/analyst.h"
#include "session/game_manager.h"
#include "slot/raids/event_controller.h"
#include "tutorial/tutorial_targets.h"
#include "ui/ui_navigation.h"

namespace sr::scenes::race_page {

void BuildPlayerWindow(Node& windows, Node& logic) {
    auto window = kit::PopupWindow(windows, "TargetInfo", kCategory, {960, 1180}, MUtil::Tr("Sailrace.Info.Title"));
    // The popup was given its title already translated; passing the key to Live as well is what
    // lets it follow a change of language.
    Live(*window.title, "Sailrace.Info.Title");
    auto& info = logic.Add<PlayerInformation>();
    info._element = *window.element;
    Node& body = *window.body;
    // The card behind the face and name: warm for the player's own ship, cool for a rival's.
    info._myBack = kit::Fill(body, "MyBack", Color::Hex(0xbff0a8, 0.55f), Place::Top(-30, {860, 360})).GetNode();
    info._enemyBack = kit::Fill(body, "EnemyBack", Color::Hex(0xc8dcff, 0.55f), Place::Top(-30, {860, 360})).GetNode();
    Node& avatar = kit::Box(body, "Avatar", Place::Center({-270, 330}, {200, 200}));
    info._avatar = SpriteImage(avatar, "Face", race_art::Avatar(""), Place::Fill(12));
    SpriteImage(avatar, "Frame", Assets::GetSprite("avatars/ring"), Place::Fill());
    // Centred on the lower edge of the 200-unit avatar box (y = -100), so half of the badge hangs
    // below the face.
    info._you = RacePicture(avatar, "You", "you_back", Place::Center({0, -100}, {150, 50})).GetNode();
    info._name = kit::Title(body, "Name", Place::Center({110, 380}, {520, 80}), "", 54);
    info._sailracePoints = kit::Body(body, "Points", Place::Center({110, 305}, {520, 56}), "", 40);
    Node& place = RacePicture(body, "Place", "place_badge", Place::Center({110, 225}, {90, 90})).GetNode();
    info._yourPlaceInSialrace = kit::Title(place, "Text", Place::Fill(10), "", 40);

    LiveBody(body, "DistanceTitle", Place::Center({0, 120}, {800, 50}), "Sailrace.Statistics.Distance", 36);
    auto distance = kit::ProgressBar(body, "Distance", Place::Center({0, 55}, {800, 70}), kit::Tone::Blue);
    info._distanceImage = *distance.fill;
    info._distance = *distance.text;

    info._speedIcon = RacePicture(body, "Dial", "dial", Place::Center({0, -120}, {300, 188}));
    // The three looks of the one dial picture are fetched up front, so a change of state needs
    // just another sprite on _speedIcon. RacePicture chose sliced or plain drawing from the first
    // dial's borders alone, so the other two should have borders of the same kind.
    info._speedNormalSprite = race_art::Race("dial");
    info._speedBoostedSprite = race_art::Race("dial_boosted");
    info._speedCrashedSprite = race_art::Race("dial_crashed");
    // The pivot lies 0.17 * 132 = about 22 units above the needle's lower end, and the position of
    // -180 places that point, not the picture's middle. Turning the node therefore swings the
    // needle about its hub; a centred pivot would spin it around its own middle.
    Node& needle =
        RacePicture(body, "Needle", "needle", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.17f}, {0, -180}, {44, 132}})
            .GetNode();
    info._speedArrow = needle;
    info._speed = kit::Title(body, "Speed", Place::Center({0, -225}, {400, 60}), "", 44);
    info._speedBoostIcon = RacePicture(body, "Boost", "boost", Place::Center({-230, -150}, {60, 86})).GetNode();
    info._speedCrashIcon = RacePicture(body, "Crash", "crash", Place::Center({230, -150}, {86, 86})).GetNode();

    // The listeners below copy this pointer and outlive the function, so the component has to stay
    // alive for as long as the buttons can be tapped.
    PlayerInformation* shown = &info;
    Button& previous = kit::TextButton(body, "Previous", kit::Tone::Blue, Place::Bottom(40, {150, 130}), "<");
    // Place::Bottom takes no sideways offset, so the position is set again, repeating the 40 from
    // the bottom. At -360 the button ends at -285, which keeps it 45 units clear of the middle
    // button starting at -240.
    previous.GetNode().SetAnchoredPosition({-360, 40});
    info._prevProfileButton = previous;
    Button& next = kit::TextButton(body, "Next", kit::Tone::Blue, Place::Bottom(40, {150, 130}), ">");
    next.GetNode().SetAnchoredPosition({360, 40});
    info._nextProfileButton = next;

    // Makes one of the middle buttons. All three get the same place, as does the NoAttack plaque
    // below, so only one of the four should be active at a time. The lookup relies on the kit's
    // text button having a child named "Label" with a Label on it, since neither step is checked
    // for null.
    auto action = [&body](const char* name, kit::Tone tone, const char* key) -> Button& {
        Button& button = kit::TextButton(body, name, tone, Place::Bottom(40, {480, 130}), MUtil::Tr(key), 56);
        Live(*button.GetNode().Find("Label")->Get<Label>(), key);
        return button;
    };
    Button& attack = action("Attack", kit::Tone::Red, "Sailrace.Info.Attack");
    attack.AddListener(attack, [shown] { shown->Attack(); });
    info._attackBtn = attack.GetNode();
    // The same node is made known to the tutorial under two different names; these strings are
    // identifiers, not shown text.
    ConnectRectToTutorial::Connect(attack.GetNode(), "ChooseTarget");
    TutorialTargets::Register("ChooseTargetSpace", attack.GetNode());
    Button& fix = action("Fix", kit::Tone::Green, "Sailrace.Info.Fix");
    fix.AddListener(fix, [shown] { shown->Fix(); });
    info._fixButton = fix.GetNode();
    Button& improve = action("Improve", kit::Tone::Green, "Sailrace.Info.Improve");
    improve.AddListener(improve, [shown] { shown->Improve(); });
    info._improveButton = improve.GetNode();
    Node& cover = kit::Plaque(body, "NoAttack", Place::Bottom(40, {480, 130}), true);
    LiveBody(cover, "Text", Place::Fill(12), "Sailrace.Info.NoAttack", 34);
    info._dontAllowAttackRect = cover;
    // Closing goes through the component rather than hiding the element directly, so
    // PlayerInformation::Hide sees each tap on the cross.
    window.close->AddListener(*window.close, [shown] { shown->Hide(); });
}

}  // namespace sr::scenes::race_page
