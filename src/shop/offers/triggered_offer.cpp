/*
 * Runs a purchase popup bound to one configuration record. Init finds the record, Set fills the
 * popup from it and Reload restores its stored window; Reset opens a new window, and UpdateTimer
 * has to be polled to close it. PromoOffer picks its record in Check and keeps that choice and the
 * cool-downs of its records in the preferences. Windows are opened and saved under the id of
 * `_offer`, so a record must be bound first.
 */
#include "shop/offers/triggered_offer.h"

#include <algorithm>

#include "base/clock.h"
#include "base/json.h"
#include "base/log.h"
#include "config/fire_cache.h"
#include "config/game_model.h"
#include "config/localization.h"
#include "config/m_util.h"
#include "config/records/m_chest.h"
#include "config/records/m_offer.h"
#include "config/records/m_project.h"
#include "config/records/m_quest.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "net/client.h"
#include "platform/preferences.h"
#include "race/sailrace_util.h"
#include "session/analyst.h"
#include "session/game_manager.h"
#include "session/services.h"
#include "shop/iap_button.h"
#include "shop/offers/timed_offer_state.h"
#include "shop/offers/triggered_offers.h"
#include "shop/shop_offer_control.h"
#include "ui/ui_navigation.h"

namespace sr {
namespace {

// Searching from the start after each erase also catches a match formed where the two sides meet.
// `part` must not be empty, or the search would never end.
void RemoveAll(std::string& text, const std::string& part) {
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part)) text.erase(at, part.size());
}

}  // namespace

Command<> NewPlayersPack::OnSkip;

// Reads through `_iapButton` without a test, so the scene has to set the button before the id is
// asked for.
const std::string& TriggeredOffer::Id() const {
    return _iapButton->_productId;
}

// The suffixes steer Show and are no part of the reported name: "1_cabdamaged_ship" becomes
// "1_cabdamaged".
std::string TriggeredOffer::CleanTag(std::string tag) {
    RemoveAll(tag, "_ship");
    RemoveAll(tag, "_sailrace");
    RemoveAll(tag, "_fire");
    return tag;
}

void TriggeredOffer::OnCreate() {
    if (!_uiElement) _uiElement = GetNode().Get<UIElement>();
    if (!_uiElement) throw std::runtime_error("a timed offer needs its popup element");
    Localization::OnLanguageChanged.Subscribe(*this, [this] { OnLanguageChanged(); });
    Corvex::Client::OnDisconnect.Subscribe(*this, [this] { HideIfVisible(_uiElement.TryGet()); });
    RegisterOfferClick();
    if (_control) _control->onComplete.Subscribe(*this, [this] { Purchased(); });
}

void TriggeredOffer::OnLanguageChanged() {
    // Binding the same record again rebuilds the reward rows and, in a PromoOffer, the discount
    // texts, which are translated at the moment they are set.
    if (_offer) Set(*_offer);
}

std::string TriggeredOffer::OfferId() const {
    return Id();
}

void TriggeredOffer::Init() {
    const MProject* project = GameModel::Project.get();
    const std::string id = OfferId();
    const MPromo* found = nullptr;
    if (project) {
        for (const auto& promo : project->Promos) {
            if (promo->Id == id) {
                found = promo.get();
                break;
            }
        }
    }
    // Nothing is bound and no stored window is read. After a first run `_offer` is then still
    // null, and TriggeredOffers::Activate refuses such an offer.
    if (!found) {
        Log::Error("offer not found: {}", id);
        return;
    }
    // Set comes first because Reload looks up the stored window under the bound record's id.
    Set(*found);
    Reload();
}

