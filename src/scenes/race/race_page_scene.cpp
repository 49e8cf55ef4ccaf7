#include "scenes/race/race_page_scene.h"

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
#include "scenes/race/race_art.h"
#include "scenes/race/race_view.h"
#include "scenes/race/race_windows.h"
#include "session/analyst.h"
#include "session/game_manager.h"
#include "slot/raids/event_controller.h"
#include "tutorial/tutorial_targets.h"
#include "ui/ui_navigation.h"

namespace sr::scenes {

namespace {

using kit::Place;

constexpr const char* kCategory = "Sailrace";
// The page's room between the header and the bottom bar.
constexpr float kHeaderHeight = 175;
constexpr float kBarHeight = 190;
const Place kPageArea{
    {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, (kBarHeight - kHeaderHeight) / 2}, {0, -(kBarHeight + kHeaderHeight)}};

// The track.
constexpr float kTrackHeight = 3000;
constexpr float kTrackTop = 130;  // the strip above the track with the league and the time left
constexpr float kLaneStep = 132;
constexpr float kLaneWidth = 124;
constexpr float kStartY = 210;
constexpr float kFinishGap = 250;
constexpr Vec2 kShipSize{160, 128};
constexpr Vec2 kAvatarSize{88, 88};
constexpr Vec2 kArrowSize{100, 100};
constexpr Color kDeepWater = Color::Hex(0x0f4f93);
constexpr Color kShallowWater = Color::Hex(0x2aa7e6);

// The map.
constexpr float kLocationPitch = 600;
constexpr Vec2 kWatersSize{1000, 560};
constexpr Vec2 kCupSize{150, 162};
constexpr float kStatsHeight = 250;

constexpr int kLeagues = 10;
constexpr int kRows = 8;
// The league table: rows enough for a league, in a list below the cups and above the pinned row.
constexpr int kBoardRows = 16;
constexpr int kRewardItems = 12;
constexpr float kListShift = 105;
constexpr float kListInset = 570;

Image& RacePicture(Node& parent, std::string name, const std::string& sprite, const Place& place) {
    Node& node = kit::Box(parent, std::move(name), place);
    auto& image = node.Add<Image>();
    image.SetSprite(race_art::Race(sprite));
    if (image.sprite && image.sprite->borders.Any()) {
        image.SetType(ImageType::Sliced);
    } else {
        image.preserveAspect = true;
    }
    image.raycastTarget = false;
    return image;
}

Image& SpriteImage(Node& parent, std::string name, SpritePtr sprite, const Place& place) {
    Node& node = kit::Box(parent, std::move(name), place);
    auto& image = node.Add<Image>();
    image.SetSprite(std::move(sprite));
    image.preserveAspect = true;
    image.raycastTarget = false;
    return image;
}

UIElement& Element(Node& node, std::string name, bool visible = false) {
    auto& element = node.Add<UIElement>();
    element.name = std::move(name);
    element.category = kCategory;
    element.visibleAtStart = visible;
    element.disableWhenHidden = true;
    element.inAnimations = {{UIAnimation::Kind::Fade, {}, -1, Seconds{0.2}, Seconds{0}, Ease::OutQuad}};
    element.outAnimations = {{UIAnimation::Kind::Fade, {}, -1, Seconds{0.2}, Seconds{0}, Ease::InQuad}};
    return element;
}

Label& LiveTitle(Node& parent, std::string name, const Place& place, const char* key, float size = kit::sizes::kTitle) {
    return Live(kit::Title(parent, std::move(name), place, MUtil::Tr(key), size), key);
}

Label& LiveBody(Node& parent, std::string name, const Place& place, const char* key, float size = kit::sizes::kBody) {
    return Live(kit::Body(parent, std::move(name), place, MUtil::Tr(key), size), key);
}

// --- The track -------------------------------------------------------------------------------------------------

RaceItem& BuildLane(Node& content, int index) {
    const float x = (static_cast<float>(index) - 3.5f) * kLaneStep;
    Node& lane = kit::Box(content, "Lane" + std::to_string(index + 1),
                          {{0.5f, 0}, {0.5f, 1}, {0.5f, 0}, {x, 0}, {kLaneWidth, 0}});
    RacePicture(lane, "Water", "lane", Place::Fill());
    auto& item = lane.Add<RaceItem>();
    item._startY = kStartY;
    item._endY = kTrackHeight - kFinishGap;

    Node& mover = kit::Box(lane, "Mover", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, kStartY}, {kLaneWidth, 300}});
    item._mover = mover;
    item._ripples = RacePicture(mover, "Ripples", "ripples", Place::Center({0, -30}, {130, 60})).GetNode();
    item._splash = RacePicture(mover, "Splash", "splash", Place::Center({0, -70}, {110, 84})).GetNode();
    item._boost = RacePicture(mover, "Boost", "boost", Place::Center({0, -90}, {60, 86})).GetNode();
    item._wind = RacePicture(mover, "Wind", "wind", Place::Center({-10, 40}, {110, 74})).GetNode();
    Image& ship = SpriteImage(mover, "Ship", race_art::Ship(""), Place::Center({0, -10}, kShipSize));
    item._ship = ship;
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
    item._frame = SpriteImage(avatar, "Frame", Assets::GetSprite("avatars/ring"), Place::Fill()).GetNode();
    item._vipFrame = SpriteImage(avatar, "Vip", Assets::GetSprite("avatars/ring_vip"), Place::Fill()).GetNode();
    auto& tap = avatar.Add<Button>();
    tap.target = face;
    tap.AddListener(item, [&item] {
        if (!item.PlayerId || !RaceController::Instance) return;
        if (const auto* race = SailraceManager::Model; race && race->Distance > 0) {
            if (const auto* ship = item.RaceShip()) {
                RaceController::Instance->Centrate(static_cast<float>(ship->Distance()) /
                                                   static_cast<float>(race->Distance));
            }
        }
        RaceController::Instance->DisableAllNotify();
        if (PlayerInformation::Instance) PlayerInformation::Instance->Show(*item.PlayerId);
        Analyst::LogEvent("ui_sailrace_ava");
    });
    Node& place = RacePicture(avatar, "Place", "place_badge", Place::Center({38, 38}, {46, 46})).GetNode();
    item._place = kit::Title(place, "Text", Place::Fill(6), "-", 30);
    item._place->raycastTarget = false;

