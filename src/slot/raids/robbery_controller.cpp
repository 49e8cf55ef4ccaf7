/*
 * Runs a robbery whose outcome is already in _data: InitScenary deals the scene, each tap goes
 * through UseAttempt, which reveals one step and decides whether a pet appears or the robbery
 * ends. FinishRobbery reports the end and CloseScenary shows the sum, which timed moments then
 * raise by the bet and the subscription through the relay and ResultEvent. _usedAttempts is both
 * the count of taps and the index of the next step, so its increment has to follow the reveal.
 * BackToSlotmachine brings the slot page back, while Close drops the data and the timers.
 */
#include "slot/raids/robbery_controller.h"

#include <algorithm>
#include <string>

#include "base/log.h"
#include "base/random.h"
#include "config/game_model.h"
#include "config/m_util.h"
#include "config/records/m_offer.h"
#include "config/records/m_project.h"
#include "config/records/m_ship.h"
#include "config/util_formating.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "net/client.h"
#include "platform/services/device.h"
#include "protocol/sailrace.pb.h"
#include "race/sailrace_util.h"
#include "session/analyst.h"
#include "session/game_manager.h"
#include "session/services.h"
#include "ship/ship_manager.h"
#include "slot/raids/raid_rules.h"
#include "slot/raids/raid_sound.h"
#include "slot/slot_machine_controller.h"
#include "ui/sound/music_manager.h"
#include "ui/widgets/layout_widgets.h"

