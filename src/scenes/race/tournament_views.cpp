/*
 * Turns TournamentManager's observable state (model, art bundle, coins, steps, leaders, prize
 * chest, remaining time) into what the tournament widgets and windows show. Most controllers
 * subscribe at start and redraw when a value arrives, while the flying coin, the pinned standings
 * row and the result sparks also move frame by frame. Prize tiles are filled through one shared
 * helper, for standings rows, step hints and the congratulation window alike. The two prize
 * windows split the manager's chests by the form of their id, and both finish by opening the chest
 * and calling TournamentManager::Reactivate.
 */
#include "scenes/race/tournament_views.h"

#include <algorithm>
#include <cmath>

#include "config/game_model.h"
#include "config/m_util.h"
#include "config/records/enum_names.h"
#include "config/records/m_chest.h"
#include "config/records/m_game_item.h"
#include "config/records/m_project.h"
#include "config/records/m_tournament.h"
#include "config/util_formating.h"
#include "engine/scene/time.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "meta/chests/chest_controller.h"
#include "net/client.h"
#include "protocol/sailrace.pb.h"
#include "race/sailrace_util.h"
#include "race/tournament/tournament_manager.h"
#include "race/tournament/tournament_steps.h"
#include "scenes/race/race_art.h"
#include "session/analyst.h"
#include "session/game_manager.h"
#include "session/profile_service.h"
#include "ship/ship_manager.h"
#include "ui/tooltips.h"
#include "ui/ui_navigation.h"

namespace sr {

namespace {

constexpr const char* kCategory = "Tournament";
// Places 1 to 3 have a background of their own; place 4 and every later one share the fourth.
constexpr int kPlaceBackgrounds = 4;
constexpr Seconds kTooltipTime{6};
constexpr float kParticleDelay = 0.05f;
// Radius, in world units, of the ring the coins leave from.
constexpr float kParticleSpread = 90;
constexpr float kSparkSeconds = 1.6f;
constexpr int kInactiveFrames = 10;
// Prefix of chest ids in the profile; while a chest with such an id is waiting there, the start
// window holds back.
constexpr const char* kRoomPrize = "RoomUpgradePrize.cabin";

// Accepts an empty reference, so views can be built without their optional parts and callers need
// no check.
void SetActive(const Ref<Node>& node, bool on) {
    if (node) node->SetActive(on);
}

void SetText(const Ref<Label>& label, const std::string& text) {
    if (label) label->SetText(text);
}

// Null until the bundle is there, which is why the views with coin icons set them again when
// RxBundle delivers one.
SpritePtr CoinIcon() {
    return TournamentManager::Bundle ? TournamentManager::Bundle->CoinIcon : nullptr;
}

// A single item gets no number: a count of 1 gives an empty text, a count of 2 or more gives the
// item's own count text.
std::string ItemCount(const MGameItem& item) {
    return item.Count < 2 ? std::string() : item.CountText();
}

}  // namespace

// --- Shared pieces ---------------------------------------------------------------------------------------------

namespace tournament_view {

std::string Title() {
    const MTournament* model = TournamentManager::Model;
    return model ? MUtil::Tr("tournaments.name.title." + model->Id) : std::string();
}

// Places count from 1. The model names the chest id for a place and the matching chest is searched
// by that id; null means there is no model, no valid place or no prize for it, and callers then
// hide the prizes.
MChest* PlaceChest(int place) {
    const MTournament* model = TournamentManager::Model;
    if (!model || place < 1) return nullptr;
    const std::string id = model->ChestId(place);
    for (MChest* chest : model->Chests) {
        if (chest && chest->Id == id) return chest;
    }
    return nullptr;
}

// Pairs tiles and chest items by index. With four tiles and a chest of two items, tiles 0 and 1
// are filled and 2 and 3 hidden; a null chest hides them all. Items beyond the last tile are not
// shown.
void FillPrizes(std::vector<TournamentPrizeTile>& tiles, const MChest* chest, const PrizeTap& onTap) {
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const MGameItem* item = chest && i < chest->Items.size() ? chest->Items[i].get() : nullptr;
        auto& tile = tiles[i];
        SetActive(tile.root, item != nullptr);
        if (!item) continue;
        if (tile.image) tile.image->SetSprite(item->SmallSprite());
        SetText(tile.count, ItemCount(*item));
        if (!tile.button || !onTap) continue;
        // Tiles are filled again and again, so the earlier listener has to go first; otherwise one
        // tap would also report the item the tile held before.
        tile.button->RemoveAllListeners();
        // The node and the name are captured by value, so the handler does not depend on the chest
        // or the loop variables after this call.
        tile.button->AddListener(*tile.button,
                                 [onTap, root = tile.root, name = MUtil::Name(item->Type)] { onTap(root, name); });
    }
}

}  // namespace tournament_view

