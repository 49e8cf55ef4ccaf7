#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "base/event.h"
#include "base/reactive.h"
#include "config/records/game_enums.h"
#include "engine/render/sprite.h"
#include "engine/scene/ref.h"
#include "session/sailrace_handler.h"
#include "ui/ui_sequence.h"

namespace sr {

class Button;
class Image;
class Label;
class MEvent;
class MShopOffer;
class Node;
class UIElement;

/// The sea event a spin won: face-down cards, one turned over to show the server's event, a free or bought
/// re-roll for another, and the event applied. Applying tells the server, opens a coin chest when it reports
/// coins, and routes the player to the page where the event's result shows. Its UI elements are ("Events",
/// "Main"), ("OpenedCard", "Events") and ("BlockScreen", "Events"); the results are in the categories "Homeship"
/// and "Sailrace".
class EventController : public SailraceHandler {
public:
    struct Card {
        Ref<Label> _title;
        Ref<Label> _description;
        Ref<Image> _image;
        Ref<UIElement> _closed;
        Ref<UIElement> _opened;
        Ref<Image> _background;
    };

    static EventController* Instance;
    static Reactive<bool> IsEventNow;
    static Reactive<bool> CardsShowed;
    static Reactive<bool> Blocked;
    static Reactive<std::int64_t> Value;

    Command<> OnCardOpened;

    // Set by the scene.
    SpritePtr _positiveCard;
    SpritePtr _negativeCard;
    Ref<Label> goGreenText;
    Ref<Label> goOrangeText;
    Ref<Node> _rerrolText;
    Ref<Label> _freeRerollText;
    Card _openedCard;
    std::vector<Card> _cards;
    std::array<SpritePtr, 12> _sprites;
    Ref<Node> _rightButtons;
    Ref<Button> _rerollButton;
    Ref<Label> _rerollPrice;
    Ref<Button> _freeRerollButton;
    Ref<Node> _positiveGo;
    Ref<Node> _negativeGo;
    Ref<Node> _rerollTooltip;
    /// The result windows' title and line, on the home ship (0) and the race page (1).
    std::array<Ref<Label>, 2> _resultTitle;
    std::array<Ref<Label>, 2> _resultText;
    /// The race page's own part of a race event's result: its line and the player's lane effects, shown and
    /// taken away again (which also brings the slot page back).
    std::function<void(const MEvent& event)> _showRaceResult = [](const MEvent&) {};
    std::function<void()> _hideRaceResult = [] {};

    void InitScenary();
    void OpenCard(int index);
    void ApplyCard();
    void FreeReroll();
    void PaidReroll();
    /// The result window's close: the event is over and the slot page is back.
    void ReturnToSlotMachine();
    /// A re-roll's outcome: any but 0 puts the opened card away before the cards are dealt again.
    void ReRoll(int result);
    /// The race page's result window is closed: the race takes its effects away, then the slot page returns.
    void CloseRaceResult();

    [[nodiscard]] const MEvent* Data() const { return _data; }
    [[nodiscard]] EventType LastOpenedCard() const { return _lastOpenedCard; }

protected:
    void Init() override;
    void Disconnect() override;
    void Destroyed() override;

private:
    void Deal();
    void OpenedCard();
    void ShowEventData(Card& card);
    void RefreshRerolls();
    void BuyRerollCallback(bool ok);
    void HideScenery();
    void GoToOnEvent();
    void StartResultSequence(const char* intro, const char* category);
    void ClearValueWait();
    void PrepareResultTexts();

    const MEvent* _data = nullptr;
    const MEvent* _appliedEvent = nullptr;  // the card applied last, kept for its result on the race page
    bool _eagle = false;
    int _currentOpenedCard = -1;
    int _rerollIndex = 0;
    bool _showRerollToolTip = false;
    int _bet = 1;
    const MShopOffer* _rerollOffer = nullptr;
    std::map<EventType, int> _openedCards;
    EventType _lastOpenedCard = EventType::Boost;
    std::unique_ptr<UiBlockedSequence> _sequence;
    Subscription _sequenceEnd;
    Subscription _valueWait;
    Subscription _outWait;
    Subscription _purchase;
};

}  // namespace sr