// Keeps a pointer to the record without owning it, so the record has to outlive the binding. It
// may be called repeatedly, with the same record or another one.
void TriggeredOffer::Set(const MPromo& offer) {
    _offer = &offer;
    for (auto& row : _items) {
        if (Node* node = row.TryGet()) node->Destroy();
    }
    _items.clear();
    if (const MChest* chest = offer.Chest(); chest && _content && _itemTypePrefab) {
        for (const auto& item : chest->Items) {
            // The row maker returns nothing, so its rows are found by the child count before and
            // after it. Remembering them lets the next Set destroy just these and leave the
            // content's other children alone.
            const std::size_t before = _content->ChildCount();
            _itemTypePrefab(*_content, *item);
            for (std::size_t i = before; i < _content->ChildCount(); ++i) _items.emplace_back(_content->Child(i));
        }
    }
    if (!_control || !Services::store) return;
    const std::string storeId = offer.StoreSpecificId();
    // The record's own id goes before the store-specific one. When the store knows neither, the
    // control keeps the model it had.
    if (Services::store->Product(offer.Id)) {
        _control->UpdateModel(offer.Id);
    } else if (!storeId.empty() && Services::store->Product(storeId)) {
        _control->UpdateModel(offer, storeId);
    }
    // A popup that takes turns with several records reports each one's clicks as its own.
    RegisterOfferClick();
}

void TriggeredOffer::RegisterOfferClick() {
    UIElement* popup = _uiElement.TryGet();
    if (!_iapButton || !popup) return;
    // The reference is resolved when the callback runs. If the offer cannot be reached then, the
    // tag is empty and is left out of the click's data.
    Ref<TriggeredOffer> self(this);
    RegisterClick(*_iapButton, *popup, [self] {
        const TriggeredOffer* offer = self.TryGet();
        return offer ? CleanTag(offer->Tag) : std::string();
    });
}

void TriggeredOffer::Reload() {
    // Writing back at once also removes from the store a passed restart time that LoadWindow has
    // just dropped. Save is virtual, so a PromoOffer renews its cool-down list here too.
    if (_offer && LoadWindow(_offer->Id, false)) Save();
}

void TriggeredOffer::Save() {
    if (_offer) StoreWindow(_offer->Id);
}

void TriggeredOffer::Reset(const std::string& tag, bool silent) {
    if (!_offer) return;
    OpenWindow(tag, _offer->ActionTime);
    Save();
    // A silent reset still opens and stores the window; the side icon then appears with a later
    // UpdateTimer.
    if (!silent) Show();
}

void TriggeredOffer::Show() {
    UIElement* element = _uiElement.TryGet();
    if (!element) return;
    // The tag decides how the popup appears. "fire" skips the CanShow test and shows it at once,
    // "ship" and "sailrace" choose the page, and other tags go to the slot machine. So
    // "1_nomoney_cabin3_fire" is shown immediately and is then also handed to ShowInSlotMachine.
    const bool fire = Tag.find("fire") != std::string::npos;
    if (!fire && !TriggeredOffers::CanShow()) return;
    // Called after the tests, so a showing that is held back does not arm the skip report of
    // NewPlayersPack.
    BeforeShow();
    Analyst::Inc(CleanTag(Tag));
    if (fire) element->Show();
    if (Tag.find("ship") != std::string::npos) {
        UINavigation::ShowInHomeship(*element);
    } else if (Tag.find("sailrace") != std::string::npos) {
        UINavigation::ShowInSailrace(*element);
    } else {
        UINavigation::ShowInSlotMachine(*element);
    }
}

void TriggeredOffer::UpdateTimer() {
    // Goes first so that a window which has just run out hides its icon in the same pass.
    CheckAction();
    UpdateIcon(Button.TryGet(), [this](std::optional<std::int64_t> end) {
        const std::string text = SailraceUtil::RemainingTime(SailraceUtil::Current(end));
        if (_timer) _timer->SetText(MUtil::Tr("Shop.offer.timeleft") + " " + text);
        if (ButtonText) ButtonText->SetText(text);
    });
}