// Rules fill the rows in model order, and rows without a rule are hidden. It reads the current
// model and bundle at the moment of the call, so it has to run again when either changes.
void TournamentInfo::Fill() {
    for (const auto& icon : coinIcons) {
        if (icon) icon->SetSprite(CoinIcon());
    }
    const MTournament* model = TournamentManager::Model;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const MTournamentRule* rule = model && i < model->Rules.size() ? model->Rules[i].get() : nullptr;
        auto& item = items[i];
        SetActive(item.root, rule != nullptr);
        if (!rule) continue;
        if (item.icon) item.icon->SetSprite(GameModel::Sprite(rule->Type));
        SetText(item.title, MUtil::Tr("tournaments.rules." + EnumText::Lower(EnumText::Name(rule->Type))));
        SetText(item.prize, std::to_string(rule->Prize));
        if (item.prizeIcon) item.prizeIcon->SetSprite(CoinIcon());
    }
}

// --- The flying coin -------------------------------------------------------------------------------------------

Command<Ref<Node>> TournamentCoin::StartCoinAnimation;
Command<Ref<Node>> TournamentCoin::SetParticlesTarget;
Command<> TournamentCoin::StopCoinAnimation;

// Wires the coin to its target, its art and the coin count. A target sent with SetParticlesTarget
// replaces the old one even when it is null, while StartCoinAnimation keeps the known target if it
// brings none.
void TournamentCoin::OnStart() {
    SetParticlesTarget.Subscribe(*this, [this](const Ref<Node>& target) { _target = target; });
    StartCoinAnimation.Subscribe(*this, [this](const Ref<Node>& target) {
        if (target) _target = target;
    });
    TournamentManager::RxBundle.Subscribe(*this, [this](const std::shared_ptr<TournamentBundle>& bundle) {
        if (!bundle) return;
        for (const auto& particle : _particles) {
            if (particle) particle->SetSprite(bundle->CoinIcon);
        }
    });
    Corvex::Client::OnCompleteJoin.Subscribe(*this, [this] {
        // After a join the count starts afresh: the old baseline is dropped and the old
        // subscription replaced, so the first count of the new session is only remembered and
        // never shown as a gain.
        _last.reset();
        _coins.Dispose();
        _coins = TournamentManager::Coins.Subscribe(*this, [this](std::int64_t coins) { HandleCoins(coins); });
    });
    for (const auto& particle : _particles) {
        if (particle) particle->GetNode().SetActive(false);
    }
}

// Compares the new count with the remembered one and prepares the text and the number of coins for
// the next PlayParticles. From 120 to 125 gives "+5" and a burst of 5, or fewer if there are fewer
// particles. An equal or lower count only moves the baseline.
void TournamentCoin::HandleCoins(std::int64_t coins) {
    const auto last = _last;
    _last = coins;
    if (!last || coins <= *last) return;
    SetText(_value, "+" + std::to_string(coins - *last));
    _burst = static_cast<int>(std::clamp<std::int64_t>(coins - *last, 1, static_cast<std::int64_t>(_particles.size())));
}

