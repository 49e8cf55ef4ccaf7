#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/event.h"
#include "engine/scene/node.h"
#include "ui/hud/player_ship_stats.h"

namespace sr {

class Label;
class UIElement;

/// The compact header over the offers: coins at once, shield pips, and the fuel of a race. It also
/// shows the star pop-ups that announce each star of a built upgrade; a pop-up adds its star to the HUD counter as
/// it starts to hide, so a star counts once however the pop-up goes.
class UIHeaderPopUps : public PlayerShipStats {
public:
    // Set by the scene.
    Label* _money = nullptr;
    std::vector<Node*> _shields;
    std::vector<Node*> _disableAtSubscription;
    Template _starTemplate;       // carries a UI element that hides by itself
    Node* starsAnchor = nullptr;  // parent of the star pop-ups
    Command<>* _starShown = nullptr;
    UIElement* _header = nullptr;  // the compact header itself
    /// The windows that the compact header stands over, as (name, category); an empty name takes the whole category.
    std::vector<std::pair<std::string, std::string>> _showOver;

    void UpdateStarCounter();
    void HandleMoney(std::int64_t value);
    void HandleShields(int value);
    /// A star has reached the header: a pop-up, or on the race page straight to the counter.
    void OnStar();
    [[nodiscard]] const std::vector<UIElement*>& Stars() const { return _stars; }

protected:
    void OnStart() override;
    void HandleSailraceData() override;

private:
    void HandlePage(bool racePage);
    void FollowWindows();

    std::vector<UIElement*> _stars;
};

}  // namespace sr
