// The request side of the game state: what every screen sends to the game server, and how the answers that come
// back as results are matched to it.
#include <algorithm>
#include <deque>

#include "base/clock.h"
#include "base/log.h"
#include "config/build/build_config_loader.h"
#include "config/game_model.h"
#include "config/records/enum_names.h"
#include "config/records/m_chest.h"
#include "config/records/m_dropped_result.h"
#include "config/records/m_offer.h"
#include "config/records/m_project.h"
#include "engine/ui/ui_element.h"
#include "net/messages_util.h"
#include "platform/services/attribution.h"
#include "platform/services/product_analytics.h"
#include "platform/services/social_network.h"
#include "platform/services/store.h"
#include "protocol/core.pb.h"
#include "protocol/message_ids.h"
#include "protocol/sailrace.pb.h"
#include "session/analyst.h"
#include "session/game_manager.h"
#include "session/login_manager.h"
#include "session/login_manager_util.h"
#include "session/news_util.h"
#include "session/purchase_log.h"
#include "session/services.h"

namespace sr {

using Messages = Velmora::Protocol::Messages;
using ResultPtr = std::shared_ptr<const Corvex::Protocol::Result>;

namespace {

/// Waits that belong to no screen: purchase answers, the spin's analytics.
Scope& RequestScope() {
    // Shared by the whole run, so what is subscribed here must end by itself, after its first
    // match or when the connection drops.
    static Scope scope;
    return scope;
}

// One real-money purchase between Buy and its answer. It is held by shared pointer, so
// SettlePurchase can take it off the list and still finish it in a later callback.
struct OpenPurchase {
    std::string offer;
    // The store's text exactly as received. Together with the offer id it names the entry in the
    // purchase log, so it must not be rewritten.
    std::string receipt;
    bool recovery = false;
    // Not owned: Buy stores the address of its argument, so that record must live until the
    // purchase is settled or dropped.
    const MPurchase* record = nullptr;
    // Gets true or false and then completion when the server has answered; completion alone when
    // the purchase is dropped or a recovery takes its place.
    Subject<bool> answer{true};
};

/// Purchases sent and not answered, oldest first. An answer names only the offer, so it settles the oldest open
/// purchase of that offer and no other.
std::deque<std::shared_ptr<OpenPurchase>>& Open() {
    static std::deque<std::shared_ptr<OpenPurchase>> open;
    return open;
}

std::optional<std::string> Param(const Corvex::Params& params, const std::string& name) {
    const auto it = params.find(name);
    if (it == params.end()) return std::nullopt;
    return it->second;
}

// Without `match` the request id alone decides. Calc passes one because it also needs a certain
// parameter in the result.
Observable<ResultPtr> FirstResult(int request, const std::function<bool(const Corvex::Protocol::Result&)>& match = {}) {
    return Observable<ResultPtr>::From(Corvex::Client::RxOnResult).First([request, match](const ResultPtr& r) {
        return r && r->Request() == request && (!match || match(*r));
    });
}

// A refusal is an ordinary value here: each code other than Ok becomes false.
Observable<bool> FirstResultOk(int request) {
    return FirstResult(request).Map([](const ResultPtr& r) { return r->Code() == Corvex::MessageHandler::Ok; });
}

// The first two members go to the server in Buy; the last two go to the revenue analytics in
// SettlePurchase.
struct Receipt {
    std::string payload;
    std::string transactionId;
    std::string json;
    std::string signature;
};

/// The store's receipt; a member that is missing or not text is sent as empty text, and the server refuses it.
Receipt ReadReceipt(const std::string& text) {
    Receipt out;
    const auto parsed = ParseJson(text);
    if (!parsed.Ok() || !parsed.root->is_object()) {
        Log::Warn("purchase: the store's receipt is no JSON object");
        return out;
    }
    const Json& root = *parsed.root;
    if (auto v = AsString(root.contains("Payload") ? &root["Payload"] : nullptr)) out.payload = *v;
    if (auto v = AsString(root.contains("TransactionID") ? &root["TransactionID"] : nullptr)) out.transactionId = *v;
    if (out.payload.empty() || out.transactionId.empty()) Log::Warn("purchase: the receipt lacks a member");
    // The payload is itself JSON text inside the outer JSON. With TransactionID "t" and a Payload
    // text of {"Json":"a","Signature":"b"}, `payload` keeps that whole text, `json` becomes a and
    // `signature` b. If the inner text is no object, those two stay empty.
    const auto payload = ParseJson(out.payload);
    if (payload.Ok() && payload.root->is_object()) {
        const Json& p = *payload.root;
        if (auto v = AsString(p.contains("Json") ? &p["Json"] : nullptr)) out.json = *v;
        if (auto v = AsString(p.contains("Signature") ? &p["Signature"] : nullptr)) out.signature = *v;
    }
    return out;
}

// Looks through shop offers, then subscriptions, then promos, and the first match wins. On null,
// RestorePurchases takes the entry out of the log.
const MPurchase* FindPurchasable(const std::string& id) {
    const auto* project = GameModel::Project.get();
    if (!project) return nullptr;
    if (const MPurchase* offer = project->ShopOffer(id)) return offer;
    if (const MPurchase* offer = project->Subscription(id)) return offer;
    // Paid promos are sold through the same purchase; an unanswered one must be credited, not dropped.
    for (const auto& promo : project->Promos) {
        if (promo->Id == id) return promo.get();
    }
    return nullptr;
}

}  // namespace

// --- Spins and raids -------------------------------------------------------------------------------------------

void GameManager::SlotMachineGenerate(int betMultiplier) {
    // Starts afresh so that nothing of the previous spin is logged with this one. Once filled, the
    // object also tells the callback below that a spin is still waiting for its log.
    SpinProperties = Json::object();
    // Calling an unset std::function throws, so the hook is tested first. The empty id it may
    // return means no quest, and the property is left out.
    if (MainQuestId) {
        if (const auto quest = MainQuestId(); !quest.empty()) SpinProperties["quest_id"] = quest;
    }
    SpinProperties["spin_value"] = betMultiplier;
    // Read before the request goes out, so it is the energy the client knew before this spin's
    // answer.
    SpinProperties["energy_left"] = Energy.Get();
    // The callback has to dispose its own subscription, which exists only after Subscribe has
    // returned. Both sides therefore share this holder, which is filled afterwards.
    auto wait = std::make_shared<sr::Subscription>();
    *wait = LoginManagerUtil::AddToDisconnect(
        DroppedResult.Subscribe(RequestScope(), [wait](const std::shared_ptr<const MDroppedResult>& result) {
            // One spin, one result: without this the callback would run again at the next spin,
            // next to that spin's own one.
            wait->Dispose();
            // Empty properties mean that a drop has cleared them since the request, so there is no
            // spin left to describe.
            if (SpinProperties.empty() || !result) return;
            SpinProperties["prize_type"] = EnumText::Name(result->ResultType);
            // Raids and events log when their own answer arrives.
            if (result->ResultType == SlotType::Robbery || result->ResultType == SlotType::Attack ||
                result->ResultType == SlotType::Event) {
                return;
            }
            SpinProperties["prize_value"] = result->PrizeCount;
            LogSpin();
        }));
    // The multiplier travels as a single byte, so it has to lie within 0 to 255; 256 would arrive
    // as 0.
    Send(Corvex::MessagesUtil::BuildRaw(Messages::SlotMachineGenerate,
                                        Corvex::Bytes{static_cast<std::uint8_t>(betMultiplier)}));
}

void GameManager::SlotMachineAcquire() {
    Send(Messages::SlotMachineAcquire);
}

void GameManager::Attack(int target) {
    // A negative target means that none was chosen, and the message then has no body. So -1 sends
    // the bare message, while 2 sends one byte of value 2.
    if (target < 0) {
        Send(Messages::Attack);
    } else {
        Send(Messages::Attack, Corvex::Bytes{static_cast<std::uint8_t>(target)});
    }
}

void GameManager::Robbery() {
    Send(Messages::Robbery);
}

void GameManager::Event(bool reroll) {
    // The presence of a body tells the two requests apart: a reroll carries one zero byte, a plain
    // event carries nothing.
    if (reroll) {
        Send(Messages::Event, Corvex::Bytes{0});
    } else {
        Send(Messages::Event);
    }
}

void GameManager::Revenge(const Protocol::Target& target) {
    Revenge(target.Profile().Id());
}

void GameManager::Revenge(std::int64_t userId) {
    Send(Corvex::MessagesUtil::BuildLong(Messages::Revenge, userId));
}

void GameManager::Revenge(const Protocol::Profile& profile) {
    Revenge(profile.Id());
}

void GameManager::RevengeStep() {
    Protocol::Command command;
    command.SetId("revengeStep");
    Send(Messages::Command, command);
}

void GameManager::OpenChest(const MChest& chest) {
    OpenChest(chest.Id);
}

void GameManager::OpenChest(const std::string& id) {
    Send(Corvex::MessagesUtil::BuildString(Messages::OpenChest, id));
}

// --- Purchases -------------------------------------------------------------------------------------------------

Observable<bool> GameManager::Buy(const MPurchase& offer, std::string receipt, bool recovery) {
    // Must come before the send: if the connection or the app goes down in between, the entry is
    // already in the log and RestorePurchases can send it again.
    PurchaseLog::Log(offer.Id, receipt);
    Analyst::LogEvent("PurchaseConfirmation", Json{{"id", offer.Id}, {"recovery", recovery}});
    const Receipt read = ReadReceipt(receipt);
    Protocol::Purchase purchase;
    purchase.SetOfferId(offer.Id);
    purchase.SetReceipt(read.payload);
    purchase.SetTransactionId(read.transactionId);
    purchase.SetStore(Velmora::Protocol::StoreType::Google);
    auto open = std::make_shared<OpenPurchase>();
    open->offer = offer.Id;
    // Moved only now, after the log and ReadReceipt have used it. From here on the text is found
    // in `open->receipt`, which is why the search below compares with that.
    open->receipt = std::move(receipt);
    open->recovery = recovery;
    open->record = &offer;
    if (recovery) {
        // The same purchase may still stand open: made after the connection had gone, it went nowhere, and its
        // answer will never come. The recovery takes its place, or the recovery's answer would settle it as a
        // fresh purchase and the recovery would wait for good.
        auto& pending = Open();
        // Offer and receipt must both match. With A/r1, B/r2 and A/r3 open, recovering A/r1
        // removes the first only; A/r3 is another purchase of the same offer and keeps waiting.
        for (auto it = pending.begin(); it != pending.end();) {
            if ((*it)->offer != offer.Id || (*it)->receipt != open->receipt) {
                ++it;
                continue;
            }
            // Keeps the purchase alive past the erase, which drops the list's own reference, so
            // that its waiting caller can still be completed.
            const std::shared_ptr<OpenPurchase> lost = *it;
            it = pending.erase(it);
            lost->answer.OnComplete();
        }
    }
    // Listed before sending, so the answer finds it, and at the back, which keeps the oldest first
    // as SettlePurchase expects.
    Open().push_back(open);
    Send(Messages::Buy, purchase);
    return open->answer.AsObservable().First();
}

void GameManager::SettlePurchase(int code, const Corvex::Params& params) {
    const auto id = Param(params, "id");
    auto& open = Open();
    // An answer without an id matches nothing. With A, B, A open, an answer for A takes the first
    // entry and the next answer for A takes the last.
    const auto it = std::find_if(open.begin(), open.end(), [&](const auto& p) { return id && p->offer == *id; });
    if (it == open.end()) {
        Log::Warn("purchase: an answer for {} that no open purchase waits for", id.value_or("no offer"));
        return;
    }
    // Copied and taken off the list before any callback runs: a callback may start another
    // purchase, which changes the list and would invalidate the iterator.
    const std::shared_ptr<OpenPurchase> purchase = *it;
    open.erase(it);

    UIElements::Current().Hide("Busy", "LoginManager");
    // Happens for a refusal too. The log only guards purchases without an answer, so a refused one
    // is not sent again at the next join.
    PurchaseLog::Remove(purchase->offer, purchase->receipt);
    const MPurchase& offer = *purchase->record;
    // The store may know the product under an id of its own; without one, the offer id serves for
    // both.
    const std::string storeId = offer.StoreSpecificId().empty() ? offer.Id : offer.StoreSpecificId();
    // Stays empty without a store or when the store does not return the product. The confirmation,
    // the localized price and the attribution are then skipped, but the purchase is still settled.
    std::optional<StoreProduct> product;
    if (Services::store) product = Services::store->Product(storeId);
    if (product) Services::store->ConfirmPendingPurchase(storeId);

    if (code != Ok) {
        Analyst::LogPurchaseFailed(purchase->offer, "Backend");
        purchase->answer.OnNext(false);
        purchase->answer.OnComplete();
        return;
    }
    if (auto* analytics = Services::productAnalytics; analytics && analytics->Initialised()) {
        const Receipt read = ReadReceipt(purchase->receipt);
        RevenueEvent revenue;
        revenue.productId = storeId;
        // The configured price is rounded to two decimals as text and then parsed, so that no
        // binary fraction reaches the report: 4.989999 becomes 4.99. Text that does not parse
        // gives a default Decimal.
        revenue.price = Decimal::Parse(fmt::format("{:.2f}", offer.Price)).value_or(Decimal{});
        revenue.receipt = read.json;
        revenue.signature = read.signature;
        if (product) {
            revenue.properties =
                Json{{"LocalizedPrice", product->price.ToDouble()}, {"CurrencyCode", product->currency}};
        }
        analytics->Revenue(revenue);
    }
    if (product && Services::attribution) {
        Services::attribution->TrackPurchase(Util::GetGlobal("attribution.purchaseToken", ""), product->price,
                                             product->currency, purchase->offer);
    }
    // Any offer id containing "special" ends the sale, wherever the word stands in it. This comes
    // before the recovery branch, so recovered purchases end it as well.
    if (purchase->offer.find("special") != std::string::npos) Sale.Set(false);
    // Does nothing for an offer that is no subscription. The project is looked up when this runs,
    // which may be well after the answer, once the success window has closed.
    auto announceSubscription = [purchase] {
        if (const auto* project = GameModel::Project.get()) {
            if (const MSubscription* subscription = project->Subscription(purchase->offer)) {
                OnSubscriptionBought.Execute(subscription);
            }
        }
    };
    // Nobody may be waiting in the shop any more, so a recovery is announced at once through its
    // command and never reaches the success window.
    if (purchase->recovery) {
        announceSubscription();
        OnPurchaseRecovered.Execute(purchase->record);
        purchase->answer.OnNext(true);
        purchase->answer.OnComplete();
        return;
    }
    UIElement* success = UIElements::Current().First("Success", "Shop");
    // Delays the caller's true until the window has gone. The captured purchase keeps the record
    // alive meanwhile, as the open list no longer holds it.
    auto finish = [purchase, announceSubscription] {
        announceSubscription();
        purchase->answer.OnNext(true);
        purchase->answer.OnComplete();
    };
    if (!success) {
        finish();
        return;
    }
    auto wait = std::make_shared<sr::Subscription>();
    *wait = UIElement::RxOnOutAnimationsFinish.Subscribe(RequestScope(), [wait, finish](UIElement* element) {
        // The signal is shared by all elements, so windows other than the shop's success window
        // are passed over and the wait goes on.
        if (!element || element->name != "Success" || element->category != "Shop") return;
        wait->Dispose();
        finish();
    });
    // Shown only after the wait is in place, so that the end of its animation cannot be missed.
    success->Show();
}

void GameManager::DropOpenPurchases() {
    // Their answers went with the connection; the log sends them again, as recoveries, at the next join.
    auto open = std::move(Open());
    // A moved-from deque has no guaranteed content, so it is emptied explicitly. The loop then
    // walks the local list, and a purchase begun by a callback lands in the fresh one.
    Open().clear();
    for (auto& purchase : open) purchase->answer.OnComplete();
}

void GameManager::RestorePurchases() {
    PurchaseLog::Items.clear();
    const auto entries = PurchaseLog::Read();
    if (entries.empty()) return;
    PurchaseLog::Items = entries;
    bool removed = false;
    // Walks the copy that was read, because both the erase below and the logging in Buy work on
    // the log itself.
    for (const auto& entry : entries) {
        const MPurchase* offer = FindPurchasable(entry.Offer);
        if (!offer) {
            std::erase(PurchaseLog::Items, entry);
            removed = true;
            continue;
        }
        // Buy sends when called; the empty handler is enough because SettlePurchase announces a
        // recovery through OnPurchaseRecovered.
        LoginManagerUtil::AddToDisconnect(Buy(*offer, entry.Receipt, true).Subscribe(RequestScope(), [](bool) {}));
    }
    // Written back once after the loop, and only if an entry was taken out.
    if (removed) PurchaseLog::Store();
}

Observable<bool> GameManager::BuyLimited(const MOffer& offer) {
    // Counts the request, not the success: a refusal does not take it back.
    Analyst::Inc("ads_count");
    Send(Corvex::MessagesUtil::BuildString(Messages::BuyLimited, offer.Id));
    return FirstResultOk(Messages::BuyLimited);
}

Observable<bool> GameManager::BuyDynamic() {
    const MLimitedOffer* offer = GameModel::Project ? GameModel::Project->LimitedOffer("adsDynamic") : nullptr;
    if (!offer) {
        Log::Error("purchase: the configuration has no limited offer \"adsDynamic\"");
        // For the caller a missing offer looks like a refusal: one false, with nothing sent.
        return Observable<bool>::Just(false);
    }
    Send(Corvex::MessagesUtil::BuildString(Messages::BuyLimited, offer->Id));
    return FirstResultOk(Messages::BuyLimited);
}

Observable<bool> GameManager::BuySoft(const MSoftOffer& offer) {
    // Spending counts only while a race runs, and at the request, whatever the server answers. An
    // unset hook means no race.
    if (RaceRunning && RaceRunning()) Analyst::Add("soft_value", offer.Price);
    Send(Corvex::MessagesUtil::BuildString(Messages::BuySoft, offer.Id));
    return FirstResultOk(Messages::BuySoft);
}

void GameManager::AcquireDailyMoney() {
    Send(Messages::AcquireDailyMoney);
}

void GameManager::AcquireInteractivePrize() {
    Send(Messages::InteractivePrize);
}

void GameManager::OnResult(int request, int code, const Corvex::Params& params) {
    // The code is not looked at: any answer, a refusal included, takes the prize away.
    if (request == Messages::InteractivePrize) InteractivePrize.Set(nullptr);
    // Purchases are matched through the open list rather than by FirstResult, because several may
    // be open and only the parameters tell which offer is meant.
    if (request == Messages::Buy) SettlePurchase(code, params);
}

// --- Targets and friends ---------------------------------------------------------------------------------------

Observable<std::shared_ptr<Protocol::Targets>> GameManager::RxRequestTargets(const std::vector<std::int64_t>& ids) {
    // The local time serves as the request's id. OnTargets publishes the answers to other requests
    // as well, and only the one that carries this id back is taken.
    const std::int64_t page = Clock::LocalNow();
    Corvex::Protocol::Page request;
    request.SetId(page);
    for (auto id : ids) request.Items().Add(id);
    Send(Messages::Targets, request);
    return Observable<std::shared_ptr<Protocol::Targets>>::From(OnTargets).First(
        [page](const std::shared_ptr<Protocol::Targets>& t) { return t && t->Id() == page; });
}

Observable<std::shared_ptr<Protocol::Targets>> GameManager::RxRequestRevenges() {
    using Stream = Observable<std::shared_ptr<Protocol::Targets>>;
    if (!Data) return Stream::Just(std::make_shared<Protocol::Targets>());
    // Drops equal news items, not equal players: two equal items of player 7 followed by a
    // different one of the same player give 7, 7.
    std::vector<Protocol::NewsItem> seen;
    std::vector<std::int64_t> players;
    for (const auto& item : Data->News()) {
        if (!NewsUtil::IsRevenger(item.Type()) || std::find(seen.begin(), seen.end(), item) != seen.end()) continue;
        seen.push_back(item);
        players.push_back(item.Player());
    }
    // With nobody to ask for, the caller gets an empty answer without a request.
    if (players.empty()) return Stream::Just(std::make_shared<Protocol::Targets>());
    return RxRequestTargets(players);
}

void GameManager::RequestFriends(Owner& owner, std::function<void(const std::vector<std::string>&)> callback) {
    // Empty means not known yet, so a player without friends asks the social network anew each
    // time. A kept list is handed over before this method returns.
    if (!FriendIds.empty()) {
        callback(FriendIds);
        return;
    }
    // The social network's answer is not bound to the owner, so this flag tells the inner callback
    // whether the owner still exists.
    std::weak_ptr<const bool> alive = owner.AliveFlag();
    LoginManager::CheckFacebook(owner, [alive, callback = std::move(callback)](bool available) {
        if (!available || !Services::social) {
            callback(FriendIds);
            return;
        }
        Services::social->FriendIds([alive, callback](std::vector<std::string> ids, std::string error) {
            // Checked before anything else: once the owner has gone, the callback may refer to a
            // destroyed screen. The ids of that answer are then not kept either.
            if (alive.expired()) return;
            if (error.empty()) {
                FriendIds = std::move(ids);
            } else {
                // The list stays as it was, so the callback still gets an answer and a later call
                // tries again.
                Log::Warn("friends: the social network answered {}", error);
            }
            callback(FriendIds);
        });
    });
}

Observable<std::shared_ptr<Protocol::Targets>> GameManager::RxRequestFriends() {
    using Targets = std::shared_ptr<Protocol::Targets>;
    // Unlike RxRequestTargets, which sends when called, this does its work on subscribing, and
    // each subscription gets a request id of its own.
    return Observable<Targets>([](Owner& owner, const std::shared_ptr<Sink<Targets>>& sink) {
        const std::int64_t task = Clock::LocalNow();
        // Filled only once the ids are there, possibly after this function has returned. Sharing
        // it lets the returned subscription end the wait that is set up later.
        auto inner = std::make_shared<sr::Subscription>();
        RequestFriends(owner, [task, sink, inner, &owner](const std::vector<std::string>& ids) {
            // Without friends the server is not asked; the empty answer carries the request id
            // like a real one.
            if (ids.empty()) {
                auto empty = std::make_shared<Protocol::Targets>();
                empty->SetId(task);
                sink->OnNext(empty);
                sink->OnComplete();
                return;
            }
            *inner = Observable<Targets>::From(OnFbTargets)
                         .First([task](const Targets& t) { return t && t->Id() == task; })
                         .Subscribe(owner, [sink](const Targets& t) {
                             sink->OnNext(t);
                             sink->OnComplete();
                         });
            // The request is built and sent after the wait for OnFbTargets stands, so its answer
            // finds a listener.
            Corvex::Protocol::UniquePage page;
            page.SetId(task);
            for (const auto& id : ids) page.Items().Add()->assign(id);
            Send(Messages::FbTargets, page);
        });
        return Subscription::Make(owner, [inner] { inner->Dispose(); });
    });
}

void GameManager::DisablePush(const std::vector<std::string>& ids) {
    Protocol::PushSettings settings;
    for (const auto& id : ids) settings.Disable().Add()->assign(id);
    Send(Messages::PushSettings, settings);
}

Observable<Json> GameManager::Calc(std::string type) {
    Protocol::Command command;
    // The type is used twice: as the id of the command and as the name of the parameter expected
    // in the answer.
    command.SetId(type);
    Send(Messages::Cheat, command);
    return FirstResult(Messages::Cheat,
                       [type](const Corvex::Protocol::Result& r) {
                           return std::any_of(r.Params().begin(), r.Params().end(),
                                              [&](const auto& p) { return p.Name() == type; });
                       })
        .Map([type](const ResultPtr& r) {
            for (const auto& p : r->Params()) {
                // Goes on after a value that is no JSON, so a later parameter of the same name can
                // still answer. If none can be read, the result is a null Json.
                if (p.Name() != type) continue;
                const auto parsed = ParseJson(p.Value());
                if (parsed.Ok()) return *parsed.root;
                Log::Warn("calculator: the answer for {} is no JSON", type);
            }
            return Json();
        });
}

// --- Chests played without the server --------------------------------------------------------------------------

void GameManager::OpenFakeChest(int type, std::int64_t count, std::optional<std::string> typeId, std::string chestId) {
    // Builds a chest with a single item and publishes it on the command that real chests use, so
    // listeners handle both alike.
    auto chest = std::make_shared<Protocol::Chest>();
    chest->SetId(std::move(chestId));
    auto* item = chest->Items().Add();
    item->SetType(type);
    item->SetCount(count);
    // Left unset rather than set to empty text, so that an item without a type id can be told
    // apart.
    if (typeId) item->SetTypeId(*typeId);
    OnOpenChest.Execute(chest);
}

void GameManager::OpenFakeChest(const MOffer& offer) {
    // Money is the fallback: an offer that is neither a ship nor energy is shown as money.
    ItemType type = ItemType::Money;
    if (offer.Type == OfferType::Ship) type = ItemType::Ship;
    if (offer.Type == OfferType::Energy) type = ItemType::Energy;
    OpenFakeChest(static_cast<int>(type), offer.Count,
                  offer.TypeId.empty() ? std::nullopt : std::optional<std::string>(offer.TypeId), "upgrade_complete");
}

}  // namespace sr