    item._targetMark = RacePicture(mover, "TargetMark", "target", Place::Center({-38, 126}, {50, 50})).GetNode();
    item._note = RacePicture(mover, "Note", "note", Place::Center({0, 168}, {110, 80})).GetNode();
    item._hand = RacePicture(mover, "Hand", "hand", Place::Center({30, 150}, {70, 84})).GetNode();

    Node& quest = kit::Box(lane, "DistanceQuest", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 0}, {120, 120}});
    RacePicture(quest, "Pin", "pin", Place::Center({0, 0}, {120, 120}));
    item._questIcon = SpriteImage(quest, "Chest", nullptr, Place::Center({0, 10}, {78, 70}));
    item._questMarker = quest;
    Image* pin = quest.Find("Pin")->Get<Image>();
    pin->raycastTarget = true;
    auto& questTap = quest.Add<Button>();
    questTap.target = *pin;
    questTap.AddListener(item, [] {
        if (SailraceDistantQuestPopup::Instance) SailraceDistantQuestPopup::Instance->ShowQuestPopup();
    });
    quest.SetActive(false);
    quest.SetAsFirstSibling();
    lane.Find("Water")->SetAsFirstSibling();

    // The arrows to a ship out of sight scroll the track to it.
    const auto arrow = [&lane, &item](const char* name, const char* picture) {
        Image& image = RacePicture(lane, name, picture, {{0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 0}, kArrowSize});
        image.raycastTarget = true;
        auto& button = image.GetNode().Add<Button>();
        button.target = image;
        button.AddListener(item, [&item] {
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
        SailraceManager::RequestLeaders();
        UIElements::Current().Show("Raiting", kCategory);
    });

    // The league and the time left follow the race.
    struct TopStrip : Component {
        Ref<Label> league;
        Ref<Label> timer;
        Ref<Image> cup;
        void OnStart() override {
            const auto show = [this] {
                const auto& race = SailraceManager::Data;
                const int number = static_cast<int>(race ? race->League() : GameManager::League.Get());
                league->SetText(MUtil::Tr("Sailrace." + race_art::LeagueName(number) + ".Title"));
                cup->SetSprite(race_art::Cup(number));
            };
            SailraceManager::RxData.Subscribe(*this, [show](const SailraceManager::RacePtr&) { show(); });
            GameManager::League.Subscribe(*this, [show](const Protocol::League&) { show(); });
            SailraceManager::RxTimeToEnd.Subscribe(*this, [this](const SailraceManager::TimeLeft& left) {
                timer->SetText(
                    left ? MUtil::Tr("Sailrace.TimeRemaining", SailraceUtil::SailraceRemainingTimeFormat(left))
                         : std::string());
            });
        }
    };
    auto& strip = top.Add<TopStrip>();
    strip.league = league;
    strip.timer = timer;
    strip.cup = cup;

    Node& viewport = kit::Box(panel, "Track", {{0, 0}, {1, 1}, {0.5f, 0}, {0, 0}, {0, -kTrackTop}});
    ConnectRectToTutorial::Connect(viewport, "TargetAreaSpace");
    TutorialTargets::Register("EventStencil", viewport);
    viewport.SetPivot({0.5f, 0});
    viewport.SetAnchoredPosition({0, 0});
    viewport.SetClipsChildren(true);
    auto& catcher = viewport.Add<Image>();
    catcher.color = Color::Hex(0x000000, 0.0f);
    viewport.Add<RaceScrollController>();

    Node& content = kit::Box(viewport, "Content", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, kTrackHeight}});
    Image& deep = kit::Fill(content, "Deep", kDeepWater, Place::Fill());
    deep.raycastTarget = false;
    kit::Fill(content, "Shallow", kShallowWater, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 520}}).raycastTarget = false;
    RacePicture(content, "Start", "start", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, kStartY - 70}, {1060, 40}});
    RacePicture(content, "Finish", "finish",
                {{0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, kTrackHeight - kFinishGap + 90}, {1060, 80}});
    for (int quarter = 1; quarter < 4; ++quarter) {
        const float y = kStartY + (kTrackHeight - kFinishGap - kStartY) * 0.25f * static_cast<float>(quarter);
        kit::Fill(content, "Mark" + std::to_string(quarter), Color::Hex(0xffffff, 0.18f),
                  {{0, 0}, {1, 0}, {0.5f, 0.5f}, {0, y - 60}, {0, 6}})
            .raycastTarget = false;
    }
    controller._viewport = viewport;
    controller._content = content;
    for (int i = 0; i < RaceController::ShipsCount; ++i) controller._raceItems.emplace_back(&BuildLane(content, i));
}

