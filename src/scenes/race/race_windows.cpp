/*
 * Runs the screens around a sail race: the league map, the end-of-race windows, the results part,
 * the player window, prize tooltips, the reward chain, the start window, the league table and the
 * small popups. The components mostly subscribe in OnStart to the reactive values of the managers
 * and redraw from the current data when one changes. The end of a race is a chain: the end window
 * closes, the result is completed, the prize chest is opened, a league change is shown, and the
 * map moves before the next join. SailraceEndController::IsActive is set through that chain and
 * keeps the results part hidden meanwhile.
 */
#include "scenes/race/race_windows.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "base/clock.h"
#include "base/log.h"
#include "config/game_model.h"
#include "config/m_util.h"
#include "config/records/enum_names.h"
#include "config/records/m_chest.h"
#include "config/records/m_game_item.h"
#include "config/records/m_league.h"
#include "config/records/m_project.h"
#include "config/records/m_quest.h"
#include "config/util_formating.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "meta/chests/chest_controller.h"
#include "meta/chests/chest_manager.h"
#include "meta/quests/quest_chest_popup_view.h"
#include "meta/quests/quest_manager.h"
#include "net/client.h"
#include "protocol/sailrace.pb.h"
#include "race/race_lanes.h"
#include "race/sailrace_manager.h"
#include "race/sailrace_util.h"
#include "scenes/race/race_art.h"
#include "scenes/race/race_view.h"
#include "session/analyst.h"
#include "session/game_manager.h"
#include "session/profile_service.h"
#include "ship/ship_manager.h"
#include "slot/raids/event_controller.h"
#include "ui/sound/sound_database.h"
#include "ui/tooltips.h"
#include "ui/ui_navigation.h"

namespace sr {

namespace {

constexpr const char* kCategory = "Sailrace";
constexpr Seconds kShowDelay{0.1};
constexpr Seconds kMapMove{4.5};
// Counted from the end of the map move, because the join timer is started inside the timer of the
// move.
constexpr Seconds kJoinDelay{7};
// A pushed chest that no chest screen takes within this time does not hold the end of the race any longer.
constexpr Seconds kChestScreenWait{1.5};
// Places up to this one show a cup in the tables and the description in the end window.
constexpr int kPrizePlaces = 3;
constexpr float kPinBob = 10;
constexpr float kPinBobSpeed = 3;
// The highest league index LeagueRecord accepts, and the cap for the next league in the results
// part.
constexpr int kTopLeague = 9;
// The full turn of the speed dial's arrow: half of it to one side at standstill, half to the other
// at top speed.
constexpr float kDialSweep = 180;
constexpr Color kOwnRow = Color::Hex(0xbff0a8);
constexpr Color kOtherRow = Color::Hex(0xfdf3dc);
constexpr Color kFriendRow = Color::Hex(0xc9e8ff);
constexpr Color kLockedWaters = Color::Hex(0x8a93a8);
// The reward chain looks at the race's state at most this often (ticks of 100 ns).
constexpr std::int64_t kRewardsRefreshTicks = 10'000'000;
constexpr Seconds kTooltipTime{6};

// These names are the states of a map location, and Play compares against them. Up and Down put
// the marker on the location, UpWithoutShip is open water below the player's league, and
// ToDefaultState is locked water. LocationState hands them out by reference, so they must be
// objects that outlive the call.
const std::string kUp = "Up";
const std::string kDown = "Down";
const std::string kUpWithoutShip = "UpWithoutShip";
const std::string kDefaultState = "ToDefaultState";

// A reference the scene left unset is skipped, so callers need not test it first.
void SetActive(const Ref<Node>& node, bool on) {
    if (node) node->SetActive(on);
}

void SetText(const Ref<Label>& label, const std::string& text) {
    if (label) label->SetText(text);
}

// The first three places have their own chest. A lower place, or a prize place whose chest is not
// set, falls back to the league's general chest: place 2 without SecondPlace gets Chest, and so
// does place 5. The result is null without a league or when the fallback is null too.
MChest* ChestFor(const MLeague* league, int place) {
    if (!league) return nullptr;
    MChest* chest = place == 1   ? league->FirstPlace
                    : place == 2 ? league->SecondPlace
                    : place == 3 ? league->ThirdPlace
                                 : nullptr;
    return chest ? chest : league->Chest;
}

// The range is tested before the cast, so a number from outside the known leagues yields null
// instead of an enum value without a record.
const MLeague* LeagueRecord(int league) {
    if (!GameModel::Project || league < 0 || league > kTopLeague) return nullptr;
    return GameModel::Project->League(static_cast<sr::League>(league));
}

int PlayerLeague() {
    return static_cast<int>(GameManager::League.Get());
}

// Zero while no race model is loaded, which callers hand on to RaceFraction as it is.
int RaceLength() {
    return SailraceManager::Model ? SailraceManager::Model->Distance : 0;
}

bool HasDamage(const Protocol::Ship& ship) {
    if (ship.EngineUpgrade().IsDamaged()) return true;
    return std::any_of(ship.RoomUpgrades().begin(), ship.RoomUpgrades().end(),
                       [](const auto& piece) { return piece.IsDamaged(); });
}

UINavigation* Navigation() {
    return UINavigation::Instance;
}

}  // namespace

// Row i shows entry i of the history and takes i + 1 as its place, so the players are expected in
// finishing order. With eight rows and five players the last three rows are hidden; players beyond
// the rows are not shown. The league decides which chests the prizes are read from, so it has to
// be the one the race was sailed in.
void FillResultRows(std::vector<RaceResultRow>& rows, const Protocol::SailraceHistory& history, int league) {
    const MLeague* record = LeagueRecord(league);
    // The same index k goes through this array, row.prizes and row.prizeParents, so the order here
    // is the order of the prize columns in the scene.
    static constexpr ItemType kPrizeTypes[] = {ItemType::SailracePoint, ItemType::Food, ItemType::Money};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto& row = rows[i];
        const bool filled = i < static_cast<std::size_t>(history.Players().size());
        SetActive(row.root, filled);
        if (!filled) continue;
        const auto& player = history.Players()[static_cast<int>(i)];
        const auto& profile = player.Profile();
        const bool own = ProfileUtils::IsOwner(profile);
        SetText(row.number, "#" + std::to_string(i + 1));
        // An empty name is replaced for the own profile alone; another player without a name keeps
        // an empty label.
        SetText(row.name, profile.Name().empty() && own ? MUtil::Tr("Sailrace.Race.You") : profile.Name());
        if (row.avatar) row.avatar->SetSprite(race_art::Avatar(profile.Avatar()));
        SetActive(row.you, own);
        SetActive(row.cup, i < static_cast<std::size_t>(kPrizePlaces));
        if (row.background) {
            row.background->color = own ? kOwnRow : ProfileUtils::IsFriend(profile) ? kFriendRow : kOtherRow;
        }
        const MChest* chest = ChestFor(record, static_cast<int>(i) + 1);
        for (std::size_t k = 0; k < row.prizes.size(); ++k) {
            // A chest without this kind of item hides the whole column, icon included, through the
            // parent node.
            const MGameItem* item = chest ? chest->Get(kPrizeTypes[k]) : nullptr;
            SetActive(row.prizeParents[k], item != nullptr);
            if (item) SetText(row.prizes[k], item->CountText());
        }
    }
}

