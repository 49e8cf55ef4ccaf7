/*
 * Shows a chest's contents one item after another. Open lets a visible purchase popup finish, then
 * OpenChest resets the state and brings up the chest's art or, without art, the first item. Next
 * shows an item; when its element has finished leaving, ItemHidden calls Next again, until no
 * items are left and Close ends the screen. _currentShowedItem is the index last reached, -1
 * before the first, and _shownType names the element on show, empty while there is none. Blocked
 * stays set until the delayed end of Close.
 */
#include "meta/chests/chest_controller.h"

#include <algorithm>
#include <array>

#include "base/log.h"
#include "config/game_model.h"
#include "config/m_util.h"
#include "config/records/m_chest.h"
#include "config/records/m_collection_set.h"
#include "config/records/m_project.h"
#include "config/util_formating.h"
#include "engine/animation/animator.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "meta/chests/chest_manager.h"
#include "meta/collections/collection_cards_vfx_controller.h"
#include "meta/quests/quest_bar_controller.h"
#include "protocol/sailrace.pb.h"
#include "session/analyst.h"
#include "session/avatar_manager.h"
#include "session/game_manager.h"
#include "session/login_manager_util.h"
#include "slot/slot_machine_controller.h"
#include "ui/sound/sound_database.h"
#include "ui/ui_navigation.h"

namespace sr {

namespace {

constexpr Seconds kCloseDelay{0.5};
constexpr Seconds kCardLogGap{0.1};
constexpr int kMaxCardGroup = 9;
// Indexed by the number of cards less one, so it goes together with kMaxCardGroup: 3 cards stay
// for 4 seconds.
constexpr std::array<double, kMaxCardGroup> kCardGroupSeconds{3, 3, 4, 5, 6, 7, 7, 8, 8};
constexpr const char* kScreen = "Chest";
constexpr const char* kScreenCategory = "Main";
constexpr const char* kArt = "OpenedChest";
constexpr const char* kCategory = "Chest";
constexpr const char* kCardType = "Card";
constexpr const char* kVipType = "OneDayVip";
constexpr const char* kCloseTimer = "close";

// The name doubles as the name of the item's UI element. It is empty for a number the enum does
// not list, which Next takes as unknown.
std::string TypeName(const Protocol::GameItem& item) {
    const auto type = static_cast<ItemType>(item.Type());
    return EnumText::IsMember(type) ? EnumText::Name(type) : std::string();
}

std::vector<std::string> AllTypeNames() {
    std::vector<std::string> names;
    names.reserve(std::size(EnumNames<ItemType>::kNames));
    for (const auto& entry : EnumNames<ItemType>::kNames) names.emplace_back(entry.first);
    return names;
}

std::string ReplaceAll(std::string text, std::string_view what) {
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what)) text.erase(at, what.size());
    return text;
}

}  // namespace

// Belongs to the first controller initialised; Destroyed clears it only for that one.
ChestController* ChestController::Instance = nullptr;
Reactive<bool> ChestController::Blocked{false};
Command<std::shared_ptr<Protocol::Chest>> ChestController::OnClose;
Command<std::string> ChestController::OnItemGone;

// Calls `done` at once when the chest is not waiting in the profile, else after the next OnClose.
void ChestController::CheckAndOpenChest(const std::string& id, Owner& owner, std::function<void()> done) {
    const auto& profile = GameManager::Data;
    const bool pending = profile && std::ranges::find(profile->Chests(), id) != profile->Chests().end();
    if (!pending) {
        if (done) done();
        return;
    }
    // Set before the request goes out, so the block already holds while the answer is on its way.
    Block();
    // The handler has to dispose of its own subscription, which does not exist yet when the lambda
    // is made; the shared pointer lets it reach the one assigned afterwards. This makes it run
    // once.
    auto wait = std::make_shared<Subscription>();
    *wait = LoginManagerUtil::AddToDisconnect(
        OnClose.Subscribe(owner, [wait, done = std::move(done)](const std::shared_ptr<Protocol::Chest>&) {
            wait->Dispose();
            if (done) done();
        }));
    GameManager::OpenChest(id);
}