// --- The map ---------------------------------------------------------------------------------------------------

void BuildMap(Node& panel, MapController& map) {
    Node& viewport =
        kit::Box(panel, "Waters", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, kStatsHeight / 2}, {0, -kStatsHeight}});
    viewport.SetClipsChildren(true);
    kit::Fill(viewport, "Sea", Color::Hex(0x1f74bb), Place::Fill()).raycastTarget = false;
    Node& content = kit::Box(viewport, "Content", Place::Center({0, 0}, {1080, kLocationPitch * kLeagues}));
    map._content = content;
    for (int i = 0; i < kLeagues; ++i) {
        const float y = (static_cast<float>(i) - (kLeagues - 1) / 2.0f) * kLocationPitch;
        Node& location = kit::Box(content, "Location" + std::to_string(i), Place::Center({0, y}, kWatersSize));
        auto& waters = location.Add<Image>();
        waters.SetSprite(race_art::Waters(i));
        waters.raycastTarget = false;
        SpriteImage(location, "Cup", race_art::Cup(i), Place::Center({-380, -170}, kCupSize));
        Node& plaque = kit::Plaque(location, "Name", Place::Center({60, -215}, {560, 84}));
        const std::string key = "Sailrace.Map." + race_art::LeagueName(i);
        Live(kit::Body(plaque, "Text", Place::Fill(10), MUtil::Tr(key), 40), key);
        Node& pin = kit::Box(location, "Pin", Place::Center({0, 70}, {160, 200}));
        RacePicture(pin, "Marker", "pin", Place::Center({0, 40}, {110, 138}));
        SpriteImage(pin, "Ship", race_art::Ship(""), Place::Center({0, -70}, {150, 120}));
        Node& lock = RacePicture(location, "Lock", "lock", Place::Center({0, 20}, {110, 132})).GetNode();
        map._locations.emplace_back(&location);
        map._pins.emplace_back(&pin);
        map._locks.emplace_back(&lock);
        // The content moves so that this location stands in the middle of the window.
        map._contentHeights.push_back(-y);
    }

    Node& stats = kit::Plaque(panel, "Stats", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-40, kStatsHeight - 20}});
    LiveBody(stats, "DistanceTitle", Place::Center({-250, 60}, {440, 56}), "Sailrace.Statistics.Distance", 36);
    auto distance = kit::ProgressBar(stats, "Distance", Place::Center({-250, -10}, {440, 64}), kit::Tone::Blue);
    map._fillDistance = *distance.fill;
    map._distance = *distance.text;
    LiveBody(stats, "PlaceTitle", Place::Center({250, 60}, {440, 56}), "Sailrace.Statistics.Place", 36);
    auto place = kit::ProgressBar(stats, "Place", Place::Center({250, -10}, {440, 64}), kit::Tone::Gold);
    map._fillPlace = *place.fill;
    map._place = *place.text;

    Node& blocker = kit::Box(panel, "Blocker", Place::Fill());
    kit::Fill(blocker, "Shade", kit::colors::kShade, Place::Fill());
    RacePicture(blocker, "Lock", "lock", Place::Center({0, 160}, {170, 204}));
    Node& note = kit::Plaque(blocker, "Note", Place::Center({0, -80}, {860, 220}));
    map._blockerText = kit::Body(note, "Text", Place::Fill(24), "", 44);
    map._blocker = blocker;
    blocker.SetActive(false);
}

// --- Tables and windows --------------------------------------------------------------------------------------

RaceResultRow BuildRow(Node& parent, int index, float width, float y) {
    RaceResultRow row;
    Node& root = kit::Box(parent, "Row" + std::to_string(index + 1), Place::Center({0, y}, {width, 112}));
    Image& back = kit::Picture(root, "Back", "plaque_cream", Place::Fill());
    // A finger on a row scrolls the list the row is in.
    back.raycastTarget = true;
    row.root = root;
    row.background = back;
    // A gold medal behind the number marks the prize places.
    row.cup = RacePicture(root, "Cup", "place_badge", Place::Center({-width / 2 + 60, 0}, {96, 96})).GetNode();
    row.number =
        kit::Title(root, "Number", Place::Center({-width / 2 + 60, 0}, {100, 70}), "#" + std::to_string(index + 1), 48);
    Node& avatar = kit::Box(root, "Avatar", Place::Center({-width / 2 + 170, 0}, {92, 92}));
    row.avatar = SpriteImage(avatar, "Face", race_art::Avatar(""), Place::Fill(6));
    SpriteImage(avatar, "Frame", Assets::GetSprite("avatars/ring"), Place::Fill());
    row.name = kit::Body(root, "Name", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {230, 0}, {width * 0.32f, 80}}, "", 38);
    row.name->SetAlign(TextAlign::Left);
    row.you = RacePicture(root, "You", "you_back", Place::Center({-width / 2 + 170, -48}, {96, 30})).GetNode();
    static constexpr const char* kIcons[] = {"items/item_sailracepoint", "items/item_food", "items/item_money"};
    for (int k = 0; k < 3; ++k) {
        const float x = width / 2 - 330 + 110 * static_cast<float>(k);
        Node& prize = kit::Box(root, "Prize" + std::to_string(k), Place::Center({x, 0}, {104, 100}));
        SpriteImage(prize, "Icon", Assets::GetSprite(kIcons[k]), Place::Center({0, 20}, {52, 52}));
        row.prizes[static_cast<std::size_t>(k)] =
            kit::Title(prize, "Count", Place::Center({0, -28}, {104, 38}), "", 30);
        row.prizeParents[static_cast<std::size_t>(k)] = prize;
    }
    return row;
}

