/*
 * Fills the upgrade cards of the home-ship page and passes their taps on as purchases. The panel
 * redraws its cards from the shared ship data whenever the ship or the coins change, in one of two
 * modes: one centred engine card, or a card for each piece of the room with the wall on the last.
 * Each card receives plain values and works out its own look. It also remembers its previous
 * price, which is how it notices that its item has just been finished.
 */
#include "scenes/ship/upgrade_cards_view.h"

#include <algorithm>
#include <string>

#include "config/m_util.h"
#include "config/records/m_ship.h"
#include "config/util_formating.h"
#include "engine/animation/tween.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "protocol/sailrace.pb.h"
#include "scenes/ship/ship_rooms_view.h"
#include "session/game_manager.h"
#include "ship/home_ship.h"
#include "ship/ship_manager.h"

namespace sr {

namespace {

constexpr Color kDefaultPrice = Color::White();
constexpr Color kGreyPrice = Color::Hex(0xd9dce4);
constexpr Color kCompleteTint = Color::Hex(0xfff1b8);
constexpr Color kFixTint = Color::Hex(0xffd9cf);
// These are values for `grey`: 0 leaves the star in full colour and 1 greys it out.
constexpr float kEarnedStar = 0;
constexpr float kMissingStar = 1;
// The check of a piece finished just now pops in, so the player sees the card turn.
constexpr float kCheckPopFrom = 0.3f;
constexpr Seconds kCheckPop{0.35};

}  // namespace

// --- UpgradeCard --------------------------------------------------------------------------------------------------

void UpgradeCard::OnCreate() {
    if (_gradeButton) _gradeButton->AddListener(*this, [this] { BuyUpgrade(); });
}

void UpgradeCard::UpdateCard(int index, int stars, SpritePtr picture, std::int64_t price, std::int64_t coins,
                             bool damaged, bool engine, bool locked, int freeUpgrades) {
    // Worked out before the members below are overwritten. A price going from 500 to 0 on the same
    // item counts as finished now; a redraw from 0 to 0 does not, nor does a card that has just
    // switched between engine and piece.
    const bool finishedNow = _lastPrice > 0 && price == 0 && !locked && index == _index && engine == _isEngine;
    _lastPrice = price;
    _index = index;
    _isEngine = engine;
    // Free upgrades never pay for the engine, so its card neither counts them nor looks affordable by them.
    if (engine) freeUpgrades = 0;
    // The earned stars come first: with 2 stars, indices 0 and 1 are coloured and the rest are
    // grey.
    for (std::size_t i = 0; i < _upgradeStars.size(); ++i) {
        _upgradeStars[i]->grey = int(i) < stars ? kEarnedStar : kMissingStar;
    }
    _nextItemImage->SetSprite(std::move(picture));
    _nextItemImage->preserveAspect = true;
    UpdatePrice(price, locked, freeUpgrades);
    SwitchBackground(price, coins, damaged, locked, freeUpgrades > 0);
    _fixTape->SetActive(damaged);
    _border->SetActive(index == ShipRoomSlot::kPieces);
    if (finishedNow) {
        // `UpdatePrice` has already turned the check on here, since `finishedNow` requires an
        // unlocked card with price 0. The check starts at 0.3 of its size and grows to full size.
        Node& check = *_completeCheck;
        check.SetScale(kCheckPopFrom);
        Animate(check).Scale({1, 1}, kCheckPop).Ease(Ease::OutBack);
    }
}

void UpgradeCard::SetLockedRoom(int room) {
    // Room numbers count from 0 in the data and from 1 on screen, so room 2 is shown as 3.
    if (_popUpLockedText) _popUpLockedText->SetText(MUtil::Tr("Ship.LockedUntil", room + 1));
}

// Shows one of four faces: lock, free-upgrade count, price or check. The lock wins over all, and
// price 0 means finished, so a finished piece shows its check even while free upgrades remain.
void UpgradeCard::UpdatePrice(std::int64_t price, bool locked, int freeUpgrades) {
    _lock->SetActive(locked);
    if (_popUpLocked) _popUpLocked->SetActive(locked);
    _freeUpgradeText->GetNode().SetActive(!locked && freeUpgrades > 0 && price != 0);
    if (locked) {
        // A locked card never shows the check that a finished piece left on it.
        _completeCheck->SetActive(false);
        _pricePlaque->SetActive(false);
        return;
    }
    if (freeUpgrades > 0 && price != 0) {
        _freeUpgradeText->SetText(std::to_string(freeUpgrades));
        _completeCheck->SetActive(false);
        _pricePlaque->SetActive(false);
    } else if (price != 0) {
        _completeCheck->SetActive(false);
        _pricePlaque->SetActive(true);
        _priceText->SetText(UtilFormating::GetShortMoneyStringRec(price));
    } else {
        _completeCheck->SetActive(true);
        _pricePlaque->SetActive(false);
    }
}

// Cards are reused for other items, so every tint, grey value and mark is reset first; otherwise a
// poor card's grey would stay on the next one. With price 500, 400 coins and no free upgrade the
// card turns grey, and with 800 it gets the mark, plus the repair tint if damaged. Only a finished
// card stops taking taps.
void UpgradeCard::SwitchBackground(std::int64_t price, std::int64_t coins, bool damaged, bool locked, bool free) {
    _notif->SetActive(false);
    _priceText->color = kDefaultPrice;
    _nextItemImage->grey = 0;
    _priceIcon->grey = 0;
    _background->grey = 0;
    _background->color = Color::White();
    _gradeButton->SetInteractable(true);
    if (price == 0) {
        _background->color = kCompleteTint;
        _gradeButton->SetInteractable(false);
    } else if (damaged && (free || coins >= price)) {
        _background->color = kFixTint;
        _notif->SetActive(true);
    } else if ((coins < price || locked) && !free) {
        _background->grey = 1;
        _priceText->color = kGreyPrice;
        _nextItemImage->grey = 1;
        _priceIcon->grey = 1;
    } else {
        _notif->SetActive(true);
    }
}

// The engine is bought without an index. For the room, the index is the piece's position, or the
// last card's position for the wall.
void UpgradeCard::BuyUpgrade() {
    if (_isEngine) {
        HomeShip::BuyEngineUpgrade();
    } else {
        HomeShip::BuyRoomUpgrade(_index);
    }
}

// --- HomeShipUpgrades ---------------------------------------------------------------------------------------------

void HomeShipUpgrades::OnStart() {
    ShipManager::RxData.Subscribe(*this, [this](const ShipManager::ShipPtr&) { InitializeCards(); });
    // Coins decide which cards look affordable, so a change of money alone also needs a redraw.
    GameManager::Money.Subscribe(*this, [this](std::int64_t) { InitializeCards(); });
}

void HomeShipUpgrades::InitializeCards() {
    if (_isEngine) {
        ShowEngineUpgrades();
    } else {
        ShowRoomUpgrades();
    }
}

void HomeShipUpgrades::SwitchUpgrades(bool engine) {
    const bool changed = engine != _isEngine;
    _isEngine = engine;
    // Cards are filled at once when there is no visible panel to animate or the mode stays the
    // same. Otherwise the panel leaves with its old cards and returns with the new ones.
    if (!_element || !changed || !_element->Visible()) {
        InitializeCards();
        return;
    }
    // Drops a switch that is still waiting, so only one callback refills the panel. That callback
    // reads `_isEngine` when it runs and so draws the latest mode.
    _switch.Dispose();
    _switch = _element->onOutFinish.Subscribe(*this, [this] {
        _switch.Dispose();
        InitializeCards();
        _element->Show();
    });
    // Comes after the subscription, so the end of the hiding cannot be missed.
    _element->Hide();
}

void HomeShipUpgrades::ShowEngineUpgrades() {
    const auto& ship = ShipManager::Data;
    const MShip* model = ShipManager::Model;
    if (!ship || !model || _upgradeCards.empty()) return;
    for (const auto& card : _upgradeCards) card->GetNode().SetActive(false);
    const auto& state = ship->engineupgrade();
    const MShipUpgrade& upgrade = model->EngineUpgrade;
    const int levels = int(upgrade.Data.size());
    // With 5 levels, `current` 1 gives next level 2, and `current` 4 is the top, where `next` is
    // held at 4 to stay a valid index. An empty list gives 0, but the lock test checks `levels`
    // before using it.
    const int next = std::clamp(state.current() + 1, 0, std::max(0, levels - 1));
    const bool top = state.current() + 1 >= levels;
    // A level opens from a room number on; the card says so with its lock.
    const bool locked = !top && levels > 0 && ship->currentroom() < upgrade.Data[std::size_t(next)]->Unblock;
    UpgradeCard& card = *_upgradeCards.front();
    PlaceFrontCard(true);
    card.GetNode().SetActive(true);
    if (locked) card.SetLockedRoom(upgrade.Data[std::size_t(next)]->Unblock);
    // Shows the picture of the level on sale, two above `current` because pictures start with the
    // unbuilt one: `current` 1 shows picture 3. At the top it shows the level already reached.
    card.UpdateCard(0, ShipManager::GetStars(state), EngineSprite(top ? state.current() + 1 : state.current() + 2),
                    ShipManager::NextPrice(state, upgrade), GameManager::Money.Get(), state.isdamaged(), true, locked,
                    ship->freeupgrades());
}

void HomeShipUpgrades::ShowRoomUpgrades() {
    const auto& ship = ShipManager::Data;
    const MShipRoom* room = ShipManager::RoomModel;
    if (!ship || !room) return;
    const std::int64_t coins = GameManager::Money.Get();
    auto fill = [&](UpgradeCard& card, int index, const Protocol::ShipUpgrade& state, const MShipUpgrade& upgrade) {
        const int levels = int(upgrade.Data.size());
        const bool top = state.current() + 1 >= levels;
        // The picture of the level a tap buys, or of the finished piece.
        const int shown = top ? state.current() + 1 : state.current() + 2;
        card.GetNode().SetActive(true);
        card.UpdateCard(index, ShipManager::GetStars(state), ShipItemSprite(*room, index, shown),
                        ShipManager::NextPrice(state, upgrade), coins, state.isdamaged(), false, false,
                        ship->freeupgrades());
    };
    // Takes the shorter of the ship's and the model's lists, so that each index is valid in both.
    const int pieces = std::min<int>(ship->roomupgrades_size(), int(room->Upgrades.size()));
    for (std::size_t i = 0; i < _upgradeCards.size(); ++i) _upgradeCards[i]->GetNode().SetActive(false);
    PlaceFrontCard(false);
    // The last card is kept for the wall: with 6 cards, pieces fill at most cards 0 to 4.
    for (int k = 0; k < pieces && k + 1 < int(_upgradeCards.size()); ++k) {
        fill(*_upgradeCards[std::size_t(k)], k, ship->roomupgrades(k), *room->Upgrades[std::size_t(k)]);
    }
    // Without a wall upgrade in the ship data the last card stays hidden.
    if (ship->has_wallupgrade() && !_upgradeCards.empty()) {
        fill(*_upgradeCards.back(), int(_upgradeCards.size()) - 1, ship->wallupgrade(), room->WallUpgrade);
    }
}

void HomeShipUpgrades::PlaceFrontCard(bool centred) {
    if (_upgradeCards.empty()) return;
    Node& front = _upgradeCards.front()->GetNode();
    // The home position is read once, before the card is first moved. Reading it again later could
    // take the centred position for the home one.
    if (!_frontHome) _frontHome = front.AnchoredPosition();
    front.SetAnchoredPosition(centred ? Vec2{0, _frontHome->y} : *_frontHome);
}

}  // namespace sr
