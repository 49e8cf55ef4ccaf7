#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "base/reactive.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "protocol/sailrace.fwd.h"
#include "race/end_sailrace.h"
#include "session/sailrace_handler.h"

namespace sr {

class MQuest;
class MChest;
class Button;

class Button;
class Image;
class Label;
class Node;
class UIElement;
namespace Protocol = Velmora::Protocol;

/// One row of a race table: the place, the face and name, and the three prizes the place earns.
struct RaceResultRow {
    Ref<Node> root;
    Ref<Label> number;
    Ref<Image> avatar;
    Ref<Label> name;
    Ref<Image> background;
    Ref<Node> you;
    Ref<Node> cup;
    std::array<Ref<Node>, 3> prizeParents;  // race points, food, coins
    std::array<Ref<Label>, 3> prizes;
};

/// Fills the rows from a finished race's table in its order, the prizes from the chests of `league` by place.
/// Rows without a player hide; prize texts without a league record or chest hide.
void FillResultRows(std::vector<RaceResultRow>& rows, const Protocol::SailraceHistory& history, int league);

/// The race map: one location per league from the lowest up, the player's ship at the current league, the
/// distance and place bars of the running race, and a blocker while racing is not open yet. After a race it plays
/// the move to the new league and joins the next race.
class MapController : public Component {
public:
    static MapController* Instance;

    // Set by the scene.
    std::vector<Ref<Node>> _locations;  // by league number
    std::vector<Ref<Node>> _pins;       // the ship's marker at each location
    std::vector<Ref<Node>> _locks;      // the lock over leagues above the player's
    std::vector<float> _contentHeights;
    Ref<Node> _content;
    Ref<Image> _fillDistance;
    Ref<Label> _distance;
    Ref<Image> _fillPlace;
    Ref<Label> _place;
    Ref<Node> _blocker;
    Ref<Label> _blockerText;

    void UpdateSailrace();
    void UpdateShipPosition();
    void PlayAnimationToNewLocation();
    [[nodiscard]] int CurrentLeague() const { return _currentLeague; }
    /// The state each location plays: "Up", "Down", "UpWithoutShip" or "ToDefaultState".
    [[nodiscard]] const std::string& LocationState(int league) const;

protected:
    void OnStart() override;
    void OnDestroy() override;
    void OnFrame() override;

private:
    void CheckBlocker();
    void Play(int league, const std::string& state);

    int _currentLeague = 0;
    std::vector<std::string> _states;
    float _pinTime = 0;
    Subscription _pageWait;
};

/// The end of a race: the finish banner over the final table with the prizes of each place, one window whose
/// button hides it. Its closing tells the server, waits for the prize chest, shows the league change unless the
/// league stays, and returns to the race map.
class SailraceEndController : public Component {
public:
    static Reactive<bool> IsActive;

    // Set by the scene.
    std::vector<RaceResultRow> _rows;
    Ref<Label> _banner;
    Ref<Node> _withoutHistory;
    Ref<Node> _description;
    Ref<UIElement> _element;

    void Show(const std::shared_ptr<EndSailrace>& record);

protected:
    void OnStart() override;

private:
    void Closed();
    void AfterChest();
    void Complete();

    std::shared_ptr<EndSailrace> _current;
    Subscription _chestWait;
    Subscription _closeWait;
    Subscription _leagueWait;
};

/// The league change popup after a race that moved the player up or down.
class LeagueChangeController : public Component {
public:
    static LeagueChangeController* Instance;

    // Set by the scene.
    Ref<Label> _title;
    Ref<Label> _description;
    Ref<Image> _cup;
    Ref<Node> _up;
    Ref<Node> _down;
    Ref<UIElement> _element;

    void Show(const EndSailrace& record);

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

/// The race page's results part while no race runs: the last race's table, the league to race in next and the
/// time until the next race.
class EndSailracePart : public Component {
public:
    static EndSailracePart* Instance;

    // Set by the scene.
    std::vector<RaceResultRow> _rows;
    Ref<Node> _list;
    Ref<Node> _withoutHistory;
    Ref<Label> _leagueName;
    Ref<Image> _cup;
    Ref<Label> _timeToStart;
    Ref<UIElement> _element;

    void Show(const Protocol::SailraceHistory& history);
    void WithoutHistory();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void ShowCheck();
    void LeagueDisplay();

    bool _historyShown = false;
};

/// One item of a prize: its picture and count.
struct SailraceChestItem {
    Ref<Node> root;
    Ref<Image> icon;
    Ref<Label> count;
};

/// The items of one prize, as many as there are views for.
struct SailracePlaceInfo {
    std::vector<SailraceChestItem> Items;

    void Set(const MChest* chest);
};

/// The finish prizes of the player's league: one row per prize place, and the race's length. Shown as a tooltip
/// from the finish flag.
class SailraceFinalChestPopup : public Component {
public:
    // Set by the scene.
    Ref<Node> _root;
    Ref<Label> _description;
    std::vector<SailracePlaceInfo> _places;

    void Show();

protected:
    void OnStart() override;
};

/// The distance quest's chest and the distance that earns it, shown as a tooltip from its mark on the own lane.
class SailraceDistantQuestPopup : public Component {
public:
    static SailraceDistantQuestPopup* Instance;

    // Set by the scene.
    Ref<Node> _root;
    Ref<Label> _description;
    SailracePlaceInfo _items;