void BuildEndWindow(Node& windows, SailraceEndController& end) {
    auto window = kit::PopupWindow(windows, "EndSailrace", kCategory, {1010, 1560}, MUtil::Tr("Sailrace.Finish.Title"));
    Live(*window.title, "Sailrace.Finish.Title");
    end._element = *window.element;
    end._banner = kit::Title(*window.body, "Banner", Place::Top(-10, {880, 80}), "", 60);
    end._description =
        LiveBody(*window.body, "Description", Place::Top(-92, {880, 60}), "Sailrace.Finish.Description", 34).GetNode();
    for (int i = 0; i < kRows; ++i) {
        end._rows.push_back(BuildRow(*window.body, i, 900, 430 - 118 * static_cast<float>(i)));
    }
    Node& without = kit::Box(*window.body, "WithoutHistory", Place::Center({0, 40}, {860, 300}));
    LiveBody(without, "Text", Place::Fill(), "Sailrace.Finish.NoTable", 44);
    end._withoutHistory = without;
    Button& collect = kit::TextButton(*window.body, "Collect", kit::Tone::Green, Place::Bottom(20, {520, 130}),
                                      MUtil::Tr("Sailrace.Finish.Collect"));
    Live(*collect.GetNode().Find("Label")->Get<Label>(), "Sailrace.Finish.Collect");
    UIElement* element = window.element;
    collect.AddListener(collect, [element] { element->Hide(); });
}

void BuildLeagueChange(Node& windows, Node& logic) {
    auto window = kit::PopupWindow(windows, "ChangeLeague", kCategory, {900, 980}, "");
    auto& change = logic.Add<LeagueChangeController>();
    change._element = *window.element;
    change._title = *window.title;
    change._cup = SpriteImage(*window.body, "Cup", nullptr, Place::Center({0, 170}, {240, 260}));
    change._up = RacePicture(*window.body, "Up", "arrow_up", Place::Center({190, 230}, {110, 110})).GetNode();
    change._down = RacePicture(*window.body, "Down", "arrow_down", Place::Center({190, 230}, {110, 110})).GetNode();
    change._description = kit::Body(*window.body, "Description", Place::Center({0, -110}, {760, 200}), "", 44);
    Button& ok =
        kit::TextButton(*window.body, "Ok", kit::Tone::Green, Place::Bottom(30, {420, 130}), MUtil::Tr("Sailrace.Ok"));
    Live(*ok.GetNode().Find("Label")->Get<Label>(), "Sailrace.Ok");
    UIElement* element = window.element;
    ok.AddListener(ok, [element] { element->Hide(); });
}

void BuildPlayerWindow(Node& windows, Node& logic) {
    auto window = kit::PopupWindow(windows, "TargetInfo", kCategory, {960, 1180}, MUtil::Tr("Sailrace.Info.Title"));
    Live(*window.title, "Sailrace.Info.Title");
    auto& info = logic.Add<PlayerInformation>();
    info._element = *window.element;
    Node& body = *window.body;
    Node& avatar = kit::Box(body, "Avatar", Place::Center({-270, 330}, {200, 200}));
    info._avatar = SpriteImage(avatar, "Face", race_art::Avatar(""), Place::Fill(12));
    SpriteImage(avatar, "Frame", Assets::GetSprite("avatars/ring"), Place::Fill());
    info._you = RacePicture(avatar, "You", "you_back", Place::Center({0, -100}, {150, 50})).GetNode();
    info._name = kit::Title(body, "Name", Place::Center({110, 380}, {520, 80}), "", 54);
    info._points = kit::Body(body, "Points", Place::Center({110, 305}, {520, 56}), "", 40);
    Node& place = RacePicture(body, "Place", "place_badge", Place::Center({110, 225}, {90, 90})).GetNode();
    info._placeText = kit::Title(place, "Text", Place::Fill(10), "", 40);

    LiveBody(body, "DistanceTitle", Place::Center({0, 120}, {800, 50}), "Sailrace.Statistics.Distance", 36);
    auto distance = kit::ProgressBar(body, "Distance", Place::Center({0, 55}, {800, 70}), kit::Tone::Blue);
    info._distanceImage = *distance.fill;
    info._distance = *distance.text;

    RacePicture(body, "Dial", "dial", Place::Center({0, -120}, {300, 188}));
    Node& needle =
        RacePicture(body, "Needle", "needle", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.17f}, {0, -180}, {44, 132}})
            .GetNode();
    info._speedArrow = needle;
    info._speed = kit::Title(body, "Speed", Place::Center({0, -225}, {400, 60}), "", 44);
    info._boostIcon = RacePicture(body, "Boost", "boost", Place::Center({-230, -150}, {60, 86})).GetNode();
    info._crashIcon = RacePicture(body, "Crash", "crash", Place::Center({230, -150}, {86, 86})).GetNode();

    PlayerInformation* shown = &info;
    Button& previous = kit::TextButton(body, "Previous", kit::Tone::Blue, Place::Bottom(40, {150, 130}), "<");
    previous.GetNode().SetAnchoredPosition({-360, 40});
    previous.AddListener(previous, [shown] { shown->Previous(); });
    Button& next = kit::TextButton(body, "Next", kit::Tone::Blue, Place::Bottom(40, {150, 130}), ">");
    next.GetNode().SetAnchoredPosition({360, 40});
    next.AddListener(next, [shown] { shown->Next(); });

    auto action = [&body](const char* name, kit::Tone tone, const char* key) -> Button& {
        Button& button = kit::TextButton(body, name, tone, Place::Bottom(40, {480, 130}), MUtil::Tr(key), 56);
        Live(*button.GetNode().Find("Label")->Get<Label>(), key);
        return button;
    };
    Button& attack = action("Attack", kit::Tone::Red, "Sailrace.Info.Attack");
    attack.AddListener(attack, [shown] { shown->Attack(); });
    info._attackButton = attack.GetNode();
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
    info._dontAllowAttack = cover;
    window.close->AddListener(*window.close, [shown] { shown->Hide(); });
}

