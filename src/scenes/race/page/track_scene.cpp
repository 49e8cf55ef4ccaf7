/*
 * Builds the track panel: a strip with the league, the time left and two buttons, and below it a
 * clipped, scrolling stretch of water with the ships' lanes. BuildTrack lays out the scenery,
 * gives RaceController the viewport, the content and their measures, and then fills its _raceItems
 * through BuildLane. Taps in a lane go to its RaceItem or ask the controller to centre on a share
 * of the way. Places near the start are measured from the content's bottom and those near the
 * finish from its top, so both ends hold when the track is stretched.
 */
#include <string>

#include "config/m_util.h"
#include "config/records/m_game_item.h"
#include "config/records/m_league.h"
#include "engine/assets/assets.h"
#include "engine/scene/drawable.h"
#include "engine/scene/node.h"
#include "engine/scene/screen.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "engine/widgets/layout_group.h"
#include "engine/widgets/scroll_view.h"
#include "protocol/sailrace.pb.h"
#include "race/sailrace_manager.h"
#include "race/sailrace_util.h"
#include "race/time_remaining_controller.h"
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

namespace {

// The track.
constexpr float kTrackHeight = 3000;
constexpr float kTrackTop = 130;  // the strip above the track with the league and the time left
// Eight units more than a lane's width, which leaves a narrow gap between neighbours.
constexpr float kLaneStep = 132;
constexpr float kLaneWidth = 124;
constexpr float kStartY = 210;
constexpr float kFinishGap = 250;
// Open water over the finish, so that a ship that has finished sails clear of the race numbers over the window's top.
constexpr float kOpenWater = 220;
// 250 + 220 = 470. With the content 3000 + 220 = 3220 high, the lanes end at 3220 - 470 = 2750,
// the same height as the _endY given to each lane, 3000 - 250.
constexpr float kEndBelowTop = kFinishGap + kOpenWater;  // where the lanes end, under the content's top
// Measured upwards from the lanes' end: 90 - 470 puts the picture 380 under the content's top, or
// at 2840 on the shortest track.
constexpr float kFinishLine = 90;                        // the finish picture over the lanes' end
constexpr float kMarkDrop = 60;                          // a quarter mark under its share of the way
// The track's window on the reference screen, which shows the track at its shortest.
constexpr float kReferenceView = Screen::kReferenceHeight - kHeaderHeight - kBarHeight - kTrackTop;
constexpr Vec2 kShipSize{160, 128};
constexpr Vec2 kAvatarSize{88, 88};
constexpr Vec2 kArrowSize{100, 100};
constexpr Color kDeepWater = Color::Hex(0x0f4f93);
constexpr Color kShallowWater = Color::Hex(0x2aa7e6);

}  // namespace