void ChestController::CheckAndOpenChest() {
    const auto& profile = GameManager::Data;
    if (!profile || profile->Chests().empty()) return;
    Block();
    GameManager::OpenChest(profile->Chests()[0]);
}

void ChestController::Block() {
    Blocked.Set(true);
}

std::string ChestController::Label(const Protocol::GameItem& item) {
    switch (static_cast<ItemType>(item.Type())) {
        case ItemType::Money: return "+" + UtilFormating::GetMoneyString(item.Count());
        case ItemType::Ship: return MUtil::Tr(item.TypeId());
        case ItemType::Avatar: return MUtil::Tr("Chest.item." + item.TypeId());
        // A count of 0 or less still reads "+1".
        default: return "+" + std::to_string(std::max<std::int64_t>(item.Count(), 1));
    }
}

Seconds ChestController::CardGroupTime(int cards) {
    // Any size without an entry in the table gives zero.
    if (cards < 1 || cards > kMaxCardGroup) return Seconds{0};
    return Seconds{kCardGroupSeconds[static_cast<std::size_t>(cards - 1)]};
}

std::string ChestController::OpeningState(const MChest* chest) {
    if (!chest) return "Open_Chest_v3";
    // The tests look for a part of the id anywhere in it, and the first match wins.
    if (chest->Id.find("Chest.Quest") != std::string::npos) return "Open_Chest_v1";
    if (chest->Id.find("Chest.grade") != std::string::npos || chest->Id.find("RoomUpgradePrize") != std::string::npos) {
        return "Open_Chest_v2";
    }
    return "Open_Chest_v3";
}

std::string ChestController::ArtName(const std::string& icon) {
    // "gold_race" becomes "gold", so both share one set of pictures; an empty icon becomes
    // "Default".
    return ReplaceAll(icon.empty() ? std::string("Default") : icon, "_race");
}

void ChestController::Init() {
    if (!Instance) Instance = this;
    // The slot machine keeps a pointer, which stays good because Blocked is static.
    SlotMachineController::ChestBlocked = &Blocked;
    UINavigation::AddBlocker(Blocked);
    GameManager::OnOpenChest.Subscribe(*this, [this](const std::shared_ptr<Protocol::Chest>& chest) { Open(chest); });
    // Each item's leaving is announced by name, and moves the screen on to the next item. The items' elements are
    // made when the screen first shows, so their leavings are heard through the elements' common command.
    UIElement::RxOnOutAnimationsFinish.Subscribe(*this, [this](UIElement* element) {
        // The art shares the items' category, but its leaving must not count as an item's.
        if (!element || element->category != kCategory || element->name == kArt) return;
        const std::string type = element->name;
        UIElements::Current().SendGameEvent("HideChest" + type);
        ItemHidden(type);
    });
}

void ChestController::Destroyed() {
    if (Instance == this) Instance = nullptr;
}

void ChestController::Disconnect() {
    Close();
}

void ChestController::Open(std::shared_ptr<Protocol::Chest> chest) {
    if (!chest) return;
    // A purchase's success popup goes first; the chest follows once it has gone.
    UIElement* success = UIElements::Current().First("Success", "Shop");
    if (success && success->Visible()) {
        auto wait = std::make_shared<Subscription>();
        *wait = LoginManagerUtil::AddToDisconnect(success->onOutFinish.Subscribe(*this, [this, wait, chest] {
            wait->Dispose();
            OpenChest(chest);
        }));
        return;
    }
    OpenChest(std::move(chest));
}

