/*
 * Draws one pet of PetManager::Items at a time and turns button presses into PetManager requests.
 * A new state, a page change or the end of a timer leads to Refresh, which fills the texts, awake
 * looks and badges; a page change then runs SwitchPet for the picture, its slide, the ability icon
 * and the select and upgrade buttons. OnFrame and OnFixedStep ease the slide and the bar to their
 * targets. While _isLvlUping is set, paging and the buttons do nothing and Refresh leaves the bar
 * alone. PetButton, further down, draws the selected pet and its badge from the same static
 * PetManager data.
 */
#include "meta/pets/pets_page.h"

#include <algorithm>
#include <cmath>

#include "config/game_model.h"
#include "config/m_util.h"
#include "config/records/m_pet.h"
#include "config/records/m_project.h"
#include "config/util_formating.h"
#include "engine/animation/particles.h"
#include "engine/scene/time.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "meta/chests/chest_manager.h"
#include "meta/pets/pet.h"
#include "meta/pets/pet_manager.h"
#include "net/storage_handler.h"
#include "protocol/sailrace.pb.h"
#include "race/sailrace_util.h"
#include "session/game_manager.h"
#include "slot/slot_machine_controller.h"
#include "ui/sound/sound_database.h"
#include "ui/ui_navigation.h"

