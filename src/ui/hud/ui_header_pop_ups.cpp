/*
 * Feeds the compact header from the session's coins and shields, and hands the player's own ship
 * to the inherited race redraw. Star announcements become pop-ups that are kept in _stars and
 * reused; the HUD counter goes up when a pop-up starts to hide, or at once when none can be shown.
 * Entering the race page closes the pop-ups and settles the stars still owed. A separate watch on
 * window shows and hides decides whether the header itself is visible.
 */
#include "ui/hud/ui_header_pop_ups.h"

#include <algorithm>

#include "config/util_formating.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/label.h"
#include "session/game_manager.h"
#include "ui/hud/ui_player_data.h"
#include "ui/ui_navigation.h"

namespace sr {

void UIHeaderPopUps::OnStart() {
    GameManager::Money.Subscribe(*this, [this](std::int64_t value) { HandleMoney(value); });
    GameManager::Shields.Subscribe(*this, [this](int value) { HandleShields(value); });
    GameManager::AddToDisableWhenSubscription({_disableAtSubscription.begin(), _disableAtSubscription.end()});
    if (_starShown) _starShown->Subscribe(*this, [this] { OnStar(); });
    UINavigation::RxCurrent.Subscribe(
        *this, [this](UINavigation::Page page) { HandlePage(page == UINavigation::Page::Sailrace); });
    FollowWindows();
}

void UIHeaderPopUps::UpdateStarCounter() {
    UIPlayerData::UpdateStarCounter.Execute();
}

void UIHeaderPopUps::HandleMoney(std::int64_t value) {
    if (_money) _money->SetText(UtilFormating::GetMoneyString(value));
}

void UIHeaderPopUps::HandleShields(int value) {
    for (std::size_t i = 0; i < _shields.size(); ++i) {
        if (_shields[i]) _shields[i]->SetActive(static_cast<int>(i) < value);
    }
}

void UIHeaderPopUps::HandleSailraceData() {
    // The ship must be set before the base redraw, which draws whatever ship is held.
    SetShip(OwnShip());
    PlayerShipStats::HandleSailraceData();
}

void UIHeaderPopUps::OnStar() {
    if (UINavigation::RxCurrent.Get() == UINavigation::Page::Sailrace) {
        UpdateStarCounter();
        return;
    }
    // A pop-up that is still animating out is not free yet, so stars in quick succession get
    // pop-ups of their own.
    auto free = std::find_if(_stars.begin(), _stars.end(),
                             [](UIElement* popUp) { return !popUp->Visible() && !popUp->Animating(); });
    if (free != _stars.end()) {
        (*free)->Show();
        return;
    }
    // With no template or no anchor the star is counted straight away, so it is not lost; the same
    // holds below when the made node carries no UI element.
    if (!_starTemplate || !starsAnchor) {
        UpdateStarCounter();
        return;
    }
    Node& made = starsAnchor->Instantiate(_starTemplate);
    auto* popUp = made.Get<UIElement>();
    if (!popUp) {
        UpdateStarCounter();
        return;
    }
    _stars.push_back(popUp);
    // Hidden before the subscription, so this first hide finds no listener and counts no star.
    popUp->Hide(true);
    popUp->onOutStart.Subscribe(*this, [this] { UpdateStarCounter(); });
    popUp->Show();
}

void UIHeaderPopUps::HandlePage(bool racePage) {
    if (!racePage) return;
    // Each pop-up still showing owes its star; one already hiding has paid it.
    int owed = 0;
    for (UIElement* popUp : _stars) {
        // Visible is read before Hide can change it. Two pop-ups showing and one on its way out
        // give two steps of the counter.
        if (popUp->Visible()) ++owed;
        if (popUp->Visible() || popUp->Animating()) popUp->Hide(true);
    }
    for (int i = 0; i < owed; ++i) UpdateStarCounter();
}

void UIHeaderPopUps::FollowWindows() {
    if (!_header || _showOver.empty()) return;
    auto over = [this](const std::string& name, const std::string& category) {
        return std::any_of(_showOver.begin(), _showOver.end(), [&](const auto& window) {
            return window.second == category && (window.first.empty() || window.first == name);
        });
    };
    auto check = [this, over] {
        const auto all = UIElements::Current().All();
        const bool any = std::any_of(all.begin(), all.end(), [&](UIElement* element) {
            // The header is left out of the search; otherwise, if its own category were listed, it
            // would keep itself open.
            return element != _header && over(element->name, element->category) && element->Visible();
        });
        // Acts only on a change, so a header already in the right state does not replay its
        // animation.
        if (any != _header->Visible()) any ? _header->Show() : _header->Hide();
    };
    // A show or hide is announced before the element's flag turns, so the header looks on the next frame.
    auto refresh = [this, check] {
        // Cancelling the pending check first folds several announcements into a single look at the
        // windows.
        Cancel("FollowWindows");
        After("FollowWindows", Seconds{0}, check);
    };
    auto heard = [refresh, over](const std::string& name, const std::string& category) {
        if (over(name, category)) refresh();
    };
    UIElements::Current().showCalled.Subscribe(*this, heard);
    UIElements::Current().hideCalled.Subscribe(*this, heard);
}

}  // namespace sr
