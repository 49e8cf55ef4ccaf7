#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/event.h"
#include "base/reactive.h"
#include "engine/scene/component.h"
#include "ui/ui_sequence.h"

namespace sr {

class Button;
class UIElement;

/// The main scene's four pages and the queues that show popups as soon as the screen is free.
///
/// A page switch shows that page's panel with the header and hides the others, then announces itself: the
/// default handler of `PageChanged` sends the game event "Hide" + name for the other pages and "Show" + name for
/// the new one, which the scene wires to music and page views. Switches are ignored while a spin runs.
///
/// A queued popup waits until the after-login news are closed, then for its turn in its queue, then until each
/// blocking flag has been seen false once; then it shows, and its out-animation gives the next one its turn.
class UINavigation : public Component {
public:
    enum class Page : int { SlotMachine = 0, HomeShip = 1, Sailrace = 2, Collections = 3 };
    static constexpr Page kPages[] = {Page::SlotMachine, Page::HomeShip, Page::Sailrace, Page::Collections};
    [[nodiscard]] static std::string Name(Page page);

    static UINavigation* Instance;
    static Page Current;
    static Reactive<Page> RxCurrent;
    /// Executed whenever the home-ship panel has finished appearing.
    static Command<> OnHomeShipPage;

    static UiSequence& General();
    static UiSequence& SlotMachineQueue();
    static UiSequence& HomeshipQueue();
    static UiSequence& SailraceQueue();
    static UiSequence& SpinQueue();
    static UiSequence& SailraceButtonQueue();

    // What the neighbouring features answer; each is set by its feature, and unset means "nothing to do".
    /// A spin runs: page switches are ignored.
    static std::function<bool()> SpinRunning;
    /// The home ship enters its rooms (false) or engine (true) state.
    static std::function<void(bool engine)> EnterHomeShipState;
    /// The race view: shown, hidden, centred on the leader; and whether the race view or the map fits now.
    static std::function<void()> RaceShow;
    static std::function<void()> RaceHide;
    static std::function<void()> RaceCentreToLeader;
    static std::function<bool()> ShowRaceView;
    /// The race player's window closes, so the race page opens on the whole field.
    static std::function<void()> HidePlayerInformation;
    /// The after-login news are over; none set means there were none to wait for.
    static Reactive<bool>* NewsShown;
    /// The flags a queued popup waits to see false; `UiBlockedSequence::Blocked` is always among them.
    static void AddBlocker(Reactive<bool>& flag);

    /// Runs after every page switch, first the default handler.
    Event<Page> PageChanged;

    void SlotMachinePage();
    void HomeShipPage();
    void SailracePage();
    void CollectionsPage();
    void EnginePage();
    void RoomsPage();
    void Open(Page page);

    [[nodiscard]] static bool IsBlocked();
    [[nodiscard]] static bool InSlotMachinePage() { return Current == Page::SlotMachine; }
    [[nodiscard]] static bool IsCurrent(Page page) { return Current == page; }

    static void ShowInSlotMachine(const std::string& name, const std::string& category);
    static void ShowInSlotMachine(UIElement& element);
    static void ShowInHomeship(const std::string& name, const std::string& category);
    static void ShowInHomeship(UIElement& element);
    static void ShowInSailrace(const std::string& name, const std::string& category);
    static void ShowInSailrace(UIElement& element);
    static void Show(const std::string& name, const std::string& category);
    static void Show(UIElement& element);
    /// Waits until the slot-machine queue is empty, then queues the element for the race button.
    static void ShowInSailraceButton(UIElement& element);

    /// Sets the analytics property of the page's frame rate; nothing for a frame of no length.
    static void LogFPS(float frameSeconds);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void Switch(Page page, const std::vector<std::pair<const char*, const char*>>& hide);
    static void Request(UiSequence& queue, UIElement& element);
    static void RequestAll(UiSequence& queue, const std::string& name, const std::string& category);
    static void ShowWhenFree(Owner& entry, UiSequence& queue, const Ref<UIElement>& element);
    static void DropAll();
};

/// A navigation-bar button: not interactable while its page is the current one; its click opens its page.
class BottomNavBarPageCheck : public Component {
public:
    UINavigation::Page page = UINavigation::Page::SlotMachine;

    void OpenPage();
    void OnPageChanged(UINavigation::Page current);

protected:
    void OnStart() override;

private:
    Button* _button = nullptr;
};

/// Keeps its node active exactly while one page is current.
class UIParticlePageCheck : public Component {
public:
    /// Binds the node to `page`, deciding at once for the current page: the scene sets the page after the
    /// component is made, when the first decision has already been taken for the default page.
    void SetPage(UINavigation::Page page);

protected:
    void OnCreate() override;

private:
    UINavigation::Page _pageToSetActive = UINavigation::Page::SlotMachine;
};

}  // namespace sr