// --- The map -------------------------------------------------------------------------------------------------

MapController* MapController::Instance = nullptr;

void MapController::OnStart() {
    Instance = this;
    // Sized before the subscriptions below, since their handlers write into it through Play.
    _states.assign(_locations.size(), kDefaultState);
    SailraceManager::RxData.Subscribe(*this, [this](const SailraceManager::RacePtr&) { UpdateSailrace(); });
    ShipManager::RxData.Subscribe(*this, [this](const ShipManager::ShipPtr& ship) {
        if (!ship) return;
        UpdateShipPosition();
        CheckBlocker();
    });
    GameManager::League.Subscribe(*this, [this](const Protocol::League&) { UpdateShipPosition(); });
    // The blocker's countdown text is computed when CheckBlocker runs and does not tick by itself,
    // so opening the page renews it.
    UINavigation::RxCurrent.Subscribe(*this, [this](const UINavigation::Page& page) {
        if (page == UINavigation::Page::Sailrace) CheckBlocker();
    });
}

void MapController::OnDestroy() {
    // Tested so that a newer component which has already taken over Instance is not cleared by the
    // old one going away.
    if (Instance == this) Instance = nullptr;
}

// Both bars and texts are emptied first, so that the early return leaves dashes rather than the
// values of the last race.
void MapController::UpdateSailrace() {
    if (_fillDistance) _fillDistance->SetFillAmount(0);
    if (_fillPlace) _fillPlace->SetFillAmount(0);
    SetText(_distance, MUtil::Tr("Sailrace.Statistics.Distance.Value", "-", "-"));
    SetText(_place, MUtil::Tr("Sailrace.Statistics.Place.Value", "-", "-"));
    const auto race = SailraceManager::Data;
    const auto* own = SailraceManager::CurrentShip();
    if (!race || race->Ships().empty() || !own) return;
    // Without a race length the bar stays empty rather than dividing by nothing.
    if (_fillDistance) _fillDistance->SetFillAmount(RaceFraction(own->Distance(), RaceLength()));
    SetText(_distance, MUtil::Tr("Sailrace.Statistics.Distance.Value", UtilFormating::GetMoneyString(own->Distance()),
                                 UtilFormating::GetMoneyString(RaceLength())));
    const int count = static_cast<int>(race->Ships().size());
    const int place = DistancePlace(*race, Corvex::Client::Id.load());
    // Leading fills the bar most and the last place empties it: with eight ships, place 1 gives
    // 0.875 and place 8 gives 0. The count cannot be zero here because an empty race has returned
    // above.
    if (_fillPlace) _fillPlace->SetFillAmount(1.0f - static_cast<float>(place) / static_cast<float>(count));
    SetText(_place, MUtil::Tr("Sailrace.Statistics.Place.Value", place, count));
}

// A league outside the map reads as locked. The reference into the states holds until OnStart
// assigns them again.
const std::string& MapController::LocationState(int league) const {
    if (league < 0 || league >= static_cast<int>(_states.size())) return kDefaultState;
    return _states[static_cast<std::size_t>(league)];
}

// Records the state and shows it: the pin for Up and Down, the lock and the grey water for the
// default state. The league must be an index within the states, which is not tested here;
// UpdateShipPosition passes indices below the number of locations, and the states were sized to
// that number.
void MapController::Play(int league, const std::string& state) {
    const auto i = static_cast<std::size_t>(league);
    _states[i] = state;
    const bool here = state == kUp || state == kDown;
    if (i < _pins.size()) SetActive(_pins[i], here);
    if (i < _locks.size()) SetActive(_locks[i], state == kDefaultState);
    if (i < _locations.size() && _locations[i]) {
        if (auto* waters = _locations[i]->Get<Image>())
            waters->color = state == kDefaultState ? kLockedWaters : Color::White();
    }
}

// Redraws the whole map from the player's league. For league 3 the locations 0 to 2 are open
// without the marker, 3 carries it, and 4 onward are locked. While an end record is present, the
// own location plays the direction of the league change instead of the plain Up.
void MapController::UpdateShipPosition() {
    const int league = PlayerLeague();
    // A league number from the wire that has no location leaves the map as it is.
    if (league < 0 || league >= static_cast<int>(_locations.size())) return;
    _currentLeague = league;
    const auto end = SailraceManager::End.Get();
    for (int i = 0; i < static_cast<int>(_locations.size()); ++i) {
        if (i < league) {
            Play(i, kUpWithoutShip);
        } else if (i > league) {
            Play(i, kDefaultState);
        } else if (end) {
            // For a player who keeps the league the default state is played, which hides the pin
            // and shows the lock. The two lines after it therefore put the pin back and take the
            // lock away.
            Play(i, end->IsPromote() ? kUp : end->IsDemote() ? kDown : kDefaultState);
            SetActive(_pins[static_cast<std::size_t>(i)], true);
            SetActive(_locks[static_cast<std::size_t>(i)], false);
        } else {
            Play(i, kUp);
        }
    }
    // Restarts the marker's drop, which OnFrame derives from the time passed since here.
    _pinTime = 0;
    // Scrolls the map to the height set for this league; a league without a height leaves the
    // scroll where it is.
    if (_content && static_cast<std::size_t>(league) < _contentHeights.size()) {
        _content->SetAnchoredPosition({0, _contentHeights[static_cast<std::size_t>(league)]});
    }
}

void MapController::OnFrame() {
    // The marker over the player's waters bobs; after a move it drops in from above.
    _pinTime += Time::DeltaSeconds();
    const auto i = static_cast<std::size_t>(_currentLeague);
    if (i >= _pins.size() || !_pins[i]) return;
    // The marker starts 120 above its place, is 60 above after half a second and has landed after
    // one second. From then on it swings by 10 around 70, between 60 and 80.
    const float drop = std::max(0.0f, 1.0f - _pinTime) * 120.0f;
    _pins[i]->SetAnchoredPosition({0, 70 + drop + kPinBob * std::sin(_pinTime * kPinBobSpeed)});
}

