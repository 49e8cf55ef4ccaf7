/*
 * Moves an offer between an open window, a restart time and neither of them. OpenWindow sets the
 * end, EndWindowIfOver trades it for a restart time, and LoadWindow and StoreWindow carry both
 * through the device store. Times are absolute ticks compared with the clock at each call, so a
 * window ends only when its owner polls, and the owner also has to store the change.
 */
#include "shop/offers/timed_window.h"

#include "base/json.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/label.h"
#include "race/sailrace_util.h"
#include "shop/iap_button.h"
#include "shop/offers/timed_offer_state.h"
#include "shop/offers/triggered_offers.h"

namespace sr {

std::int64_t TimedWindow::Now() {
    return Clock::UtcNow();
}

std::int64_t TimedWindow::NowPlus(Ticks span) {
    return Now() + span.count();
}

void TimedWindow::BindSideIcon(Node& manager, const Node& child, Ref<Node>& icon, Ref<Label>& countdown) {
    Node* button = manager.Find("Icons/" + child.Name());
    if (!button) return;
    icon = *button;
    if (Node* timer = button->Find("Root/Timer")) {
        if (auto* text = timer->Get<Label>()) countdown = *text;
    }
    button->SetActive(false);
}

bool TimedWindow::IsActive() const {
    return _action && *_action > Now();
}

bool TimedWindow::CanRestart() const {
    return !_restart || *_restart < Now();
}

bool TimedWindow::CanNext() const {
    return _action && *_action < Now() && CanRestart();
}

void TimedWindow::OpenWindow(const std::string& tag, Ticks length) {
    Tag = tag;
    _restart.reset();
    _action = NowPlus(length);
}

bool TimedWindow::EndWindowIfOver(bool done, Ticks cooldown) {
    if (!_action) return false;
    // With the end cleared, IsActive is false, so a bought offer passes the next test even in the
    // middle of its window.
    if (done) _action.reset();
    if (IsActive()) return false;
    if (done) {
        _restart.reset();
    } else {
        // The cool-down counts from this call, not from the window's end: a window that ran out at
        // 10:00 and is polled at 12:00 with one hour of cool-down may restart after 13:00.
        _restart = NowPlus(cooldown);
    }
    _action.reset();
    return true;
}

bool TimedWindow::LoadWindow(const std::string& key, bool keepPastWindow) {
    const auto stored = TimedOfferState::Load(key);
    if (!stored) return false;
    _restart = stored->restart;
    _action = stored->action;
    Tag = stored->tag;
    // CanRestart is also true without a restart time, so `_restart` is tested first; otherwise a
    // stored window that is still running would be dropped on loading.
    if (_restart && CanRestart()) {
        _restart.reset();
        if (!keepPastWindow) _action.reset();
    }
    return true;
}

void TimedWindow::StoreWindow(const std::string& key) const {
    TimedOfferState{_action, _restart, Tag}.Store(key);
}

void TimedWindow::ForgetWindow(const std::string& key) {
    _action.reset();
    _restart.reset();
    TimedOfferState::Delete(key);
}

void TimedWindow::UpdateIcon(Node* icon, const std::function<void(std::optional<std::int64_t> end)>& countdown) const {
    const bool open = IsActive();
    // The countdown is fed even while the icon is held back, so texts outside the icon stay
    // current.
    if (open && countdown) countdown(_action);
    if (icon) icon->SetActive(open && TriggeredOffers::CanShowIcons(true));
}

void TimedWindow::RegisterClick(IapButton& button, const UIElement& popup, std::function<std::string()> trigger) const {
    // The popup's name is copied now, but the trigger is asked when the callback runs and so gives
    // the tag of that moment.
    IAPButtonExt::RegisterClick(button, [name = popup.name, trigger = std::move(trigger)] {
        Json extra{{"Offer_type", name}};
        if (std::string tag = trigger ? trigger() : std::string(); !tag.empty()) extra["Trigger_type"] = tag;
        return extra;
    });
}

void TimedWindow::HideIfVisible(UIElement* popup, bool instant) {
    if (popup && popup->Visible()) popup->Hide(instant);
}

}  // namespace sr
