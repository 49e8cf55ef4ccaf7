#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "session/sailrace_handler.h"
#include "ui/widgets/layout_widgets.h"

namespace sr {

class Button;
class Image;
class Label;
class Pet;

/// The pets popup: one pet kind at a time, awake while its activation runs and asleep otherwise, grey while it is
/// not owned; its level, experience bar, ability and activation length; the select, feed, free-activation and
/// upgrade buttons with their badges; and hint effects that point at the next useful action. Everything shown
/// comes from the pets' manager, and every button sends through it. The page also plays the selected pet's idle
/// sound while an activation runs.
///
/// Without a pet state (before the first, after a drop) or without a level row the page does nothing and shows
/// blank level texts.
class PetsPage : public SailraceHandler {
public:
    /// One pet kind's picture: its children are the awake look, the sleeping look, the level-up particles and
    /// the awake particles, in that order.
    struct PetItem {
        std::string Id;
        Ref<Node> Root;
    };

    static PetsPage* Instance;
    /// The id of the pet on the page.
    static std::string CurrentPet;
    /// Executed after every refresh of the page (opened, paged or redrawn).
    static Command<> OnRefresh;
    /// Plays a rewarded video and reports whether it was watched through; the ads feature sets it. Unset, no
    /// video is available and nothing is sent.
    static std::function<void(std::function<void(bool rewarded)>)> ShowRewardedAd;

    [[nodiscard]] int MaxPage() const;
    [[nodiscard]] int Page() const { return _currentPage; }
    /// The share of the bar the page's pet fills, 0..1; 0 without a target.
    [[nodiscard]] static float Share(int xp, int target);

    void Show();
    void Refresh();
    void Select();
    void Activate();
    void ActivateFree();
    void Upgrade();
    void ShowShop();
    void Next();
    void Previous();
    /// A swipe of the page's detector: to the right the previous pet, to the left the next; up and down nothing.
    void Swipe(SwipeDetector::SwipeDirection direction);
    void HandleDisconnect();

    // Set by the scene.
    Ref<Label> _name, _level, _description, _duration, _nextDuration, _timer, _unlockInfo, _progressText, _xp, _food;
    Ref<Image> _progress;
    std::vector<Ref<Node>> _timerItemsList;
    Ref<Image> _abilityIcon;
    Ref<Node> _select, _selected, _activateFree, _upgrade, _activateNotif, _upgradeNotif;
    Ref<Node> _previousArrow, _nextArrow, _bought, _notBought;
    std::vector<PetItem> Items;
    std::vector<std::pair<std::string, Ref<Image>>> AbilityIcons;
    Ref<Node> _petActivationFreeVFX, _petActivationVFX, _petShopVFX;
    float _fillSpeed = 10;

protected:
    void Init() override;
    void OnStart() override;
    void Disconnect() override;
    void Destroyed() override;
    void OnFixedStep() override;
    void OnFrame() override;

private:
    void SetUp();
    [[nodiscard]] Pet* PagePet() const;
    void SwitchPet(bool forward);
    void SetAwake(const PetItem& item, bool awake);
    void UpdateTimer();
    void Arrows();
    void Badges(const Pet& pet);
    void StartLevelUp(const std::string& id);
    void ActivateVFX();
    void DeactivateVFX();
    void PlayIdleSound();
    void ScheduleIdle();
    static void Restart(Node* particles);

    int _currentPage = 0;
    bool _isLvlUping = false;
    bool _setUp = false;
    float _currentFill = 0;
    float _fill = 0;
    Ref<Node> _sliding;
    float _slide = 0;
};

/// The HUD's pet button: the selected pet's name and look, a thought bubble while it sleeps, and a badge with
/// the number of useful pet actions. While no pet is owned it shows the parrot as a promise.
class PetButton : public SailraceHandler {
public:
    [[nodiscard]] static bool CanActivateAndSleep();
    [[nodiscard]] static bool CanActivateAndUnSleep();
    [[nodiscard]] static bool CanUpgrade();
    /// The badge's count: one for a possible activation, counting the last minute of a running one, and one
    /// for a possible upgrade.
    [[nodiscard]] static int NotificationCount();

    void OpenPets();
    void Refresh();
    void Promo();
    void UpdateNotification();

    // Set by the scene.
    Ref<Label> _name;
    Ref<Node> _bubble, _notification;
    Ref<Label> _notificationText;
    std::vector<std::pair<std::string, Ref<Node>>> _buttonBacks;

protected:
    void Init() override;
    void OnStart() override;
};

}  // namespace sr
