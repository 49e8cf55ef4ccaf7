/*
 * Runs the card event that a spin won. The server's event is looked up in the configuration and
 * the cards are dealt; whichever card the player opens shows that same event. A re-roll deals
 * again, while applying the card closes the panel, ends the spin and leads to the result on the
 * race or ship page. `_data` holds the event until it is applied, and `_appliedEvent` keeps it for
 * the result. `IsEventNow` and `Blocked` go up at the deal and are released on separate paths,
 * since the result may unblock before the event is over.
 */
#include "slot/raids/event_controller.h"

#include <string>

#include <fmt/format.h>

#include "base/log.h"
#include "config/game_model.h"
#include "config/m_util.h"
#include "config/records/enum_names.h"
#include "config/records/game_enums.h"
#include "config/records/m_game_item.h"
#include "config/records/m_offer.h"
#include "config/records/m_project.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "net/client.h"
#include "platform/services/store.h"
#include "protocol/sailrace.pb.h"
#include "session/analyst.h"
#include "session/game_manager.h"
#include "session/services.h"
#include "slot/raids/raid_sound.h"
#include "slot/slot_machine_controller.h"
#include "ui/busy_ui.h"
#include "ui/ui_navigation.h"
#include "ui/ui_sequence.h"

namespace sr {

namespace {

constexpr int kEventRequest = 8229;
constexpr int kResultCoins = 2;
constexpr const char* kChestId = "GoldLeague";
constexpr int kMoneyItem = 0;

UIElements& Ui() {
    return UIElements::Current();
}

int Rerolls() {
    return GameManager::Data ? GameManager::Data->rerolls() : 0;
}

std::string Tutorial() {
    return GameManager::Data ? GameManager::Data->tutorial() : std::string();
}

std::vector<MShopOffer*> RerollOffers() {
    return GameModel::Project ? GameModel::Project->Rerolls() : std::vector<MShopOffer*>();
}

/// The race events show their intro over the race page, the ship events over the home ship.
struct Route {
    const char* intro;
    const char* category;
};

// An empty result means that the type has no intro to play; GoToOnEvent then finishes the flow
// without a sequence.
std::optional<Route> RouteOf(EventType type) {
    switch (type) {
        case EventType::Boost: return Route{"SpeedBoostEvent", "Sailrace"};
        case EventType::Crash: return Route{"SpeedCrashEvent", "Sailrace"};
        case EventType::Storm: return Route{"DistanceStormEvent", "Sailrace"};
        case EventType::Wind: return Route{"DistanceWindEvent", "Sailrace"};
        case EventType::Repair: return Route{"EventResultRepair", "Homeship"};
        case EventType::Pirates: return Route{"EventResultPirates", "Homeship"};
        case EventType::Smuggling: return Route{"EventResultSmuggling", "Homeship"};
        case EventType::Fire: return Route{"EventResultFire", "Homeship"};
        default: return std::nullopt;
    }
}

}  // namespace

EventController* EventController::Instance = nullptr;
Reactive<bool> EventController::IsEventNow{false};
Reactive<bool> EventController::CardsShowed{false};
Reactive<bool> EventController::Blocked{false};
Reactive<std::int64_t> EventController::Value{0};

void EventController::Init() {
    Instance = this;
    CardsShowed.Set(false);
    GameManager::OnEvent.Subscribe(*this, [this](const std::shared_ptr<Protocol::Event>& event) {
        _eagle = event->eagle();
        // Null for a type that is not configured; InitScenary then ends the spin instead of
        // dealing.
        _data = GameModel::Project ? GameModel::Project->Event(static_cast<EventType>(event->type())) : nullptr;
        if (!_data) Log::Warn("events: the event type {} is not configured", event->type());
    });
    // The number of free re-rolls comes with the profile, so the buttons follow each change of it.
    GameManager::RxData.Subscribe(*this, [this](const GameManager::Profile&) { RefreshRerolls(); });
    if (_freeRerollButton) _freeRerollButton->AddListener(*this, [this] { FreeReroll(); });
    if (_rerollButton) _rerollButton->AddListener(*this, [this] { PaidReroll(); });
    Corvex::Client::OnResult.Subscribe(*this, [](int request, int code, const Corvex::Params& params) {
        // Only the coin result of the event request counts; other answers pass through the same
        // signal.
        if (request != kEventRequest || code != kResultCoins) return;
        const auto value = params.find("value");
        if (value == params.end()) return;
        try {
            // `stoll` throws on text that is no number and on one out of range; the catch keeps
            // `Value` as it was.
            Value.Set(std::stoll(value->second));
        } catch (const std::exception&) {
            Log::Warn("events: the coins \"{}\" are not a number", value->second);
        }
    });
    if (!_cards.empty() && _cards.front()._closed) {
        // The first card's entrance stands for the whole deal, since Deal shows the cards
        // together.
        _cards.front()._closed->onInFinish.Subscribe(*this, [] { CardsShowed.Set(true); });
    }
}

void EventController::Destroyed() {
    // Leaves the pointer alone when another controller has already taken the place.
    if (Instance == this) Instance = nullptr;
}

// Decides between the free and the bought re-roll. With three free ones left, the free button
// shows 3 and the paid one is hidden. With none left and two offers, index 0 shows the paid button
// and, outside the "Event" tutorial step, its tooltip; index 1 shows the button alone, and index 2
// hides it.
void EventController::RefreshRerolls() {
    const int rerolls = Rerolls();
    const auto offers = RerollOffers();
    if (_rightButtons) _rightButtons->SetActive(_rerollIndex < static_cast<int>(offers.size()));
    if (_freeRerollButton) _freeRerollButton->GetNode().SetActive(rerolls > 0);
    if (_freeRerollText) _freeRerollText->SetText(std::to_string(rerolls));
    // While free re-rolls remain the bought one is not offered.
    const bool paid = rerolls <= 0 && _rerollIndex < static_cast<int>(offers.size());
    if (_rerollButton) _rerollButton->GetNode().SetActive(paid);
    if (_rerrolText) _rerrolText->SetActive(paid);
    if (_rerollTooltip) _rerollTooltip->SetActive(paid && _rerollIndex == 0 && Tutorial() != "Event");
}

void EventController::InitScenary() {
    if (!Corvex::Client::LoggedIn) return;
    if (!_data) {
        // Without the server's event no card could be opened; the spin still has to end.
        Log::Warn("events: no event to deal");
        if (SlotMachineController::Instance) SlotMachineController::Instance->ShowedPrize();
        return;
    }
    // Taken once per spin: a re-roll goes straight to Deal, so its texts keep multiplying by the
    // same bet.
    _bet = SlotMachineController::Instance ? SlotMachineController::Instance->SpinBet() : 1;
    Deal();
}

void EventController::Deal() {
    IsEventNow.Set(true);
    Blocked.Set(true);
    // Zero stands for no payout yet. Without the reset, the wait set up in ApplyCard could take
    // the previous event's coins for this one's.
    Value.Set(0);
    ClearValueWait();
    _currentOpenedCard = -1;
    Ui().Show("Events", "Main");
    Ui().Hide("OpenedCard", "Events", true);
    Ui().Hide("BlockScreen", "Events", true);
    for (auto& card : _cards) {
        if (card._opened) card._opened->Hide(true);
        // Undoes a negative background left from the last deal, so the cards look alike again.
        if (card._background) card._background->SetSprite(_positiveCard);
        if (card._closed) card._closed->Show();
    }
    _openedCards.clear();
    if (_rerollTooltip) {
        _rerollTooltip->SetActive(!_showRerollToolTip && !GameManager::InTutorial() && Tutorial() != "Event");
    }
}

void EventController::OpenCard(int index) {
    // A second tap is refused while a card is open, and so is any tap while `_data` is null, as
    // after a free re-roll until the new event arrives.
    if (!_data || _currentOpenedCard >= 0) return;
    if (index < 0 || index >= static_cast<int>(_cards.size())) return;
    _currentOpenedCard = index;
    Ui().Show("BlockScreen", "Events", true);
    OpenedCard();
    OnCardOpened.Execute();
}

void EventController::OpenedCard() {
    Ui().Hide("BlockScreen", "Events", true);
    Card& card = _cards[static_cast<std::size_t>(_currentOpenedCard)];
    if (card._opened) card._opened->Show();
    if (card._closed) card._closed->Hide();
    RaidSound::Play("Card_flip");
    ShowEventData(card);
    // The large view repeats what the tapped card shows.
    ShowEventData(_openedCard);
    Ui().Show("OpenedCard", "Events");
    _openedCards[_data->Type] = _currentOpenedCard;
    const auto offers = RerollOffers();
    if (offers.empty()) {
        RefreshRerolls();
        return;
    }
    // Each bought re-roll moves on to the next offer. With three offers, index 2 is the last, and
    // index 3 clears `_rerollOffer`, which makes PaidReroll return at once.
    if (_rerollIndex < static_cast<int>(offers.size())) {
        _rerollOffer = offers[static_cast<std::size_t>(_rerollIndex)];
        if (_rerollPrice) {
            // The store's own price text when it knows the product, else the configured price.
            const auto product =
                Services::store ? Services::store->Product(_rerollOffer->StoreSpecificId()) : std::nullopt;
            _rerollPrice->SetText(product ? product->priceText : fmt::format("${:.2f}", _rerollOffer->Price));
        }
    } else {
        _rerollOffer = nullptr;
    }
    RefreshRerolls();
}

void EventController::ShowEventData(Card& card) {
    if (!_data) return;
    const int type = static_cast<int>(_data->Type);
    const std::string name = EnumText::Name(_data->Type);
    // The type's number is the index into the sprites; one beyond the list leaves the picture
    // unchanged.
    if (card._image && type >= 0 && type < static_cast<int>(_sprites.size())) {
        card._image->SetSprite(_sprites[static_cast<std::size_t>(type)]);
    }
    if (card._title) card._title->SetText(MUtil::Tr("Events." + name + ".Title"));
    if (card._description) {
        // The cast comes before the multiplication, so the product is 64 bits wide: a value of
        // 1,000,000 at a bet of 3,000 gives 3,000,000,000, more than a 32-bit int holds.
        card._description->SetText(
            MUtil::Tr("Events." + name + ".Description", static_cast<std::int64_t>(_data->Value) * _bet));
    }
    const bool negative = _data->IsNegative();
    if (_positiveGo) _positiveGo->SetActive(!negative);
    if (_negativeGo) _negativeGo->SetActive(negative);
    if (card._background) card._background->SetSprite(negative ? _negativeCard : _positiveCard);
    const std::string go = MUtil::Tr(negative ? "Events.Ok" : "Events.Go");
    if (goGreenText) goGreenText->SetText(go);
    if (goOrangeText) goOrangeText->SetText(go);
}

void EventController::FreeReroll() {
    if (!_data || _currentOpenedCard < 0 || Rerolls() <= 0) return;
    Analyst::LogEvent("ui_reroll_buy", "buy_type", "free");
    Analyst::Inc("Free_reroll");
    // True asks for another event in place of this one; ApplyCard sends false to accept it.
    GameManager::Event(true);
    // The old event is gone with the request: a quick tap must not show one event and apply another.
    _data = nullptr;
    ReRoll(1);
    // Deals while `_data` is still null: the cards show at once but open only when the next event
    // is there.
    Deal();
}

void EventController::PaidReroll() {
    if (!_rerollOffer || !Services::store || _currentOpenedCard < 0) return;
    BusyUI::Show();
    // The callbacks keep the offer the player tapped, whatever `_rerollOffer` points to when the
    // store answers.
    const MShopOffer* offer = _rerollOffer;
    Services::store->Purchase(
        offer->StoreSpecificId(),
        [this, offer](const StorePurchase& purchase) {
            Analyst::LogEvent("ui_reroll_buy", "buy_type", "paid");
            // The store's success alone does not re-roll: the receipt goes to the server first,
            // and its answer decides.
            _purchase = GameManager::Buy(*offer, purchase.receipt, false).Subscribe(*this, [this](bool ok) {
                BuyRerollCallback(ok);
            });
        },
        [this](const std::string&, PurchaseFailure) { BuyRerollCallback(false); });
}

// Both the store's failure and the server's answer end here, so the busy screen is taken down
// either way. On failure the card stays open and the same offer remains.
void EventController::BuyRerollCallback(bool ok) {
    if (ok) {
        ++_rerollIndex;
        _showRerollToolTip = true;
        // `_rerollOffer` still is the offer just bought, although the index has moved on: only
        // OpenedCard picks the next one.
        if (_rerollOffer) {
            Analyst::LogEvent("Purchase", Json{{"purchase_id", _rerollOffer->StoreSpecificId()},
                                               {"purchase_value", _rerollOffer->Price}});
        }
    }
    BusyUI::Hide();
    Ui().Hide("BlockScreen", "Events");
    ReRoll(ok ? 1 : 0);
    if (ok) Deal();
}

void EventController::ClearValueWait() {
    _valueWait.Dispose();
}

// The order matters: the payout wait starts before the request, and the texts and the applied
// event are taken before HideScenery clears `_data`.
void EventController::ApplyCard() {
    if (!_data || _currentOpenedCard < 0) return;
    const EventType type = _data->Type;
    if (type == EventType::Offer) {
        GameManager::Sale.Set(true);
        UINavigation::ShowInSlotMachine("Shop", "Main");
    }
    if (type != EventType::Pirates) {
        // One wait per event: a payout later than this event's opens one chest, never one per earlier event.
        ClearValueWait();
        _valueWait = Value.Subscribe(*this, [this](std::int64_t value) {
            // Skips the zero set by Deal, which may replay on subscribing; a payout that is
            // already there is taken at once.
            if (value == 0) return;
            ClearValueWait();
            GameManager::OpenFakeChest(kMoneyItem, value, std::nullopt, kChestId);
        });
    }
    GameManager::Event(false);
    if (type == EventType::Pirates) {
        if (UIElement* result = Ui().First("EventResult", "Homeship")) {
            // Works for one showing only. The same panel serves the other ship events, which must
            // not start the coin clip.
            auto once = std::make_shared<Subscription>();
            *once = result->onInStart.Subscribe(*this, [once] {
                once->Dispose();
                Ui().Show("MinusCoins", "Animation");
            });
        }
    }
    PrepareResultTexts();
    _lastOpenedCard = type;
    _appliedEvent = _data;
    // No result page follows these three, so nothing later would need the event to count as
    // running; `Blocked` stays up until the panel has closed.
    if (type == EventType::Treasure || type == EventType::Privateer || type == EventType::Offer) IsEventNow.Set(false);
    if (UIElement* panel = Ui().First("Events", "Main")) {
        _outWait.Dispose();
        // Subscribed before HideScenery starts the closing, so its end is not missed.
        _outWait = panel->onOutFinish.Subscribe(*this, [this] {
            _outWait.Dispose();
            GoToOnEvent();
        });
    }
    HideScenery();
    // The hole has no intro: its result is put up here, and GoToOnEvent asks for the race page
    // again after the spin has ended.
    if (type == EventType::Hole) {
        if (UINavigation::Instance) UINavigation::Instance->SailracePage();
        if (_appliedEvent) _showRaceResult(*_appliedEvent);
        Ui().Show("EventResult", "Sailrace");
    }
}

// Reads `_data`, so it has to run before HideScenery. Title and text are paired by index, one pair
// for each place that can show a result.
void EventController::PrepareResultTexts() {
    const std::string name = EnumText::Name(_data->Type);
    const std::string title = MUtil::Tr("Events." + name + ".Title");
    const std::string line = MUtil::Tr("Events." + name + ".Result", static_cast<std::int64_t>(_data->Value) * _bet);
    for (std::size_t i = 0; i < _resultTitle.size(); ++i) {
        if (_resultTitle[i]) _resultTitle[i]->SetText(title);
        if (_resultText[i]) _resultText[i]->SetText(line);
    }
}

// Forgets the event and starts the re-roll offers from the first again. It leaves `IsEventNow` and
// `Blocked` alone, as a result may still follow; the callers release them.
void EventController::HideScenery() {
    _data = nullptr;
    _showRerollToolTip = false;
    _currentOpenedCard = -1;
    _rerollIndex = 0;
    CardsShowed.Set(false);
    Ui().Hide("Events", "Main");
    Ui().Hide("OpenedCard", "Events");
    for (auto& card : _cards) {
        if (card._closed) card._closed->Hide();
    }
}

void EventController::GoToOnEvent() {
    // The spin ends first: page switches are ignored while the machine is blocked, and ending it later would let
    // auto-spin block it again.
    if (SlotMachineController::Instance) SlotMachineController::Instance->ShowedPrize();
    const auto route = RouteOf(_lastOpenedCard);
    if (!route) {
        // Nothing shows a result for these, so nothing else would release the flow.
        if (_lastOpenedCard != EventType::Hole) {
            Blocked.Set(false);
            IsEventNow.Set(false);
        } else if (UINavigation::Instance) {
            // The hole shows on the race page, which could not open while the spin still ran.
            UINavigation::Instance->SailracePage();
        }
        return;
    }
    StartResultSequence(route->intro, route->category);
}

void EventController::StartResultSequence(const char* intro, const char* category) {
    const std::string where = category;
    if (UINavigation::Instance) {
        if (where == "Sailrace") {
            UINavigation::Instance->SailracePage();
            if (_appliedEvent) _showRaceResult(*_appliedEvent);
        } else {
            UINavigation::Instance->HomeShipPage();
        }
    }
    // The listener goes with the sequence it listens to: this controller outlives many of them.
    _sequenceEnd.Dispose();
    _sequence = std::make_unique<UiBlockedSequence>();
    // The end of the queue lifts only `Blocked`; `IsEventNow` lasts until the player returns to
    // the slot machine.
    _sequenceEnd = _sequence->OnQueueEnd.Subscribe(*this, [] { Blocked.Set(false); });
    // Appended in playing order: the intro first, then the result.
    _sequence->Append(intro, category);
    _sequence->Append("EventResult", category);
}

// Hides the result in both categories, so it need not know which page the event led to.
void EventController::ReturnToSlotMachine() {
    Ui().Hide("EventResult", "Homeship");
    Ui().Hide("EventResult", "Sailrace");
    IsEventNow.Set(false);
    Blocked.Set(false);
    if (UINavigation::Instance) UINavigation::Instance->SlotMachinePage();
}

// Zero stands for a failed purchase and leaves the opened card on show.
void EventController::ReRoll(int result) {
    if (result != 0) Ui().Hide("OpenedCard", "Events");
}

void EventController::CloseRaceResult() {
    _hideRaceResult();
    ReturnToSlotMachine();
}

// The subscriptions end before the panels are hidden; otherwise closing "Events" would run
// GoToOnEvent and start a result during the disconnect.
void EventController::Disconnect() {
    _rerollIndex = 0;
    _showRerollToolTip = false;
    _data = nullptr;
    _purchase.Dispose();
    ClearValueWait();
    _outWait.Dispose();
    _sequenceEnd.Dispose();
    _sequence.reset();
    for (auto [name, category] : {std::pair{"Events", "Main"},
                                  {"OpenedCard", "Events"},
                                  {"BlockScreen", "Events"},
                                  {"EventResult", "Homeship"},
                                  {"EventResult", "Sailrace"}}) {
        Ui().Hide(name, category, true);
    }
    HideScenery();
    // With the subscriptions gone, no later step would lower the flags, so they are released here.
    IsEventNow.Set(false);
    Blocked.Set(false);
}

}  // namespace sr
