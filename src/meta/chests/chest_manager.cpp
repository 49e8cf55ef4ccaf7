/*
 * Hands out chest pictures and starts the HUD flight that matches an item leaving the chest
 * screen. The item's type name comes in through `OnItemGone`, Flight turns it into one of the
 * scene's flight components, and that component runs the motion itself. HUD widgets must have
 * given a flight its target first, or the item leaves without flying.
 */
#include "meta/chests/chest_manager.h"

#include "engine/assets/assets.h"
#include "meta/chests/chest_controller.h"
#include "meta/chests/item_to_hud.h"

namespace sr {

namespace {

constexpr const char* kFallback = "Quest_wood";

}  // namespace

ChestManager* ChestManager::Instance = nullptr;
Command<> ChestManager::OnShowOneDayVip;

void ChestManager::OnCreate() {
    if (!Instance) Instance = this;
    ChestController::OnItemGone.Subscribe(*this, [this](const std::string& type) {
        if (ItemToHUD* flight = Flight(type); flight && flight->HasTarget()) flight->StartFlyToHud();
    });
}

void ChestManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

SpritePtr ChestManager::GetImage(const std::string& name) const {
    // Without the atlas the result is null, as there is no fallback picture to look up either.
    if (auto atlas = Assets::GetAtlas(_atlas)) {
        if (SpritePtr sprite = atlas->Find(name)) return sprite;
        return atlas->Find(kFallback);
    }
    return nullptr;
}

void ChestManager::ShowOneDayVip() {
    OnShowOneDayVip.Execute();
}

ItemToHUD* ChestManager::Flight(const std::string& type) const {
    // The map holds pointers to the fields, so the check below sees whatever each reference holds
    // now.
    const std::map<std::string, const Ref<ItemToHUD>*> flights{
        {"Money", &_coinAnimation},    {"Fuel", &_fuelAnimation},     {"Shield", &_shieldAnimation},
        {"Energy", &_energyAnimation}, {"Avatar", &_avatarAnimation}, {"BonusWheel", &_bonusWheelAnimation},
        {"Card", &_starAnimation},     {"Food", &_foodAnimation},     {"Xp", &_expAnimation},
        {"Coupon", &_couponAnimation},
    };
    auto found = flights.find(type);
    if (found == flights.end() || !*found->second) return nullptr;
    return &**found->second;
}

void ChestManager::Target(Ref<ItemToHUD>& flight, Node& target) {
    // A target given while the flight is unset is dropped, not kept for later.
    if (flight) flight->InitializeToHUDPoint(target);
}

}  // namespace sr