namespace {

// Builds one ship's lane and fills the references of its RaceItem. Whatever travels with the ship
// goes under the mover; the quest mark and the arrows belong to the lane itself. The returned item
// is owned by the lane's node.
RaceItem& BuildLane(Node& content, int index) {
    // 3.5 is the middle of the indexes 0 to 7, so eight lanes stand evenly about the centre: index
    // 0 gives -462 and index 7 gives 462. Another number of ships needs another middle.
    const float x = (static_cast<float>(index) - 3.5f) * kLaneStep;
    // The lane is anchored to the content's bottom and top with no extra height, so it stretches
    // along with the track.
    Node& lane = kit::Box(content, "Lane" + std::to_string(index + 1),
                          {{0.5f, 0}, {0.5f, 1}, {0.5f, 0}, {x, 0}, {kLaneWidth, 0}});
    RacePicture(lane, "Water", "lane", Place::Fill());
    auto& item = lane.Add<RaceItem>();
    item._startY = kStartY;
    item._endY = kTrackHeight - kFinishGap;  // the reference window's; the track stretches it on a taller one

    // Moving this one node carries the ship, its effects, the avatar and the signs together. It
    // starts at kStartY, the same value as the item's _startY, and the two must agree.
    Node& mover = kit::Box(lane, "Mover", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, kStartY}, {kLaneWidth, 300}});
    item._mover = mover;
    // Ripples, splash, boost and wind are added before the ship and so are drawn behind it. The
    // hole, smoke, fire and crash come after it and lie on top.
    item._ripples = RacePicture(mover, "Ripples", "ripples", Place::Center({0, -30}, {130, 60})).GetNode();
    item._splash = RacePicture(mover, "Splash", "splash", Place::Center({0, -70}, {110, 84})).GetNode();
    item._boost = RacePicture(mover, "Boost", "boost", Place::Center({0, -90}, {60, 86})).GetNode();
    item._wind = RacePicture(mover, "Wind", "wind", Place::Center({-10, 40}, {110, 74})).GetNode();
    Image& ship = SpriteImage(mover, "Ship", race_art::Ship(""), Place::Center({0, -10}, kShipSize));
    item._ship = ship;
    ship.raycastTarget = true;
    auto& shipTap = ship.GetNode().Add<Button>();
    shipTap.target = ship;
    // The lambdas in this function capture the component itself by reference, not a local copy, so
    // they hold for as long as the lane exists.
    shipTap.AddListener(item, [&item] { item.AnimateShipTap(); });
    item._hole = RacePicture(mover, "Hole", "hole", Place::Center({10, -22}, {60, 44})).GetNode();
    item._smoke = RacePicture(mover, "Smoke", "smoke", Place::Center({26, 36}, {60, 60})).GetNode();
    item._fire = RacePicture(mover, "Fire", "fire", Place::Center({-20, 10}, {48, 60})).GetNode();
    item._crash = RacePicture(mover, "Crash", "crash", Place::Center({0, -10}, {90, 90})).GetNode();

    Node& you = kit::Box(mover, "You", Place::Center({0, -74}, {116, 44}));
    RacePicture(you, "Back", "you_back", Place::Fill());
    LiveTitle(you, "Text", Place::Fill(4), "Sailrace.Race.You", 30).raycastTarget = false;
    item._you = you;

    Node& avatar = kit::Box(mover, "Avatar", Place::Center({0, 90}, kAvatarSize));
    Image& face = SpriteImage(avatar, "Face", race_art::Avatar(""), Place::Fill(6));
    face.raycastTarget = true;
    item._avatar = face;
    // Both rings cover the same area over the face, and the item holds each of them so that it can
    // choose between them.
    item._frame = SpriteImage(avatar, "Frame", Assets::GetSprite("avatars/ring"), Place::Fill()).GetNode();
    item._vipFrame = SpriteImage(avatar, "Vip", Assets::GetSprite("avatars/ring_vip"), Place::Fill()).GetNode();
    auto& tap = avatar.Add<Button>();
    tap.target = face;
    tap.AddListener(item, [&item] {
        // A lane without a player has nothing to show, so the tap ends here, before the window and
        // the analytics event.
        if (!item.PlayerId || !RaceController::Instance) return;
        // A missing race or a zero distance skips the centring alone, which also keeps the
        // division below from dividing by zero. The information window still opens.
        if (const auto* race = SailraceManager::Model; race && race->Distance > 0) {
            if (const auto* ship = item.RaceShip()) {
                // The share is computed in floats: a ship at 300 in a race of 1200 gives 0.25,
                // where whole numbers would give 0.
                RaceController::Instance->Centrate(static_cast<float>(ship->Distance()) /
                                                   static_cast<float>(race->Distance));
            }
        }
        item.OpenInformationWindow();
        Analyst::LogProductEvent("ui_sailrace_ava");
    });
    Node& place = RacePicture(avatar, "Place", "place_badge", Place::Center({38, 38}, {46, 46})).GetNode();
    item._place = kit::Title(place, "Text", Place::Fill(6), "-", 30);
    // The badge lies over a corner of the avatar, so its text must let touches through to the
    // face.
    item._place->raycastTarget = false;

    item._targetMark = RacePicture(mover, "TargetMark", "target", Place::Center({-38, 126}, {50, 50})).GetNode();
    item._note = RacePicture(mover, "Note", "note", Place::Center({0, 168}, {110, 80})).GetNode();
    item._hand = RacePicture(mover, "Hand", "hand", Place::Center({30, 150}, {70, 84})).GetNode();

    // The mark hangs on the lane and not on the mover, so it stays at its place on the way while
    // the ship sails past. Its height is zero until the item sets it.
    Node& quest = kit::Box(lane, "DistanceQuest", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 0}, {120, 120}});
    RacePicture(quest, "Pin", "pin", Place::Center({0, 0}, {120, 120}));
    item._questIcon = SpriteImage(quest, "Chest", nullptr, Place::Center({0, 10}, {78, 70}));
    item._questMarker = quest;
    Image* pin = quest.Find("Pin")->Get<Image>();
    pin->raycastTarget = true;
    auto& questTap = quest.Add<Button>();
    questTap.target = *pin;
    questTap.AddListener(item, [&item] { item.OpenDistanceQuestInfo(); });
    quest.SetActive(false);
    // The two calls work as a pair: the mark goes to the very back, then the water goes behind it,
    // which gives water, mark, ship. Swapped, they would leave the mark hidden under the water.
    quest.SetAsFirstSibling();
    lane.Find("Water")->SetAsFirstSibling();

    // The arrows to a ship out of sight scroll the track to it.
    const auto arrow = [&lane, &item](const char* name, const char* picture) {
        // Arrows are added to the lane last and so are drawn over the ship. They start hidden at
        // the lane's bottom, and the item holds both so it can place and show them.
        Image& image = RacePicture(lane, name, picture, {{0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 0}, kArrowSize});
        image.raycastTarget = true;
        auto& button = image.GetNode().Add<Button>();
        button.target = image;
        button.AddListener(item, [&item] {
            // The tap does nothing when the item has no fraction to give. Otherwise Centrate
            // receives the same kind of share as in the avatar's tap, from 0 at the start towards
            // 1 at the finish.
            if (const auto fraction = item.Fraction(); fraction && RaceController::Instance) {
                RaceController::Instance->Centrate(*fraction);
            }
        });
        image.GetNode().SetActive(false);
        return Ref<Node>(image.GetNode());
    };
    item._upArrow = arrow("UpArrow", "arrow_up");
    item._downArrow = arrow("DownArrow", "arrow_down");
    return item;
}

}  // namespace

