#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "base/event.h"
#include "base/json.h"
#include "base/reactive.h"
#include "engine/geometry.h"
#include "engine/input/pointer.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "protocol/sailrace.fwd.h"
#include "race/race_lanes.h"
#include "race/ship_emulation.h"
#include "session/sailrace_handler.h"

namespace sr {

class Image;
class Label;
class Node;
class MEvent;
namespace Protocol = Velmora::Protocol;

/// One lane of the race track: a ship that eases toward its share of the race length, with the player's avatar,
/// place and the marks of what happens to the ship (splash while it moves, ripples at rest, smoke and fire when it
/// is damaged, boost, crash, the hole and the wind of an event). An idle lane shows the default ship at the start.
class RaceItem : public Component {
public:
    // Set by the scene.
    Ref<Node> _mover;  // moves along the lane: the ship and its marks
    Ref<Image> _ship;
    Ref<Image> _avatar;
    Ref<Node> _frame;
    Ref<Node> _vipFrame;
    Ref<Label> _place;
    Ref<Node> _you;
    Ref<Node> _upStrip;
    Ref<Node> _downStrip;
    Ref<Node> _splash;
    Ref<Node> _ripples;
    Ref<Node> _smoke;
    Ref<Node> _fire;
    Ref<Node> _boost;
    Ref<Node> _crash;
    Ref<Node> _hole;
    Ref<Node> _wind;
    Ref<Node> _hand;
    Ref<Node> _note;
    Ref<Node> _targetMark;
    /// Point to the lane's ship while it is out of sight above or below the track's window.
    Ref<Node> _upArrow;
    Ref<Node> _downArrow;
    /// On the own lane: where the distance quest is earned, with the quest chest's picture.
    Ref<Node> _questMarker;
    Ref<Image> _questIcon;
    float _startY = 0;
    float _endY = 1;

    /// Moves the lane's finish to `endY` as the track grows or shrinks with the window: the ship keeps its share of
    /// the way, so nothing sails on a resize.
    void SetEnd(float endY);

    /// The player shown in the lane; none for an idle lane.
    std::optional<std::int64_t> PlayerId;
    [[nodiscard]] Protocol::SailraceShip* RaceShip() const;
    [[nodiscard]] int Number() const { return _numWay; }
    [[nodiscard]] float ShipY() const { return _y; }

    void IdleStateInit(int number);
    void Update(Protocol::SailraceShip& ship, int number, float storedY);
    void UpdatePosition();
    void UpdateDistanceQuest();
    void UpdateProfile();
    void Emulate(double minutes);
    void MayUpdatePosition(bool may) { _mayUpdate = may; }
    void SwitchNotify(bool on);
    void SwitchHand(bool on);
    void EnableEventEffects(int eventType);
    void DisableEventEffects();
    /// Opens the window of the lane's player and takes the notes off the track.
    void OpenInformationWindow();
    /// Shows or takes away the distance quest's chest and distance.
    void OpenDistanceQuestInfo();
    /// The ship's answer to a tap: a short bob of the hull.
    void AnimateShipTap();
    /// The avatar's answer to a tap: a short pulse of the picture.
    void AnimatePlayerIconTap();
    /// Called each frame by the track with the frame time; returns whether the ship moved.
    bool Step(float seconds);
    /// Shows the arrow toward the ship when it is out of `view` (canvas space), at that edge of the view.
    void Centrate(const Rect& view);
    /// The lane's ship as a share of the race, for scrolling to it; none for an idle lane.
    [[nodiscard]] std::optional<float> Fraction() const;

protected:
    /// The avatar's button (the scene's) also pulses the picture; the scene wires the ship's own button.
    void OnStart() override;

private:
    void Place(float y);