// Places the coins and starts the clock; OnFrame does the moving. At least one coin flies even if
// no gain has been recorded yet, and the particles beyond the burst are hidden.
void TournamentCoin::PlayParticles() {
    if (!_origin) return;
    _from.clear();
    const Vec2 origin = _origin->WorldPosition();
    for (std::size_t i = 0; i < _particles.size(); ++i) {
        const bool shown = static_cast<int>(i) < std::max(_burst, 1);
        if (!_particles[i]) continue;
        _particles[i]->GetNode().SetActive(shown);
        // The coins leave from a ring around the reels' middle, each a little after the one before.
        const float angle = static_cast<float>(i) * 2.4f;
        // Steps of 2.4 radians, about 137 degrees, keep neighbouring coins far apart on the ring
        // however many are shown.
        const Vec2 start = origin + Vec2{std::cos(angle), std::sin(angle)} * kParticleSpread;
        _particles[i]->GetNode().SetWorldPosition(start);
        _from.push_back(start);
    }
    _elapsed = 0;
    _playing = true;
}

void TournamentCoin::StopParticles() {
    _playing = false;
    for (const auto& particle : _particles) {
        if (particle) particle->GetNode().SetActive(false);
    }
}

// Moves each visible coin from its start towards the target. The target's position is read every
// frame, so the coins follow it if it moves; without a target the clock stands still and the coins
// wait on the ring.
void TournamentCoin::OnFrame() {
    if (!_playing || !_target) return;
    _elapsed += Time::DeltaSeconds();
    const Vec2 goal = _target->WorldPosition();
    for (std::size_t i = 0; i < _particles.size() && i < _from.size(); ++i) {
        if (!_particles[i] || !_particles[i]->GetNode().ActiveSelf()) continue;
        // Each coin starts 0.05 s after the one before and needs 2 / _particleSpeed seconds. At
        // speed 2 the third coin sets off at 0.1 s and lands at 1.1 s. The clamp holds a coin at
        // its start until its turn and stops it at the goal.
        const float t =
            std::clamp((_elapsed - kParticleDelay * static_cast<float>(i)) * _particleSpeed / 2, 0.0f, 1.0f);
        // Slow at first, then faster as the coin closes in.
        const float eased = t * t;
        // With the squared time a coin has covered only a quarter of the way at half its flight.
        _particles[i]->GetNode().SetWorldPosition(_from[i] + (goal - _from[i]) * eased);
        if (t >= 1) _particles[i]->GetNode().SetActive(false);
    }
}

// --- The icon before tournaments open ----------------------------------------------------------------------------

void TournamentInactiveWidget::OnStart() {
    GameModel::Check(*this, [this] {
        SetText(_popupText, MUtil::Tr("tournaments.icon.description", GameModel::Project->TournamentActivation));
    });
    // Room, page and tutorial state are polled here instead of subscribed to, so the icon may
    // follow a change up to ten frames late.
    EveryFrames(kInactiveFrames, [this] { Refresh(); });
    SetActive(_popup, false);
    Refresh();
}

// Shows the icon only on the slot page, outside the tutorial and below the activation room. With
// activation at room 5 it is visible in room 4 and gone in room 5. It stays hidden while ship data
// or the project is not loaded.
void TournamentInactiveWidget::Refresh() {
    if (!_root) return;
    if (!ShipManager::Data || !GameModel::Project) {
        _root->SetActive(false);
        return;
    }
    const bool open = ShipManager::CurrentRoom.Get() >= GameModel::Project->TournamentActivation;
    const bool onSlot = UINavigation::IsCurrent(UINavigation::Page::SlotMachine);
    const bool tutorial = GameManager::InTutorial();
    _root->SetActive(!open && onSlot && !tutorial);
}

void TournamentInactiveWidget::ShowPopup() {
    if (!_popup) return;
    if (GameModel::Project) {
        SetText(_popupText, MUtil::Tr("tournaments.icon.description", GameModel::Project->TournamentActivation));
    }
    TooltipsUtil::Tooltip(*_popup, kTooltipTime);
}

// --- The start window --------------------------------------------------------------------------------------------

std::string TournamentStartWindow::LastShown;