// Places the ship on the new league at once, leaves the map on view for the length of the move,
// then swaps it for the race page. It is the last step of the end-of-race chain and the one that
// leads to joining the next race.
void MapController::PlayAnimationToNewLocation() {
    UpdateShipPosition();
    SoundDatabase::Instance().Play("sailrace_map_move");
    // Both timers are dropped first, so a second call starts the sequence over. Join has to be
    // named as well, because it may still be running after MapMove has fired.
    Cancel("MapMove");
    Cancel("Join");
    After("MapMove", kMapMove, [this] {
        auto& elements = UIElements::Current();
        elements.Hide("Map", kCategory);
        elements.Show("Header", "Main");
        elements.Show("Race", kCategory);
        // Cleared before the results part is shown: as long as the flag is set, ShowCheck hides
        // that part again.
        SailraceEndController::IsActive.Set(false);
        if (!SailraceManager::Data) elements.Show("EndSailracePart", kCategory);
        // With a move of 4.5 s and a delay of 7 s, the join goes out 11.5 s after the map began to
        // move.
        After("Join", kJoinDelay, [] { SailraceManager::Join(); });
    });
}

// Decides what covers the race page. A ship below the activation room shows the room it needs; in
// the tutorial without a race the time to the start is shown; otherwise the cover is taken away.
// Without a ship the cover stays as it is.
void MapController::CheckBlocker() {
    const auto ship = ShipManager::Data;
    if (!ship) return;
    const int room = race_art::ActivationRoom();
    if (ship->CurrentRoom() < room) {
        SetActive(_blocker, true);
        SetText(_blockerText, MUtil::Tr("tutorial.sailrace.condition.text1", room));
    } else if (GameManager::InTutorial() && !SailraceManager::RxData.Get()) {
        SetActive(_blocker, true);
        SetText(_blockerText, MUtil::Tr("Sailrace.Race.results.untilstart") + " " +
                                  SailraceUtil::SailraceRemainingTimeFormat(SailraceManager::TimeToStart));
    } else {
        SetActive(_blocker, false);
    }
}

// --- The end window ------------------------------------------------------------------------------------------

Reactive<bool> SailraceEndController::IsActive{false};

void SailraceEndController::OnStart() {
    SailraceManager::End.Subscribe(*this, [this](const SailraceManager::EndPtr& end) {
        if (end) Show(end);
    });
    if (_element) _element->onOutFinish.Subscribe(*this, [this] { Closed(); });
    // The waits belong to the session that has just ended. Dropping them together with the record
    // keeps a chest or league window of that session from carrying the chain on after a reconnect.
    Corvex::Client::OnDisconnect.Subscribe(*this, [this] {
        _current.reset();
        _chestWait.Dispose();
        _closeWait.Dispose();
        _leagueWait.Dispose();
        IsActive.Set(false);
        UIElements::Current().Hide("EndSailrace", kCategory, true);
    });
}

// Opens the end window once per record: a record with the same id published again is ignored. The
// record is kept in _current through the whole chain, and the later steps use its presence to tell
// whether the chain is still running. The caller must pass a record that is not null.
void SailraceEndController::Show(const std::shared_ptr<EndSailrace>& record) {
    if (_current && _current->Id == record->Id) return;
    IsActive.Set(true);
    _current = record;
    SetText(_banner, record->Place <= 1 ? MUtil::Tr("Sailrace.Finish.Win")
                                        : MUtil::Tr("Sailrace.Finish.Win.Place", record->Place));
    // The old league is used because the places were won there; the new one would show other
    // prizes.
    if (record->History) FillResultRows(_rows, *record->History, static_cast<int>(record->OldLeague));
    SetActive(_withoutHistory, !record->History);
    SetActive(_description, record->Place <= kPrizePlaces);
    After("Show", kShowDelay, [] { UIElements::Current().Show("EndSailrace", kCategory); });
    Analyst::LogEvent("Pop_sailrace_finished_Ok",
                      {{"league", race_art::LeagueName(static_cast<int>(record->OldLeague))}});
}

// Runs when the end window has gone out. It reports the race as completed, then waits for a chest,
// then for that chest's closing, and only then goes on to AfterChest. Without a record nothing is
// pending, so the closing means nothing.
void SailraceEndController::Closed() {
    if (!_current) return;
    SailraceManager::Complete();
    // The server answers with the prize chest; the flow goes on once the chest screen has closed it.
    _chestWait = GameManager::OnOpenChest.Subscribe(*this, [this](const std::shared_ptr<Protocol::Chest>&) {
        // One chest is enough: without this a later chest, opened for another reason, would start
        // the wait again.
        _chestWait.Dispose();
        _closeWait = ChestController::OnClose.Subscribe(*this, [this](const std::shared_ptr<Protocol::Chest>&) {
            _closeWait.Dispose();
            // The fallback timer is cancelled so that AfterChest does not run a second time.
            Cancel("ChestScreen");
            AfterChest();
        });
        After("ChestScreen", kChestScreenWait, [this] {
            // Blocked is read as the chest screen having taken the chest. In that case the
            // subscription above stays and the chain waits for the closing; otherwise the chain
            // goes on here.
            if (ChestController::Blocked.Get()) return;
            _closeWait.Dispose();
            AfterChest();
        });
    });
}

// Shows the league change between the chest and the map. A player who stays in the league, or a
// scene without that window, goes straight to Complete.
void SailraceEndController::AfterChest() {
    // A disconnect clears the record, so a chest callback or timer that comes late stops here.
    if (!_current) return;
    if (_current->IsStay() || !LeagueChangeController::Instance) {
        Complete();
        return;
    }
    LeagueChangeController::Instance->Show(*_current);
    auto* element = LeagueChangeController::Instance->_element.TryGet();
    if (!element) {
        Complete();
        return;
    }
    // The map must not move while the league window still covers it, so the chain goes on when
    // that window has gone out.
    _leagueWait = element->onOutFinish.Subscribe(*this, [this] {
        _leagueWait.Dispose();
        Complete();
    });
}

// Brings the player to the map and starts the move to the new league. IsActive is left set here,
// because the map clears it when the move has ended. Dropping the record last makes a further call
// do nothing.
void SailraceEndController::Complete() {
    if (!_current) return;
    Analyst::LogEvent("Sailrace_end", {{"place", std::to_string(_current->Place)}});
    if (auto* navigation = Navigation()) navigation->SailracePage();
    auto& elements = UIElements::Current();
    elements.Show("Map", kCategory);
    elements.Hide("Race", kCategory);
    if (MapController::Instance) MapController::Instance->PlayAnimationToNewLocation();
    _current.reset();
}

// --- The league change ---------------------------------------------------------------------------------------

LeagueChangeController* LeagueChangeController::Instance = nullptr;

void LeagueChangeController::OnCreate() {
    Instance = this;
}

