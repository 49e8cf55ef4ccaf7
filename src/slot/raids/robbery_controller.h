#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/event.h"
#include "base/reactive.h"
#include "engine/render/sprite.h"
#include "engine/scene/ref.h"
#include "protocol/sailrace.fwd.h"
#include "session/sailrace_handler.h"

namespace sr {

class AnimationEventReciever;
class Image;
class Label;
class MSubscription;
class Node;

namespace Protocol = Velmora::Protocol;

/// The robbery a spin won: four passengers of the rival's ship, three taps (a fourth by the player's raccoon),
/// the server's coins of each attempt revealed in turn, then the sum with the room, bet and subscription bonuses.
/// The server decided everything before the scene opens; the scene tells it when the robbery is over and hands
/// the slot machine back. Its UI elements are of the category "Robbery".
class RobberyController : public SailraceHandler {
public:
    enum class Side { Left = 0, Right = 1, Back = 2, Center = 3 };

    /// A passenger picture that may appear from room `cabin` on.
    struct RobberySprite {
        std::string id;
        Side side = Side::Left;
        SpritePtr sprite;
        SpritePtr spriteMiss;
        int cabin = 0;
        /// The same passenger robbed with coins.
        SpritePtr spriteRobbed;
    };
    struct BackgroundSprite {
        std::string id;
        SpritePtr sprite;
        int cabin = 0;
    };
    /// The pictures of one passenger spot: its tappable picture and the same passenger robbed without coins.
    struct RobberyImage {
        Side side = Side::Left;
        Ref<Image> image;
        Ref<Image> imageMiss;
        Ref<Image> imageRobbed;
    };

    static RobberyController* Instance;
    static Reactive<bool> InRoberry;
    static Command<> AttemptToRob;

    // Set by the scene.
    Ref<Label> _attemptsText;
    Ref<Label> _currentAttemptPrizeText;
    Ref<Label> _overallPrizeText;
    Ref<Label> _betText;
    Ref<Label> _prizeText;
    Ref<Label> _vipPercentage;
    Ref<Node> _betLine;
    Ref<Node> _vipLine;
    Ref<Image> _background;
    Ref<Node> _buttons;
    Ref<Node> _raccoonNotifier;
    Ref<Node> _doggyNotifier;
    Ref<Node> _dogMinusCoins;
    /// Relays the result clip's moments "OnBetMull" and "OnVip"; its object is off when there is no bonus.
    Ref<AnimationEventReciever> _animationEventReciever;
    int _limitAttempts = 3;
    std::vector<BackgroundSprite> _backgrounds;
    std::vector<RobberySprite> _sprites;
    std::vector<RobberyImage> _images;

    void InitScenary();
    void UseAttempt(int index);
    void RobFinalPassanger();
    void FinishRobbery();
    void BackToSlotmachine();
    void Close();
    /// Shares the loot so far through the platform's share sheet.
    void Share();

    [[nodiscard]] bool HasRaccoon() const;
    [[nodiscard]] std::int64_t OverallPrize() const { return _overallPrize; }

protected:
    void Init() override;
    void OnStart() override;
    void Disconnect() override;
    void Destroyed() override;

private:
    void Generate();
    void HidePrize();
    void GetPrize();
    void CloseScenary();
    void ShowButtons();
    void ShowResultLine(std::int64_t amount);
    void ResultEvent(const std::string& name);
    /// One timed moment of the result clip; it reaches the relay only while the relay's object is on.
    void ClipMoment(const char* name);
    [[nodiscard]] std::vector<std::int64_t> Steps() const;

    std::shared_ptr<Protocol::Robbery> _data;
    std::shared_ptr<Protocol::Target> _target;
    std::string _targetName;
    int _usedAttempts = 0;
    int _currentPoint = 0;
    int _bet = 1;
    std::int64_t _overallPrize = 0;
    const MSubscription* _subscription = nullptr;
    std::vector<int> _robbedNPCs;
};

}  // namespace sr
