#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/event.h"
#include "engine/scene/ref.h"
#include "session/sailrace_handler.h"
#include "shop/offers/timed_window.h"
#include "ui/hints_layer.h"

namespace sr {

class Button;
class Image;
class Label;
class MChest;
class Node;
class UIElement;

/// A timed offer whose reward is a configuration chest rather than a store product: the same action window,
/// restart time and device record as the store offers, keyed by the chest's id, with lengths set by the scene.
class AbstractTriggeredOffer : public SailraceHandler, public TimedWindow {
public:
    // Set by the scene.
    int _actionTime = 3;        // hours
    int _restartTimeMins = 10;  // minutes
    Ref<Node> _button;
    Ref<Label> _buttonText;
    /// The popup; by default the element on this node.
    Ref<UIElement> _uiElement;

    [[nodiscard]] const MChest* Chest() const { return _chest; }

    void Reset(const std::string& tag);
    void Reload();
    void Save();
    void Stop();
    void Show();
    void UpdateTimer();
    void CheckAction();
    void LogTriggered();
    void LogClickEvent(const char* buttonId);

protected:
    void Init() override;
    virtual void BeforeShow() {}

    const MChest* _chest = nullptr;
};

/// Asks the player to invite friends, for the invite reward chest; opened when the player skips the no-energy
/// popup, or the new players' pack without energy.
class InviteOffer : public AbstractTriggeredOffer {
public:
    static Command<> OnSkip;

    // Set by the scene.
    std::vector<Ref<Label>> _count;
    Ref<Label> _subTitle;

    [[nodiscard]] static bool Check();
    void Skip();
    void Invite();
    void FbInvite();

protected:
    void CompleteJoin() override;
    void LanguageChanged() override;
    void BeforeShow() override { _useSkip = true; }

private:
    bool _useSkip = false;
};

/// A hint that hands out a free chest the server has granted: its picture, its text, and a button that opens it.
class FreeChestOffer : public Hint {
public:
    // Set by the scene.
    Ref<Image> _chestIcon;
    Ref<Label> _description;
    Ref<Button> _collectButton;

    void Init() override;
    void CompleteJoin() override;
    void Collect();

protected:
    [[nodiscard]] virtual const MChest* Granted() const = 0;
    /// The analytics events of the popup's showing and of its collect.
    [[nodiscard]] virtual const char* PopupEvent() const = 0;
    [[nodiscard]] virtual const char* CollectEvent() const = 0;
    virtual void Collected() {}
    void ChangeLocalization();
};

/// The gift to a player who comes back after an absence; while push is on it keeps two reminders pending, due
/// one and three days after the player's last minute in the game.
class ChurnOffer : public FreeChestOffer {
public:
    static constexpr const char* ChurnOfferKey = "Push.Churnoffer";

    void Init() override;
    void RegisterLocalNotification();

protected:
    [[nodiscard]] const MChest* Granted() const override;
    [[nodiscard]] const char* PopupEvent() const override { return "popup_ChurnOffer"; }
    [[nodiscard]] const char* CollectEvent() const override { return "ui_ChurnOffer"; }
    void Collected() override;
};

/// The calm-sea gift: the churn gift without reminders.
class CalmOffer : public FreeChestOffer {
protected:
    [[nodiscard]] const MChest* Granted() const override;
    [[nodiscard]] const char* PopupEvent() const override { return "popup_CalmOffer"; }
    [[nodiscard]] const char* CollectEvent() const override { return "ui_CalmOffer"; }
};

}  // namespace sr