void LeagueChangeController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// The texts and the cup are those of the league the player goes to. The kind becomes a part of the
// translation key, so its spelling, with the small letter in "stay", has to match the keys.
void LeagueChangeController::Show(const EndSailrace& record) {
    SetActive(_up, record.IsPromote());
    SetActive(_down, record.IsDemote());
    const std::string kind = record.IsDemote() ? "Decrease" : record.IsPromote() ? "Increase" : "stay";
    const int league = static_cast<int>(record.NewLeague);
    const std::string title = MUtil::Tr("Sailrace." + race_art::LeagueName(league) + ".Title");
    SetText(_title, MUtil::Tr("Sailrace.ChangeLeague." + kind + ".Title"));
    SetText(_description, MUtil::Tr("Sailrace.ChangeLeague." + kind + ".Description", title));
    if (_cup) _cup->SetSprite(race_art::Cup(league));
    UIElements::Current().Show("ChangeLeague", kCategory);
}

// --- The results part ----------------------------------------------------------------------------------------

EndSailracePart* EndSailracePart::Instance = nullptr;

void EndSailracePart::OnCreate() {
    Instance = this;
}

void EndSailracePart::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// Keeps the results part up to date from several sources: the countdown to the next race, the
// player's league, the end-of-race flag and the last history. The named interface event lets
// another screen ask for the part to be checked without knowing this class.
void EndSailracePart::OnStart() {
    SailraceManager::RxTimeToStart.Subscribe(*this, [this](const SailraceManager::TimeLeft& left) {
        if (_timeToStart) _timeToStart->GetNode().SetActive(left.has_value());
        if (left) {
            SetText(_timeToStart, MUtil::Tr("Sailrace.Race.results.untilstart") + " " +
                                      SailraceUtil::SailraceRemainingTimeFormat(left));
        }
    });
    GameManager::League.Subscribe(*this, [this](const Protocol::League&) { LeagueDisplay(); });
    SailraceEndController::IsActive.Subscribe(*this, [this](bool active) {
        if (active) UIElements::Current().Hide("EndSailracePart", kCategory);
    });
    SailraceManager::RxHistory.Subscribe(*this, [this](const SailraceManager::HistoryPtr& history) {
        if (history) Show(*history);
    });
    UIElements::Current().gameEvent.Subscribe(*this, [this](const std::string& event) {
        if (event == "ShowRaceResults") ShowCheck();
    });
}

// The rows are filled with the league stored in the history, which can differ from the player's
// present one.
void EndSailracePart::Show(const Protocol::SailraceHistory& history) {
    FillResultRows(_rows, history, static_cast<int>(history.League()));
    _historyShown = true;
    ShowCheck();
}

void EndSailracePart::WithoutHistory() {
    _historyShown = false;
    ShowCheck();
}

// Chooses between the table and the notice for a missing history, then decides whether the part is
// on view. It is hidden while a race can be played, can be ended, or its end windows are running.
// Otherwise it is shown if the race page is open; on another page its visibility is left alone.
void EndSailracePart::ShowCheck() {
    SetActive(_list, _historyShown);
    SetActive(_withoutHistory, !_historyShown);
    LeagueDisplay();
    auto& elements = UIElements::Current();
    if (SailraceManager::CanPlay() || SailraceManager::CanEnd() || SailraceEndController::IsActive.Get()) {
        elements.Hide("EndSailracePart", kCategory);
    } else if (UINavigation::IsCurrent(UINavigation::Page::Sailrace)) {
        elements.Show("EndSailracePart", kCategory);
    }
}

// The cap keeps the top league from running past the last one: with a race held, league 4 shows 5,
// but league 9 still shows 9.
void EndSailracePart::LeagueDisplay() {
    if (!GameModel::Project) return;
    // While a race is held the next race is one league up.
    const int league = std::min(kTopLeague, PlayerLeague() + (SailraceManager::Data ? 1 : 0));
    SetText(_leagueName, MUtil::Tr("Sailrace." + race_art::LeagueName(league) + ".Title"));
    if (_cup) _cup->SetSprite(race_art::Cup(league));
}

// --- The player window ---------------------------------------------------------------------------------------

PlayerInformation* PlayerInformation::Instance = nullptr;
Command<> PlayerInformation::OnOpen;
Command<> PlayerInformation::OnClosed;
// Tells whether the window is open. It stops race updates from filling a closed window and lets
// Hide be called freely.
bool PlayerInformation::_isShowed = false;

void PlayerInformation::OnCreate() {
    Instance = this;
}

void PlayerInformation::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void PlayerInformation::OnStart() {
    SailraceManager::RxData.Subscribe(*this, [this](const SailraceManager::RacePtr& race) {
        if (!_isShowed) return;
        // The window closes by itself when the race is over.
        if (!race || !SailraceManager::CanPlay()) {
            Hide();
        } else {
            Fill();
        }
    });
}

// The id is stored before Fill, which looks the ship up by it. If the race has no such ship the
// window is not opened and its state does not change.
void PlayerInformation::Show(std::int64_t playerId) {
    _playerId = playerId;
    if (SailraceManager::Ship(playerId)) {
        Fill();
        _isShowed = true;
        UIElements::Current().Show("TargetInfo", kCategory);
    }
    // Runs even when no ship was found, so listeners must not take it as proof that the window is
    // on view.
    OnOpen.Execute();
}

// OnClosed is told once per opening, since a second call returns before it.
void PlayerInformation::Hide() {
    if (!_isShowed) return;
    _isShowed = false;
    UIElements::Current().Hide("TargetInfo", kCategory);
    OnClosed.Execute();
}