void TriggeredOffer::CheckAction() {
    // Runs on each poll, but goes on to hide the popup and write the store just in the poll that
    // ends a window.
    if (!_offer || !EndWindowIfOver(GameManager::IsBought(_offer->Id), _offer->RestartTime)) return;
    HideIfVisible(_uiElement.TryGet());
    Save();
}

// Unlike a window that runs out, a stopped one leaves no restart time, so the offer may open again
// right away.
void TriggeredOffer::Stop() {
    if (_offer) {
        ForgetWindow(_offer->Id);
    } else {
        _action.reset();
        _restart.reset();
    }
    if (Button) Button->SetActive(false);
    HideIfVisible(_uiElement.TryGet());
}

void TriggeredOffer::Purchased() {
    // Clearing the end also protects the cool-down set below: without a window EndWindowIfOver
    // returns early, whereas with one the next poll would see the record as bought and erase the
    // restart time.
    _action.reset();
    if (!_offer || _offer->IsUnique || _offer->Cooldown.count() == 0) {
        _restart.reset();
    } else {
        _restart = NowPlus(_offer->Cooldown);
    }
    HideIfVisible(_uiElement.TryGet(), true);
    if (Button) Button->SetActive(false);
    Save();
}

// --- Promo ------------------------------------------------------------------------------------------------------

const MPromo* PromoOffer::Choose(const std::vector<const MPromo*>& promos, const std::string& group, int need,
                                 const std::map<std::string, std::int64_t>& cooldown,
                                 const std::vector<std::string>& bought) {
    std::vector<const MPromo*> candidates;
    for (const MPromo* promo : promos) {
        // Being in the map is enough to be left out, whatever the time says, so the caller has to
        // purge ended cool-downs first.
        if (promo->Group != group || cooldown.contains(promo->Id)) continue;
        if (std::find(bought.begin(), bought.end(), promo->Id) != bought.end()) continue;
        // Both bounds are exclusive: a need of 100 takes packs of 101 to 199, and a need of 1 or
        // less matches nothing.
        if (promo->EnergyValue > need && promo->EnergyValue < 2 * need) candidates.push_back(promo);
    }
    if (candidates.empty()) return nullptr;
    int top = candidates.front()->Priority;
    for (const MPromo* promo : candidates) top = std::max(top, promo->Priority);
    for (const MPromo* promo : candidates) {
        if (promo->Priority >= top) return promo;
    }
    return nullptr;
}

std::string PromoOffer::OfferId() const {
    // Reusing the choice that Check stored binds the same record after a restart, and with it the
    // window saved under that id. Before a first choice the group's first record stands in, and
    // without one the button's product id.
    std::string stored = Preferences::Device().GetText("Promo." + _group);
    if (!stored.empty()) return stored;
    if (const MProject* project = GameModel::Project.get()) {
        for (const auto& promo : project->Promos) {
            if (promo->Group == _group) return promo->Id;
        }
    }
    return TriggeredOffer::OfferId();
}

void PromoOffer::Init() {
    // The cool-downs must be read before the base Init: it ends in Reload, whose Save may write
    // the list back from `_cooldown` and would lose entries not yet loaded.
    _cooldown.clear();
    const std::string text = Preferences::Device().GetText("Cooldown." + _group);
    if (!text.empty()) {
        const Json list = Json::parse(text, nullptr, false);
        if (list.is_array()) {
            const std::int64_t now = Now();
            for (const Json& entry : list) {
                // A malformed entry is passed over alone; the others still count.
                if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_string()) continue;
                if (!entry.contains("value") || !entry["value"].is_number_integer()) continue;
                const std::int64_t end = TimedOfferState::DecodeTime(entry["value"].get<std::int64_t>());
                if (now < end) _cooldown[entry["id"].get<std::string>()] = end;
            }
        } else {
            Log::Warn("offers: the stored cool-downs of {} cannot be read and count as none", _group);
        }
    }
    TriggeredOffer::Init();
}