void BuildStartWindow(Node& windows, Node& logic) {
    auto window =
        kit::PopupWindow(windows, "StartSailrace", kCategory, {920, 1120}, MUtil::Tr("Sailrace.Started.Title"));
    Live(*window.title, "Sailrace.Started.Title");
    auto& start = logic.Add<SailraceStartController>();
    start._element = *window.element;
    SailraceStartController* shown = &start;
    Node& first = kit::Box(*window.body, "Intro", Place::Fill());
    RacePicture(first, "Flag", "flag", Place::Top(-20, {220, 260}));
    LiveBody(first, "Text", Place::Center({0, 0}, {780, 220}), "Sailrace.Started.Text", 42);
    Node& timer = kit::Plaque(first, "Timer", Place::Center({0, -170}, {620, 90}), true);
    start._timerText = kit::Title(timer, "Text", Place::Fill(10), "", 42);
    start._timer = timer;
    Button& next = kit::TextButton(first, "Next", kit::Tone::Green, Place::Bottom(20, {420, 130}),
                                   MUtil::Tr("Sailrace.Started.Next"));
    Live(*next.GetNode().Find("Label")->Get<Label>(), "Sailrace.Started.Next");
    next.AddListener(next, [shown] { shown->Ok(); });
    start._part1 = first;

    Node& second = kit::Box(*window.body, "Places", Place::Fill());
    for (int place = 0; place < 3; ++place) {
        SpriteImage(second, "Cup" + std::to_string(place + 1), race_art::Cup(9 - place), Place::Top(-20, {180, 200}))
            .GetNode()
            .SetAnchoredPosition({(static_cast<float>(place) - 1) * 230, -20});
    }
    LiveBody(second, "Text", Place::Center({0, -40}, {780, 320}), "Sailrace.Started.Places", 42);
    Button& go = kit::TextButton(second, "Go", kit::Tone::Green, Place::Bottom(20, {420, 130}),
                                 MUtil::Tr("Sailrace.Started.Go"));
    Live(*go.GetNode().Find("Label")->Get<Label>(), "Sailrace.Started.Go");
    go.AddListener(go, [shown] { shown->Go(); });
    second.SetActive(false);
    start._part2 = second;
    window.close->RemoveAllListeners();
    window.close->AddListener(*window.close, [shown] { shown->Go(); });
}

void BuildResultsPart(Node& page, Node& logic) {
    Node& part = kit::Box(page, "EndSailracePart", kPageArea);
    UIElement& element = Element(part, "EndSailracePart");
    auto& results = logic.Add<EndSailracePart>();
    results._element = element;
    kit::Fill(part, "Shade", Color::Hex(0x0a3a73, 0.92f), Place::Fill());
    Node& panel = kit::Plaque(part, "Panel", Place::Fill(30));
    LiveTitle(panel, "Title", Place::Top(-20, {900, 80}), "Sailrace.Results.Title", 56);
    results._cup = SpriteImage(panel, "Cup", nullptr, Place::Top(-110, {120, 130}));
    results._leagueName = kit::Title(panel, "League", Place::Top(-250, {900, 60}), "", 46);
    results._timeToStart = kit::Body(panel, "TimeToStart", Place::Top(-320, {900, 56}), "", 38);
    Node& list = kit::Box(panel, "List", Place::Center({0, -180}, {960, 960}));
    for (int i = 0; i < kRows; ++i) results._rows.push_back(BuildRow(list, i, 900, 410 - 118 * static_cast<float>(i)));
    results._list = list;
    Node& without = kit::Box(panel, "WithoutHistory", Place::Center({0, -180}, {860, 300}));
    LiveBody(without, "Text", Place::Fill(), "Sailrace.Results.Waiting", 44);
    results._withoutHistory = without;
}