// Looks the ship up by id on each call instead of keeping a pointer, because a race update may
// replace the ships. If the ship has left the race the last contents stay.
void PlayerInformation::Fill() {
    const auto* ship = _playerId ? SailraceManager::Ship(*_playerId) : nullptr;
    if (!ship) return;
    const auto& target = ship->Target();
    const auto& profile = target.Profile();
    const bool own = SailraceUtil::IsOwner(*ship);
    if (_avatar) _avatar->SetSprite(race_art::Avatar(profile.Avatar()));
    SetText(_name, profile.Name().empty() ? MUtil::Tr("Sailrace.Race.You") : profile.Name());
    // The own points come from the game data once it is loaded; for the others there is just the
    // profile that travels with the race.
    const int points = own && GameManager::Data ? GameManager::Data->Points() : profile.Points();
    SetText(_points, MUtil::Tr("Sailrace.Info.Points", points));
    SetText(_placeText, "#" + std::to_string(ship->Place()));
    SetText(_distance, SailraceUtil::DistanceText(ship));
    if (_distanceImage) _distanceImage->SetFillAmount(RaceFraction(ship->Distance(), RaceLength()));
    // A ship without fuel is shown at rest whatever speed it carries, and for the same reason its
    // boost and crash icons stay off below.
    const int speed = ship->Fuel() > 0 ? ship->Speed() : 0;
    SetText(_speed, MUtil::Tr("Sailrace.Statistics.Speed.Value", speed));
    // At least 1, so the division for the arrow is defined when no top speed is known.
    const int maxSpeed = std::max(1, SailraceUtil::MaxSpeed(&target));
    if (_speedArrow) {
        // With a sweep of 180, standstill gives 90, half the top speed 0 and top speed -90. The
        // clamp holds the arrow at the end of the dial when a boost carries the speed past the
        // maximum.
        _speedArrow->SetRotation(kDialSweep / 2 -
                                 kDialSweep * std::clamp(static_cast<float>(speed) / maxSpeed, 0.0f, 1.0f));
    }
    SetActive(_boostIcon, ship->Fuel() > 0 && ship->Boost() > 0);
    SetActive(_crashIcon, ship->Fuel() > 0 && ship->Crash() > 0);
    SetActive(_you, own);
    // The own ship offers exactly one of repair and improvement, depending on damage, and no
    // attack. A rival offers the attack or the notice that it is not possible.
    if (own) {
        const bool damaged = ShipManager::Data && HasDamage(*ShipManager::Data);
        SetActive(_fixButton, damaged);
        SetActive(_improveButton, !damaged);
        SetActive(_attackButton, false);
        SetActive(_dontAllowAttack, false);
    } else {
        SetActive(_fixButton, false);
        SetActive(_improveButton, false);
        const auto& rival = target.Ship();
        // The rival's ship must be known and have something built: an engine above level 0, or a
        // room at level 0 or higher. The two limits differ on purpose of the data, so they cannot
        // be merged into one test.
        const bool attackable =
            target.HasShip() && (rival.EngineUpgrade().Current() > 0 ||
                                 std::any_of(rival.RoomUpgrades().begin(), rival.RoomUpgrades().end(),
                                             [](const auto& piece) { return piece.Current() >= 0; }));
        SetActive(_attackButton, attackable);
        SetActive(_dontAllowAttack, !attackable);
    }
}

// Moves the window to the ship a number of places away. A shown ship that is gone or has no place
// yet counts as first. When there is no ship in that direction the window keeps its player.
void PlayerInformation::Page(int step) {
    const auto race = SailraceManager::Data;
    if (!race || !_playerId) return;
    const auto* shown = SailraceManager::Ship(*_playerId);
    const int place = shown && shown->Place() > 0 ? shown->Place() : 1;
    if (auto* ship = ShipByPlaceStep(*race, place, step)) {
        _playerId = SailraceUtil::Id(*ship);
        Fill();
    }
}

// A negative step asks for a smaller place number, so Next goes toward the leader and Previous
// toward the last ship.
void PlayerInformation::Next() {
    Page(-1);
}

void PlayerInformation::Previous() {
    Page(+1);
}

void PlayerInformation::Attack() {
    const auto* ship = _playerId ? SailraceManager::Ship(*_playerId) : nullptr;
    if (!ship) return;
    Analyst::LogEvent("ui_sailrace_attack");
    Log::Info("Revenge player: {}", *_playerId);
    // A copy, because the ship belongs to the race data while the target is kept on in
    // GameManager::Target, past the life of that data.
    const auto target = std::make_shared<Protocol::Target>(ship->Target());
    Hide();
    GameManager::Revenge(*target);
    GameManager::Target.Set(target);
    if (auto* navigation = Navigation()) navigation->SlotMachinePage();
}

// Leads to the damaged part, the engine before the rooms when both are hit. With nothing damaged
// it returns without closing the window.
void PlayerInformation::Fix() {
    const auto ship = ShipManager::Data;
    if (!ship) return;
    auto* navigation = Navigation();
    if (!navigation) return;
    if (ship->EngineUpgrade().IsDamaged()) {
        navigation->EnginePage();
    } else if (HasDamage(*ship)) {
        navigation->RoomsPage();
    } else {
        return;
    }
    Hide();
}

void PlayerInformation::Improve() {
    const auto ship = ShipManager::Data;
    auto* navigation = Navigation();
    if (!ship || !navigation) return;
    constexpr int kRoomsFromEngineLevel = 3;
    // Up to and including level 3 the engine is improved first; from level 4 the button leads to
    // the rooms.
    if (ship->EngineUpgrade().Current() > kRoomsFromEngineLevel) {
        navigation->RoomsPage();
    } else {
        navigation->EnginePage();
    }
    Hide();
}

// --- Prize tooltips -----------------------------------------------------------------------------------------

void SailracePlaceInfo::Set(const MChest* chest) {
    // Chest item i goes to slot i. Slots past the end of the chest are hidden, a null chest hides
    // them all, and items beyond the slots are not shown.
    for (std::size_t i = 0; i < Items.size(); ++i) {
        const MGameItem* item = chest && i < chest->Items.size() ? chest->Items[i].get() : nullptr;
        SetActive(Items[i].root, item != nullptr);
        if (!item) continue;
        SetText(Items[i].count, item->CountText());
        if (Items[i].icon) Items[i].icon->SetSprite(GameModel::Sprite(*item, true));
    }
}

void SailraceFinalChestPopup::OnStart() {
    SetActive(_root, false);
    GameManager::League.Subscribe(*this, [this](const Protocol::League& league) {
        const MLeague* record = LeagueRecord(static_cast<int>(league));
        // Index 0 is place 1. The prizes are refilled with the league, so the tooltip has nothing
        // to compute when it opens.
        for (std::size_t i = 0; i < _places.size(); ++i) _places[i].Set(ChestFor(record, static_cast<int>(i) + 1));
    });
    SailraceManager::RxData.Subscribe(*this, [this](const SailraceManager::RacePtr& race) {
        if (race) SetText(_description, MUtil::Tr("SailraceFinish.description", RaceLength()));
    });
}

// Works as a toggle: a tap while the tooltip is open closes it, another opens it for six seconds.
void SailraceFinalChestPopup::Show() {
    if (!_root) return;
    if (_root->ActiveSelf()) {
        if (Tooltips::Instance) Tooltips::Instance->Clean();
        _root->SetActive(false);
        return;
    }
    TooltipsUtil::Tooltip(*_root, kTooltipTime);
}

SailraceDistantQuestPopup* SailraceDistantQuestPopup::Instance = nullptr;

void SailraceDistantQuestPopup::OnCreate() {
    Instance = this;
}

void SailraceDistantQuestPopup::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// Filled at the moment of the tap from the current distance quest. Without such a quest or its
// record nothing opens.
void SailraceDistantQuestPopup::ShowQuestPopup() {
    const Protocol::Quest* quest = QuestManager::DistanceQuest();
    const MQuest* model = quest && GameModel::Project ? GameModel::Project->Quest(quest->Id()) : nullptr;
    if (!model || !_root) return;
    _items.Set(model->Chest);
    SetText(_description, MUtil::Tr("DistanceQuest.description", model->Value));
    TooltipsUtil::Tooltip(*_root, kTooltipTime);
}