void ChestController::OpenChest(std::shared_ptr<Protocol::Chest> chest) {
    if (!chest) return;
    // Null for a chest the configuration does not know; such a chest shows no art and starts with
    // its first item.
    _model = GameModel::Project ? GameModel::Project->Chest(chest->Id()) : nullptr;
    _data = std::move(chest);
    Log::Info("Open chest: {}", _data->Id());
    _currentShowedItem = -1;
    // Emptied before the hiding below, so that ItemHidden ignores the old chest's elements as they
    // leave.
    _shownType.clear();
    _open = true;
    Blocked.Set(true);
    auto& elements = UIElements::Current();
    // What the replaced chest still showed goes without a word.
    for (const std::string& type : AllTypeNames()) elements.Hide(type, kCategory, true);
    elements.Hide(kArt, kCategory, true);
    elements.Show(kScreen, kScreenCategory);
    elements.SendGameEvent("ShowChest");
    // ShowCards turns on just the layout it needs, so one left over from an earlier group must be
    // off.
    for (auto& layout : _cardsVFXControllers) {
        if (layout) layout->GetNode().SetActive(false);
    }
    if (_model && _model->Icon != MChest::HiddenIcon) {
        SetArt();
        SoundDatabase::Play("shop_chest_appear");
        elements.Show(kArt, kCategory);
        SoundDatabase::Play("Chest_reward_appear");
        return;  // the art's opening, or a tap, brings the first item
    }
    Next();
}

void ChestController::SetArt() {
    const std::string name = ArtName(_model->Icon);
    ChestManager* manager = ChestManager::Instance;
    if (!manager) return;
    if (_openedChestImage) _openedChestImage->SetSprite(manager->GetImage(name + "_opened"));
    if (_closedChestImage) _closedChestImage->SetSprite(manager->GetImage(name + "_closed"));
}

void ChestController::StartChestInAnimation() {
    if (_chestAnimator) _chestAnimator->Play(OpeningState(_model));
}

void ChestController::ArtOpened() {
    // Does nothing once an item has been reached, so an opening that ends after a tap does not
    // skip one.
    if (_open && _currentShowedItem == -1 && _shownType.empty()) Next();
}

void ChestController::Continue() {
    if (!_open) return;
    // Before the first item a tap starts the items; with nothing on show later on it is ignored.
    if (_shownType.empty()) {
        if (_currentShowedItem == -1) Next();
        return;
    }
    // Only hides: the step to the next item comes from ItemHidden once the element has left, so
    // tapping and timing out take the same path.
    UIElements::Current().Hide(_shownType, kCategory);
}

void ChestController::ItemHidden(const std::string& type) {
    // A leaving that is not the shown item's, or that comes after closing, moves nothing on.
    if (!_open || _shownType != type) return;
    _shownType.clear();
    OnItemGone.Execute(type);
    Next();
}

void ChestController::Next() {
    if (!_data) {
        Close();
        return;
    }
    const auto& items = _data->Items();
    // Passes over items of unknown type and returns after showing one; running out of items closes
    // the screen.
    while (_currentShowedItem + 1 < items.size()) {
        ++_currentShowedItem;
        const Protocol::GameItem& item = items[_currentShowedItem];
        const std::string type = TypeName(item);
        if (type.empty()) {
            Log::Warn("chest {} holds an item of unknown type {}; it is left out", _data->Id(), item.Type());
            continue;
        }
        SoundDatabase::Play("shop_chest_item_appear");
        // Also moves _currentShowedItem on to the last card of the group, so the next call starts
        // behind it.
        if (type == kCardType) ShowCards();
        if (_background) _background->color = type == kVipType ? _transparentColor : _defaultColor;
        if (type != kCardType) WriteLabel(type, item);
        _shownType = type;
        UIElements::Current().Show(type, kCategory);
        if (type == kVipType && ChestManager::Instance) ChestManager::Instance->ShowOneDayVip();
        if (type != kCardType) SoundDatabase::Play("Reward_appear");
        return;
    }
    Close();
}

void ChestController::WriteLabel(const std::string& type, const Protocol::GameItem& item) {
    UIElement* element = UIElements::Current().First(type, kCategory);
    if (!element) return;
    // Written sr::Label because the class's own Label function hides the type's name here.
    if (auto* label = element->GetNode().GetInChildren<sr::Label>(true)) label->SetText(Label(item));
    if (static_cast<ItemType>(item.Type()) != ItemType::Avatar || !_avatarImage) return;
    // The portrait frame shows until the avatar's own picture has arrived.
    if (!_avatarFrame) _avatarFrame = _avatarImage->sprite;
    // The frame was stored once, from before any avatar was set, so a second avatar does not start
    // from the first one's picture.
    _avatarImage->SetSprite(_avatarFrame);
    // Drops an earlier fetch, whose picture could otherwise arrive late and replace this avatar's.
    _avatarFetch.Dispose();
    Image* picture = _avatarImage.TryGet();
    // A failed fetch is ignored and leaves the frame in place.
    _avatarFetch = AvatarManager::RxGet(item.TypeId())
                       .Subscribe(
                           *this, [picture](const SpritePtr& sprite) { picture->SetSprite(sprite); },
                           [](const std::exception_ptr&) {});
}

