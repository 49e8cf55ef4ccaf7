#include "scenes/race/race_view.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/clock.h"
#include "base/log.h"
#include "config/game_model.h"
#include "config/m_util.h"
#include "config/records/m_game_item.h"
#include "config/records/m_league.h"
#include "config/records/m_project.h"
#include "config/records/m_quest.h"
#include "engine/animation/tween.h"
#include "engine/assets/assets.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "meta/quests/quest_manager.h"
#include "net/client.h"
#include "platform/preferences.h"
#include "protocol/sailrace.pb.h"
#include "race/sailrace_manager.h"
#include "race/sailrace_util.h"
#include "scenes/race/race_art.h"
#include "scenes/race/windows/player_information.h"
#include "scenes/race/windows/sailrace_distant_quest_popup.h"
#include "session/analyst.h"
#include "session/game_manager.h"
#include "session/profile_service.h"
#include "ship/ship_manager.h"
#include "ui/hint_notifications.h"
#include "ui/sound/sound_database.h"
#include "ui/ui_navigation.h"

namespace sr {

namespace {

constexpr Seconds kFirstEmulation{15};
constexpr Seconds kEmulationPeriod{30};
// A ship eases toward its place at this rate per second; within this gap it counts as arrived.
constexpr float kShipEase = 1.5f;
constexpr float kArrivedGap = 0.3f;
constexpr float kScrollEase = 4.0f;
constexpr float kScrollDone = 0.01f;
// A lane's arrow shows once its ship is this far out of the window, this far inside the window's edge.
constexpr float kArrowReach = 100;
constexpr float kArrowInset = 110;
constexpr float kLengthStep = 0.5f;  // a smaller change of the track's length is not worth moving the ships for
constexpr Seconds kNotifyTime{5};
constexpr Seconds kEffectsRetry{0.5};
constexpr int kUnplaced = -1;
constexpr float kShipTapScale = 1.15f;
constexpr Seconds kShipTapHalf{0.12};
constexpr float kIconTapScale = 1.2f;
constexpr Seconds kIconTapHalf{0.1};

Json ReadPositions() {
    auto& prefs = Preferences::Device();
    if (!prefs.Has(RaceController::PositionsKey)) return Json::object();
    const JsonParse parsed = ParseJson(prefs.GetText(RaceController::PositionsKey));
    if (parsed.Ok() && parsed.root->is_object()) return *parsed.root;
    Log::Warn("The stored race positions are no object and are dropped");
    return Json::object();
}

std::int64_t StoredRaceId(const Json& positions) {
    auto it = positions.find("id");
    return it != positions.end() && it->is_number_integer() ? it->get<std::int64_t>() : 0;
}

bool HasDamage(const Protocol::Target& target) {
    if (!target.HasShip()) return false;
    const auto& ship = target.Ship();
    if (ship.EngineUpgrade().IsDamaged()) return true;
    return std::any_of(ship.RoomUpgrades().begin(), ship.RoomUpgrades().end(),
                       [](const auto& piece) { return piece.IsDamaged(); });
}

bool CanBeAttacked(const Protocol::Target& target) {
    if (!target.HasShip()) return false;
    const auto& ship = target.Ship();
    if (ship.EngineUpgrade().Current() >= 0 && !ship.EngineUpgrade().IsDamaged()) return true;
    return std::any_of(ship.RoomUpgrades().begin(), ship.RoomUpgrades().end(),
                       [](const auto& piece) { return piece.Current() >= 0 && !piece.IsDamaged(); });
}

void SetActive(const Ref<Node>& node, bool on) {
    if (node) node->SetActive(on);
}

int RaceLength() {
    return SailraceManager::Model ? SailraceManager::Model->Distance : 0;
}

}  // namespace

// --- One lane ------------------------------------------------------------------------------------------------

Protocol::SailraceShip* RaceItem::RaceShip() const {
    return PlayerId ? SailraceManager::Ship(*PlayerId) : nullptr;
}

void RaceItem::IdleStateInit(int number) {
    _numWay = number;
    PlayerId.reset();
    if (_ship) _ship->SetSprite(race_art::Ship(""));
    if (_avatar) _avatar->SetSprite(race_art::Avatar(""));
    SetActive(_you, false);
    SetActive(_targetMark, false);
    if (_place) _place->SetText("-");
    for (auto* mark : {&_smoke, &_fire, &_ripples, &_splash, &_boost, &_crash, &_hole, &_wind, &_hand, &_note}) {
        SetActive(*mark, false);
    }
    SetActive(_upStrip, number % 2 == 0);
    SetActive(_downStrip, number % 2 != 0);
    _init = false;
    _targetShipPosition = _startY;
    Place(_startY);
}

void RaceItem::Update(Protocol::SailraceShip& ship, int number, float storedY) {
    _numWay = number;
    PlayerId = SailraceUtil::Id(ship);
    SetActive(_vipFrame, ship.Target().Profile().Vip());
    if (!_init) {
        _init = true;
        if (_ship) _ship->SetSprite(race_art::Ship(ship.Target().HasShip() ? ship.Target().Ship().Id() : ""));
        SetActive(_upStrip, number % 2 == 0);
        SetActive(_downStrip, number % 2 != 0);
        Place(std::isnan(storedY) ? _startY : storedY);
    }
    _emulation.Init(&ship);
    UpdatePosition();
    UpdateProfile();
}

void RaceItem::UpdatePosition() {
    const auto* ship = RaceShip();
    if (!ship || RaceLength() <= 0) return;
    _targetShipPosition = _startY + (_endY - _startY) * RaceFraction(ship->Distance(), RaceLength());
    UpdateDistanceQuest();
}

void RaceItem::UpdateDistanceQuest() {
    if (!_questMarker) return;
    const auto* ship = RaceShip();
    const Protocol::Quest* quest = ship && SailraceUtil::IsOwner(*ship) ? QuestManager::DistanceQuest() : nullptr;
    const MQuest* model = quest && GameModel::Project ? GameModel::Project->Quest(quest->Id()) : nullptr;
    // The mark stands where the own ship earns the distance quest, until the quest can be claimed.
    const bool shown = model && RaceLength() > 0 && !quest->Complete() && !QuestManager::Check(*quest);
    _questMarker->SetActive(shown);
    if (!shown) return;
    if (_questIcon) _questIcon->SetSprite(GameModel::RaceSprite(model->Chest));
    const float y = _startY + (_endY - _startY) * RaceFraction(model->Value, RaceLength());
    _questMarker->SetAnchoredPosition({_questMarker->AnchoredPosition().x, y});
}

void RaceItem::UpdateProfile() {
    const auto* ship = RaceShip();
    if (!ship) return;
    const auto& target = ship->Target();
    const bool vip = target.Profile().Vip();
    SetActive(_vipFrame, vip);
    SetActive(_frame, !vip);
    if (_avatar) _avatar->SetSprite(race_art::Avatar(target.Profile().Avatar()));
    if (_place) _place->SetText(std::to_string(ship->Place()));
    SetActive(_you, SailraceUtil::IsOwner(*ship));
    const bool moving = ship->Speed() != 0 && ship->Fuel() > 0;
    const bool resting = ship->Speed() == 0 || ship->Fuel() <= 0;
    const bool damaged = HasDamage(target);
    SetActive(_splash, moving && std::abs(_targetShipPosition - _y) > kArrivedGap);
    SetActive(_smoke, damaged);
    SetActive(_fire, damaged && ship->Speed() == 0);
    SetActive(_ripples, resting);
    SetActive(_boost, ship->Boost() > 0 && ship->Crash() == 0 && !resting);
    SetActive(_crash, ship->Crash() > 0);
    const auto& chosen = GameManager::Target.Get();
    SetActive(_targetMark, chosen && chosen->HasProfile() && chosen->Profile().Id() == target.Profile().Id());
}

void RaceItem::Emulate(double minutes) {
    if (!PlayerId) return;
    _emulation.Step(minutes);
    UpdatePosition();
}

void RaceItem::SwitchNotify(bool on) {
    const bool infoOpen = UIElements::Current().IsVisible("TargetInfo", "Sailrace");
    SetActive(_note, on && !infoOpen);
}

void RaceItem::SwitchHand(bool on) {
    SetActive(_hand, on);
}

void RaceItem::EnableEventEffects(int eventType) {
    const auto type = static_cast<EventType>(eventType);
    SetActive(_hole, type == EventType::Hole);
    SetActive(_wind, type == EventType::Storm || type == EventType::Wind);
}

namespace {

// A pulse from the node's resting size and back; a tap during one restarts it from rest.
void Pulse(Node& node, float scale, Seconds half) {
    StopTweens(node);
    node.SetScale(1.0f);
    Animate(node).Scale({scale, scale}, half).Ease(Ease::OutQuad).Scale({1, 1}, half).Ease(Ease::InQuad);
}

}  // namespace

void RaceItem::OnStart() {
    if (_avatar) {
        if (Node* avatar = _avatar->GetNode().Parent()) {
            if (auto* tap = avatar->Get<Button>()) tap->AddListener(*this, [this] { AnimatePlayerIconTap(); });
        }
    }
}

void RaceItem::OpenInformationWindow() {
    if (!PlayerId) return;
    if (RaceController::Instance) RaceController::Instance->DisableAllNotify();
    if (PlayerInformation::Instance) PlayerInformation::Instance->Show(*PlayerId);
}

void RaceItem::OpenDistanceQuestInfo() {
    auto* popup = SailraceDistantQuestPopup::Instance;
    if (!popup) return;
    if (popup->Shown()) {
        popup->Hide();
    } else {
        popup->ShowQuestPopup();
    }
}

void RaceItem::AnimateShipTap() {
    if (_ship) Pulse(_ship->GetNode(), kShipTapScale, kShipTapHalf);
    Analyst::LogProductEvent("ui_sailrace_ship");
}

void RaceItem::AnimatePlayerIconTap() {
    if (_avatar) Pulse(_avatar->GetNode(), kIconTapScale, kIconTapHalf);
}

void RaceItem::DisableEventEffects() {
    SetActive(_hole, false);
    SetActive(_wind, false);
}

bool RaceItem::Step(float seconds) {
    if (!_mayUpdate) return false;
    const float gap = _targetShipPosition - _y;
    if (std::abs(gap) <= 0.001f) return false;
    Place(_y + gap * std::min(1.0f, kShipEase * seconds));
    if (std::abs(_targetShipPosition - _y) > kArrivedGap) {
        SetActive(_splash, true);
        SetActive(_ripples, false);
        _profileUpdated = false;
        return true;
    }
    if (!_profileUpdated) {
        _profileUpdated = true;
        UpdateProfile();
    }
    return false;
}

void RaceItem::SetEnd(float endY) {
    const float before = _endY - _startY;
    const float after = endY - _startY;
    _endY = endY;
    if (before > 0 && after > 0) {
        Place(_startY + (_y - _startY) * after / before);
        _targetShipPosition = _startY + (_targetShipPosition - _startY) * after / before;
    }
    UpdatePosition();
}

void RaceItem::Place(float y) {
    _y = y;
    if (_mover) _mover->SetAnchoredPosition({0, y});
}

// --- The track -----------------------------------------------------------------------------------------------

RaceController* RaceController::Instance = nullptr;

void RaceController::Init() {
    Instance = this;
    _positions = ReadPositions();
    for (std::size_t i = 0; i < _raceItems.size(); ++i) {
        if (_raceItems[i]) _raceItems[i]->IdleStateInit(static_cast<int>(i));
    }
    UINavigation::RaceShow = [] {
        if (Instance) Instance->Show();
    };
    UINavigation::RaceHide = [] {
        if (Instance) Instance->Hide();
    };
    UINavigation::RaceCentreToLeader = [] {
        if (Instance) Instance->CentrateToLeader();
    };
    HintNotifications::TryEnableRaceNotify = [] { return Instance && Instance->TryEnableNotify(); };
    UINavigation::ShowRaceView = [] {
        if (SailraceManager::End.Get()) return true;
        const auto ship = ShipManager::Data;
        if (!ship) return false;
        return ship->CurrentRoom() >= race_art::ActivationRoom() &&
               !(GameManager::InTutorial() && !SailraceManager::RxData.Get());
    };
}

void RaceController::AfterStart() {
    Every("Emulate", kFirstEmulation, kEmulationPeriod, [this] { Emulate(); });
    SailraceManager::End.Subscribe(*this, [this](const SailraceManager::EndPtr& end) {
        if (end) Finish(true);
    });
    SailraceManager::RxHistory.Subscribe(*this, [this](const SailraceManager::HistoryPtr& history) {
        if (history) HistoryState();
    });
}

void RaceController::CompleteJoin() {
    _joinShip = ShipManager::RxData.Subscribe(*this, [this](const ShipManager::ShipPtr&) {
        if (IsSailraceComplete()) UpdateSailrace();
    });
    _joinRace = SailraceManager::RxData.Subscribe(*this, [this](const SailraceManager::RacePtr&) { UpdateSailrace(); });
    _joinQuests = QuestManager::RxData.Subscribe(*this, [this](const QuestManager::QuestsPtr&) {
        for (auto& lane : _raceItems) {
            if (lane) lane->UpdateDistanceQuest();
        }
    });
}

void RaceController::Disconnect() {
    _joinShip.Dispose();
    _joinRace.Dispose();
    _joinQuests.Dispose();
    for (auto& lane : _raceItems) {
        if (lane) lane->DisableEventEffects();
    }
    UIElements::Current().Hide("EventResult", "Sailrace", true);
}

void RaceController::OnDestroy() {
    if (Instance == this) {
        Instance = nullptr;
        UINavigation::RaceShow = nullptr;
        UINavigation::RaceHide = nullptr;
        UINavigation::RaceCentreToLeader = nullptr;
        UINavigation::ShowRaceView = nullptr;
        HintNotifications::TryEnableRaceNotify = nullptr;
    }
    SailraceHandler::OnDestroy();
}

bool RaceController::IsSailraceComplete() {
    const auto ship = ShipManager::Data;
    return ship && ship->Sailrace() == 0 && !SailraceManager::CanEnd();
}

void RaceController::Show() {
    _shown = true;
    for (auto& lane : _raceItems) {
        if (lane) lane->MayUpdatePosition(true);
    }
}

void RaceController::Hide() {
    _shown = false;
    for (auto& lane : _raceItems) {
        if (lane) lane->MayUpdatePosition(false);
    }
}

void RaceController::Centrate(float t) {
    // The goal is a share of the race; the scroll that puts that point of the lanes in the window's middle.
    const float fraction = std::clamp(t, 0.0f, 1.0f);
    const RaceItem* lane = _raceItems.empty() ? nullptr : _raceItems.front().TryGet();
    if (lane && _viewport && _scrollRange > 0) {
        const float y = lane->_startY + (lane->_endY - lane->_startY) * fraction;
        // To the middle of what the numbers over the window's top leave open.
        const Rect view = _viewport->WorldRect();
        const float units = view.height > 0 ? _viewport->Size().y / view.height : 1;
        const float middle = (OpenView().Center().y - view.y) * units;
        _goalNormalizedDistance = std::clamp((y - middle) / _scrollRange, 0.0f, 1.0f);
    } else {
        _goalNormalizedDistance = fraction;
    }
    _centrate = true;
}

void RaceController::CentrateToLeader() {
    const auto& race = SailraceManager::Data;
    if (!race) return;
    float goal = 1;
    for (const auto& ship : race->Ships()) {
        if (ship.Place() == 1) goal = RaceFraction(ship.Distance(), RaceLength());
    }
    Centrate(goal);
}

void RaceController::CentrateToPlayer() {
    if (!SailraceManager::Data) return;
    if (const auto* own = SailraceManager::CurrentShip()) Centrate(RaceFraction(own->Distance(), RaceLength()));
}

void RaceController::SetScroll(float t) {
    _scroll = std::clamp(t, 0.0f, 1.0f);
    if (_content) _content->SetAnchoredPosition({0, -_scroll * _scrollRange});
    if (_viewport) RaceScrollController::OnScrollEvent.Raise(_scroll, _viewport->WorldRect());
}

void RaceController::Drag(float dy) {
    if (_scrollRange <= 0) return;
    _centrate = false;
    // Dragging the water down brings the finish closer.
    SetScroll(_scroll - dy / _scrollRange);
}

RaceScrollController* RaceScrollController::Instance = nullptr;
Event<float, Rect> RaceScrollController::OnScrollEvent;

void RaceScrollController::OnCreate() {
    Instance = this;
}

void RaceScrollController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void RaceScrollController::OnDrag(const PointerInfo& pointer) {
    if (RaceController::Instance) RaceController::Instance->Drag(pointer.delta.y);
}

float RaceScrollController::NormalizedDistance() const {
    return RaceController::Instance ? RaceController::Instance->Scroll() : 0;
}

void RaceItem::Centrate(const Rect& view) {
    if (!_upArrow || !_downArrow) return;
    _upArrow->SetActive(false);
    _downArrow->SetActive(false);
    if (!PlayerId || !_mover) return;
    const float y = _mover->WorldPosition().y;
    Node& lane = GetNode();
    const auto at = [&lane](Node& arrow, float worldY) {
        const Vec2 local = lane.WorldToLocal({lane.WorldPosition().x, worldY});
        arrow.SetAnchoredPosition({0, local.y});
    };
    if (y + kArrowReach < view.y) {
        at(*_downArrow, view.y + kArrowInset);
        _downArrow->SetActive(true);
    } else if (y - kArrowReach > view.Top()) {
        at(*_upArrow, view.Top() - kArrowInset);
        _upArrow->SetActive(true);
    }
}

std::optional<float> RaceItem::Fraction() const {
    const auto* ship = RaceShip();
    const auto* race = SailraceManager::Model;
    if (!ship || !race || race->Distance <= 0) return std::nullopt;
    return std::clamp(static_cast<float>(ship->Distance()) / static_cast<float>(race->Distance), 0.0f, 1.0f);
}

void RaceController::OnFrame() {
    const float seconds = Time::DeltaSeconds();
    if (_viewport && _content && _trackPerView > 0) {
        const float length = std::max(_trackLength, _viewport->Size().y * _trackPerView);
        if (std::abs(_content->Size().y - length) > kLengthStep) {
            _content->SetSizeDelta({_content->SizeDelta().x, length});
            for (auto& lane : _raceItems) {
                if (lane) lane->SetEnd(length - _endBelowTop);
            }
        }
    }
    if (_viewport && _content) {
        const float range = std::max(0.0f, _content->Size().y - _viewport->Size().y);
        if (range != _scrollRange) {
            _scrollRange = range;
            SetScroll(_scroll);
        }
    }
    if (_centrate) {
        const float gap = _goalNormalizedDistance - _scroll;
        // Eases in both directions until the gap is closed, not only toward a goal ahead.
        if (std::abs(gap) <= kScrollDone) {
            SetScroll(_goalNormalizedDistance);
            _centrate = false;
        } else {
            SetScroll(_scroll + gap * std::min(1.0f, kScrollEase * seconds));
        }
    }
    for (auto& lane : _raceItems) {
        if (!lane || !lane->PlayerId) continue;
        if (lane->Step(seconds) && std::abs(lane->TargetShipPosition() - lane->ShipY()) > kArrivedGap) {
            SavePosition(lane->Number(), lane->ShipY());
        }
    }
    // The arrows follow the ships and the scroll alike; a ship under the numbers is out of sight.
    if (_viewport) {
        const Rect view = OpenView();
        for (auto& lane : _raceItems) {
            if (lane) lane->Centrate(view);
        }
    }
    if (_positionsDirty) {
        _positionsDirty = false;
        Preferences::Device().SetText(PositionsKey, _positions.dump());
    }
}

Rect RaceController::OpenPart(const Rect& view, std::span<const Rect> covers) {
    const float middle = view.Center().y;
    float top = view.Top();
    for (const Rect& cover : covers) {
        const bool across = cover.x < view.Right() && cover.Right() > view.x && cover.y < top;
        if (across && cover.Center().y >= middle) top = std::max(cover.y, middle);
    }
    return {view.x, view.y, view.width, top - view.y};
}

namespace {

void GatherCovers(const Node& node, std::vector<Rect>& covers) {
    if (!node.ActiveInHierarchy()) return;
    covers.push_back(node.WorldRect());
    for (const auto& child : node.Children()) GatherCovers(*child, covers);
}

}  // namespace

Rect RaceController::OpenView() {
    if (!_viewport) return {};
    _covers.clear();
    for (const Ref<Node>& overlay : _overlays) {
        if (const Node* node = overlay.TryGet()) GatherCovers(*node, _covers);
    }
    return OpenPart(_viewport->WorldRect(), _covers);
}

void RaceController::SavePosition(int number, float y) {
    _positions["way" + std::to_string(number)] = y;
    _positionsDirty = true;
}

float RaceController::GetPosition(int number) const {
    auto it = _positions.find("way" + std::to_string(number));
    if (it == _positions.end() || !it->is_number()) return std::nanf("");
    const float y = it->get<float>();
    return y == kUnplaced ? std::nanf("") : y;
}

void RaceController::UpdateSailrace() {
    const auto race = SailraceManager::Data;
    if (!race) {
        const auto ship = ShipManager::Data;
        const bool clear = ship && ship->Sailrace() != StoredRaceId(_positions);
        Finish(clear);
        if (!SailraceManager::RxHistory.Get()) WithoutHistoryState();
        EnableRace(false);
        return;
    }
    const bool newRace = StoredRaceId(_positions) != race->Id();
    if (newRace) {
        _positions = Json::object();
        _positions["id"] = race->Id();
    }
    if (SailraceManager::CanPlay()) {
        EnableRace(true);
        UIElements::Current().Hide("EndSailracePart", "Sailrace");
    }
    _updateTime = Clock::UtcNow();
    const auto lanes = LaneOrder(*race, Corvex::Client::Id.load());
    for (std::size_t i = 0; i < _raceItems.size(); ++i) {
        auto& lane = _raceItems[i];
        if (!lane) continue;
        if (i < lanes.size()) {
            const int number = static_cast<int>(i) + 1;
            lane->Update(*lanes[i], number, GetPosition(number));
        } else if (lane->PlayerId) {
            lane->IdleStateInit(static_cast<int>(i));
        }
    }
    if (_shown) {
        for (auto& lane : _raceItems) {
            if (lane) lane->MayUpdatePosition(true);
        }
    }
    // A new race opens on the player's own ship.
    if (newRace) CentrateToPlayer();
}

void RaceController::Emulate() {
    if (!SailraceManager::Data) return;
    // Measured on the UTC clock and never backwards, so a changed clock or zone sails nothing on.
    const std::int64_t now = Clock::UtcNow();
    const double minutes = ShipEmulation::MinutesBetween(_updateTime, now);
    _updateTime = now;
    for (auto& lane : _raceItems) {
        if (lane && lane->PlayerId) lane->Emulate(minutes);
    }
}

void RaceController::Finish(bool clear) {
    if (clear) {
        Preferences::Device().Delete(PositionsKey);
        _positions = Json::object();
        _positionsDirty = false;
    }
    for (std::size_t i = 0; i < _raceItems.size(); ++i) {
        if (_raceItems[i]) _raceItems[i]->IdleStateInit(static_cast<int>(i));
    }
}

void RaceController::EnableRace(bool on) {
    _isEndRace = on;
}

void RaceController::HistoryState() {
    if (!Corvex::Client::LoggedIn.load() || SailraceManager::CanPlay()) return;
    EnableRace(false);
    UIElements::Current().gameEvent.Raise("ShowRaceResults");
}

void RaceController::WithoutHistoryState() {
    if (_isEndRace || !IsSailraceComplete()) return;
    EnableRace(false);
    UIElements::Current().gameEvent.Raise("ShowRaceResults");
}

RaceItem* RaceController::PlayerRaceItem() const {
    const auto* own = SailraceManager::CurrentShip();
    if (!own) return nullptr;
    for (const auto& lane : _raceItems) {
        if (lane && lane->PlayerId == SailraceUtil::Id(*own)) return lane.TryGet();
    }
    return nullptr;
}

void RaceController::DisableAllNotify() {
    for (auto& lane : _raceItems) {
        if (lane) lane->SwitchNotify(false);
    }
}

bool RaceController::TapToAttackAvailable() const {
    if (GameManager::InTutorial()) return false;
    // A rival already chosen as the target and sailing on a lane needs no note.
    const auto& target = GameManager::Target.Get();
    if (!target) return true;
    const std::int64_t id = ProfileUtils::Id(*target);
    return std::none_of(_raceItems.begin(), _raceItems.end(),
                        [id](const Ref<RaceItem>& lane) { return lane && lane->PlayerId == id; });
}

bool RaceController::TryEnableNotify() {
    const auto race = SailraceManager::Data;
    if (!race) return false;
    for (const auto& lane : _raceItems) {
        if (lane && !lane->PlayerId) return false;
    }
    DisableAllNotify();
    Cancel("Notify");
    After("Notify", kNotifyTime, [this] { DisableAllNotify(); });
    if (!TapToAttackAvailable()) return false;
    std::vector<const Protocol::SailraceShip*> sailing;
    for (const auto& ship : race->Ships()) {
        if (ship.Distance() < RaceLength()) sailing.push_back(&ship);
    }
    std::stable_sort(sailing.begin(), sailing.end(), [](auto* a, auto* b) { return a->Distance() > b->Distance(); });
    for (const auto* ship : sailing) {
        if (SailraceUtil::IsOwner(*ship) || !CanBeAttacked(ship->Target())) continue;
        for (auto& lane : _raceItems) {
            if (lane && lane->PlayerId == SailraceUtil::Id(*ship)) {
                lane->SwitchNotify(true);
                return true;
            }
        }
    }
    return false;
}

void RaceController::SwitchHandOnClosestCompetitor() {
    HideHands();
    const auto race = SailraceManager::Data;
    if (!race) return;
    std::vector<const Protocol::SailraceShip*> sailing;
    for (const auto& ship : race->Ships()) {
        if (ship.Distance() < RaceLength()) sailing.push_back(&ship);
    }
    // Without any ship still sailing there is nothing to point at.
    if (sailing.empty()) return;
    std::stable_sort(sailing.begin(), sailing.end(), [](auto* a, auto* b) { return a->Distance() > b->Distance(); });
    const Protocol::SailraceShip* pick = sailing.front();
    for (const auto* ship : sailing) {
        if (!SailraceUtil::IsOwner(*ship) && CanBeAttacked(ship->Target())) {
            pick = ship;
            break;
        }
    }
    for (auto& lane : _raceItems) {
        if (lane && lane->PlayerId == SailraceUtil::Id(*pick)) lane->SwitchHand(true);
    }
}

void RaceController::HideHands() {
    for (auto& lane : _raceItems) {
        if (lane) lane->SwitchHand(false);
    }
}

void RaceController::SwitchEventResult(const MEvent& event) {
    const auto* own = SailraceManager::CurrentShip();
    const int speed = own ? own->Speed() : 0;
    std::string text;
    switch (event.Type) {
        case EventType::Boost:
            text = MUtil::Tr(own && own->Fuel() <= 0 ? "Events.Boost.Result.Nofuel" : "Events.Boost.Result", speed);
            break;
        case EventType::Crash: text = MUtil::Tr("Events.Crash.Result", speed); break;
        case EventType::Storm: text = MUtil::Tr("Events.Storm.Result", event.Value); break;
        case EventType::Wind: text = MUtil::Tr("Events.Wind.Result", event.Value); break;
        case EventType::Hole: text = MUtil::Tr("Events.Hole.Result"); break;
        default: break;
    }
    if (_eventResultText && !text.empty()) _eventResultText->SetText(text);
    if (auto* lane = PlayerRaceItem()) lane->EnableEventEffects(static_cast<int>(event.Type));
}

void RaceController::DisableEventResult() {
    DisableEventEffects();
    UIElements::Current().Hide("EventResult", "Sailrace");
    if (UINavigation::Instance) UINavigation::Instance->SlotMachinePage();
}

void RaceController::DisableEventEffects() {
    const bool filled =
        SailraceManager::Data && std::all_of(_raceItems.begin(), _raceItems.end(),
                                             [](const auto& lane) { return lane && lane->PlayerId.has_value(); });
    if (!filled) {
        Cancel("Effects");
        After("Effects", kEffectsRetry, [this] { DisableEventEffects(); });
        return;
    }
    if (auto* lane = PlayerRaceItem()) lane->DisableEventEffects();
}

}  // namespace sr
