#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "base/event.h"
#include "engine/geometry.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "tutorial/tutorial_targets.h"

namespace sr {

class Canvas;
class Image;
class ITutorialStep;
class Label;
class UIElement;

/// Runs the guided tutorial and owns its overlay. The game server names the player's current step; the
/// controller turns each name into a step object, lets it drive the overlay (the hand, the lit spaces, the text
/// bubble with or without OK, the captain and the screen block) and drops it when the player has done what it
/// asks. Three things live on the client alone: the intro (greeting, first build, name), whose progress is the
/// server-stored preference "IntroKey"; the engine repair, which runs beside the main flow ("FixEngineKey"); and
/// the crew's one-off reminders, which start through `ChangeStep` with a reminder's name.
///
/// A lit space dims and blocks everything outside its rectangle and lets taps through inside; OK lies above the
/// spaces and the block. While a window the player opened lies over the lit space, the shade, the hand and the
/// bubble stand aside, so that the window can be used and closed; they come back when it goes. One controller
/// exists at a time.
class TutorialController : public Component {
public:
    using NavBarType = TutorialTargets::NavBarType;
    enum class CaptainEmotes { Regular, Like, Joy, Fire };

    static constexpr const char* kIntroKey = "IntroKey";
    static constexpr const char* kFixEngineKey = "FixEngineKey";
    static constexpr const char* kSkipYouAttacked = "SkipYouAttacked";
    static constexpr int kHandOrder = 89;

    [[nodiscard]] static TutorialController* Instance();

    // Set by the scene.
    Ref<UIElement> hand;
    Ref<Node> handAnchor;
    Ref<Canvas> handCanvas;
    /// A place for the bubble: the point of the screen it keeps to (0..1 from the left and the bottom) and its offset
    /// from there, so that a bubble near the top stays under the header however tall the window is.
    struct BubbleSpot {
        Vec2 anchor{0.5f, 0.5f};
        Vec2 offset{};
    };
    Ref<Node> bubbleAnchor;
    BubbleSpot bubbleUpPoint;
    BubbleSpot bubbleMiddlePoint;
    BubbleSpot bubbleDownPoint;
    Ref<Label> tutorialTextWithOk;
    Ref<Label> tutorialTextWithoutOk;
    Ref<Node> okButton;
    Ref<Image> captainSprite;
    SpritePtr captainRegular;
    SpritePtr captainLike;
    SpritePtr captainJoy;
    SpritePtr captainFire;
    Ref<Node> tutorialScreenBlock;
    Color screenBlockColor;
    /// The four dark bands around a lit space: below, above, left, right.
    std::array<Ref<Node>, 4> _shade;
    /// The rim drawn round the lit space, the area that takes taps.
    Ref<Node> tutorialClickSpace;
    /// Executed by the bubble's OK; steps wait for its next execution.
    Command<> onOkPressed;

    // --- Flow ---------------------------------------------------------------------------------------------------
    void ChangeStep(std::string stepName);
    [[nodiscard]] std::shared_ptr<ITutorialStep> CreateTutorialStep(const std::string& stepName) const;
    void ResetCurrentStep() {
        _currentStep.reset();
        _currentName.clear();
    }
    [[nodiscard]] const std::shared_ptr<ITutorialStep>& CurrentStep() const { return _currentStep; }
    /// The name the running step was made for; empty when none runs.
    [[nodiscard]] const std::string& CurrentStepName() const { return _currentName; }

    static void SendAnalitics(const std::string& stepId, const std::string& serverId);
    void SendAnaliticsWithTimeOut(std::string stepId, std::string serverId, Seconds timeOut);
    [[nodiscard]] static int AnalystMainStep();
    [[nodiscard]] static int AnalystSailraceStep();
    [[nodiscard]] static bool BetweenParts();
    [[nodiscard]] static bool AutorollOrMainFinal();
    [[nodiscard]] static bool NotSailraceOrFuelSteps();
    [[nodiscard]] static bool AllowHoldSpin();
    [[nodiscard]] static bool OldPlayersFirstCheck();

    /// The prefs value of `key`, empty when it or the document is missing.
    [[nodiscard]] static std::string Pref(const std::string& key);
    static void SetPref(const std::string& key, const std::string& value);

    bool InFixEngineStep = false;

    // --- Overlay ------------------------------------------------------------------------------------------------
    void EnableHand(const std::string& handName, bool setParent, bool reversed);
    void EnableHand(Node& point, bool setParent, bool reversed);
    void EnableHandDelayed(std::string handName, Seconds delay, bool setParent, bool reversed);
    void ReverseHand();
    void DisableHand();
    void SetHandOrder(int newOrder);
    [[nodiscard]] bool HandShown() const;

    void EnableSpace(const std::string& spaceName);
    void EnableSpaceDelayed(std::string spaceName, Seconds delay);
    void DisableSpace(const std::string& spaceName);
    void DisableAllSpaces();
    [[nodiscard]] const std::vector<std::string>& LitSpaces() const { return _spaces; }
    /// A window lies over the lit space, and the overlay waits for it to go.
    [[nodiscard]] bool StandsAside() const { return _aside; }

    void EnableBubble(const std::string& position);
    void DisableBubble();
    void EnableCaptain();
    void DisableCaptain();
    void SetCaptainEmote(CaptainEmotes emote);
    void SetText(const std::string& token, bool showOk);
    void OnOkPressed() { onOkPressed.Execute(); }
    void EnableScreenBlock(bool black);
    void DisableScreenBlock(bool white);

    static void ControlNavBar(bool state);
    static void ControlNavBarElement(const std::string& name, bool state);
    static void ControlNavBarElement(NavBarType type, bool state);

    // Navigation as the steps use it.
    static void GoToSlotMachine();
    static void GoToHomeShip();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnLateFrame() override;
    void OnDestroy() override;

private:
    void WaitForLoad();
    void HandleDisconnect();
    void DoDisconnect();
    void WriteDefaults();
    void ClearStep();
    void PlaceShade();
    /// The rectangle of the space lit last that is still on screen, or null.
    [[nodiscard]] Node* LitRect() const;
    [[nodiscard]] bool CoveredByWindow(const Node& rect) const;

    std::shared_ptr<ITutorialStep> _currentStep;
    std::string _currentName;
    std::shared_ptr<ITutorialStep> _fixEngineStep;
    std::vector<std::string> _spaces;
    Ref<Node> _handTarget;  // the rectangle the hand follows, when attached
    Vec2 _handScale{1, 1};
    bool _loaded = false;
    bool _aside = false;
    Subscription _blockedWait;
    /// The pending delayed hand, if any.
    TimerHandle _handCoroutine;
};

}  // namespace sr