// The bundle is the trigger: once art and model are there, the window waits for a profile without
// a pending cabin prize and then tries to show itself once.
void TournamentStartWindow::AfterStart() {
    TournamentManager::RxTimeToEnd.Subscribe(*this, [this](const TournamentManager::TimeLeft& left) {
        SetText(_timer, SailraceUtil::SailraceRemainingTimeFormat(left));
    });
    TournamentManager::RxBundle.Subscribe(*this, [this](const std::shared_ptr<TournamentBundle>& bundle) {
        if (!bundle) return;
        Refresh();
        if (!TournamentManager::Model) return;
        // A new bundle restarts the wait, so at most one profile subscription of this kind is
        // alive.
        _profileWait.Dispose();
        _profileWait = GameManager::RxData.Subscribe(*this, [this](const GameManager::Profile& profile) {
            if (!profile) return;
            const auto& chests = profile->Chests();
            // rfind with position 0 tests for the prefix only. While such a chest is in the
            // profile the subscription stays, and the next profile is checked again.
            const bool roomPrize = std::any_of(chests.begin(), chests.end(),
                                               [](const std::string& id) { return id.rfind(kRoomPrize, 0) == 0; });
            if (roomPrize) return;
            // Ends the wait before showing, so later profile updates do not come back here.
            _profileWait.Dispose();
            TryShowItself();
        });
    });
    TournamentManager::IsActive.Subscribe(*this, [this](bool active) {
        if (!active && _element) _element->Hide(true);
    });
    if (_element) {
        _element->onInStart.Subscribe(*this, [] {
            if (TournamentManager::Model) Analyst::LogEvent("tournament_go", "type", TournamentManager::Model->Id);
        });
    }
}

// Dropping the wait matters as much as hiding: a profile that arrives afterwards could otherwise
// open the window.
void TournamentStartWindow::Disconnect() {
    _profileWait.Dispose();
    if (_element) _element->Hide(true);
}

void TournamentStartWindow::Refresh() {
    SetText(_title, tournament_view::Title());
    _info.Fill();
}

// Shows each tournament once: the id is stored in the static LastShown before the window is
// requested, so another bundle for the same model does nothing. A player who already has coins
// gets the standings instead of the rules.
void TournamentStartWindow::TryShowItself() {
    const MTournament* model = TournamentManager::Model;
    if (!model || !TournamentManager::IsActive.Get() || TournamentManager::IsEnd() || model->Id == LastShown) return;
    LastShown = model->Id;
    UINavigation::ShowInSlotMachine(TournamentManager::Coins.Get() <= 0 ? "StartWindow" : "RatingWindow", kCategory);
}

// --- The rating window's step bar --------------------------------------------------------------------------------

void TournamentProgressBar::OnStart() {
    TournamentManager::Steps.Subscribe(*this, [this](const TournamentManager::StepsPtr& view) {
        if (view) Handle(view);
    });
    // The steps may stay the same while coins grow, so the last view is drawn again to move the
    // fill.
    TournamentManager::Coins.Subscribe(*this, [this](std::int64_t) {
        if (_view) Handle(_view);
    });
    if (auto* rating = UIElements::Current().First("RatingWindow", kCategory)) {
        rating->onInStart.Subscribe(*this, [this] { GrandPrizeInfo(); });
    }
    for (std::size_t i = 0; i < _chests.size(); ++i) {
        if (!_chests[i]) continue;
        if (auto* button = _chests[i]->GetNode().Get<Button>()) button->AddListener(*this, [this, i] { StepInfo(i); });
    }
    if (_finalButton) {
        // The last step has its own button; its index is taken at the tap because the number of
        // steps can change with the view.
        _finalButton->AddListener(*this, [this] {
            if (_view && !_view->Items.empty()) StepInfo(_view->Items.size() - 1);
        });
    }
    SetActive(_stepInfo, false);
    SetActive(_grandPrize, false);
}