    ShipEmulation _emulation;
    int _numWay = 0;
    bool _init = false;
    bool _mayUpdate = false;
    bool _profileUpdated = false;
    float _y = 0;
    float _targetShipPosition = 0;
};

/// The race track of the race page: eight lanes, the own ship in the first, that follow the pushed race, sail on
/// between pushes (15 s after the view started, then every 30 s), keep their drawn positions on the device so a
/// reopened game does not replay the race from the start, and scroll to a ship when asked. When the race is over it
/// gives way to the results part.
class RaceController : public SailraceHandler {
public:
    static RaceController* Instance;
    static constexpr int ShipsCount = kRaceLanes;
    static constexpr const char* PositionsKey = "Race";

    // Set by the scene.
    std::vector<Ref<RaceItem>> _raceItems;
    Ref<Node> _viewport;  // the clipped window onto the track
    Ref<Node> _content;   // the tall track inside it
    /// What floats over the top of the window (the race numbers): a ship under it is out of sight.
    std::vector<Ref<Node>> _overlays;
    /// The track's shortest length, its length per unit of window height, and how far under its top the lanes end:
    /// a window taller than the reference one gets a longer track, so that it shows the same share of the race.
    float _trackLength = 0;
    float _trackPerView = 0;
    float _endBelowTop = 0;
    float _scrollRange = 0;
    Ref<Label> _eventResultText;

    void Show();
    void Hide();
    void CentrateToLeader();
    void CentrateToPlayer();
    /// Scrolls at once to `t` (0 the start, 1 the finish).
    void SetScroll(float t);
    [[nodiscard]] float Scroll() const { return _scroll; }
    void UpdateSailrace();
    void Finish(bool clear);
    void Emulate();
    bool TryEnableNotify();
    /// Tap-to-attack notes are worth showing: outside the tutorial, and unless the chosen target sails on a lane.
    [[nodiscard]] bool TapToAttackAvailable() const;
    void DisableAllNotify();
    void SwitchHandOnClosestCompetitor();
    void HideHands();
    void SwitchEventResult(const MEvent& event);
    void DisableEventResult();
    void DisableEventEffects();
    [[nodiscard]] RaceItem* PlayerRaceItem() const;
    /// The player's ship is known, belongs to no race, and the race has no end place.
    [[nodiscard]] static bool IsSailraceComplete();
    /// Starts easing the track toward `t`.
    void Centrate(float t);
    void SavePosition(int number, float y);
    [[nodiscard]] float GetPosition(int number) const;

    /// Follows a finger's drag over the track.
    void Drag(float dy);

    /// The part of `view` that `covers` leave open: its top comes down under every cover that crosses it with its
    /// middle in the view's upper half. What lies lower, or beside the view, is not what hides its top.
    [[nodiscard]] static Rect OpenPart(const Rect& view, std::span<const Rect> covers);

protected:
    void Init() override;
    void AfterStart() override;
    void CompleteJoin() override;
    void Disconnect() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void EnableRace(bool on);
    void HistoryState();
    void WithoutHistoryState();
    /// The window onto the track less what floats over its top, in world units.
    [[nodiscard]] Rect OpenView();

    Json _positions = Json::object();
    bool _positionsDirty = false;
    bool _isEndRace = false;
    bool _shown = false;
    bool _centrate = false;
    float _goalNormalizedDistance = 0;
    float _scroll = 0;
    std::int64_t _updateTime = 0;
    std::vector<Rect> _covers;  // refilled every frame; kept so that a track at rest allocates nothing
    Subscription _joinShip;
    Subscription _joinRace;
    Subscription _joinQuests;
};

/// The track's vertical scroll: a drag over the window scrolls the track, and every change of the scroll tells
/// the lanes (the normalized position, 0 the start, and the window's rectangle on the canvas).
class RaceScrollController : public Component, public PointerHandler {
public:
    static RaceScrollController* Instance;
    static Event<float, Rect> OnScrollEvent;

    [[nodiscard]] std::uint8_t PointerInterests() const override { return kPointerPress | kPointerDrag; }
    void OnDrag(const PointerInfo& pointer) override;
    [[nodiscard]] float NormalizedDistance() const;

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace sr
