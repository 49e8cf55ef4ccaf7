#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "shop/offers/timed_window.h"

namespace sr {

class Button;
class IapButton;
class Image;
class Label;
class MGameItem;
class MPromo;
class Node;
class ShopOfferControl;
class UIElement;

/// The popup of one real-money timed offer that a game situation opens. While its action window is open the popup
/// may be shown and a side icon counts down; when the window closes a restart time must pass before it may open
/// again; buying it closes the window and, by its record, starts a purchase cool-down. Its state survives restarts
/// in the device store under the record's id. `TriggeredOffers` finds every one under it and drives its timer.
class TriggeredOffer : public Component, public TimedWindow {
public:
    using ItemTypeView = std::function<void(Node& content, const MGameItem& item)>;

    // Set by the scene.
    Ref<Node> _content;
    /// Makes one reward row under the content for an item of the offer's chest.
    ItemTypeView _itemTypePrefab;
    Ref<IapButton> _iapButton;
    Ref<ShopOfferControl> _control;
    Ref<Label> _timer;
    /// The popup; by default the element on this node.
    Ref<UIElement> _uiElement;

    // Set by `TriggeredOffers`.
    Ref<Node> Button;
    Ref<Label> ButtonText;

    [[nodiscard]] const std::string& Id() const;
    [[nodiscard]] const MPromo* Offer() const { return _offer; }

    virtual void BeforeShow() {}
    virtual void Set(const MPromo& offer);
    [[nodiscard]] virtual std::string OfferId() const;
    virtual void Init();
    virtual void Save();

    void Reload();
    void Reset(const std::string& tag, bool silent);
    void Show();
    void UpdateTimer();
    void CheckAction();
    void Stop();
    void Purchased();

    /// The tag as an analytics name: without "_ship", "_sailrace" and "_fire".
    [[nodiscard]] static std::string CleanTag(std::string tag);

protected:
    void OnCreate() override;

    const MPromo* _offer = nullptr;

private:
    void OnLanguageChanged();
    void RegisterOfferClick();

    std::vector<Ref<Node>> _items;
};

/// A timed offer whose record is picked from a group of the configuration each time it may open: for the group
/// "Quests", the energy pack that covers what the main quest still needs, keeping every shown pack out of the
/// choice while its cool-down runs.
class PromoOffer : public TriggeredOffer {
public:
    static constexpr const char* kQuestsGroup = "Quests";

    // Set by the scene.
    std::string _group;
    Ref<Image> _background;
    Ref<Image> _icon;
    std::vector<Ref<Label>> _discount;

    [[nodiscard]] bool IsQuestsPromo() const { return _group == kQuestsGroup; }

    void Set(const MPromo& offer) override;
    [[nodiscard]] std::string OfferId() const override;
    void Init() override;
    void Save() override;

    /// Picks the record for the current energy need and binds it; false when none fits.
    bool Check();
    void CheckCooldown();
    void AddToCooldown();

    /// The records of `group` that fit a need of `need` energy: cool-downs and bought ones left out, energy value
    /// strictly between the need and twice it; of those the first of the highest priority. Null for none.
    [[nodiscard]] static const MPromo* Choose(const std::vector<const MPromo*>& promos, const std::string& group,
                                              int need, const std::map<std::string, std::int64_t>& cooldown,
                                              const std::vector<std::string>& bought);

private:
    std::map<std::string, std::int64_t> _cooldown;  // record id -> UTC ticks
};

/// The new players' pack. Closing it reports a skip once per showing, after its out-animation.
class NewPlayersPack : public TriggeredOffer {
public:
    static Command<> OnSkip;

    void BeforeShow() override { _useSkip = true; }
    void Skip();

private:
    bool _useSkip = false;
};

}  // namespace sr