// Draws the bar for one set of steps. All steps but the last go to the chests along the row, the
// last to the final chest: with five steps, chests 0 to 3 are used and the fifth step is the final
// one.
void TournamentProgressBar::Handle(const std::shared_ptr<const TournamentSteps>& view) {
    _view = view;
    SetText(_collected, std::to_string(view->Complete) + "/" + std::to_string(view->CollectedMax));
    if (view->Items.empty()) return;
    _start = view->Start;
    // The bar runs from the view's start to the value of its last step. The minimum of 1 keeps the
    // divisions below valid when both are equal.
    _length = std::max(1.0f, static_cast<float>(view->Items.back()->Value) - _start);
    const float width = _row ? _row->Size().x : 0;
    for (std::size_t i = 0; i < _chests.size(); ++i) {
        if (!_chests[i]) continue;
        const bool used = i + 1 < view->Items.size();
        _chests[i]->GetNode().SetActive(used);
        if (!used) continue;
        const MTournamentStep& step = *view->Items[i];
        const bool open = static_cast<int>(i) < view->CompleteCount;
        Node& node = _chests[i]->GetNode();
        // Maps the step value to an x around the row's centre. With start 100, last step 500 and a
        // width of 300, a step at 200 sits at -150 + 300 * 100 / 400 = -75. The height is left as
        // it was.
        node.SetAnchoredPosition(
            {-width / 2 + width * (static_cast<float>(step.Value) - _start) / _length, node.AnchoredPosition().y});
        _chests[i]->SetSprite(GameModel::Sprite(step, open));
        // Opened chests no longer react to taps, so the hint appears only for prizes still ahead.
        if (auto* button = node.Get<Button>()) button->SetInteractable(!open);
    }
    if (_finalChest) {
        _finalChest->SetSprite(GameModel::Sprite(*view->Items.back(), view->IsFinal));
        if (_finalButton) _finalButton->SetInteractable(!view->IsFinal);
    }
    const float coins = static_cast<float>(TournamentManager::Coins.Get());
    // Same scale as the chests: 300 coins between 100 and 500 fill half the bar, so the fill
    // reaches a chest exactly at its value.
    if (_slider) _slider->SetFillAmount(std::clamp((coins - _start) / _length, 0.0f, 1.0f));
}

// Uses _start and _length from the last Handle, so the hint lines up with the chest it describes.
void TournamentProgressBar::StepInfo(std::size_t index) {
    if (!_view || index >= _view->Items.size() || !_stepInfo) return;
    const MTournamentStep& step = *_view->Items[index];
    SetText(_stepValue, std::to_string(step.Value));
    tournament_view::FillPrizes(_stepItems, step.Prize);
    const float width = _row ? _row->Size().x : 0;
    // Kept within the middle two thirds of the row: at a width of 300, a step at x 140 gets its
    // hint at 100.
    _stepInfo->SetAnchoredPosition(
        {std::clamp(-width / 2 + width * (static_cast<float>(step.Value) - _start) / _length, -width / 3, width / 3),
         _stepInfo->AnchoredPosition().y});
    TooltipsUtil::Tooltip(*_stepInfo, kTooltipTime);
}

// The grand prize is the prize of the last step in the project's last ladder, whichever ladder is
// running now.
void TournamentProgressBar::GrandPrizeInfo() {
    if (!GameModel::Project || GameModel::Project->TournamentSteps.empty() || !_grandPrize) return;
    const auto& ladder = *GameModel::Project->TournamentSteps.back();
    const MChest* prize = ladder.Steps.empty() ? nullptr : ladder.Steps.back()->Prize;
    tournament_view::FillPrizes(_grandItems, prize);
    _grandPrize->SetActive(prize != nullptr);
}

// --- The standings -------------------------------------------------------------------------------------------------