// --- The reward chain ----------------------------------------------------------------------------------------

void RewardItem::Init(const MQuest& step, const Protocol::Quest* quest, bool beforeCompleted) {
    // A plain pointer to the project's record, read later by the info button and UpdateTexts, so
    // the record has to live until the next Init.
    modelQuest = &step;
    SetActive(root, true);
    if (chestImage && step.Chest && ChestManager::Instance) {
        chestImage->SetSprite(ChestManager::Instance->GetImage(step.Chest->Icon));
    }
    if (questImage) questImage->SetSprite(GameModel::Sprite(step.Type));
    UpdateTexts();
    // Items are reused for other steps, so the marks are cleared before a case is chosen. Without
    // player data the item then stays bare.
    for (const auto* mark : {&opened, &locked, &unavailable, &progressBar}) SetActive(*mark, false);
    if (infoBtn) infoBtn->GetNode().SetActive(false);
    if (!GameManager::Data) return;
    // Three cases follow. A quest the player holds is either opened or shows its progress behind
    // the lock. A step without a quest, whose predecessors are complete, is opened if its group
    // can be activated. A step further along offers at most the info button, and not in the Losers
    // league.
    if (quest) {
        SetActive(opened, quest->Complete());
        if (!quest->Complete()) {
            SetActive(progressBar, true);
            SetText(progress, fmt::format("{}/{}", quest->Value(), step.Value));
            if (fillProgress) {
                // A value of 3 out of 10 fills 0.3, and a value beyond the goal stops at 1. A goal
                // of zero gives an empty bar instead of a division by zero.
                fillProgress->SetFillAmount(
                    step.Value > 0
                        ? std::clamp(static_cast<float>(quest->Value()) / static_cast<float>(step.Value), 0.0f, 1.0f)
                        : 0.0f);
            }
            SetActive(locked, true);
            if (infoBtn) infoBtn->GetNode().SetActive(true);
        }
    } else if (beforeCompleted) {
        SetActive(opened, QuestManager::CanActiveGroup(step));
    } else if (infoBtn) {
        infoBtn->GetNode().SetActive(GameManager::League.Get() != Protocol::League::Losers);
    }
}

void RewardItem::UpdateTexts() {
    if (!modelQuest) return;
    SetText(title, MUtil::Tr("Sailrace.Rewards." + EnumText::Name(modelQuest->Type), modelQuest->Value));
}

// Switching off covers the marks Init has chosen with the unavailable one. Switching on removes
// the grey and leaves the marks alone, so they are chosen anew by the next Init.
void RewardItem::Activate(bool on) {
    if (chestImage) chestImage->SetGrey(!on);
    if (questImage) questImage->SetGrey(!on);
    if (on) return;
    SetActive(unavailable, true);
    SetActive(opened, false);
    SetActive(locked, false);
    if (infoBtn) infoBtn->GetNode().SetActive(false);
}

RewardController* RewardController::Instance = nullptr;

void RewardController::OnCreate() {
    Instance = this;
}

void RewardController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void RewardController::OnStart() {
    GameManager::OnChanged.Subscribe(*this, [this] { HandleChanged(); });
    QuestManager::RxData.Subscribe(*this, [this](const QuestManager::QuestsPtr&) { HandleChanged(); });
    SailraceManager::RxData.Subscribe(*this, [this](const SailraceManager::RacePtr&) { HandleChanged(); });
    // The countdown changes often and does not alter the steps, so it refreshes the activation
    // without rebuilding the items.
    SailraceManager::RxTimeToStart.Subscribe(*this, [this](const SailraceManager::TimeLeft&) { ReActivate(); });
    for (std::size_t i = 0; i < _items.size(); ++i) {
        if (!_items[i].infoBtn) continue;
        // The listener keeps the index and reads the quest at the tap, since HandleChanged may
        // give the item another step after this point.
        _items[i].infoBtn->AddListener(*this, [this, i] {
            const MQuest* quest = i < _items.size() ? _items[i].modelQuest : nullptr;
            if (quest && QuestChestPopupView::Instance) QuestChestPopupView::Instance->Show(quest->Chest);
        });
    }
}

// Rebuilds the chain from nothing: it hides the items, finds the main quest's record and fills the
// items from the quests of the same group and week. Without a main quest the items stay hidden.
void RewardController::HandleChanged() {
    for (auto& item : _items) SetActive(item.root, false);
    const Protocol::Quest* main = QuestManager::MainQuest();
    const MQuest* mainModel = main && GameModel::Project ? GameModel::Project->Quest(main->Id()) : nullptr;
    if (!mainModel) return;
    std::size_t index = 0;
    for (const auto& quest : GameModel::Project->Quests) {
        // The index runs on from one chain to the next, so several chains fill the items one after
        // another.
        if (quest->Group == mainModel->Group && quest->Week == mainModel->Week) Fill(quest->Chain(), index);
    }
    // Lifts the limit on refreshes, because the items just filled need their activation now and
    // not up to a second later.
    _lastUpdate.reset();
    ReActivate();
}

// The flag stays true until a held quest is found incomplete; a step without a quest does not
// change it. With the first step complete and the second at 3 of 10, the third is told that its
// predecessors are not done. Steps beyond the last item are dropped.
void RewardController::Fill(const std::vector<MQuest*>& chain, std::size_t& index) {
    bool before = true;
    for (const MQuest* step : chain) {
        if (index >= _items.size()) return;
        const Protocol::Quest* quest = QuestManager::Data ? QuestManager::Get(step->Id) : nullptr;
        if (quest) before = before && quest->Complete();
        _items[index++].Init(*step, quest, QuestManager::Data ? before : false);
    }
}

// Sets the timer and the grey of the items from the race's state. The 10,000,000 ticks of the
// limit are one second; a call within that time of the last accepted one returns at once.
void RewardController::ReActivate() {
    const std::int64_t now = Clock::UtcNow();
    if (_lastUpdate && now - *_lastUpdate < kRewardsRefreshTicks) return;
    _lastUpdate = now;
    const bool ended = SailraceManager::ControlData && SailraceManager::ControlData->EndPlace() != 0;
    // Waiting means a start time is known, no race has ended with a place still to be settled, and
    // no quest may be completed. The last condition keeps a reward that can be taken from being
    // hidden behind the timer.
    const bool waiting =
        SailraceManager::RxTimeToStart.Get().has_value() && !ended && QuestManager::MayBeComplete() == 0;
    SetActive(_timerPart, waiting);
    SetText(_timerText, SailraceUtil::SailraceRemainingTimeFormat(SailraceManager::RxTimeToStart.Get()));
    const bool on = !waiting && !ended && SailraceManager::CanPlay();
    for (auto& item : _items) {
        // Hidden items were not filled by the last rebuild and are passed over.
        if (item.root && item.root->ActiveSelf()) item.Activate(on);
    }
}

