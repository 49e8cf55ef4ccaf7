/*
 * Decides when the timed offers directly under this node open, and drives their timers. After a
 * join, once a profile has arrived outside the main tutorial, Init binds the records and then arms
 * rules on ship damage, race state and energy. Most triggers, like the static no-energy and
 * no-money calls, go through Activate, which tests purchase, record and restart time before it
 * opens a window. Subscriptions live in two scopes: a disconnect ends both, and rearming the race
 * rules ends just theirs.
 */
#include "shop/offers/triggered_offers.h"

#include <algorithm>

#include "base/log.h"
#include "base/main_thread.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/label.h"
#include "meta/quests/quest_manager.h"
#include "net/client.h"
#include "protocol/sailrace.pb.h"
#include "race/sailrace_manager.h"
#include "session/analyst.h"
#include "session/game_manager.h"
#include "session/login_manager_util.h"
#include "ship/home_ship.h"
#include "ship/ship_manager.h"
#include "shop/no_money_offer.h"
#include "shop/offers/triggered_offer.h"
#include "slot/skip_energy_offer.h"
#include "slot/slot_machine_controller.h"
#include "ui/hints_layer.h"
#include "ui/ui_navigation.h"
#include "ui/ui_utils.h"

namespace sr {
namespace {

using Page = UINavigation::Page;

constexpr int kMinPackStars = 21;
constexpr int kMaxPackStars = 30;
constexpr auto kMidRaceWindow = std::chrono::hours(24);
// The length of a race, against which the mid-race window is measured: it opens at half of it.
constexpr auto kRaceReference = std::chrono::hours(48);
constexpr auto kHoursRuleLow = std::chrono::hours(7);
constexpr auto kHoursRuleHigh = std::chrono::hours(15);
constexpr int kCrashEvent = 1;
constexpr int kStormEvent = 3;
constexpr int kHoleEvent = 5;

TriggeredOffers* _instance = nullptr;

bool AnyVisible(std::initializer_list<const char*> names, const char* category) {
    return std::any_of(names.begin(), names.end(),
                       [category](const char* name) { return UIUtils::IsVisible(name, category); });
}

bool OnRacePage() {
    return UINavigation::IsCurrent(Page::Sailrace);
}

/// Runs `call` the first time `page` is the current one: at once when it already is.
void WhenPage(Owner& owner, Page page, std::function<void()> call) {
    // The handler can run inside Subscribe, before `once` holds the subscription, and Dispose then
    // has nothing to end. The `done` flag covers that case, and being set before `call` it also
    // stops a page change made by `call` from firing twice.
    auto once = std::make_shared<Subscription>();
    auto done = std::make_shared<bool>(false);
    *once = UINavigation::RxCurrent.Subscribe(owner, [once, done, page, call = std::move(call)](const Page& current) {
        if (*done || current != page) return;
        *done = true;
        call();
        once->Dispose();
    });
}

}  // namespace

void TriggeredOffers::OnCreate() {
    _instance = this;
    for (std::size_t i = 0; i < GetNode().ChildCount(); ++i) {
        // Direct children are examined and no deeper ones, so an offer nested further down gets
        // neither a side icon nor a timer.
        Node& child = GetNode().Child(i);
        auto* offer = child.Get<TriggeredOffer>();
        if (!offer) continue;
        TimedWindow::BindSideIcon(GetNode(), child, offer->Button, offer->ButtonText);
        _offers.push_back(offer);
    }
    // A single static hook, not an event with an owner, which is why OnDestroy has to clear it.
    SlotMachineController::ActivateNoEnergy = [] { ActivateNoEnergy(false); };
    HomeShip::OnNoMoney.Subscribe(*this, [] { ActivateNoMoneyInShipUpgrade(); });
    Corvex::Client::IsCompleteJoin.Subscribe(*this, [this](const bool& joined) {
        if (joined) OnCompleteJoin();
    });
    EveryFrames(10, [this] {
        if (GameManager::Data) UpdateTimers();
    });
    UINavigation::RxCurrent.Subscribe(*this, [this](const Page& page) {
        if (Node* icons = _leftIcons.TryGet()) icons->SetActive(page != Page::HomeShip);
    });
}

void TriggeredOffers::OnDestroy() {
    // The test keeps a component that is destroyed late from unregistering the one that has
    // replaced it.
    if (_instance == this) _instance = nullptr;
    SlotMachineController::ActivateNoEnergy = nullptr;
}

void TriggeredOffers::OnCompleteJoin() {
    // Ends what an earlier join left behind, so that rules are not armed twice.
    _connection.EndAll();
    _raceRules.EndAll();
    // The profile may be there already, and then the handler runs inside the subscription.
    auto done = std::make_shared<bool>(false);
    LoginManagerUtil::AddToDisconnect(
        GameManager::RxData.Subscribe(_connection, [this, done](const GameManager::Profile& profile) {
            // Leaves `done` down, so a profile that is missing or still in the tutorial is tried
            // again with the next profile change.
            if (*done || !profile || GameManager::InMainTutorial()) return;
            *done = true;
            Init();
        }));
    LoginManagerUtil::AddToDisconnect(Corvex::Client::OnDisconnect.Subscribe(_connection, [this] {
        _connection.EndAll();
        _raceRules.EndAll();
    }));
}

void TriggeredOffers::Init() {
    // Records are bound before the rules are armed, because a rule may fire as soon as it
    // subscribes and Activate refuses an offer without a record.
    for (TriggeredOffer* offer : _offers) offer->Init();
    QuestManager::RxData.Subscribe(_connection, [this](const QuestManager::QuestsPtr& quests) {
        // Each quest update with a main quest arms the race rules with fresh flags, so a rule that
        // has fired can fire again.
        if (quests && QuestManager::MainQuest()) SailracePack_scenery();
    });
    TreasurePack_scenery();
    QuestsPromoScenery();
}

void TriggeredOffers::UpdateTimers() {
    if (!Corvex::Client::IsCompleteJoin.Get() || !GameManager::Data) return;
    for (TriggeredOffer* offer : _offers) offer->UpdateTimer();
}

TriggeredOffer* TriggeredOffers::Get(const std::string& offerId) {
    if (!_instance) return nullptr;
    for (TriggeredOffer* offer : _instance->_offers) {
        // Compares the button's product id and not the bound record's, which can differ in a
        // PromoOffer.
        if (offer->Id() == offerId) return offer;
    }
    return nullptr;
}

bool TriggeredOffers::IsBought(const std::string& offerId) {
    return GameManager::Data && GameManager::IsBought(offerId);
}

bool TriggeredOffers::Activate(const std::string& offerId, const std::string& tag, bool silent) {
    TriggeredOffer* offer = Get(offerId);
    return offer && Activate(*offer, tag, silent);
}

// True means that the offer's window is open, even if Show held the popup back. False tells the
// caller to use its own fallback.
bool TriggeredOffers::Activate(TriggeredOffer& offer, const std::string& tag, bool silent) {
    if (GameManager::InMainTutorial() || IsBought(offer.Id())) return false;
    // Without its record the popup cannot open: the caller's plain popup must show instead.
    if (!offer.Offer()) return false;
    // An open window is merely shown again; its end and its tag stay as they were.
    if (offer.IsActive()) {
        if (!silent) offer.Show();
        return true;
    }
    if (!offer.CanRestart()) return false;
    Log("Activate offer: " + offer.Id());
    const std::string& id = offer.Id();
    const auto stop = [](std::initializer_list<const char*> ids) {
        for (const char* sibling : ids) {
            if (TriggeredOffer* other = Get(sibling)) other->Stop();
        }
    };
    // Packs of one family exclude each other. The list includes the offer itself, so stopping has
    // to come before Reset, or it would delete the window just opened.
    if (id.find("shipupgrades") != std::string::npos) {
        stop({ShipUpgradesPackId0, ShipUpgradesPackId1, ShipUpgradesPackId2, ShipUpgradesPackId3});
    } else if (id.find("treasure") != std::string::npos) {
        stop({TreasurePackId0, TreasurePackId1});
    }
    offer.Reset(tag, silent);
    return true;
}

bool TriggeredOffers::CanShow() {
    // A refusal here costs only this showing: the window stays open and the side icon still leads
    // to the offer's countdown.
    if (SlotMachineController::Instance && SlotMachineController::IsSpin()) return false;
    if (AnyVisible({"Attack", "Robbery", "Events", "Collections"}, "Main")) return false;
    if (OnRacePage() &&
        AnyVisible({"Raiting", "Quests", "EndSailracePart", "EndSailrace", "StartSailrace"}, "Sailrace")) {
        return false;
    }
    if (AnyVisible({"Chest", "CompleteRoom", "BlockAllUI", "BlockScreen"}, "Main")) return false;
    return !UIUtils::IsVisible("ChangeLeague", "Sailrace");
}

// The conditions differ from those of CanShow: an open chest or a league change blocks a popup but
// leaves the icons, while a cut scene hides the icons.
bool TriggeredOffers::CanShowIcons(bool checkTutorial) {
    if (checkTutorial && GameManager::InMainTutorial()) return false;
    if (AnyVisible({"Attack", "Collections", "Robbery", "Events"}, "Main")) return false;
    if (OnRacePage() && AnyVisible({"Raiting", "Quests", "EndSailracePart"}, "Sailrace")) return false;
    // The hook is optional; when unset, no cut scene is assumed.
    return !(InCutScene && InCutScene());
}

void TriggeredOffers::ActivateNoEnergy(bool silent) {
    Log("ActivateNoEnergy");
    // The pack is tried only while hints are off; otherwise, or when it is refused, the plain
    // energy popup follows.
    if (!HintsLayer::IsEnable.Get() && Activate(NewPlayersPackId, "2_noenergy", silent)) return;
    // A silent call may open the pack's window but must put nothing on the screen, so it stops
    // before the fallback.
    if (silent) return;
    Analyst::Inc("EnergyPack");
    SkipEnergyOffer::UseSkip = true;
    // Shown at once, as the spin button's answer: a queue would hold it behind the start-up windows.
    if (UIElement* popup = UIUtils::First("OfferEnergy", "Offers")) popup->Show();
}

void TriggeredOffers::ActivateNoMoneyInShop() {
    ActivateNoMoneyInShop([] {
        Analyst::Inc("CoinPack");
        SkipNoMoneyOffer::UseSkip = true;
        if (UIElement* popup = UIUtils::First("NoMoney", "Chest")) popup->Show();
    });
}

void TriggeredOffers::ActivateNoMoneyInShop(const std::function<void()>& fallback) {
    // The fallback runs just when the pack is refused, and it may be empty.
    if (!Activate(NewPlayersPackId, "3_nomoney", false) && fallback) fallback();
}

void TriggeredOffers::ActivateNoMoneyInShipUpgrade() {
    // The chain stops at the first pack that activates, so where two bands overlap the lower pack
    // goes first and the higher one follows if it is refused.
    if (ActivateShipUpgradesPack0() || ActivateShipUpgradesPack1() || ActivateShipUpgradesPack2() ||
        ActivateShipUpgradesPack3()) {
        return;
    }
    Analyst::Inc("CoinPack");
    SkipNoMoneyOffer::UseSkip = true;
    if (UIElement* popup = UIUtils::First("NoMoney", "Main")) popup->Show();
}

std::vector<int> TriggeredOffers::ShipUpgradeBands(int room, int stars) {
    std::vector<int> packs;
    // Both ends count: 21 and 30 stars qualify, 20 and 31 do not.
    if (stars < kMinPackStars || stars > kMaxPackStars) return packs;
    // Rooms count from 0 here. Room 2 gives pack 0, room 8 gives packs 2 and 3, and room 13 gives
    // none.
    if (room + 1 <= 3) packs.push_back(0);
    if (room >= 3 && room <= 5) packs.push_back(1);
    if (room >= 6 && room <= 8) packs.push_back(2);
    if (room >= 8 && room <= 12) packs.push_back(3);
    return packs;
}

bool TriggeredOffers::ActivateShipUpgradesPack(int pack) {
    if (!ShipManager::Data) return false;
    const int room = ShipManager::Data->currentroom();
    const auto bands = ShipUpgradeBands(room, ShipStars());
    // Bands hold nothing but 0 to 3, so this test also keeps `pack` within the two arrays below.
    if (std::find(bands.begin(), bands.end(), pack) == bands.end()) return false;
    static constexpr const char* kIds[] = {ShipUpgradesPackId0, ShipUpgradesPackId1, ShipUpgradesPackId2,
                                           ShipUpgradesPackId3};
    static constexpr const char* kTags[] = {"1_nomoney_cabin", "2_nomoney_cabin", "3_nomoney_cabin", "4_nomoney_cabin"};
    // Pack 1 in room 4 gives "2_nomoney_cabin5_fire". The "fire" part lets Show skip the CanShow
    // test, so the popup answers the player's tap at once.
    const std::string tag = kTags[pack] + std::to_string(room + 1) + "_fire";

    return Activate(kIds[pack], tag, false);
}

bool TriggeredOffers::ActivateShipUpgradesPack0() {
    return ActivateShipUpgradesPack(0);
}
bool TriggeredOffers::ActivateShipUpgradesPack1() {
    return ActivateShipUpgradesPack(1);
}
bool TriggeredOffers::ActivateShipUpgradesPack2() {
    return ActivateShipUpgradesPack(2);
}
bool TriggeredOffers::ActivateShipUpgradesPack3() {
    return ActivateShipUpgradesPack(3);
}

int TriggeredOffers::ShipStars(const Protocol::Ship& ship) {
    const auto stars = [](const Protocol::ShipUpgrade& piece) {
        // An upgraded piece counts one more than its level: 0 gives 0, 1 gives 2 and 4 gives 5.
        // Five room pieces and the wall at level 4 make 30, the upper limit for a pack; the engine
        // does not count.
        return piece.current() >= 1 ? piece.current() + 1 : 0;
    };
    int total = 0;
    for (const auto& piece : ship.roomupgrades()) total += stars(piece);
    if (ship.has_wallupgrade()) total += stars(ship.wallupgrade());
    return total;
}

int TriggeredOffers::ShipStars() {
    return ShipManager::Data ? ShipStars(*ShipManager::Data) : 0;
}

void TriggeredOffers::Log(const std::string& text) {
    // The namespace has to be spelled out because this method's name hides the logger inside the
    // class.
    sr::Log::Info(" <color=blue>{}</color>", text);
}

void TriggeredOffers::TreasurePack_scenery() {
    // Works in two steps: wait for a ship state that passes `test`, then for the home ship page.
    // The test is not repeated when the page opens. Both waits belong to `_connection`, so a
    // disconnect cancels them.
    auto armed = [this](std::function<bool(const Protocol::Ship&)> test, const char* id, const char* tag) {
        auto once = std::make_shared<Subscription>();
        auto done = std::make_shared<bool>(false);
        *once = ShipManager::RxData.Subscribe(
            _connection, [this, once, done, test = std::move(test), id, tag](const ShipManager::ShipPtr& ship) {
                if (*done || !ship || !test(*ship)) return;
                *done = true;
                once->Dispose();
                WhenPage(_connection, Page::HomeShip, [id, tag] { Activate(id, tag, false); });
            });
    };
    armed(
        [](const Protocol::Ship& ship) {
            // A single damaged piece is not enough; the rule needs two.
            return std::count_if(ship.roomupgrades().begin(), ship.roomupgrades().end(),
                                 [](const auto& piece) { return piece.isdamaged(); }) > 1;
        },
        TreasurePackId0, "1_cabdamaged_ship");
    armed(
        [](const Protocol::Ship& ship) {
            // A damaged engine still at level 1 does not trigger the offer.
            return ship.has_engineupgrade() && ship.engineupgrade().isdamaged() && ship.engineupgrade().current() > 1;
        },
        TreasurePackId1, "2_engdamaged_ship");
}

void TriggeredOffers::QuestsPromoScenery() {
    PromoOffer* promo = nullptr;
    for (TriggeredOffer* offer : _offers) {
        if (auto* candidate = dynamic_cast<PromoOffer*>(offer); candidate && candidate->IsQuestsPromo()) {
            promo = candidate;
            break;
        }
    }
    if (!promo) return;
    GameManager::Energy.Subscribe(_connection, [promo](const int&) {
        // The page is tested first because Check already binds and stores a new record. Reset is
        // called directly: Choose has left out bought and cooling packs by record, whereas
        // Activate would go by the button's id and the restart time of the record bound before.
        if (UINavigation::InSlotMachinePage() && promo->Check() && !promo->IsActive()) {
            promo->Reset("quests_promo", false);
        }
    });
}

void TriggeredOffers::SailracePack_scenery() {
    // Arming again replaces the rules that have not fired, so they never pile up.
    _raceRules.EndAll();
    using TimeLeft = SailraceManager::TimeLeft;
    const auto chain = [this](std::function<bool(const TimeLeft&)> test, const char* tag) {
        // Each rule has its own flag, so one that fires does not use up the others.
        auto done = std::make_shared<bool>(false);
        SailraceManager::RxTimeToEnd.Subscribe(
            _raceRules, [this, done, test = std::move(test), tag](const TimeLeft& left) {
                if (*done || !left || !OnRacePage() || !test(left)) return;
                // Several time updates may queue a call during the wait; the shared flag lets the
                // first valid one through.
                MainThread::After(_raceRules, std::chrono::seconds(_waitSec), [done, tag] {
                    // The player may have left the race page meanwhile. Such a try leaves the flag
                    // down, so a later update can start the wait again.
                    if (*done || !OnRacePage() || !SailraceManager::CanPlay()) return;
                    *done = true;
                    Activate(SailracePackId, tag, false);
                });
            });
    };
    chain(
        [](const TimeLeft&) {
            const auto* ship = SailraceManager::CurrentShip();
            return ship && ship->fuel() == 0;
        },
        "2_nofuel_sailrace");
    const auto half = std::chrono::duration_cast<std::chrono::milliseconds>(kRaceReference) / 2;
    // Half of 48 hours is 24, so this rule holds while more than 24 and less than 48 hours are
    // left.
    chain([half](const TimeLeft& left) { return *left > half && *left < half + kMidRaceWindow; }, "3_midtime_sailrace");
    chain([](const TimeLeft& left) { return *left > kHoursRuleLow && *left < kHoursRuleHigh; }, "4_7htime_sailrace");
    auto done = std::make_shared<bool>(false);
    // This rule fires without delay or page test. Its tag names neither ship nor sailrace, so Show
    // sends the popup to the slot machine page.
    GameManager::OnEvent.Subscribe(_raceRules, [done](const std::shared_ptr<Protocol::Event>& event) {
        if (*done || !event) return;
        const int type = event->type();
        if (type != kCrashEvent && type != kStormEvent && type != kHoleEvent) return;
        *done = true;
        Activate(SailracePackId, "5_negativeevent", false);
    });
}

}  // namespace sr