void TournamentPlayer::Set(const Protocol::Profile& profile, int rank) {
    // Rank 1 gives index 0, rank 3 index 2, rank 4 and rank 40 both index 3. A rank below 1 shows
    // no background.
    const int background = std::min(std::max(rank, 1), kPlaceBackgrounds) - 1;
    for (std::size_t i = 0; i < placeBackgrounds.size(); ++i) {
        SetActive(placeBackgrounds[i], rank >= 1 && static_cast<int>(i) == background);
    }
    const bool own = ProfileUtils::IsOwner(profile);
    // Own wins over friend, so exactly one of the three row backs below is on.
    const bool buddy = !own && ProfileUtils::IsFriend(profile);
    SetText(name, SailraceUtil::PlayerName(profile));
    SetText(place, "#" + std::to_string(rank));
    SetText(coins, UtilFormating::GetShortMoneyString(profile.TourCoins()));
    if (coinIcon) coinIcon->SetSprite(CoinIcon());
    SetActive(friendBack, buddy);
    SetActive(ownBack, own);
    SetActive(defaultBack, !own && !buddy);
    // An unnamed player's own row already reads "You" as its name: the tag under it would say it twice.
    const bool unnamedOwn = own && profile.Name().empty();
    SetText(label, own && !unnamedOwn ? MUtil::Tr("tournament.row.you")
                   : buddy            ? MUtil::Tr("tournament.row.friend")
                                      : std::string());
    // OnScroll finds the player's own row by this flag.
    IsPlayer = own;
    const MChest* chest = tournament_view::PlaceChest(rank);
    SetActive(prizeRow, chest != nullptr);
    tournament_view::FillPrizes(prizes, chest, onPrizeTap);
    if (avatar) avatar->SetSprite(race_art::Avatar(profile.Avatar()));
}

TournamentRatingWindow* TournamentRatingWindow::Instance = nullptr;

void TournamentRatingWindow::OnCreate() {
    Instance = this;
}

void TournamentRatingWindow::OnDestroy() {
    // Clears the pointer only if it is still this window, so a newer instance that has already
    // registered is kept.
    if (Instance == this) Instance = nullptr;
}

void TournamentRatingWindow::OnStart() {
    SetActive(_prizeTooltip, false);
    // Answers to RequestLeaders from Open arrive here.
    TournamentManager::Leaders.Subscribe(*this, [this](const std::shared_ptr<Protocol::Tournament>& board) {
        if (board) Fill(*board);
    });
    TournamentManager::RxTimeToEnd.Subscribe(*this, [this](const TournamentManager::TimeLeft& left) {
        SetText(_timer, SailraceUtil::SailraceRemainingTimeFormat(left));
    });
    TournamentManager::IsActive.Subscribe(*this, [this](bool active) {
        if (active) Reset();
        if (!active && _element) _element->Hide(true);
    });
    TournamentManager::RxBundle.Subscribe(*this, [this](const std::shared_ptr<TournamentBundle>& bundle) {
        if (!bundle) return;
        for (auto& row : _rows) {
            if (row.coinIcon) row.coinIcon->SetSprite(bundle->CoinIcon);
        }
        if (_pinned.coinIcon) _pinned.coinIcon->SetSprite(bundle->CoinIcon);
        Reset();
    });
    if (_element) _element->onInStart.Subscribe(*this, [this] { Open(); });
    // Checked every frame because the pinned row depends on where the own row stands in the moving
    // list.
    EveryFrames(1, [this] {
        if (_element && _element->Visible()) OnScroll();
    });
}

void TournamentRatingWindow::Reset() {
    SetText(_title, tournament_view::Title());
    SetActive(_pinned.root, false);
    for (auto& row : _rows) SetActive(row.root, false);
}

// Clears the pinned row, then either asks for the leaders or, with no coins, shows the note and
// hides the table. The rows themselves are filled later by Fill.
void TournamentRatingWindow::Open() {
    SetActive(_pinned.root, false);
    const bool coins = TournamentManager::Coins.Get() != 0;
    SetActive(_noCoins, !coins);
    if (coins) {
        TournamentManager::RequestLeaders();
    } else {
        for (auto& row : _rows) SetActive(row.root, false);
    }
}