void BuildLeaderboard(Node& page, Node& logic) {
    Node& panel = *page.Find("Raiting");
    kit::Fill(panel, "Shade", kit::colors::kShade, Place::Fill());
    Node& area = kit::Box(panel, "Area", kPageArea);
    // Named apart from the windows' panels, so that "Panel/Close" names the close of the window standing over it.
    Node& frame = kit::Plaque(area, "Board", Place::Fill(24));
    LiveTitle(frame, "Title", Place::Top(-20, {800, 80}), "Sailrace.Raiting.Title", 56);
    Button& close = kit::CloseButton(frame, "Close", Place::TopRight({-60, -60}, {100, 100}));
    close.AddListener(close, [] { UIElements::Current().Hide("Raiting", kCategory); });
    for (int i = 0; i < kLeagues; ++i) {
        const float x = (static_cast<float>(i % 5) - 2) * 190;
        const float y = -140 - 170 * static_cast<float>(i / 5);
        Node& cup =
            kit::Box(frame, "Cup" + std::to_string(i), {{0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {x, y}, {140, 150}});
        Image& image = SpriteImage(cup, "Image", race_art::Cup(i), Place::Fill());
        image.raycastTarget = true;
        auto& tap = cup.Add<Button>();
        tap.target = image;
        tap.AddListener(tap, [i] {
            if (LeagueInfoController::Instance) LeagueInfoController::Instance->OpenInfo(i);
        });
    }
    auto& board = logic.Add<RaceLeaderboard>();
    // The rows scroll between the cups and the pinned own row, which stands in while the own row is out of sight.
    const kit::ScrollList list =
        kit::VerticalScrollList(frame, "List", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -kListShift}, {0, -kListInset}}, 8);
    Node& content = *list.content;
    RaceLeaderboard* shown = &board;
    list.scroll->changed.Subscribe(board, [shown](Vec2) { shown->OnScroll(); });
    board._viewport = *list.viewport;
    for (int i = 0; i < kBoardRows; ++i) {
        auto row = BuildRow(content, i, 900, 0);
        for (std::size_t k = 1; k < row.prizeParents.size(); ++k) row.prizeParents[k]->SetActive(false);
        board._rows.push_back(row);
    }
    board._pinned = BuildRow(frame, kBoardRows, 900, 0);
    board._pinned.root->SetName("Pinned");
    board._pinned.root->SetAnchors({0.5f, 0}, {0.5f, 0});
    board._pinned.root->SetAnchoredPosition({0, 90});
    for (std::size_t k = 1; k < board._pinned.prizeParents.size(); ++k) board._pinned.prizeParents[k]->SetActive(false);
    board._pinned.root->SetActive(false);
}

UIElement& TooltipElement(Node& node, std::string name) {
    node.Add<Canvas>();
    auto& element = node.Add<UIElement>();
    element.name = std::move(name);
    element.category = kCategory;
    element.disableWhenHidden = true;
    element.inAnimations = {{UIAnimation::Kind::Scale, {-0.3f, -0.3f}, -1, Seconds{0.25}, Seconds{0}, Ease::OutBack}};
    element.outAnimations = {{UIAnimation::Kind::Fade, {}, -1, Seconds{0.2}, Seconds{0}, Ease::InQuad}};
    return element;
}

SailracePlaceInfo BuildPlaceItems(Node& parent, float tile) {
    SailracePlaceInfo info;
    for (int i = 0; i < 3; ++i) {
        SailraceChestItem item;
        Node& root = kit::Box(parent, "Item" + std::to_string(i),
                              Place::Center({(static_cast<float>(i) - 1) * (tile + 30), 0}, {tile, tile}));
        item.root = root;
        item.icon = SpriteImage(root, "Icon", nullptr, Place::Top(0, {tile * 0.7f, tile * 0.7f}));
        item.count = kit::Title(root, "Count", Place::Bottom(0, {tile + 30, tile * 0.36f}), "", tile * 0.3f);
        info.Items.push_back(item);
    }
    return info;
}

void BuildFinishPrizes(Node& holder, Node& flag) {
    Node& popup = kit::Box(holder, "FinishPrizes", Place::Top(-130, {720, 560}));
    TooltipElement(popup, "FinishPrizes");
    kit::Plaque(popup, "Back", Place::Fill());
    auto& prizes = holder.Add<SailraceFinalChestPopup>();
    prizes._root = popup;
    prizes._description = kit::Body(popup, "Description", Place::Top(-16, {660, 100}), "", 34);
    for (int place = 0; place < 3; ++place) {
        Node& row = kit::Box(popup, "Place" + std::to_string(place + 1),
                             Place::Top(-130 - 140 * static_cast<float>(place), {660, 130}));
        Node& badge = RacePicture(row, "Badge", "place_badge", Place::Center({-270, 0}, {96, 96})).GetNode();
        kit::Title(badge, "Text", Place::Fill(12), "#" + std::to_string(place + 1), 40);
        Node& items = kit::Box(row, "Items", Place::Center({60, 0}, {480, 120}));
        prizes._places.push_back(BuildPlaceItems(items, 100));
    }
    Image* picture = flag.Get<Image>();
    if (!picture) return;
    picture->raycastTarget = true;
    auto& tap = flag.Add<Button>();
    tap.target = *picture;
    SailraceFinalChestPopup* shown = &prizes;
    tap.AddListener(prizes, [shown] { shown->Show(); });
}

void BuildDistanceQuestInfo(Node& panel, Node& logic) {
    Node& popup = kit::Box(panel, "DistanceQuestInfo", Place::Center({0, 0}, {720, 360}));
    TooltipElement(popup, "DistanceQuestInfo");
    kit::Plaque(popup, "Back", Place::Fill());
    auto& info = logic.Add<SailraceDistantQuestPopup>();
    info._root = popup;
    info._description = kit::Body(popup, "Description", Place::Top(-16, {660, 110}), "", 36);
    Node& items = kit::Box(popup, "Items", Place::Bottom(30, {480, 150}));
    info._items = BuildPlaceItems(items, 120);
}

