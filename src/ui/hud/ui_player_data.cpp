#include "ui/hud/ui_player_data.h"

#include <cmath>
#include <numbers>

#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "engine/widgets/label.h"
#include "protocol/sailrace.pb.h"
#include "session/game_manager.h"
#include "ui/hud/ui_text_grossing.h"

namespace sr {

namespace {

constexpr int kStarsPerRoom = 30;
constexpr float kBumpSeconds = 0.3f;
constexpr float kBumpScale = 0.22f;

Node* ParentOf(Node* node) {
    return node ? node->Parent() : nullptr;
}

void SetActive(Node* node, bool active) {
    if (node) node->SetActive(active);
}

}  // namespace

Command<> UIPlayerData::UpdateStarCounter;
Command<> UIPlayerData::EndFuelAnimation;
Command<> UIPlayerData::EndShieldAnimation;
Reactive<bool> UIPlayerData::FuelFull{false};
Reactive<bool> UIPlayerData::ShieldsFull{false};
std::function<std::optional<int>()> UIPlayerData::ShipStars;
Reactive<int>* UIPlayerData::CollectionStars = nullptr;
std::function<bool()> UIPlayerData::InRace;

int UIPlayerData::StarTotal(int currentRoom, int wallLevel, const std::vector<int>& pieceLevels, int collectionStars) {
    int total = kStarsPerRoom * std::max(0, currentRoom) + (wallLevel + 1);
    for (int level : pieceLevels) total += level + 1;
    return total + collectionStars;
}

void UIPlayerData::OnStart() {
    UpdateStarCounter.Subscribe(*this, [this] { IncrementStarCounter(); });
    EndShieldAnimation.Subscribe(*this, [this] { ShowShieldAnimation(); });
    GameManager::RxData.Subscribe(*this, [this](const GameManager::Profile& profile) {
        if (!profile) return;
        const bool subscribed = profile->has_subscription();
        if (profile->energylimit() != 0) {
            _oldShieldsCount = GameManager::Shields.Get();
            ShieldsFull.Set(IsFull(_oldShieldsCount, subscribed));
        }
        const bool vip = subscribed && (_canChangeBorder || GameManager::Subscription() != nullptr);
        ShowBorder(vip);
        SetActive(shieldsPlus, !subscribed);
        if (shields.size() > 3) SetActive(ParentOf(shields[3]), subscribed);
    });
    UINavigation::RxCurrent.Subscribe(*this, [this](UINavigation::Page page) { HandlePageChanged(page); });
    if (CollectionStars) CollectionStars->Subscribe(*this, [this](int) { UpdateStarCount(); });
    GameManager::Money.Subscribe(*this, [this](std::int64_t value) { HandleMoney(value); });
    GameManager::Shields.Subscribe(*this, [this](int value) { HandleShields(value); });
    SetActive(shieldsPlus, true);
    if (shields.size() > 3) SetActive(ParentOf(shields[3]), false);
    GameManager::AddToDisableWhenSubscription({disabledOnSubscription.begin(), disabledOnSubscription.end()});
    WriteStars();
}

void UIPlayerData::HandleMoney(std::int64_t value) {
    if (_oldMoneyValue < value) _bump = 0;
    if (money) money->StartAnimation(value, _oldMoneyValue, true, false, "");
    _oldMoneyValue = value;
}

void UIPlayerData::HandleShields(int value) {
    for (std::size_t i = 0; i < shields.size(); ++i) SetActive(shields[i], static_cast<int>(i) < value);
}

void UIPlayerData::ShowShieldAnimation() {
    const int now = GameManager::Shields.Get();
    if (now == _oldShieldsCount && IsFull(now, _vipIsActive) && shieldObject) _bump = 0;
    _oldShieldsCount = now;
    ShieldsFull.Set(IsFull(now, _vipIsActive));
}

void UIPlayerData::IncrementStarCounter() {
    ++_stars;
    WriteStars();
}

void UIPlayerData::UpdateStarCount() {
    if (!ShipStars) return;
    const std::optional<int> ship = ShipStars();
    if (!ship) return;
    _stars = *ship + (CollectionStars ? CollectionStars->Get() : 0);
    WriteStars();
}

void UIPlayerData::WriteStars() {
    const std::string text = std::to_string(_stars);
    if (starsCount) starsCount->SetText(text);
    if (starsPopUpCount) starsPopUpCount->SetText(text);
}

void UIPlayerData::HandlePageChanged(UINavigation::Page page) {
    const bool race = InRace && InRace();
    const bool racePage = page == UINavigation::Page::Sailrace;
    SetActive(fuelObject, race);
    SetActive(starsObject, !racePage);
    SetActive(goldObject, true);
    SetActive(shieldObject, true);
    SetActive(distanceObject, racePage && race);
    SetActive(speedObject, racePage && race);
}

void UIPlayerData::PlayVipBorderAnimation() {
    _canChangeBorder = true;
    ShowBorder(GameManager::Subscription() != nullptr);
}

void UIPlayerData::ShowBorder(bool vip) {
    _vipIsActive = vip;
    SetActive(defaultBorder, !vip);
    SetActive(vipBorder, vip);
}

void UIPlayerData::OnFrame() {
    if (_bump < 0 || !moneyBump) return;
    _bump += static_cast<float>(Time::UnscaledDelta().count());
    const float t = std::min(1.0f, _bump / kBumpSeconds);
    moneyBump->SetScale(1.0f + kBumpScale * std::sin(std::numbers::pi_v<float> * t));
    if (t >= 1) _bump = -1;
}

}  // namespace sr