void TournamentRatingWindow::Fill(const Protocol::Tournament& board) {
    // A table that arrives while the player has no coins is ignored, so it cannot appear together
    // with the note set in Open.
    if (TournamentManager::Coins.Get() == 0) return;
    for (auto& row : _rows) {
        SetActive(row.root, false);
        // Rows are reused; a flag left from the previous table would make OnScroll follow the
        // wrong row.
        row.IsPlayer = false;
    }
    const auto& items = board.Items();
    // If no filled row belongs to the player, the pinned row falls back to the current profile and
    // the size of the table as its place.
    Protocol::Profile own = ProfileService::Current.Get() ? *ProfileService::Current.Get() : Protocol::Profile{};
    int ownPlace = static_cast<int>(items.size());
    for (int i = 0; i < static_cast<int>(items.size()) && i < static_cast<int>(_rows.size()); ++i) {
        auto& row = _rows[static_cast<std::size_t>(i)];
        SetActive(row.root, true);
        row.Set(items[i], i + 1);
        if (ProfileUtils::IsOwner(items[i])) {
            own = items[i];
            ownPlace = i + 1;
        }
    }
    // An empty table has no place to pin.
    if (ownPlace < 1) return;
    // Only the contents are set; OnScroll decides whether the pinned row is seen.
    _pinned.Set(own, ownPlace);
}

// Shows the pinned row when the own row is out of view. With the viewport's top at 600 and the
// pinned row's top at 100, an own row at 300 hides it, while one at 50 or 650 shows it.
void TournamentRatingWindow::OnScroll() {
    if (!_pinned.root || !_viewport) return;
    const TournamentPlayer* own = nullptr;
    for (const auto& row : _rows) {
        if (row.IsPlayer && row.root && row.root->ActiveSelf()) own = &row;
    }
    if (!own) {
        // Without an own row the pinned one stands for the player once the table has come.
        const bool filled =
            std::any_of(_rows.begin(), _rows.end(), [](const auto& r) { return r.root && r.root->ActiveSelf(); });
        _pinned.root->SetActive(filled);
        return;
    }
    const Rect view = _viewport->WorldRect();
    const float y = own->root->WorldPosition().y;
    const float pinnedTop = _pinned.root->WorldRect().Max().y;
    _pinned.root->SetActive(y < pinnedTop || y > view.Max().y);
}

void TournamentRatingWindow::PrizeInfo(const Ref<Node>& at, const std::string& text) {
    if (!_prizeTooltip || !at) return;
    _prizeTooltip->SetWorldPosition(at->WorldPosition());
    SetText(_prizeTooltipText, text);
    TooltipsUtil::Tooltip(*_prizeTooltip, kTooltipTime);
}

// --- The end of a tournament -------------------------------------------------------------------------------------

void TournamentResult::Activate() {
    _elapsed = 0;
    for (const auto& spark : _sparks) {
        if (spark) spark->GetNode().SetActive(true);
    }
}

// A negative time marks the effect as idle, and OnFrame then returns at once.
void TournamentResult::Next() {
    _elapsed = -1;
    for (const auto& spark : _sparks) {
        if (spark) spark->GetNode().SetActive(false);
    }
}

void TournamentResult::OnFrame() {
    if (_elapsed < 0) return;
    _elapsed += Time::DeltaSeconds();
    const float cycle = std::fmod(_elapsed, kSparkSeconds) / kSparkSeconds;
    for (std::size_t i = 0; i < _sparks.size(); ++i) {
        if (!_sparks[i]) continue;
        // Each spark swells and fades on its own beat, so the burst twinkles.
        const float phase = std::fmod(cycle + static_cast<float>(i) / static_cast<float>(_sparks.size()), 1.0f);
        // Half a sine wave over the phase: 0 at both ends and 1 in the middle. With two sparks one
        // is at full size 1.4 and opaque while the other is at 0.4 and transparent.
        const float size = std::sin(phase * 3.14159f);
        _sparks[i]->GetNode().SetScale(0.4f + size);
        _sparks[i]->color.a = size;
    }
}