// Meant to run once for a controller, as the lanes are appended to _raceItems: a second call would
// add another set behind the first.
void BuildTrack(Node& panel, RaceController& controller) {
    Node& top = kit::Box(panel, "Top", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, kTrackTop}});
    kit::Fill(top, "Back", Color::Hex(0x0d1430, 0.55f), Place::Fill()).raycastTarget = false;
    Image& cup = SpriteImage(top, "Cup", race_art::Cup(0), Place::Center({-440, 0}, {96, 104}));
    Label& league = kit::Title(top, "League", Place::Center({-150, 20}, {470, 60}), "", 46);
    Label& timer = kit::Title(top, "Timer", Place::Center({-150, -30}, {470, 44}), "", 32);
    Button& rewards = kit::PictureButton(top, "RewardsButton", "icon_chest", Place::Center({170, 0}, {120, 104}));
    rewards.AddListener(rewards, [] { UIElements::Current().Show("Quests", kCategory); });
    Button& rating = kit::TextButton(top, "RatingButton", kit::Tone::Blue, Place::Center({380, 0}, {260, 96}),
                                     MUtil::Tr("Sailrace.Raiting.Button"), 40);
    Live(*rating.GetNode().Find("Label")->Get<Label>(), "Sailrace.Raiting.Button");
    rating.AddListener(rating, [] {
        // The leaders are requested before the window is shown, so the request has already been
        // made when the table opens.
        SailraceManager::RequestLeaders();
        UIElements::Current().Show("Raiting", kCategory);
    });

    // The league follows the race, the time left its end.
    struct TopStrip : Component {
        // Both references are set by BuildTrack after the component is added. `show` uses them
        // unchecked, so they must be in place before the first notification.
        Ref<Label> league;
        Ref<Image> cup;
        void OnStart() override {
            const auto show = [this] {
                const auto& race = SailraceManager::Data;
                // While there is race data, its league wins over the player's own, so the strip
                // names the league being raced in. The player's league is used only when there is
                // none.
                const int number = static_cast<int>(race ? race->League() : GameManager::League.Get());
                league->SetText(MUtil::Tr("Sailrace." + race_art::LeagueName(number) + ".Title"));
                cup->SetSprite(race_art::Cup(number));
            };
            // Either source can change the answer, so both lead to the same function. It ignores
            // the value it is sent and reads the current state again. `show` is a local, so each
            // listener takes its own copy.
            SailraceManager::RxData.Subscribe(*this, [show](const SailraceManager::RacePtr&) { show(); });
            GameManager::League.Subscribe(*this, [show](const Protocol::League&) { show(); });
        }
    };
    auto& strip = top.Add<TopStrip>();
    strip.league = league;
    timer.GetNode().SetActive(false);
    top.Add<TimeRemainingController>()._timer = timer;
    strip.cup = cup;

    // With stretched anchors, a height of -130 means 130 less than the panel. The pivot at the
    // bottom puts the whole cut at the top, where the strip lies.
    Node& viewport = kit::Box(panel, "Track", {{0, 0}, {1, 1}, {0.5f, 0}, {0, 0}, {0, -kTrackTop}});
    ConnectRectToTutorial::Connect(viewport, "TargetAreaSpace");
    TutorialTargets::Register("EventStencil", viewport);
    viewport.SetPivot({0.5f, 0});
    viewport.SetAnchoredPosition({0, 0});
    viewport.SetClipsChildren(true);
    // A fully transparent image gives touches something to land on between the ships, since the
    // water fills in the content have their raycasts off.
    auto& catcher = viewport.Add<Image>();
    catcher.color = Color::Hex(0x000000, 0.0f);
    viewport.Add<RaceScrollController>();

    // Anchored and pivoted at the bottom, so added height grows upwards and the start stays where
    // it is.
    Node& content = kit::Box(viewport, "Content", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, kTrackHeight + kOpenWater}});
    Image& deep = kit::Fill(content, "Deep", kDeepWater, Place::Fill());
    deep.raycastTarget = false;
    kit::Fill(content, "Shallow", kShallowWater, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 520}}).raycastTarget = false;
    // The line lies 70 under the ships' starting height, at 210 - 70 = 140.
    RacePicture(content, "Start", "start", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, kStartY - 70}, {1060, 40}});
    // The finish and the quarter marks keep their places along the lanes however long the track grows.
    RacePicture(content, "Finish", "finish",
                {{0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, kFinishLine - kEndBelowTop}, {1060, 80}});
    for (int quarter = 1; quarter < 4; ++quarter) {
        const float share = 0.25f * static_cast<float>(quarter);
        // The anchor gives `share` of the content's full height, but the lanes run from 210 to 470
        // under the top, so the offset blends those two margins. On a content 3220 high, the first
        // quarter is at 805 + 157.5 - 117.5 - 60 = 785. That is 60 under the true quarter of the
        // way, 210 + 0.25 * 2540 = 845.
        const float y = kStartY * (1 - share) - kEndBelowTop * share - kMarkDrop;
        kit::Fill(content, "Mark" + std::to_string(quarter), Color::Hex(0xffffff, 0.18f),
                  {{0, share}, {1, share}, {0.5f, 0.5f}, {0, y}, {0, 6}})
            .raycastTarget = false;
    }
    controller._viewport = viewport;
    controller._content = content;
    controller._trackLength = kTrackHeight + kOpenWater;
    // The track's length counted in reference windows, so a taller window can get a longer track
    // in proportion. It divides _trackLength, which therefore has to be set first.
    controller._trackPerView = controller._trackLength / kReferenceView;
    controller._endBelowTop = kEndBelowTop;
    // Lanes come after the scenery, so ships are drawn over the start, the finish and the marks.
    // The order in _raceItems is the lanes' order from left to right.
    for (int i = 0; i < RaceController::ShipsCount; ++i) controller._raceItems.emplace_back(&BuildLane(content, i));
}

}  // namespace sr::scenes::race_page