RewardItem BuildRewardItem(Node& parent, int index) {
    RewardItem item;
    Node& root = kit::Box(parent, "Reward" + std::to_string(index + 1), Place::Top(0, {900, 150}));
    Image& back = kit::Picture(root, "Back", "plaque_cream", Place::Fill());
    back.raycastTarget = true;
    item.root = root;
    item.chestImage = SpriteImage(root, "Chest", nullptr, Place::Center({-370, 0}, {130, 120}));
    item.title = kit::Body(root, "Title", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {200, 30}, {420, 70}}, "", 36);
    item.title->GetNode().SetPivot({0, 0.5f});
    item.title->SetAlign(TextAlign::Left);
    auto bar =
        kit::ProgressBar(root, "Progress", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {200, -34}, {420, 44}}, kit::Tone::Green);
    bar.node->SetPivot({0, 0.5f});
    item.progressBar = *bar.node;
    item.fillProgress = *bar.fill;
    item.progress = *bar.text;
    item.questImage = SpriteImage(root, "Quest", nullptr, Place::Center({220, 0}, {90, 90}));
    item.locked = RacePicture(root, "Locked", "lock", Place::Center({-320, -40}, {60, 68})).GetNode();
    item.opened = kit::Picture(root, "Opened", "icon_star", Place::Center({-320, -40}, {70, 70})).GetNode();
    Node& unavailable = kit::Plaque(root, "Unavailable", Place::Center({200, 0}, {300, 70}), true);
    LiveBody(unavailable, "Text", Place::Fill(8), "Sailrace.Rewards.Unavailable", 30).color = Color::White();
    item.unavailable = unavailable;
    Button& info = kit::TextButton(root, "Info", kit::Tone::Blue, Place::Center({370, 0}, {110, 100}), "i", 60);
    item.infoBtn = info;
    return item;
}

void BuildRewards(Node& page, Node& logic) {
    Node& panel = *page.Find("Quests");
    kit::Fill(panel, "Shade", kit::colors::kShade, Place::Fill());
    Node& area = kit::Box(panel, "Area", kPageArea);
    Node& frame = kit::Plaque(area, "Chests", Place::Fill(24));
    LiveTitle(frame, "Title", Place::Top(-20, {760, 80}), "Sailrace.Rewards.Title", 56);
    Button& close = kit::CloseButton(frame, "Close", Place::TopRight({-60, -60}, {100, 100}));
    close.AddListener(close, [] { UIElements::Current().Hide("Quests", kCategory); });
    auto& rewards = logic.Add<RewardController>();
    Node& timer = kit::Plaque(frame, "Timer", Place::Top(-110, {820, 120}), true);
    LiveBody(timer, "Until", Place::Top(-8, {780, 50}), "Sailrace.NextSailrace", 32).color = Color::White();
    rewards._timerText = kit::Title(timer, "Text", Place::Bottom(8, {780, 56}), "", 40);
    rewards._timerPart = timer;
    Node& viewport = kit::Box(frame, "List", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -130}, {0, -300}});
    viewport.Add<Image>().color = Color::Hex(0xffffff, 0.0f);
    viewport.SetClipsChildren(true);
    Node& content = kit::Box(viewport, "Content", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100}});
    auto& layout = content.Add<LayoutGroup>();
    layout.axis = LayoutGroup::Axis::Vertical;
    layout.spacing = 10;
    layout.childAlignment = {0.5f, 1};
    content.Add<SizeFitter>();
    viewport.Add<ScrollView>().content = content;
    for (int i = 0; i < kRewardItems; ++i) rewards._items.push_back(BuildRewardItem(content, i));
}

void BuildLeagueInfo(Node& windows, Node& logic) {
    auto window = kit::PopupWindow(windows, "LeagueInfo", kCategory, {900, 1000}, MUtil::Tr("Sailrace.League.Info"));
    Live(*window.title, "Sailrace.League.Info");
    auto& info = logic.Add<LeagueInfoController>();
    info._cup = SpriteImage(*window.body, "Cup", nullptr, Place::Center({0, 270}, {200, 216}));
    info._name = kit::Title(*window.body, "Name", Place::Center({0, 120}, {760, 80}), "", 56);
    LiveBody(*window.body, "Description", Place::Center({0, -10}, {740, 160}), "Sailrace.League.Description", 40);
    Node& prize = kit::Plaque(*window.body, "Prize", Place::Center({0, -150}, {420, 90}), true);
    info._prize = kit::Title(prize, "Text", Place::Fill(10), "", 52);
}

}  // namespace

void BuildRacePage(Node& canvas) {
    Node* page = canvas.Find("Pages/Sailrace");
    Node* mapPanel = canvas.Find("Pages/Sailrace/Map");
    Node* racePanel = canvas.Find("Pages/Sailrace/Race");
    if (!page || !mapPanel || !racePanel) return;

    // The controllers live on a node that is never hidden, so that they follow the race while the page is away.
    Node& logic = kit::Box(canvas, "RaceLogic", Place::Fill());
    auto& controller = logic.Add<RaceController>();
    BuildTrack(kit::Box(*racePanel, "Area", kPageArea), controller);
    auto& map = logic.Add<MapController>();
    BuildMap(kit::Box(*mapPanel, "Area", kPageArea), map);
    BuildResultsPart(*page, logic);
    BuildLeaderboard(*page, logic);
    BuildRewards(*page, logic);
    BuildDistanceQuestInfo(*racePanel, logic);
    // The league card opens from the table's cups and stands over it.
    BuildLeagueInfo(*page->Find("Raiting"), logic);
}