// Takes chests whose id contains a dot; the consolation window takes those without one, so a chest
// opens only one of the two windows.
void TournamentCongratulationWindow::AfterStart() {
    TournamentManager::Chest().Subscribe(*this, [this](MChest* chest) {
        if (chest && chest->Id.find('.') != std::string::npos) Offer(chest);
    });
    ProfileService::Current.Subscribe(*this, [this](const ProfileService::ProfilePtr& profile) {
        if (_avatar && profile) _avatar->SetSprite(race_art::Avatar(profile->Avatar()));
    });
    if (_element) {
        _element->onInStart.Subscribe(*this, [this] {
            if (_effect) _effect->Activate();
        });
        _element->onOutFinish.Subscribe(*this, [this] {
            if (_effect) _effect->Next();
        });
    }
}

// The same chest may be delivered more than once; comparing the pointer keeps the window from
// being filled and shown again.
void TournamentCongratulationWindow::Offer(MChest* chest) {
    if (chest == _chest) return;
    _chest = chest;
    tournament_view::FillPrizes(_prizes, chest);
    const auto place = TournamentManager::Place.Get();
    // Badges are indexed from place 1: with three badges, place 2 takes _badges[1] and the text
    // "2", while place 4 hides the badge and leaves the text empty.
    const bool badge = place >= 1 && place <= static_cast<std::int64_t>(_badges.size());
    if (_badge) {
        _badge->GetNode().SetActive(badge);
        if (badge) _badge->SetSprite(_badges[static_cast<std::size_t>(place - 1)]);
    }
    SetText(_badgeText, badge ? std::to_string(place) : std::string());
    UINavigation::ShowInSlotMachine("CongratulationWindow", kCategory);
}

void TournamentCongratulationWindow::Ok() {
    // Tournament and place are read before the chest is opened, so the event below reports the
    // values from the moment of the tap.
    const std::string tournament = TournamentManager::Model ? TournamentManager::Model->Id : std::string();
    const auto place = TournamentManager::Place.Get();
    if (_chest) {
        ChestController::CheckAndOpenChest(_chest->Id, *this, [this] {
            // Forgotten only in the opening's callback: until then a repeated delivery of this
            // chest is still recognised in Offer. Afterwards the manager is told to go on.
            _chest = nullptr;
            TournamentManager::Reactivate();
        });
    }
    if (_element) _element->Hide();
    Analyst::LogEvent("tournament_end", {{"type", tournament}, {"place", place}, {"prize", "yes"}});
}

// Forgetting the chest lets the same one be offered again after the next connection.
void TournamentCongratulationWindow::Disconnect() {
    _chest = nullptr;
    if (_element) _element->Hide(true);
}

void TournamentConsolationPrizeWindow::AfterStart() {
    TournamentManager::Chest().Subscribe(*this, [this](MChest* chest) {
        if (chest && chest->Id.find('.') == std::string::npos) Offer(chest);
    });
}

void TournamentConsolationPrizeWindow::Offer(MChest* chest) {
    if (chest == _chest) return;
    _chest = chest;
    SetText(_prize, chest->CountTextShort());
    // The icon is optional, and it is hidden when the chest has no prize sprite.
    if (Image* icon = _prizeIcon.TryGet()) {
        icon->SetSprite(chest->PrizeIcon());
        icon->GetNode().SetActive(icon->sprite != nullptr);
    }
    UINavigation::ShowInSlotMachine("ConsolationPrizeWindow", kCategory);
}

void TournamentConsolationPrizeWindow::Collect() {
    if (_chest) {
        // Copied because the callback clears _chest, while the event below still needs the id.
        const std::string id = _chest->Id;
        ChestController::CheckAndOpenChest(id, *this, [this] {
            _chest = nullptr;
            TournamentManager::Reactivate();
        });
        // Logged under the same event name as a won prize, told apart by place 0 and prize "no";
        // the type here is the chest id. Without a chest nothing is logged and the window just
        // closes.
        Analyst::LogEvent("tournament_end", {{"place", 0}, {"prize", "no"}, {"type", id}});
    }
    if (_element) _element->Hide();
}

void TournamentConsolationPrizeWindow::Disconnect() {
    _chest = nullptr;
    if (_element) _element->Hide(true);
}

}  // namespace sr