namespace sr {

namespace {

constexpr int kTimerFrames = 3;
constexpr Seconds kLevelUpDelay{0.5};
// The hint effects show for 3 seconds and rest for 5, so the cycle repeats every 8 seconds while
// the page stays visible.
constexpr Seconds kHintOn{3};
constexpr Seconds kHintOff{5};
constexpr Seconds kIdleShown{15};
constexpr Seconds kIdleHidden{35};
constexpr Seconds kIdleRetry{1};
constexpr float kFillEpsilon = 0.01f;
constexpr float kSlideDistance = 1200;
constexpr float kSlidePerSecond = 9;
constexpr auto kLastMinute = std::chrono::minutes(1);
constexpr Color kOwnedTint = Color::White();
constexpr Color kLockedTint = Color{0.5f, 0.5f, 0.5f, 1};

// Level rows give activation lengths in whole minutes, while FormatShort takes milliseconds: 90
// minutes go in as 5,400,000.
std::string Minutes(int minutes) {
    return SailraceUtil::FormatShort(std::chrono::milliseconds(std::chrono::minutes(minutes)));
}

// At the top level there is no next row, so the bar is measured against the current level's own
// Exp. The result is null when the pet has neither row, and callers must check for that.
const MPetLevel* Target(const Pet& pet) {
    return pet.NextLevel ? pet.NextLevel : pet.Level;
}

// Calls inside PetsPage need the ::sr:: prefix, because the member Show() hides this helper there.
void Show(const Ref<Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

}  // namespace

PetsPage* PetsPage::Instance = nullptr;
std::string PetsPage::CurrentPet;
Command<> PetsPage::OnRefresh;
std::function<void(std::function<void(bool)>)> PetsPage::ShowRewardedAd;

// Returning early on a target of 0 or less avoids a division by zero. 50 of 200 gives 0.25, and
// 300 of 200 is held at 1.
float PetsPage::Share(int xp, int target) {
    if (target <= 0) return 0;
    return std::clamp(static_cast<float>(xp) / static_cast<float>(target), 0.0f, 1.0f);
}

int PetsPage::MaxPage() const {
    return static_cast<int>(PetManager::Items.size());
}

void PetsPage::Init() {
    if (!Instance) Instance = this;
    PetManager::LevelUp.Subscribe(*this, [this](const std::string& id) { StartLevelUp(id); });
}

// Init lets the first page claim Instance, so a later page that goes away must not clear the
// pointer of the one still in use.
void PetsPage::Destroyed() {
    if (Instance == this) Instance = nullptr;
}

void PetsPage::OnStart() {
    SailraceHandler::OnStart();
    // The page waits for the stored preferences and a profile before it follows anything.
    Corvex::StorageHandler::Prefs.Subscribe(*this, [this](const std::shared_ptr<Json>& prefs) {
        // Both subscriptions can fire again with later values; _setUp keeps SetUp, and so its
        // subscriptions and timer, to a single run.
        if (!prefs || _setUp) return;
        GameManager::RxData.Subscribe(*this, [this](const GameManager::Profile& profile) {
            if (profile && !_setUp) SetUp();
        });
    });
}

void PetsPage::SetUp() {
    _setUp = true;
    PetManager::RxData().Subscribe(*this, [this](const PetManager::ControlPtr& state) {
        // A drop clears the state to null. The pool texts then keep their last values until the
        // next state arrives.
        if (!state) return;
        if (_xp) _xp->SetText(UtilFormating::GetShortMoneyString(state->Xp()));
        if (_food) _food->SetText(UtilFormating::GetShortMoneyString(state->Food()));
        Refresh();
    });
    EveryFrames(kTimerFrames, [this] { UpdateTimer(); });
    PetManager::CanFreeActivate.Subscribe(*this, [this](bool can) { ::sr::Show(_activateFree, can); });
    if (UIElement* page = UIElements::Current().First("Pets", "Main")) {
        page->onInStart.Subscribe(*this, [this] {
            Show();
            ActivateVFX();
            if (PetManager::Duration.Get()) After("idle", kIdleShown, [this] { PlayIdleSound(); });
        });
        // DeactivateVFX may schedule the next hint if the page still counts as visible, so the
        // hint timers are cancelled after it and not before. The idle timer starts over with the
        // longer interval for a closed page.
        page->onOutFinish.Subscribe(*this, [this] {
            DeactivateVFX();
            Cancel("vfxOn");
            Cancel("vfxOff");
            if (PetManager::Duration.Get()) {
                Cancel("idle");
                After("idle", kIdleHidden, [this] { PlayIdleSound(); });
            }
        });
    }
    ScheduleIdle();
}

void PetsPage::Disconnect() {
    HandleDisconnect();
}

// Clearing _isLvlUping matters here: left set, it would keep paging and the buttons blocked after
// the drop.
void PetsPage::HandleDisconnect() {
    _currentPage = 0;
    _isLvlUping = false;
    CurrentPet.clear();
    UIElements::Current().Hide("Pets", "Main", true);
}

// Null when the page is out of range, which includes page 0 of an empty list. Callers rely on this
// check instead of testing Items themselves.
Pet* PetsPage::PagePet() const {
    if (_currentPage < 0 || _currentPage >= MaxPage()) return nullptr;
    return PetManager::Items[static_cast<std::size_t>(_currentPage)].get();
}

// Opens on the selected pet, or on the first one when nothing is selected. Refresh runs before
// SwitchPet, as in Next and Previous, so CurrentPet and the texts already belong to the new page
// when the picture slides in.
void PetsPage::Show() {
    _currentPage = 0;
    for (std::size_t i = 0; i < PetManager::Items.size(); ++i) {
        if (PetManager::Items[i].get() == PetManager::Current) _currentPage = static_cast<int>(i);
    }
    Refresh();
    SwitchPet(true);
    Arrows();
}

void PetsPage::Next() {
    if (_isLvlUping || MaxPage() == 0) return;
    // Paging wraps around: with 3 pets, page 2 is followed by page 0. The arrows are hidden at the
    // ends, but a swipe calls Next or Previous directly and can still wrap.
    _currentPage = _currentPage + 1 < MaxPage() ? _currentPage + 1 : 0;
    Refresh();
    SwitchPet(true);
    Arrows();
}

void PetsPage::Previous() {
    if (_isLvlUping || MaxPage() == 0) return;
    _currentPage = _currentPage > 0 ? _currentPage - 1 : MaxPage() - 1;
    Refresh();
    SwitchPet(false);
    Arrows();
}

void PetsPage::Swipe(SwipeDetector::SwipeDirection direction) {
    if (direction == SwipeDetector::SwipeDirection::Right) Previous();
    if (direction == SwipeDetector::SwipeDirection::Left) Next();
}

void PetsPage::Arrows() {
    ::sr::Show(_previousArrow, _currentPage > 0);
    ::sr::Show(_nextArrow, _currentPage + 1 < MaxPage());
}

void PetsPage::Refresh() {
    Pet* pet = PagePet();
    if (!pet) return;
    CurrentPet = pet->Id();
    ::sr::Show(_bought, pet->IsBought);
    ::sr::Show(_notBought, !pet->IsBought);
    // The cabin goes into the text one higher than it is stored, so a Cabin of 4 is passed as 5.
    if (!pet->IsBought && _unlockInfo) _unlockInfo->SetText(MUtil::Tr("pets.unlock", pet->Model->Cabin + 1));
    if (_name) _name->SetText(pet->Model->Name());
    if (_description) _description->SetText(pet->Model->Description());
    if (_level) _level->SetText(pet->Level ? std::to_string(pet->Level->Level) : std::string());
    const MPetLevel* target = Target(*pet);
    // During a level-up the bar and its text belong to StartLevelUp. A state that arrives
    // meanwhile would otherwise pull the bar away from full before the effect has played.
    if (!_isLvlUping) {
        _currentFill = target ? Share(pet->Xp, target->Exp) : 0;
        if (_progressText) {
            _progressText->SetText(target && target->Exp > 0
                                       ? UtilFormating::GetMoneyString(pet->Xp) + "/" + std::to_string(target->Exp)
                                       : std::string());
        }
    }
    if (_duration)
        _duration->SetText(pet->Level ? MUtil::Tr("pets.ability.description1", Minutes(pet->Level->DurationTime))
                                      : std::string());
    if (_nextDuration) {
        _nextDuration->GetNode().SetActive(pet->NextLevel != nullptr);
        if (pet->NextLevel)
            _nextDuration->SetText(MUtil::Tr("pets.ability.description2", Minutes(pet->NextLevel->DurationTime)));
    }
    // An activation wakes the selected pet, whichever pet the page shows, so the awake looks are
    // set for the whole list.
    const bool running = PetManager::Duration.Get().has_value();
    for (const PetItem& item : Items)
        SetAwake(item, running && PetManager::Current && PetManager::Current->Id() == item.Id);
    Badges(*pet);
    OnRefresh.Execute();
}

// The upgrade badge counts the pet's own experience: with a next level at 100 and 30 already fed,
// a pool of 70 is enough. The activation badge stays off while this pet has a DurationTime.
void PetsPage::Badges(const Pet& pet) {
    ::sr::Show(_activateNotif, pet.IsBought && !pet.DurationTime && PetManager::CanActivate);
    ::sr::Show(_upgradeNotif, pet.IsBought && pet.NextLevel && PetManager::CurrentExp >= pet.NextLevel->Exp - pet.Xp);
}

void PetsPage::SetAwake(const PetItem& item, bool awake) {
    if (!item.Root || item.Root->ChildCount() < 2) return;
    Node& awakeLook = item.Root->Child(0);
    Node& sleepLook = item.Root->Child(1);
    // The sound belongs to the change from asleep to awake. Refresh and SwitchPet both come here,
    // often one after the other, and the second call finds the awake look already on and stays
    // silent. The check must therefore come before SetActive.
    if (awake && !awakeLook.ActiveSelf()) SoundDatabase::Play("Unsleep_generic");
    awakeLook.SetActive(awake);
    sleepLook.SetActive(!awake);
    const Pet* pet = PetManager::Get(item.Id);
    // The flag passed to the search includes inactive children, so the look that is hidden now has
    // the right tint when it is switched on later.
    for (Image* image : item.Root->GetAllInChildren<Image>(true)) {
        image->color = pet && pet->IsBought ? kOwnedTint : kLockedTint;
    }
}

void PetsPage::SwitchPet(bool forward) {
    Pet* pet = PagePet();
    if (!pet) return;
    const bool running = PetManager::Duration.Get().has_value();
    for (const PetItem& item : Items) {
        SetAwake(item, running && PetManager::Current && PetManager::Current->Id() == item.Id);
        if (!item.Root) continue;
        const bool shown = item.Id == pet->Id();
        item.Root->SetActive(shown);
        if (shown) {
            // OnFrame moves just this one node. Going forward it starts at x = 1200, going back at
            // -1200, and its height is left as the scene set it.
            _sliding = item.Root;
            _slide = forward ? kSlideDistance : -kSlideDistance;
            item.Root->SetAnchoredPosition({_slide, item.Root->AnchoredPosition().y});
        }
    }
    for (auto& [id, icon] : AbilityIcons) {
        if (icon) icon->GetNode().SetActive(id == pet->Id());
    }
    // Comparing pointers is enough, since Current and the page's pet both refer to objects held in
    // PetManager::Items.
    const bool selected = PetManager::Current == pet;
    ::sr::Show(_select, pet->IsBought && !selected);
    ::sr::Show(_selected, pet->IsBought && selected);
    if (_upgrade) {
        if (auto* button = _upgrade->Get<Button>()) button->SetInteractable(pet->NextLevel != nullptr);
    }
    Badges(*pet);
}

void PetsPage::OnFrame() {
    if (!_sliding || _slide == 0) return;
    // Each frame removes a share of the remaining distance: at 60 frames a second the step is
    // 0.15, so 1200 becomes 1020. The cap at 1 keeps a long frame from overshooting to the other
    // side, and below 1 unit the slide snaps to 0, which ends the work.
    const float step = std::min(1.0f, Time::DeltaSeconds() * kSlidePerSecond);
    _slide = std::abs(_slide) < 1 ? 0 : _slide * (1 - step);
    _sliding->SetAnchoredPosition({_slide, _sliding->AnchoredPosition().y});
}

// Eases the drawn value _fill toward _currentFill, which Refresh and StartLevelUp set. The
// smoothstep factor shrinks small steps: t = 0.2 gives 0.04 * 2.6 = 0.104, so about a tenth of the
// gap closes per step. Within 0.01 of the target the bar rests.
void PetsPage::OnFixedStep() {
    if (std::abs(_fill - _currentFill) <= kFillEpsilon) return;
    const float t = std::clamp(_fillSpeed * static_cast<float>(Time::kFixedStep.count()), 0.0f, 1.0f);
    _fill += (_currentFill - _fill) * t * t * (3 - 2 * t);
    if (_progress) _progress->SetFillAmount(_fill);
}

void PetsPage::UpdateTimer() {
    Pet* pet = PagePet();
    const auto left = pet ? SailraceUtil::Current(pet->DurationTime) : std::nullopt;
    if (left) {
        if (_timer) _timer->SetText(SailraceUtil::FormatShort(left));
        for (auto& item : _timerItemsList) ::sr::Show(item, true);
        return;
    }
    // The first timer item's active state serves as the memory of whether a countdown was on
    // screen. It has to be read before the loop hides the items; Refresh then runs once when the
    // countdown ends instead of on every tick.
    const bool wasShown = !_timerItemsList.empty() && _timerItemsList.front() && _timerItemsList.front()->ActiveSelf();
    for (auto& item : _timerItemsList) ::sr::Show(item, false);
    if (wasShown) Refresh();
}

void PetsPage::Select() {
    Pet* pet = PagePet();
    if (_isLvlUping || !pet) return;
    PetManager::Select(pet->Id());
    ::sr::Show(_select, false);
}

// Switching the node off and on resets it, and Play starts systems that do not start by
// themselves, so an effect that is still running begins again.
void PetsPage::Restart(Node* particles) {
    if (!particles) return;
    particles->SetActive(false);
    particles->SetActive(true);
    for (ParticleSystem* system : particles->GetAllInChildren<ParticleSystem>(true)) system->Play();
}

void PetsPage::Activate() {
    Pet* pet = PagePet();
    if (_isLvlUping || !pet) return;
    // Without enough for an activation, the press opens the shop and sends no request.
    if (!PetManager::CanActivate) {
        ShowShop();
        return;
    }
    for (const PetItem& item : Items) {
        if (item.Id == pet->Id() && item.Root && item.Root->ChildCount() > 3) Restart(&item.Root->Child(3));
    }
    PetManager::Activate(pet->Id());
}

void PetsPage::ActivateFree() {
    Pet* pet = PagePet();
    if (_isLvlUping || !pet) return;
    if (!ShowRewardedAd) return;  // no video service: nothing to watch, nothing sent
    // The id is copied when the video starts. The reward goes to the pet that was on the page
    // then, even if the player has paged on, and the callback does not need the page to exist.
    ShowRewardedAd([id = pet->Id()](bool rewarded) {
        if (rewarded) PetManager::ActivateFree(id);
    });
}

void PetsPage::Upgrade() {
    Pet* pet = PagePet();
    if (_isLvlUping || !pet) return;
    // Owning some pet is enough here; it need not be the one on the page. With an empty pool or no
    // pets the press leads to the shop.
    const bool owned = std::ranges::any_of(PetManager::Items, [](const auto& p) { return p->IsBought; });
    if (PetManager::CurrentExp > 0 && owned) {
        PetManager::Upgrade(pet->Id());
    } else {
        ShowShop();
    }
}

void PetsPage::ShowShop() {
    if (_isLvlUping) return;
    UIElements::Current().Show("PetShop", "Main");
}

void PetsPage::StartLevelUp(const std::string& id) {
    // The first state after a start raises a level-up for every pet above level 1; without a selection yet the
    // page lets those pass.
    if (!PetManager::Current) return;
    const Pet* pet = PetManager::Get(id);
    _isLvlUping = true;
    // OnFixedStep fills the bar to the end during the delay, while the text shows the next level's
    // target as reached, such as 200/200.
    _currentFill = 1;
    const MPetLevel* next = pet ? pet->NextLevel : nullptr;
    if (_progressText)
        _progressText->SetText(next ? std::to_string(next->Exp) + "/" + std::to_string(next->Exp) : std::string());
    AfterRealtime("levelUp", kLevelUpDelay, [this, id] {
        for (const PetItem& item : Items) {
            if (item.Id == id && item.Root && item.Root->ChildCount() > 2) Restart(&item.Root->Child(2));
        }
        UIElements::Current().Show("LevelUp", "Pets");
        SoundDatabase::Play("Lvl_up_" + id);
        // The order matters: the flag is cleared first because Refresh skips the bar while it is
        // set. Refresh then computes the new share, and _fill jumps to it, so the full bar does
        // not slide backwards to the new level's progress.
        _isLvlUping = false;
        Refresh();
        _fill = _currentFill;
        if (_progress) _progress->SetFillAmount(_fill);
    });
}

// Shows one hint by priority: paid activation, then the free one, then the shop. While the page's
// pet is active nothing lights up, but the timer still runs, so the cycle goes on and notices when
// the activation ends.
void PetsPage::ActivateVFX() {
    Cancel("vfxOn");
    Cancel("vfxOff");
    Pet* pet = PagePet();
    const bool active = pet && pet->DurationTime.has_value();
    if (!active) {
        if (PetManager::CanActivate) {
            ::sr::Show(_petActivationVFX, true);
        } else if (PetManager::CanFreeActivate.Get()) {
            ::sr::Show(_petActivationFreeVFX, true);
        } else {
            ::sr::Show(_petShopVFX, true);
        }
    }
    After("vfxOff", kHintOn, [this] { DeactivateVFX(); });
}

void PetsPage::DeactivateVFX() {
    Cancel("vfxOn");
    Cancel("vfxOff");
    for (auto* vfx : {&_petActivationVFX, &_petActivationFreeVFX, &_petShopVFX}) ::sr::Show(*vfx, false);
    // This check ends the cycle: once the page is hidden no new hint is scheduled, and the next
    // opening starts it again.
    if (UIElements::Current().IsVisible("Pets", "Main")) After("vfxOn", kHintOff, [this] { ActivateVFX(); });
}

void PetsPage::ScheduleIdle() {
    PetManager::Duration.Subscribe(*this, [this](const PetManager::TimeLeft& left) {
        // Duration changes again and again during an activation. The pending check keeps those
        // ticks from replacing a waiting timer.
        if (!left || Pending("idle")) return;
        const bool shown = UIElements::Current().IsVisible("Pets", "Main");
        After("idle", shown ? kIdleShown : kIdleHidden, [this] { PlayIdleSound(); });
    });
}

void PetsPage::PlayIdleSound() {
    Cancel("idle");
    if (!PetManager::Current) return;
    // Away from the slot machine page or during a spin the sound is put off and tried again every
    // second, not dropped.
    if (!UINavigation::InSlotMachinePage() || SlotMachineController::IsSpin()) {
        After("idle", kIdleRetry, [this] { PlayIdleSound(); });
        return;
    }
    if (!PetManager::Duration.Get()) return;  // the next activation schedules it again
    const std::string& id = PetManager::Current->Id();
    if (id == "parrot") SoundDatabase::Play("Parrot_idle");
    if (id == "raccoon") SoundDatabase::Play("Raccoon_Idle");
    if (id == "doggy") SoundDatabase::Play("dog_idle");
    const bool shown = UIElements::Current().IsVisible("Pets", "Main");
    After("idle", shown ? kIdleShown : kIdleHidden, [this] { PlayIdleSound(); });
}

// --- The HUD button ------------------------------------------------------------------------------------------

bool PetButton::CanActivateAndSleep() {
    return !PetManager::Duration.Get() && PetManager::CanActivate;
}

// In the last minute a running activation counts as worth renewing: with 40 seconds left and
// CanActivate set this is true, with exactly 60 it is false.
bool PetButton::CanActivateAndUnSleep() {
    const auto& left = PetManager::Duration.Get();
    return left && PetManager::CanActivate && *left < kLastMinute;
}

bool PetButton::CanUpgrade() {
    return PetManager::CanUpgrade;
}

// The two activation cases exclude each other, one needing a running duration and the other none,
// so the result is 0, 1 or 2.
int PetButton::NotificationCount() {
    return (CanActivateAndSleep() || CanActivateAndUnSleep() ? 1 : 0) + (PetManager::CanUpgrade ? 1 : 0);
}

void PetButton::Init() {
    ::sr::Show(_notification, false);
    GameManager::RxData.Subscribe(*this, [this](const GameManager::Profile& profile) {
        if (!profile) return;
        GetNode().SetActive(!GameManager::InMainTutorial());
        if (std::ranges::none_of(PetManager::Items, [](const auto& p) { return p->IsBought; })) Promo();
    });
    PetManager::RxData().Subscribe(*this, [this](const PetManager::ControlPtr& state) {
        if (state && !GameManager::InMainTutorial()) Refresh();
    });
    // An empty duration means the activation is over and the button must go back to its sleeping
    // look. The ownership check leaves the promo alone.
    PetManager::Duration.Subscribe(*this, [this](const PetManager::TimeLeft& left) {
        if (!left && std::ranges::any_of(PetManager::Items, [](const auto& p) { return p->IsBought; })) Refresh();
    });
    PetManager::OnUpdate.Subscribe(*this, [this] { UpdateNotification(); });
}

void PetButton::OnStart() {
    SailraceHandler::OnStart();
    UINavigation::RxCurrent.Subscribe(*this, [this](UINavigation::Page page) {
        if (page != UINavigation::Page::SlotMachine || !ChestManager::Instance) return;
        ChestManager::Instance->InitializeExpAnimation(GetNode());
        ChestManager::Instance->InitializeFoodAnimation(GetNode());
    });
}

void PetButton::OpenPets() {
    if (!SlotMachineController::IsSpin()) UIElements::Current().Show("Pets", "Main");
}

void PetButton::Refresh() {
    if (GameManager::InMainTutorial() || !PetManager::Current) return;
    if (_name) _name->SetText(PetManager::Current->Model->Name());
    const bool running = PetManager::Duration.Get().has_value();
    // Backs are matched by name, so a selected parrot shows parrot_active while it runs and
    // parrot_inactive otherwise.
    const std::string shown = PetManager::Current->Id() + (running ? "_active" : "_inactive");
    for (auto& [name, back] : _buttonBacks) ::sr::Show(back, name == shown);
    ::sr::Show(_bubble, !running);
    UpdateNotification();
}

void PetButton::Promo() {
    ::sr::Show(_bubble, false);
    const MPet* parrot = GameModel::Project ? GameModel::Project->Pet("parrot") : nullptr;
    if (_name) _name->SetText(parrot ? parrot->Name() : std::string());
    for (auto& [name, back] : _buttonBacks) ::sr::Show(back, name == "parrot_inactive");
}

void PetButton::UpdateNotification() {
    const int count = NotificationCount();
    ::sr::Show(_notification, count > 0);
    if (_notificationText) _notificationText->SetText(std::to_string(count));
}

}  // namespace sr
