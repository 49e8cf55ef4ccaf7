#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/event.h"
#include "engine/scene/ref.h"
#include "session/connect_offer_timer.h"
#include "session/sailrace_handler.h"

namespace sr {

class Label;
class Node;
class UIElement;

/// The offer that rewards a guest for connecting a social-network account: the reward chest's energy and coins,
/// a connect button, and a side button that counts the offer's time down. Other offers open it when a guest skips
/// them, through `Offer`; connecting claims the reward from the server once the account is linked.
class FacebookConnect : public SailraceHandler {
public:
    /// The tags of the two triggers: a guest who skipped an offer of coins, or one of energy.
    static constexpr const char* kNoMoneyTag = "1_cntfbnomoney";
    static constexpr const char* kNoEnergyTag = "1_cntfbnoenergy";
    /// The name of the offer's window among the slot page's popups, for analytics too.
    static constexpr const char* kWindowName = "FacebookConnect";

    static FacebookConnect* Instance;
    /// Queues a window among the slot page's popups; set by the scene that knows the navigation.
    static inline std::function<void(UIElement&)> QueuePopup;
    /// The skips of other offers that open this one, each with its tag; set by the scene. They are heard from each
    /// complete join to the next drop.
    struct Trigger {
        const Command<>* skipped = nullptr;
        std::string tag;
    };
    static inline std::vector<Trigger> Triggers;

    // Set by the scene.
    Ref<UIElement> _window;
    Ref<Node> _sideButton;
    Ref<Label> _timer;
    Ref<Label> _energy;
    Ref<Label> _coins;

    /// Whether the offer applies: to a guest outside the tutorial.
    [[nodiscard]] static bool Check();
    /// Opens the offer for a trigger's tag when it applies, is not open yet and may open again. The rules of
    /// other offers call this when a guest skips them; nothing happens without a live offer.
    static void Offer(const std::string& tag);

    /// The window's connect button: links the account, then claims the reward.
    void Connect();
    /// The side button: shows the window again while the offer runs.
    void ShowAgain();
    /// The window's close button; the side button stays while the offer runs.
    void Close();

    [[nodiscard]] const ConnectOfferTimer& Timer() const { return _state; }

protected:
    void Init() override;
    void Destroyed() override;
    void CompleteJoin() override;
    void Disconnect() override;
    void LanguageChanged() override;

private:
    void Reset(const std::string& tag);
    void Reload();
    void Stop();
    void Show();
    void Queue();
    void UpdateTimer();
    void Save() const;
    void LogTriggered(const char* button) const;

    ConnectOfferTimer _state;
    bool _reloaded = false;
    Subscription _waitForAccount;
};

}  // namespace sr