// --- The start of a race -------------------------------------------------------------------------------------

void SailraceStartController::Init() {
    // A new race is told when the player next opens the race page, where it can be seen.
    // A sea event that brought the player here keeps the page until its result has gone.
    const auto free = [] { return !GameManager::InTutorial() && !EventController::IsEventNow.Get(); };
    // The start is remembered in _pending rather than shown directly. If the race page is open and
    // nothing holds it, the window comes up now; otherwise the mark stays and a later page change
    // tries again. A start during the tutorial is not remembered.
    SailraceManager::Start.Subscribe(*this, [this, free](bool start) {
        if (start && !GameManager::InTutorial()) _pending = true;
        if (_pending && UINavigation::IsCurrent(UINavigation::Page::Sailrace) && free()) Show();
    });
    UINavigation::RxCurrent.Subscribe(*this, [this, free](const UINavigation::Page& page) {
        if (_pending && page == UINavigation::Page::Sailrace && free()) Show();
    });
}

// Opens on the first part; Ok turns to the second and Go closes the window. Clearing the mark here
// keeps one start from being told twice.
void SailraceStartController::Show() {
    SetActive(_part1, true);
    SetActive(_part2, false);
    const auto& end = SailraceManager::TimeToEnd;
    SetActive(_timer, end.has_value());
    if (end) SetText(_timerText, SailraceUtil::SailraceRemainingTimeToFinishTimer(end));
    _pending = false;
    if (_element) _element->Show();
}

void SailraceStartController::Ok() {
    SetActive(_part1, false);
    SetActive(_part2, true);
    Analyst::LogEvent("Pop_sailrace_started_Next");
}

void SailraceStartController::Go() {
    SetActive(_part1, false);
    if (_element) _element->Hide();
    Analyst::LogEvent("Pop_sailrace_started_Go", "league",
                      race_art::LeagueName(static_cast<int>(GameManager::League.Get())));
}

// --- The league table ----------------------------------------------------------------------------------------

namespace {

// Fills a table row or the pinned copy of the own one, which is why the place is passed in and not
// taken from the row. The first prize label carries the points.
void FillBoardRow(RaceResultRow& row, const Protocol::LeaderBoardPlayer& player, int place) {
    SetActive(row.root, true);
    const auto& profile = player.Profile();
    const bool own = ProfileUtils::IsOwner(profile);
    SetText(row.number, "#" + std::to_string(place));
    SetText(row.name, profile.Name().empty() && own ? MUtil::Tr("Sailrace.Race.You") : profile.Name());
    if (row.avatar) row.avatar->SetSprite(race_art::Avatar(profile.Avatar()));
    SetActive(row.you, own);
    SetActive(row.cup, place <= kPrizePlaces);
    if (row.background) row.background->color = own ? kOwnRow : kOtherRow;
    SetText(row.prizes[0], std::to_string(player.Points()));
}

}  // namespace

void RaceLeaderboard::OnStart() {
    SailraceManager::RxLeaders().Subscribe(*this, [this](const SailraceManager::LeadersPtr& board) {
        if (board) Refresh(*board);
    });
    // The rows move into place a frame after they are filled; the pin follows them.
    EveryFrames(1, [this] {
        // The check is skipped while the table is out of sight, as its rows cannot be scrolled
        // then.
        if (_viewport && _viewport->ActiveInHierarchy()) OnScroll();
    });
}

// Decides whether the own row is pinned. A row shown in the table is pinned as long as it is
// scrolled out of view; one past the last row is pinned throughout.
void RaceLeaderboard::OnScroll() {
    if (!_pinned.root) return;
    if (!_own || *_own >= _rows.size() || !_rows[*_own].root || !_viewport) {
        // An own entry past the rows shown stays pinned; without one nothing is.
        _pinned.root->SetActive(_own.has_value());
        return;
    }
    const float y = _rows[*_own].root->WorldPosition().y;
    const float pinnedTop = _pinned.root->WorldRect().Top();
    // Heights grow upward. With the pinned row's top at 120 and the window's top at 800, an own
    // row at 90 or 850 shows the pin and one at 400 hides it.
    _pinned.root->SetActive(y < pinnedTop || y > _viewport->WorldRect().Top());
}

// Finds the own entry, fills the rows, then prepares the pinned copy. The own place counts from 1
// and 0 means not found, while _own is an index from 0: place 12 is stored as 11.
void RaceLeaderboard::Refresh(const Protocol::LeaderBoard& board) {
    int ownPlace = 0;
    const auto count = static_cast<std::size_t>(board.Items().size());
    for (std::size_t i = 0; i < count; ++i) {
        if (ProfileUtils::IsOwner(board.Items()[static_cast<int>(i)].Profile())) ownPlace = static_cast<int>(i) + 1;
    }
    for (std::size_t i = 0; i < _rows.size(); ++i) {
        if (i < count) {
            FillBoardRow(_rows[i], board.Items()[static_cast<int>(i)], static_cast<int>(i) + 1);
        } else {
            SetActive(_rows[i].root, false);
        }
    }
    // An empty table, or one without the player, pins nothing.
    _own.reset();
    if (ownPlace > 0) {
        _own = static_cast<std::size_t>(ownPlace - 1);
        FillBoardRow(_pinned, board.Items()[ownPlace - 1], ownPlace);
    }
    SetActive(_pinned.root, false);
    // Settles the pin at once, without waiting for the next frame's check.
    OnScroll();
}

LeagueInfoController* LeagueInfoController::Instance = nullptr;

void LeagueInfoController::OnCreate() {
    Instance = this;
}

void LeagueInfoController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void LeagueInfoController::OpenInfo(int league) {
    UIElements::Current().Show("LeagueInfo", kCategory);
    SetText(_name, MUtil::Tr("Sailrace." + race_art::LeagueName(league) + ".Title"));
    const auto cup = race_art::Cup(league);
    if (_cup) {
        _cup->SetSprite(cup);
        // A league without a cup picture hides the node, so the cup of the league opened before
        // does not remain.
        _cup->GetNode().SetActive(cup != nullptr);
    }
    const MLeague* record = LeagueRecord(league);
    // The format drops trailing zeros: 1.5 reads "x 1.5" and 2.0 reads "x 2".
    SetText(_prize, record ? "x " + fmt::format("{:g}", record->PrizeMultiplier) : std::string());
}

// --- The small popups ---------------------------------------------------------------------------------------

namespace {

constexpr Seconds kPopupStay{3.5};
constexpr Seconds kPopupDelay{3};
constexpr auto kAboutToEnd = std::chrono::hours(48);

}  // namespace