void BuildRaceWindows(Node& canvas) {
    Node* logic = canvas.Find("RaceLogic");
    if (!logic) return;
    Node& windows = kit::Box(canvas, "RaceWindows", Place::Fill());
    auto& end = logic->Add<SailraceEndController>();
    BuildEndWindow(windows, end);
    BuildLeagueChange(windows, *logic);
    BuildPlayerWindow(windows, *logic);
    BuildStartWindow(windows, *logic);
    // A sea event's result on the race page shows on the own lane (the hole, the wind) until it closes.
    if (auto* result = UIElements::Current().First("EventResult", kCategory)) {
        result->onInStart.Subscribe(end, [] {
            const MEvent* event = EventController::Instance ? EventController::Instance->Data() : nullptr;
            if (event && RaceController::Instance) RaceController::Instance->SwitchEventResult(*event);
        });
        result->onOutFinish.Subscribe(end, [] {
            if (RaceController::Instance) RaceController::Instance->DisableEventEffects();
        });
    }
}

void BuildRaceSlotBar(Node& slotPage) {
    // Under the quest panel, over the top of the machine's frame.
    Node& holder = kit::Box(slotPage, "RaceBar", Place::Top(-350, {640, 110}));
    ConnectRectToTutorial::Connect(holder, "FuelStencil");
    auto& bar = holder.Add<SailraceProgressBar>();
    Node& root = kit::Box(holder, "Bar", Place::Fill());
    bar._root = root;
    Image& back = kit::Picture(root, "Back", "plaque_dark", Place::Fill());
    back.raycastTarget = true;
    auto& tap = root.Add<Button>();
    tap.target = back;
    tap.AddListener(bar, [] {
        if (UINavigation::Instance) UINavigation::Instance->SailracePage();
    });
    auto progress = kit::ProgressBar(root, "Distance", Place::Center({-30, 14}, {420, 48}), kit::Tone::Green);
    progress.text->GetNode().SetActive(false);
    bar._fill = *progress.fill;
    Node& flag = RacePicture(root, "Flag", "flag", Place::Center({210, 22}, {80, 96})).GetNode();
    bar._finish = flag;
    BuildFinishPrizes(holder, flag);
    Node& place = RacePicture(root, "Place", "place_badge", Place::Center({-270, 0}, {84, 84})).GetNode();
    bar._placeText = kit::Title(place, "Text", Place::Fill(10), "", 36);
    bar._timer = kit::Title(root, "Timer", Place::Center({-30, -30}, {420, 36}), "", 28);
    root.SetActive(false);

    // The small popups under the bar; each leaves by itself, and a tap takes it away at once.
    // Their controller keeps watching the race while the slot page is away.
    Node* top = &slotPage;
    while (top->Parent()) top = top->Parent();
    Node* logic = top->Find("RaceLogic");
    auto& popups = (logic ? *logic : holder).Add<RacePopups>();
    const auto popup = [&slotPage](const char* name, const char* category) -> std::pair<Node*, UIElement*> {
        Node& node = kit::Box(slotPage, name, Place::Top(-470, {720, 150}));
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
        UIElement* shown = &element;
        tap.AddListener(tap, [shown] { shown->Hide(); });
        return {&node, &element};
    };
    auto [race, raceElement] = popup("SailracePopUp", kCategory);
    popups._race = *raceElement;
    RacePicture(*race, "Flag", "flag", Place::Center({-290, 0}, {90, 108}));
    popups._raceTitle = kit::Title(*race, "Title", Place::Center({50, 26}, {560, 60}), "", 44);
    popups._raceTimer = kit::Body(*race, "Timer", Place::Center({50, -34}, {560, 50}), "", 36);

    auto [placed, placeElement] = popup("PlaceOnRace", kCategory);
    popups._place = *placeElement;
    Node& badge = RacePicture(*placed, "Badge", "place_badge", Place::Center({-250, 0}, {110, 110})).GetNode();
    popups._placeText = kit::Title(badge, "Text", Place::Fill(12), "", 40);
    popups._up = RacePicture(*placed, "Up", "arrow_up", Place::Center({-90, 0}, {90, 90})).GetNode();
    popups._down = RacePicture(*placed, "Down", "arrow_down", Place::Center({-90, 0}, {90, 90})).GetNode();
    popups._placeDifference = kit::Title(*placed, "Difference", Place::Center({40, 0}, {140, 70}), "", 56);
    LiveBody(*placed, "Text", Place::Center({230, 0}, {240, 110}), "Sailrace.Popup.Place", 34);

    auto [leader, leaderElement] = popup("YouLeader", "SlotMachine");
    popups._leader = *leaderElement;
    RacePicture(*leader, "Badge", "place_badge", Place::Center({-270, 0}, {110, 110}));
    kit::Title(*leader, "One", Place::Center({-270, 0}, {90, 80}), "1", 56);
    LiveTitle(*leader, "Text", Place::Center({60, 0}, {520, 110}), "Sailrace.Popup.Leader", 46);
}

}  // namespace sr::scenes