    void ShowQuestPopup();

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

/// One chest of the race's reward chain: the chest, what earns it, the progress toward it, and whether it is opened,
/// locked behind the steps before it, or out of reach while no race runs.
struct RewardItem {
    Ref<Node> root;
    Ref<Image> chestImage;
    Ref<Label> title;
    Ref<Label> progress;
    Ref<Image> fillProgress;
    Ref<Node> progressBar;
    Ref<Image> questImage;
    Ref<Node> locked;
    Ref<Node> opened;
    Ref<Node> unavailable;
    Ref<Button> infoBtn;
    const MQuest* modelQuest = nullptr;

    void Init(const MQuest& step, const Protocol::Quest* quest, bool beforeCompleted);
    void Activate(bool on);
    void UpdateTexts();
};

/// The race page's rewards panel: the chest chains of the player's main weekly quest group, each chest with its
/// state; while no race runs the chests are greyed and the time to the next race shows.
class RewardController : public Component {
public:
    static RewardController* Instance;

    // Set by the scene.
    std::vector<RewardItem> _items;
    Ref<Node> _timerPart;
    Ref<Label> _timerText;

    void HandleChanged();
    void ReActivate();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void Fill(const std::vector<MQuest*>& chain, std::size_t& index);

    std::optional<std::int64_t> _lastUpdate;
};

/// The window that tells of a new race when the race page next opens, once per race on this device and never in a
/// tutorial: first the time to the finish, then, after Next, what the places win; Go closes it.
class SailraceStartController : public SailraceHandler {
public:
    // Set by the scene.
    Ref<UIElement> _element;
    Ref<Node> _part1;
    Ref<Node> _part2;
    Ref<Node> _timer;
    Ref<Label> _timerText;

    void Show();
    void Ok();
    void Go();

protected:
    void Init() override;

private:
    bool _pending = false;
};

/// The window of one race player: face, name, race score, place, distance and speed, and what can be done about
/// them: attack a rival, repair or improve the own ship. Next and previous page through the places.
class PlayerInformation : public Component {
public:
    static PlayerInformation* Instance;
    static Command<> OnOpen;
    static Command<> OnClosed;

    // Set by the scene.
    Ref<Image> _avatar;
    Ref<Label> _name;
    Ref<Label> _points;
    Ref<Label> _placeText;
    Ref<Label> _distance;
    Ref<Image> _distanceImage;
    Ref<Label> _speed;
    Ref<Node> _speedArrow;
    Ref<Node> _boostIcon;
    Ref<Node> _crashIcon;
    Ref<Node> _attackButton;
    Ref<Node> _fixButton;
    Ref<Node> _improveButton;
    Ref<Node> _dontAllowAttack;
    Ref<Node> _you;
    Ref<UIElement> _element;

    void Show(std::int64_t playerId);
    void Hide();
    void Next();
    void Previous();
    void Attack();
    void Fix();
    void Improve();
    [[nodiscard]] static bool IsShowed() { return _isShowed; }
    [[nodiscard]] std::optional<std::int64_t> Shown() const { return _playerId; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void Fill();
    void Page(int step);

    static bool _isShowed;
    std::optional<std::int64_t> _playerId;
};

/// The league table: the players by race score with the player's own row pinned under the list when it is not
/// among the rows shown, and the ten leagues' cups, each opening its league's card.
class RaceLeaderboard : public Component {
public:
    // Set by the scene.
    std::vector<RaceResultRow> _rows;
    RaceResultRow _pinned;
    Ref<Node> _viewport;

    void Refresh(const Protocol::LeaderBoard& board);
    /// Shows the pinned own row while the own row is scrolled below it or above the list's top.
    void OnScroll();
    /// The row of the player's entry; none while the player is not in the table.
    [[nodiscard]] std::optional<std::size_t> OwnRow() const { return _own; }

protected:
    void OnStart() override;

private:
    std::optional<std::size_t> _own;
};

/// A league's card: its cup, name, what the places do and the prize multiplier.
class LeagueInfoController : public Component {
public:
    static LeagueInfoController* Instance;

    // Set by the scene.
    Ref<Image> _cup;
    Ref<Label> _name;
    Ref<Label> _prize;

    void OpenInfo(int league);

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

/// The race's small popups on the slot page, each leaving by itself after a few seconds or at a tap: the race going,
/// about to end or finished; a change of the player's place; and the sole lead, once per spell of leading.
class RacePopups : public Component {
public:
    // Set by the scene.
    Ref<UIElement> _race;
    Ref<Label> _raceTitle;
    Ref<Label> _raceTimer;
    Ref<UIElement> _place;
    Ref<Label> _placeText;
    Ref<Label> _placeDifference;
    Ref<Node> _up;
    Ref<Node> _down;
    Ref<UIElement> _leader;

    void ShowTimer();
    void TryShowPlace();
    void TryShowLeader();

protected:
    void OnStart() override;

private:
    void ShowRace(const std::string& key);
    void AutoHide(const Ref<UIElement>& element, const char* timer);

    int _currentPlace = 0;
    int _leaderPlace = 0;
    bool _leaderArmed = false;
    bool _leaderShown = false;
    Subscription _timeWait;
};

/// The race bar of the slot page: the player's share of the race with the finish flag, the place and the time
/// left; a tap opens the race page. It hides while no race can be played.
class SailraceProgressBar : public Component {
public:
    // Set by the scene.
    Ref<Image> _fill;
    Ref<Label> _placeText;
    Ref<Label> _timer;
    Ref<Node> _finish;
    Ref<Node> _root;

    void Refresh();

protected:
    void OnStart() override;
};

}  // namespace sr