// Sets up three popups for the race's state, the own place and the lead. Each of them hides itself
// after its stay, and the join and disconnect handlers decide when the timer and the lead are told
// again.
void RacePopups::OnStart() {
    AutoHide(_race, "RaceHide");
    AutoHide(_place, "PlaceHide");
    AutoHide(_leader, "LeaderHide");
    SailraceManager::Start.Subscribe(*this, [this](bool start) {
        if (start) ShowTimer();
    });
    SailraceManager::End.SubscribeChanges(*this, [this](const SailraceManager::EndPtr& end) {
        if (!end) return;
        SetText(_raceTimer, MUtil::Tr("Minipop.sailrace.timer"));
        ShowRace("Minipop.sailrace.finished");
    });
    SailraceManager::RxData.Subscribe(*this, [this](const SailraceManager::RacePtr& race) {
        if (!race) {
            _leaderPlace = 0;
            return;
        }
        TryShowPlace();
        // The lead is looked at again when the place differs from the one last examined, and not
        // before a join has armed it.
        if (_leaderArmed && SailraceManager::Place.Get() != _leaderPlace) {
            _leaderPlace = SailraceManager::Place.Get();
            TryShowLeader();
        }
    });
    // After each login the first known end time of a running race is told once.
    Corvex::Client::RxOnCompleteJoin.Subscribe(*this, [this] {
        _timeWait.Dispose();
        _timeWait = SailraceManager::RxTimeToEnd.Subscribe(*this, [this](const SailraceManager::TimeLeft& left) {
            // Keeps waiting while no end time is known or an end record is still pending. The
            // first time that passes disposes the wait, so later ticks of the countdown do not
            // open the popup again.
            if (!left || SailraceManager::End.Get()) return;
            _timeWait.Dispose();
            ShowTimer();
        });
        // The lead is looked at once per join.
        _leaderArmed = true;
        TryShowLeader();
    });
    Corvex::Client::OnDisconnect.Subscribe(*this, [this] {
        // Reset so that a player who still leads after the next login is told once more.
        _leaderArmed = false;
        _leaderShown = false;
        _timeWait.Dispose();
    });
}

// The stay of 3.5 s begins when the opening animation has finished. Each popup needs a timer name
// of its own, since they share this component. The callback holds a plain pointer, so the element
// must live as long as the component's timers.
void RacePopups::AutoHide(const Ref<UIElement>& element, const char* timer) {
    if (!element) return;
    UIElement* shown = element.TryGet();
    std::string name = timer;
    shown->onInFinish.Subscribe(*this, [this, shown, name] { After(name, kPopupStay, [shown] { shown->Hide(); }); });
}

void RacePopups::ShowTimer() {
    const auto& end = SailraceManager::TimeToEnd;
    if (end) {
        const auto left = SailraceUtil::Current(end);
        SetText(_raceTimer, SailraceUtil::SailraceRemainingTimeFormat(end));
        // With 47 hours left the title says the race is about to end, with 49 that it is going on.
        // The limit of 48 hours itself counts as about to end.
        ShowRace(left && *left <= kAboutToEnd ? "Sailrace.aboutend.Title" : "Sailrace.Going.Title");
        return;
    }
    std::string timer = SailraceUtil::SailraceRemainingTimeFormat(SailraceManager::TimeToStart);
    // Without a known start time the formatted text may be empty, and a fixed text takes its
    // place.
    SetText(_raceTimer, timer.empty() ? MUtil::Tr("Minipop.sailrace.timer") : timer);
    ShowRace("Minipop.sailrace.finished");
}

void RacePopups::ShowRace(const std::string& key) {
    SetText(_raceTitle, MUtil::Tr(key));
    // Calls within the three seconds of the delay collapse into one popup, which carries the last
    // title.
    Cancel("RaceShow");
    After("RaceShow", kPopupDelay, [this] {
        if (auto* element = _race.TryGet()) UINavigation::ShowInSailraceButton(*element);
    });
}

void RacePopups::TryShowPlace() {
    const auto ship = ShipManager::Data;
    // Returns without touching _currentPlace, so a change that happens on the home page is still
    // told by the next update on another page.
    if (!ship || ship->Sailrace() == 0 || UINavigation::IsCurrent(UINavigation::Page::HomeShip)) return;
    // A race without the player's ship has no place to tell.
    const auto* own = SailraceManager::CurrentShip();
    if (!own) return;
    const int place = own->Place();
    // Zero means no place is known yet: the first one is stored silently, as there is nothing to
    // compare it with.
    if (_currentPlace == 0 || place == _currentPlace) {
        _currentPlace = place;
        return;
    }
    // A gain is positive because places count down toward the leader: from 5 to 3 reads "+2", from
    // 3 to 6 reads "-3". The minus comes with the number, so just the plus is added.
    const int difference = _currentPlace - place;
    SetActive(_up, difference > 0);
    SetActive(_down, difference < 0);
    SetText(_placeDifference, (difference > 0 ? "+" : "") + std::to_string(difference));
    SetText(_placeText, "#" + std::to_string(place));
    _currentPlace = place;
    if (auto* element = _place.TryGet()) UINavigation::ShowInSailraceButton(*element);
}

// The popup appears on taking the lead and not again while it is held; losing the lead makes it
// ready for the next time.
void RacePopups::TryShowLeader() {
    if (SailraceManager::CheckLeader()) {
        if (!_leaderShown && _leader) UINavigation::ShowInSlotMachine(*_leader);
        _leaderShown = true;
    } else {
        _leaderShown = false;
    }
}

// --- The slot page's race bar --------------------------------------------------------------------------------

void SailraceProgressBar::OnStart() {
    SailraceManager::RxData.Subscribe(*this, [this](const SailraceManager::RacePtr&) { Refresh(); });
    SailraceManager::RxTimeToEnd.Subscribe(*this, [this](const SailraceManager::TimeLeft& left) {
        SetText(_timer, SailraceUtil::SailraceRemainingTimeFormat(left));
    });
    // Besides the pushes the bar is read again each second, so it does not depend on a new race
    // arriving.
    Every("Refresh", Seconds{1}, Seconds{1}, [this] { Refresh(); });
}

void SailraceProgressBar::Refresh() {
    const auto* own = SailraceManager::CurrentShip();
    const bool racing = own && SailraceManager::CanPlay();
    SetActive(_root, racing);
    SetActive(_finish, racing);
    if (!racing) return;
    // The bar shows the own distance over the league's race length.
    if (_fill) _fill->SetFillAmount(RaceFraction(own->Distance(), RaceLength()));
    // A ship whose place is not set yet reads as "#1" instead of "#0".
    SetText(_placeText, "#" + std::to_string(std::max(1, own->Place())));
}

}  // namespace sr