namespace sr {

namespace {

constexpr const char* kCategory = "Robbery";
constexpr int kPassengers = 4;
// This count is separate from _limitAttempts, which the scene can set. A limit below 3 would stop
// the taps before UseAttempt reaches the pets or the ending, so change the two together.
constexpr int kPetsAfter = 3;
constexpr Seconds kPrizeOnScreen{2};
constexpr Seconds kCoinsAway{2};
constexpr Seconds kFirstPrizeHide{0.1};
// The result's clip: the bet's multiplication, then the subscription's bonus.
constexpr Seconds kBetMoment{1.2};
constexpr Seconds kVipMoment{2.6};
// The buttons wait for the last change of the sum: 3.8 s lies after the subscription's moment at
// 2.6 s, and 2.3 s after a single moment at 1.2 s or the dog's amount at 1 s.
constexpr Seconds kButtonsAfterBoth{3.8};
constexpr Seconds kButtonsAfterOne{2.3};
constexpr Seconds kDogPrizeAfter{1};

UIElements& Ui() {
    return UIElements::Current();
}

// Builds the element name of a passenger spot: 2 with "_miss" gives "Point 2_miss".
std::string Point(int n, const char* suffix = "") {
    return "Point " + std::to_string(n) + suffix;
}

}  // namespace

RobberyController* RobberyController::Instance = nullptr;
Reactive<bool> RobberyController::InRoberry{false};
Command<> RobberyController::AttemptToRob;

void RobberyController::Init() {
    Instance = this;
    if (GameModel::Project) {
        // The project's records set the room from which a picture may appear, matched by id. A
        // picture without a record keeps the cabin it has, 0 by default, and of several pictures
        // with one id only the first is updated.
        for (const auto& resource : GameModel::Project->CabinResources) {
            auto sprite = std::find_if(_sprites.begin(), _sprites.end(),
                                       [&](const RobberySprite& s) { return s.id == resource->Id; });
            if (sprite != _sprites.end()) sprite->cabin = resource->Cabin;
            auto background = std::find_if(_backgrounds.begin(), _backgrounds.end(),
                                           [&](const BackgroundSprite& b) { return b.id == resource->Id; });
            if (background != _backgrounds.end()) background->cabin = resource->Cabin;
        }
    }
    // The server's result arrives here, apart from InitScenary; until _data is set, UseAttempt
    // ignores taps.
    GameManager::OnRobbery.Subscribe(*this,
                                     [this](const std::shared_ptr<Protocol::Robbery>& robbery) { _data = robbery; });
    After("HidePrize", kFirstPrizeHide, [this] { HidePrize(); });
    // The pointer is not owned, so it is fetched again with each profile the game manager
    // publishes. Null means no subscription bonus.
    GameManager::RxData.Subscribe(*this,
                                  [this](const GameManager::Profile&) { _subscription = GameManager::Subscription(); });
}

void RobberyController::Destroyed() {
    // Clears the pointer only if it is still this object's, so that a controller which has since
    // taken its place stays reachable.
    if (Instance == this) Instance = nullptr;
}

void RobberyController::OnStart() {
    SailraceHandler::OnStart();
    if (_animationEventReciever) {
        // ClipMoment sends its names into the relay and they come back here, so without the relay
        // the sum stays at its first amount.
        _animationEventReciever->OnAnimationEventReceived.Subscribe(
            *this, [this](const std::string& name) { ResultEvent(name); });
    }
}

void RobberyController::InitScenary() {
    if (!Corvex::Client::LoggedIn) {
        Disconnect();
        return;
    }
    const auto target = GameManager::Target.Get();
    if (!target || !target->has_profile()) {
        // Without a ship to rob there is no robbery to show; the spin still has to end.
        Log::Warn("robbery: no target to rob");
        if (SlotMachineController::Instance) SlotMachineController::Instance->ShowedPrize();
        return;
    }
    InRoberry.Set(true);
    _usedAttempts = 0;
    // The bet is fixed for the whole scene here; the closing sum, its label and the multiplication
    // in ResultEvent all use this value.
    _bet = SlotMachineController::Instance ? SlotMachineController::Instance->SpinBet() : 1;
    if (_buttons) _buttons->SetActive(false);
    Generate();
    if (MusicManager::Instance) MusicManager::Instance->OpenRobbery();
    RaidSound::Play("scena_robbery_appear");
    if (_overallPrizeText) _overallPrizeText->SetText(UtilFormating::GetMoneyString(0));
    _target = target;
    for (Ref<Node>* node : {&_raccoonNotifier, &_doggyNotifier, &_dogMinusCoins}) {
        if (*node) (*node)->SetActive(false);
    }
    // Despite its name the list holds the passengers not yet robbed: UseAttempt removes one on
    // each accepted tap, and RobFinalPassanger takes the first one left.
    _robbedNPCs = {1, 2, 3, 4};
    _targetName = SailraceUtil::PlayerName(target->profile());
    // The panel first: the passengers animate in only where they can be seen.
    Ui().Show("Robbery", "Main");
    for (int n = 1; n <= kPassengers; ++n) {
        Ui().Show(Point(n), kCategory);
        Ui().Hide(Point(n, "_damaged"), kCategory, true);
        Ui().Hide(Point(n, "_miss"), kCategory, true);
    }
    HidePrize();
    Ui().Hide("OverallPrize", kCategory, true);
    Ui().Hide("PerfectRobbery", kCategory, true);
    Ui().Hide("Header", "Main");
    Ui().Show("Header", kCategory);
    if (_attemptsText) {
        // CloseScenary switches the badge's parent off at the end of a robbery, so the next one
        // has to switch it on again.
        _attemptsText->GetNode().Parent()->SetActive(true);
        _attemptsText->SetText("x" + std::to_string(raid_rules::AttemptsLeft(_limitAttempts, _usedAttempts)));
    }
}

// Picks a random background and passenger pictures among those whose cabin is at most the current
// room: in room 3, cabins 1 and 3 qualify and 4 does not. Spots draw independently, so two on the
// same side can get the same picture.
void RobberyController::Generate() {
    const int room = ShipManager::CurrentRoom.Get();
    std::vector<const BackgroundSprite*> backgrounds;
    for (const auto& b : _backgrounds) {
        if (b.cabin <= room) backgrounds.push_back(&b);
    }
    if (!backgrounds.empty() && _background) {
        _background->SetSprite(backgrounds[Random::Below(Random::Shared(), backgrounds.size())]->sprite);
    }
    for (auto& spot : _images) {
        std::vector<const RobberySprite*> candidates;
        for (const auto& s : _sprites) {
            if (s.side == spot.side && s.cabin <= room) candidates.push_back(&s);
        }
        // A side without a picture for this room keeps the one it shows.
        if (candidates.empty()) continue;
        const RobberySprite* chosen = candidates[Random::Below(Random::Shared(), candidates.size())];
        if (spot.image) {
            spot.image->SetSprite(chosen->sprite);
            spot.image->alphaHitThreshold = 0.5f;
        }
        // All pictures of a spot come from the one chosen entry, so the passenger stays the same
        // person when the tap swaps the picture.
        if (spot.imageMiss) spot.imageMiss->SetSprite(chosen->spriteMiss);
        if (spot.imageRobbed && chosen->spriteRobbed) spot.imageRobbed->SetSprite(chosen->spriteRobbed);
    }
}

bool RobberyController::HasRaccoon() const {
    return _data && _data->raccoon();
}

// Copies the steps into a plain vector for the rules' spans; without data it is empty, which the
// rules count as 0 coins.
std::vector<std::int64_t> RobberyController::Steps() const {
    if (!_data) return {};
    return {_data->steps().begin(), _data->steps().end()};
}

void RobberyController::UseAttempt(int index) {
    if (!_data || !InRoberry.Get()) return;
    const bool raccoon = _data->raccoon();
    // The raccoon adds one attempt beyond the limit: with 3 used of 3 its tap still passes, as 3 +
    // 1 - 3 = 1, while without it the result is 0 and the tap is dropped.
    if (_limitAttempts + (raccoon ? 1 : 0) - _usedAttempts <= 0) return;
    // A robbed passenger takes no further taps.
    if (std::find(_robbedNPCs.begin(), _robbedNPCs.end(), index) == _robbedNPCs.end()) return;
    std::erase(_robbedNPCs, index);
    _currentPoint = index;
    RaidSound::Play("scena_robbery_accent");
    // GetPrize reads _usedAttempts as the index of this tap's step, so it must run before the
    // increment below. A tap beyond the server's steps reveals nothing but still counts as used.
    if (_usedAttempts < _data->steps_size()) GetPrize();
    AttemptToRob.Execute();
    ++_usedAttempts;
    if (_attemptsText) {
        _attemptsText->SetText("x" + std::to_string(raid_rules::AttemptsLeft(_limitAttempts, _usedAttempts)));
    }
    if (_usedAttempts < kPetsAfter) return;
    // After the third tap the raccoon comes first and the robbery waits for its extra attempt.
    // Once that is used, or without a raccoon, the dog is shown if there is one and FinishRobbery
    // has to be called from elsewhere; with no dog the robbery ends at once.
    if (_usedAttempts == kPetsAfter && raccoon) {
        Ui().Show("Raccoon", kCategory);
        RaidSound::Play("Raccoon_in_robbery");
    } else if (_data->doggy()) {
        Ui().Show("Doggy", kCategory);
        RaidSound::Play("dog_in_robbery");
    } else {
        FinishRobbery();
    }
}

// Reveals the step of the current tap and the sum so far. Steps of 100, 0 and 50 show "+ 100", the
// no-money text and "+ 50" in some money format, with totals of 100, 100 and 150.
void RobberyController::GetPrize() {
    const auto steps = Steps();
    const std::int64_t prize = raid_rules::StepPrize(steps, _usedAttempts);
    _overallPrize = raid_rules::RunningSum(steps, _usedAttempts);
    const char* suffix = "_miss";
    if (prize != 0) {
        RaidSound::Play("slot_match_coin_x2");
        After("PlayMusicHideCoins", kCoinsAway, [] { RaidSound::Play("scena_robbery_coins_add_disappear"); });
        if (_currentAttemptPrizeText) _currentAttemptPrizeText->SetText("+ " + UtilFormating::GetMoneyString(prize));
        suffix = "_damaged";
    } else if (_currentAttemptPrizeText) {
        _currentAttemptPrizeText->SetText(MUtil::Tr("Robbery.NoMoney"));
    }
    Ui().Show(Point(_currentPoint, suffix), kCategory);
    if (_overallPrizeText) _overallPrizeText->SetText(UtilFormating::GetMoneyString(_overallPrize));
    Ui().Hide(Point(_currentPoint), kCategory);
    Ui().Hide("Prize", kCategory, true);
    Ui().Show("Prize", kCategory);
    // The previous tap's timer is dropped so that each prize gets its full two seconds: after taps
    // at 0 s and 1.5 s the prize goes at 3.5 s, not at 2 s.
    Cancel("HidePrize");
    After("HidePrize", kPrizeOnScreen, [this] { HidePrize(); });
}

void RobberyController::HidePrize() {
    Ui().Hide("Prize", kCategory, true);
}

// Spends an attempt on the first passenger left, then raises the pets' notices. When the taps are
// used up and there is no raccoon, UseAttempt returns at its limit and only the dog's notice
// follows.
void RobberyController::RobFinalPassanger() {
    if (!_robbedNPCs.empty()) UseAttempt(_robbedNPCs.front());
    if (!_data) return;
    if (_data->raccoon()) {
        if (_raccoonNotifier) _raccoonNotifier->SetActive(true);
        // The last step is logged as the raccoon's coins; an empty list would have no last
        // element, so it logs 0.
        const std::int64_t last = _data->steps().empty() ? 0 : _data->steps(_data->steps_size() - 1);
        Analyst::LogEvent("Pet_ability_used", Json{{"type", "raccoon"}, {"RaccoonRobberyCoin", last}});
    }
    if (_data->doggy()) {
        if (_doggyNotifier) _doggyNotifier->SetActive(true);
        Analyst::LogEvent("Pet_ability_used", Json{{"type", "dog"}, {"DogProtectionCoin", _data->totalprize()}});
    }
}

// Does nothing without data, so a call after Close neither reports a robbery nor opens the result.
void RobberyController::FinishRobbery() {
    if (!_data) return;
    GameManager::Robbery();
    CloseScenary();
}

void RobberyController::ShowResultLine(std::int64_t amount) {
    if (_prizeText)
        _prizeText->SetText(MUtil::Tr("Robbery.Result", UtilFormating::GetMoneyString(amount), _targetName));
}

void RobberyController::CloseScenary() {
    Cancel("HidePrize");
    HidePrize();
    // An empty optional means no subscription, which differs from one of 0 percent: the latter
    // still shows its line and plays its moment.
    const std::optional<int> vip =
        _subscription ? std::optional<int>(_subscription->AttackRobberyPrize) : std::optional<int>();
    const float multiplier = ShipManager::RoomModel ? ShipManager::RoomModel->MultiplierPrizeSlotMachine : 1.0f;
    const auto steps = Steps();
    const auto amounts = raid_rules::RobberyResult(steps, _bet, multiplier, vip);
    // The result opens on the first amount and ResultEvent raises it later. With steps of 1000, a
    // multiplier of 1.5, bet 2 and 50 percent it reads 1500, then 3000, then 4500.
    _overallPrize = amounts.first;
    ShowResultLine(_overallPrize);
    if (_overallPrizeText) _overallPrizeText->SetText(UtilFormating::GetMoneyString(_overallPrize));
    if (_attemptsText) _attemptsText->GetNode().Parent()->SetActive(false);
    const bool hasBet = _bet > 1;
    const bool doggy = _data && _data->doggy();
    if (_betLine) _betLine->SetActive(hasBet);
    if (_vipLine) _vipLine->SetActive(vip.has_value());
    if (hasBet && vip) {
        After("ShowButtons", kButtonsAfterBoth, [this] { ShowButtons(); });
    } else if (hasBet || vip || doggy) {
        After("ShowButtons", kButtonsAfterOne, [this] { ShowButtons(); });
    } else {
        ShowButtons();
    }
    if (_betText) _betText->SetText(MUtil::Tr("SlotMachine.Bet.Win") + " X" + std::to_string(_bet));
    if (vip && _vipPercentage) _vipPercentage->SetText("+" + std::to_string(*vip) + "%");
    // Without a bonus to add the result's clip raises no moments: its relay is off.
    if (_animationEventReciever) _animationEventReciever->GetNode().SetActive(amounts.bonus);
    if (amounts.bonus) {
        if (hasBet) After("ResultClip", kBetMoment, [this] { ClipMoment("OnBetMull"); });
        // The subscription's moment takes the earlier slot at 1.2 s when there is no bet to
        // multiply; with a bet it must come second, since its percent is taken of the multiplied
        // sum.
        if (vip) After("ResultClip", hasBet ? kVipMoment : kBetMoment, [this] { ClipMoment("OnVip"); });
    }
    // all_of is true for an empty list, so the check for steps keeps a robbery without any from
    // counting as perfect.
    if (!steps.empty() && std::all_of(steps.begin(), steps.end(), [](std::int64_t s) { return s != 0; })) {
        Ui().Show("PerfectRobbery", kCategory);
    }
    Ui().Show("OverallPrize", kCategory);
    if (doggy) {
        if (_dogMinusCoins) _dogMinusCoins->SetActive(true);
        // The amount is captured by value, so the delayed line does not depend on _data, which
        // Close sets to null.
        const std::int64_t total = _data->totalprize();
        After("SetTotalPrize", kDogPrizeAfter, [this, total] { ShowResultLine(total); });
    }
    Ui().Hide("Header", kCategory);
}

void RobberyController::ClipMoment(const char* name) {
    if (_animationEventReciever && _animationEventReciever->GetNode().ActiveInHierarchy())
        _animationEventReciever->ReceiveAnimationEvent(name);
}

// Repeats the steps of RobberyResult on _overallPrize one moment at a time, with the same single
// precision and truncation, so the last amount equals afterVip. Each moment must arrive once, as a
// repeated one would multiply or add again.
void RobberyController::ResultEvent(const std::string& name) {
    if (name == "OnBetMull") {
        _overallPrize *= _bet;
    } else if (name == "OnVip" && _subscription) {
        const float share = static_cast<float>(_subscription->AttackRobberyPrize) / 100.0f;
        _overallPrize += static_cast<std::int64_t>(share * static_cast<float>(_overallPrize));
    }
    // With the dog the credited amount is the last one shown: the bonus steps never replace it.
    if (_data && _data->doggy()) {
        ShowResultLine(_data->totalprize());
        return;
    }
    ShowResultLine(_overallPrize);
    if (_overallPrizeText) _overallPrizeText->SetText(UtilFormating::GetMoneyString(_overallPrize));
}

void RobberyController::Share() {
    if (!Services::device) return;
    Services::device->ShareText(MUtil::Tr("Share.Robbery", _overallPrize, _targetName), MUtil::Tr("Share.Button"),
                                [](bool shared) {
                                    // Only a share that the platform reports as done is logged; a
                                    // cancelled sheet leaves no event.
                                    if (shared) Analyst::LogProductEvent("Share_robbery_button");
                                });
}

void RobberyController::ShowButtons() {
    if (_buttons) _buttons->SetActive(true);
}

// Switches the pages and lets the slot machine end its prize. The data, the timers and InRoberry
// are left to Close.
void RobberyController::BackToSlotmachine() {
    Ui().Hide("Robbery", "Main");
    Ui().Show("Header", "Main");
    if (SlotMachineController::Instance) SlotMachineController::Instance->ShowedPrize();
}

void RobberyController::Close() {
    _data = nullptr;
    RaidSound::Play("scena_robbery_disappear");
    _usedAttempts = 0;
    InRoberry.Set(false);
    Ui().Hide("Header", kCategory);
    Ui().Hide("OverallPrize", kCategory, true);
    Ui().Hide("PerfectRobbery", kCategory, true);
    for (int n = 1; n <= kPassengers; ++n) {
        Ui().Hide(Point(n), kCategory);
        Ui().Hide(Point(n, "_damaged"), kCategory);
        Ui().Hide(Point(n, "_miss"), kCategory);
    }
    // Drops what CloseScenary scheduled; otherwise a late ShowButtons or result line could appear
    // after the scene has closed.
    CancelAll();
    if (_buttons) _buttons->SetActive(false);
    if (MusicManager::Instance) MusicManager::Instance->OpenSlotMachine();
}

// Close leaves the panel itself up, so a lost session also has to hide it here.
void RobberyController::Disconnect() {
    Close();
    Ui().Hide("Prize", kCategory);
    Ui().Hide("Robbery", "Main");
}

}  // namespace sr
