/*
 * Builds the race strip on the slot page and ties its parts to the controllers that run it. The
 * nodes are made first, then references to them go to SailraceProgressBar and UISailraceBar, and
 * taps come back to the bar through listeners. The strip's root, the glow and the claim popup
 * start inactive. Three small popups follow: their nodes hang on the slot page, while their
 * controllers go onto the RaceLogic node if the tree has one. Sibling order matters throughout,
 * because later siblings are drawn over earlier ones.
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
#include "race/ui_sailrace_bar.h"
#include "scenes/kit/kit.h"
#include "scenes/main/live_text.h"
#include "scenes/race/page/race_page_parts.h"
#include "scenes/race/race_art.h"
#include "scenes/race/race_page_scene.h"
#include "scenes/race/race_view.h"
#include "scenes/race/windows/end_sailrace_part.h"
#include "scenes/race/windows/league_change_controller.h"
#include "scenes/race/windows/league_info_controller.h"
#include "scenes/race/windows/map_controller.h"
#include "scenes/race/windows/place_on_race_popup_model.h"
#include "scenes/race/windows/player_information.h"
#include "scenes/race/windows/race_leaderboard.h"
#include "scenes/race/windows/race_result_row.h"
#include "scenes/race/windows/reward_controller.h"
#include "scenes/race/windows/sailrace_distant_quest_popup.h"
#include "scenes/race/windows/sailrace_end_controller.h"
#include "scenes/race/windows/sailrace_final_chest_popup.h"
#include "scenes/race/windows/sailrace_place_info.h"
#include "scenes/race/windows/sailrace_pop_up.h"
#include "scenes/race/windows/sailrace_progress_bar.h"
#include "scenes/race/windows/sailrace_start_controller.h"
#include "scenes/race/windows/you_leader_popup.h"
#include "session/analyst.h"
#include "session/game_manager.h"
#include "slot/raids/event_controller.h"
#include "tutorial/tutorial_targets.h"
#include "ui/ui_navigation.h"

namespace sr::scenes {

using namespace race_page;

void BuildRaceSlotBar(Node& slotPage) {
    // Under the quest panel, over the top of the machine's frame.
    Node& holder = kit::Box(slotPage, "RaceBar", Place::Top(-350, {640, 110}));
    ConnectRectToTutorial::Connect(holder, "FuelStencil");
    // The component sits on the holder and not on the inner root. The root is switched off at the
    // end of the build, and the holder stays active with the bar component on it.
    auto& bar = holder.Add<SailraceProgressBar>();
    Node& root = kit::Box(holder, "Bar", Place::Fill());
    bar._root = root;
    Image& back = kit::Picture(root, "Back", "plaque_dark", Place::Fill());
    back.raycastTarget = true;
    auto& tap = root.Add<Button>();
    tap.target = back;
    // The whole plaque is one button to the race page. Without a UINavigation instance the tap
    // does nothing.
    tap.AddListener(bar, [] {
        if (UINavigation::Instance) UINavigation::Instance->SailracePage();
    });
    auto progress = kit::ProgressBar(root, "Distance", Place::Center({-30, 14}, {420, 48}), kit::Tone::Green);
    // The kit's bar brings a label of its own. It is switched off here, since the strip puts its
    // texts into the place and timer titles built further down.
    progress.text->GetNode().SetActive(false);
    // A gain runs on in gold ahead of the settled green fill, lit while it runs, a star riding on its edge.
    auto& fillBar = root.Add<UISailraceBar>();
    bar._bar = fillBar;
    fillBar._fill = *progress.fill;
    // The substrate and the glow box both use an inset of 6, and the shine fills the glow box, so
    // equal fill amounts end at the same edge. Changing one inset alone would part the gold from
    // its shine.
    Image& substrate = kit::Picture(*progress.node, "Substrate", "progress_fill_gold", Place::Fill(6));
    substrate.SetType(ImageType::Filled);
    substrate.SetFillAmount(0);
    substrate.raycastTarget = false;
    fillBar._fillSubstrate = substrate;
    Node& glow = kit::Box(*progress.node, "BarDistanceFill", Place::Fill(6));
    auto& glowElement = glow.Add<UIElement>();
    glowElement.name = "BarDistanceFill";
    glowElement.category = "Animation";
    glowElement.disableWhenHidden = true;
    glowElement.inAnimations = {{UIAnimation::Kind::Fade, {}, -1, Seconds{0.15}, Seconds{0}, Ease::OutQuad}};
    glowElement.outAnimations = {{UIAnimation::Kind::Fade, {}, -1, Seconds{0.3}, Seconds{0}, Ease::InQuad}};
    Image& shine = kit::Picture(glow, "Shine", "progress_fill_gold", Place::Fill());
    shine.SetType(ImageType::Filled);
    shine.SetFillAmount(0);
    shine.color = Color::Hex(0xfff6c8, 0.8f);
    shine.raycastTarget = false;
    fillBar._fillSubstrateGlow = shine;
    // The star is a child of the glow box, so it appears and fades together with the shine. It is
    // added to a list of marked points and starts in the middle of the bar until it is moved.
    Image& star = kit::Picture(glow, "Mark", "icon_star", Place::Center({0, 0}, {54, 54}));
    star.raycastTarget = false;
    fillBar._markedPoint.emplace_back(&star.GetNode());
    // Switched off from the start, so that neither the shine nor the star shows before there is a
    // gain to run.
    glow.SetActive(false);
    // The settled fill stands over the running gold, so that only the gain shows it.
    progress.fill->GetNode().SetAsLastSibling();
    // The quest mark is added to the same node after this reordering, so it lands above the fill.
    // Making it before these two calls would let the green fill cover its pin.
    substrate.GetNode().SetAsFirstSibling();

    // The distance quest's mark where the quest is earned; a tap tells its prize.
    Node& quest = kit::Box(*progress.node, "QuestMark", {{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {54, 62}});
    // The mark is anchored to the left middle of the bar with no offset, so it stands at the bar's
    // start until its position is set.
    Image& pin = RacePicture(quest, "Pin", "pin", Place::Fill());
    pin.raycastTarget = true;
    // No sprite yet: the chest depends on the quest, so the bar receives the image through this
    // reference and can fill it in later.
    bar._distanceQuestIcon = SpriteImage(quest, "Chest", nullptr, Place::Center({0, 6}, {34, 30}));
    auto& questTap = quest.Add<Button>();
    questTap.target = pin;
    // The listeners outlive this function, so they copy a pointer to the component, which lives on
    // in the node tree.
    SailraceProgressBar* shown = &bar;
    questTap.AddListener(bar, [shown] { shown->Info(); });
    bar._distanceQuest = quest;
    auto& questInfo = BuildDistanceQuestInfo(holder, holder, "SlotDistanceQuestInfo", Place::Top(-130, {720, 360}));
    // The lanes of the track have quest marks of their own. This copy of the info popup is told
    // not to answer them and is held by the bar through _infoPopup.
    questInfo._answersLanes = false;
    bar._infoPopup = questInfo;

    Node& flag = RacePicture(root, "Flag", "flag", Place::Center({210, 22}, {80, 96})).GetNode();
    bar._finish = flag;
    bar._finishInfo = BuildFinishPrizes(holder);
    Image* flagPicture = flag.Get<Image>();
    // One picture serves as the bar's finish mark and as a button, so it has to take touches
    // itself; the plaque behind it would otherwise open the race page.
    flagPicture->raycastTarget = true;
    auto& flagTap = flag.Add<Button>();
    flagTap.target = *flagPicture;
    flagTap.AddListener(bar, [shown] { shown->FinishInfo(); });

    // Once the distance quest is earned, a popup over the bar claims it.
    Node& complete = kit::Box(holder, "CompletePopup", Place::Bottom(-120, {560, 120}));
    Image& completeBack = kit::Picture(complete, "Back", "plaque_cream", Place::Fill());
    completeBack.raycastTarget = true;
    LiveBody(complete, "Text", Place::Center({-110, 0}, {300, 100}), "Sailrace.DistanceQuest.Earned", 34);
    Button& claim = kit::TextButton(complete, "Claim", kit::Tone::Green, Place::Center({170, 0}, {200, 96}),
                                    MUtil::Tr("Sailrace.Finish.Collect"), 38);
    // The translation key is given twice, once for the text the button is built with and once for
    // Live. Both must change together.
    Live(*claim.GetNode().Find("Label")->Get<Label>(), "Sailrace.Finish.Collect");
    claim.AddListener(bar, [shown] { shown->Complete(); });
    bar._completePopup = complete;
    complete.SetActive(false);
    Node& place = RacePicture(root, "Place", "place_badge", Place::Center({-270, 0}, {84, 84})).GetNode();
    bar._placeText = kit::Title(place, "Text", Place::Fill(10), "", 36);
    bar._sailraceTimer = kit::Title(root, "Timer", Place::Center({-30, -30}, {420, 36}), "", 28);
    // Hidden as the last step on the strip. The bar holds this node in _root and can bring back
    // everything under it with one switch.
    root.SetActive(false);

    // The small popups over the bar, clear of the reels; each leaves by itself, and a tap takes it away at once.
    // Their controllers keep watching the race while the slot page is away.
    Node* top = &slotPage;
    while (top->Parent()) top = top->Parent();
    // The climb above ends at the node without a parent, so the slot page has to be attached to
    // its parents before this function runs. On a detached page the search would cover that page
    // alone.
    Node* found = top->Find("RaceLogic");
    // Without a RaceLogic node the popup controllers go onto the holder, and then they share the
    // slot page's active state.
    Node& logic = found ? *found : holder;
    // Makes the common shell of a popup and returns its node and button. No tap listener is added
    // here, because the callers close their popups in different ways. All shells take the same
    // place on the page, so two shown at once would overlap.
    const auto popup = [&slotPage](const char* name, const char* category) -> std::pair<Node*, Button*> {
        Node& node = kit::Box(slotPage, name, Place::Top(-330, {720, 150}));
        auto& element = node.Add<UIElement>();
        element.name = name;
        element.category = category;
        element.disableWhenHidden = true;
        element.inAnimations = {
            {UIAnimation::Kind::Scale, {-0.3f, -0.3f}, -1, Seconds{0.25}, Seconds{0}, Ease::OutBack}};
        element.outAnimations = {{UIAnimation::Kind::Fade, {}, -1, Seconds{0.2}, Seconds{0}, Ease::InQuad}};
        Image& back = kit::Picture(node, "Back", "plaque_cream", Place::Fill());
        back.raycastTarget = true;
        auto& tap = node.Add<Button>();
        tap.target = back;
        return {&node, &tap};
    };
    const auto hideOnTap = [](Node& node, Button& tap) {
        // The element is used without a null check, so this helper fits only nodes that already
        // carry a UIElement, as those from `popup` do.
        UIElement* shown = node.Get<UIElement>();
        tap.AddListener(tap, [shown] { shown->Hide(); });
    };
    auto [race, raceTap] = popup("SailracePopUp", kCategory);
    auto& racePopup = logic.Add<SailracePopUp>();
    racePopup._uiElement = *race->Get<UIElement>();
    SailracePopUp* told = &racePopup;
    // This tap goes through the controller's own Hide and not straight to the element, unlike the
    // two popups below.
    raceTap->AddListener(racePopup, [told] { told->Hide(); });
    RacePicture(*race, "Flag", "flag", Place::Center({-290, 0}, {90, 108}));
    racePopup._title = kit::Title(*race, "Title", Place::Center({50, 26}, {560, 60}), "", 44);
    racePopup._timer = kit::Body(*race, "Timer", Place::Center({50, -34}, {560, 50}), "", 36);

    auto [placed, placeTap] = popup("PlaceOnRace", kCategory);
    hideOnTap(*placed, *placeTap);
    auto& placePopup = logic.Add<PlaceOnRacePopupModel>();
    placePopup._uiElement = *placed->Get<UIElement>();
    Node& badge = RacePicture(*placed, "Badge", "place_badge", Place::Center({-250, 0}, {110, 110})).GetNode();
    placePopup._place = kit::Title(badge, "Text", Place::Fill(12), "", 40);
    // Both arrows lie on the same spot because they are alternatives, for a place won or lost. The
    // model gets a reference to each so it can switch them separately.
    placePopup._upArrow = RacePicture(*placed, "Up", "arrow_up", Place::Center({-90, 0}, {90, 90})).GetNode();
    placePopup._downArrow = RacePicture(*placed, "Down", "arrow_down", Place::Center({-90, 0}, {90, 90})).GetNode();
    placePopup._placeDiffrence = kit::Title(*placed, "Difference", Place::Center({40, 0}, {140, 70}), "", 56);
    LiveBody(*placed, "Text", Place::Center({230, 0}, {240, 110}), "Sailrace.Popup.Place", 34);

    // This popup is registered under a different category from the two before it. Elements are
    // shown by name and category, so a caller has to use this exact pair.
    auto [leader, leaderTap] = popup("YouLeader", "SlotMachine");
    hideOnTap(*leader, *leaderTap);
    logic.Add<YouLeaderPopup>()._uiElement = *leader->Get<UIElement>();
    RacePicture(*leader, "Badge", "place_badge", Place::Center({-270, 0}, {110, 110}));
    // The number is fixed text, since this popup speaks of first place alone. The place popup
    // above hands its label to the model instead.
    kit::Title(*leader, "One", Place::Center({-270, 0}, {90, 80}), "1", 56);
    LiveTitle(*leader, "Text", Place::Center({60, 0}, {520, 110}), "Sailrace.Popup.Leader", 46);
}

}  // namespace sr::scenes