void PromoOffer::Set(const MPromo& offer) {
    TriggeredOffer::Set(offer);
    if (offer.Discount > 0) {
        for (auto& label : _discount) {
            if (label) label->SetText(MUtil::Tr("Promo.Discount", offer.Discount));
        }
    }
    const auto picture = [&offer, this](Ref<Image>& image, const std::string& id) {
        if (!image || id.empty()) return;
        // The picture may arrive after another record has been bound, so the callback compares
        // `_offer` with the record it was started for and drops a late one.
        const MPromo* bound = &offer;
        FireCache::LoadPromo(*this, id, [this, bound, image](const SpritePtr& sprite) {
            if (_offer == bound && sprite) {
                if (Image* target = image.TryGet()) target->SetSprite(sprite);
            }
        });
    };
    picture(_background, offer.Background);
    picture(_icon, offer.Icon);
}

void PromoOffer::Save() {
    TriggeredOffer::Save();
    // Opening a window clears the restart time, so the list is rewritten just for saves that carry
    // a cool-down.
    if (!_restart || !_offer) return;
    _cooldown.erase(_offer->Id);
    AddToCooldown();
}

void PromoOffer::CheckCooldown() {
    const std::int64_t now = Now();
    std::erase_if(_cooldown, [now](const auto& entry) { return entry.second < now; });
}

void PromoOffer::AddToCooldown() {
    CheckCooldown();
    // Replaces an earlier end for the same record, so each id appears once in the stored list.
    if (_offer && _restart) _cooldown[_offer->Id] = *_restart;
    Json list = Json::array();
    for (const auto& [id, end] : _cooldown)
        list.push_back(Json{{"id", id}, {"value", TimedOfferState::EncodeTime(end)}});
    Preferences& store = Preferences::Device();
    store.SetText("Cooldown." + _group, list.dump());
    store.Save();
}

bool PromoOffer::Check() {
    // A running window keeps its record; binding another would make later saves write this window
    // under the wrong id.
    if (IsActive()) return false;
    const int energy = GameManager::Energy.Get();
    if (energy >= GameManager::EnergyLimit.Get()) return false;
    const MProject* project = GameModel::Project.get();
    const std::string questId = GameManager::MainQuestId ? GameManager::MainQuestId() : std::string();
    const MQuest* quest = project && !questId.empty() ? project->Quest(questId) : nullptr;
    if (!quest) return false;
    const int estimate = quest->EnergyEstimate;
    if (estimate < energy) return false;
    CheckCooldown();
    std::vector<const MPromo*> promos;
    for (const auto& promo : project->Promos) promos.push_back(promo.get());
    // With 40 energy and an estimate of 160 the need is 120, so a pack of 150 fits and one of 240
    // does not. CheckCooldown has already removed the ended entries, as Choose expects.
    const MPromo* chosen = Choose(promos, _group, estimate - energy, _cooldown, GameManager::PurchaseArticles.Get());
    if (!chosen) return false;
    Set(*chosen);
    Preferences& store = Preferences::Device();
    // Stored at once so that OfferId finds the same record in the next run.
    store.SetText("Promo." + _group, chosen->Id);
    store.Save();
    return true;
}

// --- New players' pack ------------------------------------------------------------------------------------------

void NewPlayersPack::Skip() {
    UIElement* element = _uiElement.TryGet();
    if (!element || !element->Visible()) return;
    // The handler has to end its own subscription, so the handle sits where the handler can reach
    // it. Subscribing before Hide catches an animation that finishes immediately.
    auto once = std::make_shared<Subscription>();
    *once = element->onOutFinish.Subscribe(*this, [this, once] {
        once->Dispose();
        // Lowered before OnSkip runs, so two Skip calls during one animation report a single skip.
        if (!_useSkip) return;
        _useSkip = false;
        OnSkip.Execute();
    });
    element->Hide();
}

}  // namespace sr