void ChestController::ShowCards() {
    // The cards standing together from here, up to a layout's worth, turn over as one group; the rest of the
    // chest, further cards included, follows in order.
    const auto& items = _data->Items();
    std::vector<Protocol::GameItem> group;
    std::vector<int> ids;
    std::vector<int> rarities;
    // With money, card, card, ship and the index at 1, the group holds 2 cards and the index ends
    // at 2. Next calls this on a card, so the group has at least one and size - 1 is a valid
    // index.
    for (int i = _currentShowedItem; i < items.size() && group.size() < kMaxCardGroup; ++i) {
        if (static_cast<ItemType>(items[i].Type()) != ItemType::Card) break;
        group.push_back(items[i]);
        const auto id = EnumText::Decimal(items[i].TypeId());
        const MCollectionItem* card = id && GameModel::Project ? GameModel::Project->Card(*id) : nullptr;
        // An id that is not a number is logged as 0, and a card not found gets rarity 0; both
        // lists stay as long as each other.
        ids.push_back(id.value_or(0));
        rarities.push_back(card ? card->Rarity : 0);
    }
    const int size = static_cast<int>(group.size());
    _currentShowedItem += size - 1;
    // Layouts are ordered by size: the one at index 2 takes 3 cards. Without a fitting layout the
    // cards are still logged and the timer still moves the screen on.
    if (size <= static_cast<int>(_cardsVFXControllers.size()) && _cardsVFXControllers[size - 1]) {
        auto& layout = *_cardsVFXControllers[size - 1];
        layout.GetNode().SetActive(true);
        layout.InitializeSet(group);
    }
    Run(LogCards(std::move(ids), std::move(rarities)));
    // Hiding the element leads through ItemHidden to the next item, just as a tap does.
    After("cards", CardGroupTime(size), [] { UIElements::Current().Hide(kCardType, kCategory); });
}

// Takes its lists by value, because the routine goes on after ShowCards and its locals are gone.
// The events go out 0.1 seconds apart, so the ninth card's follows about 0.8 seconds after the
// first.
Routine ChestController::LogCards(std::vector<int> cards, std::vector<int> rarities) {
    for (std::size_t i = 0; i < cards.size(); ++i) {
        Analyst::LogEvent("collections_card_earn", Json{{"id", std::to_string(cards[i])}, {"rarity", rarities[i]}});
        co_await Wait(kCardLogGap);
    }
}

void ChestController::CardInAnimationSound() {
    SoundDatabase::Play("Card_appear");
}

void ChestController::CardFlipAnimationSound() {
    SoundDatabase::Play("Card_flip");
}

void ChestController::Close() {
    _open = false;
    _shownType.clear();  // the items hidden here move nothing on
    // The card timer would otherwise still fire after the screen has closed.
    Cancel("cards");
    auto& elements = UIElements::Current();
    elements.Hide(kScreen, kScreenCategory);
    elements.Hide(kArt, kCategory);
    for (const std::string& type : AllTypeNames()) elements.Hide(type, kCategory);
    elements.SendGameEvent("HideChest");
    QuestBarController::CanUpdateBars.Set(true);
    // Closing again starts the delay afresh instead of reporting twice.
    Cancel(kCloseTimer);
    // Keeps its own pointer to the chest, since _data may hold a newer one by the time the delay
    // is over; OnClose must report the one that closed.
    After(kCloseTimer, kCloseDelay, [this, closed = _data] {
        OnClose.Execute(closed);
        // A chest that came in meanwhile is still on the screen and keeps the block.
        if (!_open) Blocked.Set(false);
    });
}

}  // namespace sr
