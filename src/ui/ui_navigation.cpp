/*
 * Switches between the four main pages and puts popups in line for the screen. A page method
 * updates Current and RxCurrent, runs the feature hooks, shows its panels, and ends in Switch,
 * which hides the others and raises PageChanged. A popup goes from Request, which waits for the
 * news, into a UiSequence, and from there to ShowWhenFree, which waits for the blocking flags.
 * Queues, hooks and the current page are static, so they outlast the component; a disconnect
 * empties the queues through DropAll.
 */
#include "ui/ui_navigation.h"

#include <cmath>
#include <memory>

#include "engine/engine.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/button.h"
#include "meta/chests/chest_manager.h"
#include "net/client.h"
#include "session/analyst.h"
#include "session/game_manager.h"
#include "session/login_manager_util.h"
#include "ui/sound/music_manager.h"
#include "ui/sound/sound_database.h"
#include "ui/ui_utils.h"

namespace sr {

namespace {

constexpr Seconds kFirstFpsLog{1};
// Samples fall 1 s, 11 s, 21 s and so on after a page opens, as each page change restarts the
// timer.
constexpr Seconds kFpsLogPeriod{10};
constexpr const char* kMain = "Main";
constexpr const char* kSailrace = "Sailrace";
constexpr const char* kFpsTimer = "LogFPS";

// Process-wide waits of queued popups, each also ended by a drop of the connection.
Scope& Waits() {
    static Scope scope;
    return scope;
}

// Holds plain pointers and nothing here removes one, so a registered flag must outlive every popup
// request.
std::vector<Reactive<bool>*>& Blockers() {
    static std::vector<Reactive<bool>*> flags{&UiBlockedSequence::Blocked};
    return flags;
}

// Calling an empty std::function throws, so an unset hook is skipped here.
void Call(const std::function<void()>& hook) {
    if (hook) hook();
}

}  // namespace

UINavigation* UINavigation::Instance = nullptr;
// The page methods write Current first and RxCurrent next, so a subscriber of RxCurrent that reads
// Current already sees the new page.
UINavigation::Page UINavigation::Current = UINavigation::Page::SlotMachine;
Reactive<UINavigation::Page> UINavigation::RxCurrent{UINavigation::Page::SlotMachine};
Command<> UINavigation::OnHomeShipPage;
std::function<bool()> UINavigation::SpinRunning;
std::function<void(bool)> UINavigation::EnterHomeShipState;
std::function<void()> UINavigation::RaceShow;
std::function<void()> UINavigation::RaceHide;
std::function<void()> UINavigation::RaceCentreToLeader;
std::function<bool()> UINavigation::ShowRaceView;
std::function<void()> UINavigation::HidePlayerInformation;
Reactive<bool>* UINavigation::NewsShown = nullptr;

// These names end up in game events such as "ShowHomeShip" and in analytics keys such as
// "HomeShip_FPS". The panel of the same page is looked up as "Homeship", so the two spellings
// can't be swapped.
std::string UINavigation::Name(Page page) {
    switch (page) {
        case Page::SlotMachine: return "SlotMachine";
        case Page::HomeShip: return "HomeShip";
        case Page::Sailrace: return "Sailrace";
        case Page::Collections: return "Collections";
    }
    return "SlotMachine";
}

UiSequence& UINavigation::General() {
    static UiSequence queue;
    return queue;
}
UiSequence& UINavigation::SlotMachineQueue() {
    static UiSequence queue;
    return queue;
}
UiSequence& UINavigation::HomeshipQueue() {
    static UiSequence queue;
    return queue;
}
UiSequence& UINavigation::SailraceQueue() {
    static UiSequence queue;
    return queue;
}
UiSequence& UINavigation::SpinQueue() {
    static UiSequence queue;
    return queue;
}
UiSequence& UINavigation::SailraceButtonQueue() {
    static UiSequence queue;
    return queue;
}

// A flag added here counts for popups whose turn comes later; one already waiting keeps the set it
// started with.
void UINavigation::AddBlocker(Reactive<bool>& flag) {
    for (Reactive<bool>* known : Blockers())
        if (known == &flag) return;
    Blockers().push_back(&flag);
}

bool UINavigation::IsBlocked() {
    return SpinRunning && SpinRunning();
}

void UINavigation::OnCreate() {
    Instance = this;
    Current = Page::SlotMachine;
    RxCurrent.Set(Current);
    PageChanged.Subscribe(*this, [](Page page) {
        for (Page other : kPages)
            if (other != page) UIElements::Current().SendGameEvent("Hide" + Name(other));
        UIElements::Current().SendGameEvent("Show" + Name(page));
    });
    Corvex::Client::OnDisconnect.Subscribe(*this, [] { DropAll(); });
    RxCurrent.Subscribe(*this, [this](Page page) {
        if (page != Page::SlotMachine) SailraceButtonQueue().HideAndClean();
        Cancel(kFpsTimer);
        Every(kFpsTimer, kFirstFpsLog, kFpsLogPeriod, [this] { LogFPS(GetEngine().Clock().unscaledDelta.count()); });
    });
}

void UINavigation::OnStart() {
    // EnginePage and RoomsPage rely on this link: coming from another page, their state change
    // waits for OnHomeShipPage, which fires when the panel's in-animation ends.
    if (UIElement* homeship = UIUtils::First("Homeship", kMain))
        homeship->onInFinish.Subscribe(*this, [] { OnHomeShipPage.Execute(); });
}

void UINavigation::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// The queues are emptied before the flag falls; in the other order, a head waiting only for
// Blocked could show itself. Clearing doesn't execute OnQueueEnd, so the flag has to be lowered by
// hand.
void UINavigation::DropAll() {
    General().Clear();
    SlotMachineQueue().Clear();
    HomeshipQueue().Clear();
    SailraceQueue().Clear();
    SpinQueue().Clear();
    SailraceButtonQueue().HideAndClean();
    UiBlockedSequence::Blocked.Set(false);
}

// Must come after the page method's other display work: listeners of PageChanged then find Current
// updated and the new panel shown.
void UINavigation::Switch(Page page, const std::vector<std::pair<const char*, const char*>>& hide) {
    UIElements& elements = UIElements::Current();
    for (const auto& [name, category] : hide) elements.Hide(name, category);
    PageChanged.Raise(page);
}

void UINavigation::SlotMachinePage() {
    // Current changes before any hook or event runs, so a nested request for the same page stops
    // at this test.
    if (IsBlocked() || Current == Page::SlotMachine) return;
    Current = Page::SlotMachine;
    RxCurrent.Set(Current);
    // Puts the home ship back in its rooms state; the sailrace and collections pages leave that
    // state as it is.
    if (EnterHomeShipState) EnterHomeShipState(false);
    Call(RaceHide);
    UIElements::Current().Show("SlotMachine", kMain);
    UIElements::Current().Show("Header", kMain);
    Switch(Page::SlotMachine, {{"Homeship", kMain}, {"Sailrace", kMain}, {"Collections", kMain}});
    Analyst::LogEvent("Navbar_slot");
}

void UINavigation::HomeShipPage() {
    if (IsBlocked() || Current == Page::HomeShip) return;
    Current = Page::HomeShip;
    RxCurrent.Set(Current);
    SoundDatabase::Play("ship_transition_zoom_in");
    if (MusicManager::Instance) MusicManager::Instance->OpenHomeShip();
    Call(RaceHide);
    UIElements::Current().Show("Homeship", kMain);
    UIElements::Current().Show("Header", kMain);
    Switch(Page::HomeShip, {{"SlotMachine", kMain}, {"Sailrace", kMain}, {"Collections", kMain}});
    Analyst::LogEvent("Navbar_ships");
}

void UINavigation::SailracePage() {
    if (IsBlocked() || Current == Page::Sailrace) return;
    Current = Page::Sailrace;
    RxCurrent.Set(Current);
    Call(HidePlayerInformation);
    Call(RaceCentreToLeader);
    Call(RaceShow);
    UIElements& elements = UIElements::Current();
    elements.Show("Sailrace", kMain);
    elements.Show("Header", kMain);
    const bool race = ShowRaceView && ShowRaceView();
    elements.Show(race ? "Race" : "Map", kSailrace);
    elements.Hide(race ? "Map" : "Race", kSailrace);
    Switch(Page::Sailrace, {{"SlotMachine", kMain},
                            {"Homeship", kMain},
                            {"Collections", kMain},
                            {"QuestsInfo", kSailrace},
                            {"Quests", kSailrace},
                            {"Raiting", kSailrace}});
    Analyst::LogEvent("Navbar_sailrace");
}

void UINavigation::CollectionsPage() {
    if (IsBlocked() || Current == Page::Collections) return;
    Current = Page::Collections;
    RxCurrent.Set(Current);
    Call(RaceHide);
    UIElements::Current().Show("Collections", kMain);
    UIElements::Current().Show("Header", kMain);
    Switch(Page::Collections, {{"SlotMachine", kMain}, {"Sailrace", kMain}, {"Homeship", kMain}});
    Analyst::LogEvent("Navbar_collections");
}

// Opens the home ship in its engine state. When that page is already current the state changes at
// once; otherwise it waits until the panel has appeared.
void UINavigation::EnginePage() {
    if (IsBlocked()) return;
    if (Current == Page::HomeShip) {
        if (EnterHomeShipState) EnterHomeShipState(true);
    } else {
        // The handler needs its own subscription to end itself after one run, hence the shared
        // handle. It subscribes before HomeShipPage, or an animation that finished inside that
        // call would be missed.
        auto once = std::make_shared<Subscription>();
        *once = OnHomeShipPage.Subscribe(*this, [once] {
            once->Dispose();
            if (EnterHomeShipState) EnterHomeShipState(true);
        });
        HomeShipPage();
    }
    // Coming from another page, HomeShipPage has raised this event already, so listeners must cope
    // with hearing the same page twice.
    PageChanged.Raise(Current);
}

void UINavigation::RoomsPage() {
    if (IsBlocked()) return;
    if (Current == Page::HomeShip) {
        if (EnterHomeShipState) EnterHomeShipState(false);
    } else {
        auto once = std::make_shared<Subscription>();
        *once = OnHomeShipPage.Subscribe(*this, [once] {
            once->Dispose();
            if (EnterHomeShipState) EnterHomeShipState(false);
        });
        HomeShipPage();
    }
    PageChanged.Raise(Current);
}

void UINavigation::Open(Page page) {
    switch (page) {
        case Page::SlotMachine: SlotMachinePage(); break;
        case Page::HomeShip: HomeShipPage(); break;
        case Page::Sailrace: SailracePage(); break;
        case Page::Collections: CollectionsPage(); break;
    }
}

void UINavigation::LogFPS(float frameSeconds) {
    // Written as a negation so that NaN is rejected along with zero and negative lengths. A frame
    // of 0.016 s gives 62.5, stored as 62.
    if (!(frameSeconds > 0)) return;
    Analyst::Set(Name(Current) + "_FPS", static_cast<int>(1.0f / frameSeconds));
}

// --- Queues ----------------------------------------------------------------------------------------------------

void UINavigation::ShowWhenFree(Owner& entry, UiSequence& queue, const Ref<UIElement>& element) {
    // A popup whose turn comes during a tutorial is skipped, or its queue would stall behind it.
    if (GameManager::InTutorial() || !element) {
        queue.Next();
        return;
    }
    // Starts at the full count before the first subscription, since clear flags answer inside the
    // loop. With two flags, both clear, it goes 2, 1, 0 and the popup shows before this method
    // returns. Each flag counts once, at its first false, and isn't looked at again if it rises
    // later.
    auto remaining = std::make_shared<std::size_t>(Blockers().size());
    auto show = [remaining, element] {
        if (--*remaining == 0 && element) element->Show();
    };
    for (Reactive<bool>* flag : Blockers()) {
        auto seen = std::make_shared<Subscription>();
        auto done = std::make_shared<bool>(false);
        *seen = flag->Subscribe(entry, [seen, done, show](bool blocked) {
            if (blocked || *done) return;
            *done = true;
            seen->Dispose();
            show();
        });
        // A flag already clear answers inside the call, before the handle is kept: it is ended here instead.
        if (*done) {
            seen->Dispose();
        } else {
            LoginManagerUtil::AddToDisconnect(*seen);
        }
    }
}

void UINavigation::Request(UiSequence& queue, UIElement& element) {
    // A request made during a tutorial is dropped, not kept for later.
    if (GameManager::InTutorial()) return;
    auto append = [&queue, element = Ref<UIElement>(&element)] {
        if (!element) return;
        queue.Append(*element, [&queue, element](Owner& entry) { ShowWhenFree(entry, queue, element); });
    };
    if (!NewsShown || NewsShown->Get()) {
        append();
        return;
    }
    // The immediate answer is false here, since the flag was read just above, so the handle is
    // filled by the time a true value disposes it.
    auto wait = std::make_shared<Subscription>();
    *wait = NewsShown->Subscribe(Waits(), [wait, append](bool shown) {
        if (!shown) return;
        wait->Dispose();
        append();
    });
    LoginManagerUtil::AddToDisconnect(*wait);
}

void UINavigation::RequestAll(UiSequence& queue, const std::string& name, const std::string& category) {
    for (UIElement* element : UIElements::Current().Get(name, category)) Request(queue, *element);
}

// The page in the method's name only picks the queue; nothing from here to ShowWhenFree compares
// it with Current.
void UINavigation::ShowInSlotMachine(const std::string& name, const std::string& category) {
    RequestAll(SlotMachineQueue(), name, category);
}
void UINavigation::ShowInSlotMachine(UIElement& element) {
    Request(SlotMachineQueue(), element);
}
void UINavigation::ShowInHomeship(const std::string& name, const std::string& category) {
    RequestAll(HomeshipQueue(), name, category);
}
void UINavigation::ShowInHomeship(UIElement& element) {
    Request(HomeshipQueue(), element);
}
void UINavigation::ShowInSailrace(const std::string& name, const std::string& category) {
    RequestAll(SailraceQueue(), name, category);
}
void UINavigation::ShowInSailrace(UIElement& element) {
    Request(SailraceQueue(), element);
}
void UINavigation::Show(const std::string& name, const std::string& category) {
    RequestAll(General(), name, category);
}
void UINavigation::Show(UIElement& element) {
    Request(General(), element);
}

void UINavigation::ShowInSailraceButton(UIElement& element) {
    // The wait belongs to the process-wide scope and not to a page component. The second step is
    // an ordinary Request, so the tutorial and news tests apply at that moment, not when this was
    // called.
    SlotMachineQueue().Check(Waits(), [element = Ref<UIElement>(&element)] {
        if (element) Request(SailraceButtonQueue(), *element);
    });
}

// --- Page-bound components -------------------------------------------------------------------------------------

void BottomNavBarPageCheck::OnStart() {
    _button = GetNode().Get<Button>();
    // PageChanged reports later switches only, so the starting state is set by hand.
    OnPageChanged(UINavigation::Current);
    if (UINavigation::Instance)
        UINavigation::Instance->PageChanged.Subscribe(*this, [this](UINavigation::Page p) { OnPageChanged(p); });
    if (page != UINavigation::Page::SlotMachine) return;
    // The pet button stays behind on the slot page, so on the race page won pet experience and food fly here.
    UINavigation::RxCurrent.Subscribe(*this, [this](UINavigation::Page current) {
        if (current != UINavigation::Page::Sailrace || !ChestManager::Instance) return;
        ChestManager::Instance->InitializeExpAnimation(GetNode());
        ChestManager::Instance->InitializeFoodAnimation(GetNode());
    });
}

void BottomNavBarPageCheck::OnPageChanged(UINavigation::Page current) {
    if (_button) _button->SetInteractable(current != page);
}

void BottomNavBarPageCheck::OpenPage() {
    if (UINavigation::Instance) UINavigation::Instance->Open(page);
}

void UIParticlePageCheck::SetPage(UINavigation::Page page) {
    _pageToSetActive = page;
    GetNode().SetActive(UINavigation::Current == page);
}

void UIParticlePageCheck::OnCreate() {
    // Reads _pageToSetActive at each change, so SetPage can alter it without subscribing again.
    UINavigation::RxCurrent.Subscribe(*this,
                                      [this](UINavigation::Page p) { GetNode().SetActive(p == _pageToSetActive); });
}

}  // namespace sr
