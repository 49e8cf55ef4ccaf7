#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/event.h"
#include "engine/geometry.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "protocol/sailrace.fwd.h"
#include "session/sailrace_handler.h"

namespace sr {

class Button;
class Image;
class Label;
class MChest;
class MGameItem;
class MTournamentStep;
class TournamentSteps;
class UIElement;
namespace Protocol = Velmora::Protocol;

/// The coin that flies from the reels to the tournament widget when coins are won: a burst of small coins, one per
/// coin gained up to the burst's size, each homing in on the widget, with the gain written over them. The coin's
/// element hides by itself; its in-animation plays the burst and its out-animation's end stops it.
class TournamentCoin : public Component {
public:
    /// The widget asks for the burst toward its icon, and names where the coins go at every join.
    static Command<Ref<Node>> StartCoinAnimation;
    static Command<Ref<Node>> SetParticlesTarget;
    static Command<> StopCoinAnimation;

    // Set by the scene.
    Ref<Label> _value;
    Ref<Node> _origin;
    std::vector<Ref<Image>> _particles;
    float _particleSpeed = 3;

    void PlayParticles();
    void StopParticles();
    /// A new coin count: the first after a join is only remembered, a higher one sets the gain and the burst.
    void HandleCoins(std::int64_t coins);
    [[nodiscard]] int Burst() const { return _burst; }
    [[nodiscard]] bool Playing() const { return _playing; }

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    Ref<Node> _target;
    std::optional<std::int64_t> _last;
    Subscription _coins;
    std::vector<Vec2> _from;
    float _elapsed = 0;
    int _burst = 1;
    bool _playing = false;
};

/// The greyed tournament icon that stands in for the widget before tournaments open to the player; a tap says from
/// which room they open.
class TournamentInactiveWidget : public Component {
public:
    // Set by the scene.
    Ref<Node> _root;
    Ref<Label> _popupText;
    Ref<Node> _popup;

    void ShowPopup();

protected:
    void OnStart() override;

private:
    void Refresh();
};

/// One coin rule of a tournament as the rules lists show it.
struct TournamentRulesItem {
    Ref<Node> root;
    Ref<Image> icon;
    Ref<Label> title;
    Ref<Label> prize;
    Ref<Image> prizeIcon;
};

/// The rules list of the tournament windows: one row per coin rule of the running tournament.
struct TournamentInfo {
    std::vector<TournamentRulesItem> items;
    std::vector<Ref<Image>> coinIcons;

    void Fill();
};

/// The window that opens once per tournament when it begins, and from the widget while the player has no coins:
/// the tournament's name, its time left and what earns its coins.
class TournamentStartWindow : public SailraceHandler {
public:
    /// The id of the tournament last opened by itself in this run of the game.
    static std::string LastShown;

    // Set by the scene.
    Ref<UIElement> _element;
    Ref<Label> _title;
    Ref<Label> _timer;
    TournamentInfo _info;

protected:
    void AfterStart() override;
    void Disconnect() override;

private:
    void Refresh();
    void TryShowItself();

    Subscription _profileWait;
};

/// One chest over a step bar, or the popup of a step's prize.
struct TournamentPrizeTile {
    Ref<Node> root;
    Ref<Image> image;
    Ref<Label> count;
    /// Set when a tap on the tile tells what it is.
    Ref<Button> button;
};

/// Tells what a tapped prize is: the tile and the item's name.
using PrizeTap = std::function<void(const Ref<Node>& tile, const std::string& name)>;

/// The rating window's step bar: the current stage of the ladder with its chests, the steps collected, a step's
/// prize on tap and the grand prize of the whole ladder.
class TournamentProgressBar : public Component {
public:
    // Set by the scene.
    Ref<Image> _slider;
    Ref<Node> _row;
    Ref<Label> _collected;
    std::vector<Ref<Image>> _chests;
    Ref<Image> _finalChest;
    Ref<Button> _finalButton;
    Ref<Node> _stepInfo;
    Ref<Label> _stepValue;
    std::vector<TournamentPrizeTile> _stepItems;
    Ref<Node> _grandPrize;
    std::vector<TournamentPrizeTile> _grandItems;

    void Handle(const std::shared_ptr<const TournamentSteps>& view);
    /// Shows the prize of the step whose chest is at `index` of the row (the last item for the final chest).
    void StepInfo(std::size_t index);
    void GrandPrizeInfo();

protected:
    void OnStart() override;

private:
    std::shared_ptr<const TournamentSteps> _view;
    float _start = 0;
    float _length = 1;
};

/// One row of the tournament's standings.
struct TournamentPlayer {
    Ref<Node> root;
    Ref<Image> avatar;
    Ref<Label> name;
    Ref<Label> place;
    Ref<Label> coins;
    Ref<Image> coinIcon;
    Ref<Label> label;
    /// Places 1, 2, 3 and the rest.
    std::vector<Ref<Node>> placeBackgrounds;
    Ref<Node> defaultBack;
    Ref<Node> friendBack;
    Ref<Node> ownBack;
    Ref<Node> prizeRow;
    std::vector<TournamentPrizeTile> prizes;
    PrizeTap onPrizeTap;
    bool IsPlayer = false;

    void Set(const Protocol::Profile& profile, int place);
};

/// The tournament's standings: its rows with each place's prize, the own row pinned while it is out of sight, the
/// time left and the step bar. Without coins it shows how to earn the first.
class TournamentRatingWindow : public Component {
public:
    static TournamentRatingWindow* Instance;

    // Set by the scene.
    Ref<UIElement> _element;
    Ref<Label> _title;
    Ref<Label> _timer;
    Ref<Node> _noCoins;
    Ref<Node> _viewport;
    std::vector<TournamentPlayer> _rows;
    TournamentPlayer _pinned;
    Ref<Node> _prizeTooltip;
    Ref<Label> _prizeTooltipText;

    void Open();
    void Fill(const Protocol::Tournament& board);
    /// Pins the own row while it is scrolled out of the list.
    void OnScroll();
    void PrizeInfo(const Ref<Node>& at, const std::string& name);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void Reset();
};

/// The sparkle burst over the congratulation window.
class TournamentResult : public Component {
public:
    // Set by the scene.
    std::vector<Ref<Image>> _sparks;

    void Activate();
    void Next();

protected:
    void OnFrame() override;

private:
    float _elapsed = -1;
};

/// The window of a prize place when a tournament has ended: the place's badge, the player, the prize chest's items;
/// Ok opens the chest and, once it has closed, lets the next tournament take over.
class TournamentCongratulationWindow : public SailraceHandler {
public:
    // Set by the scene.
    Ref<UIElement> _element;
    Ref<Image> _badge;
    Ref<Label> _badgeText;
    std::vector<SpritePtr> _badges;
    Ref<Image> _avatar;
    std::vector<TournamentPrizeTile> _prizes;
    Ref<TournamentResult> _effect;

    void Offer(MChest* chest);
    void Ok();

protected:
    void AfterStart() override;
    void Disconnect() override;

private:
    MChest* _chest = nullptr;
};

/// The window of every player outside the prize places when a tournament has ended: a small prize to collect.
class TournamentConsolationPrizeWindow : public SailraceHandler {
public:
    // Set by the scene.
    Ref<UIElement> _element;
    Ref<Label> _prize;
    Ref<Image> _prizeIcon;

    void Offer(MChest* chest);
    void Collect();

protected:
    void AfterStart() override;
    void Disconnect() override;

private:
    MChest* _chest = nullptr;
};

namespace tournament_view {
/// The tournament's own title; empty without a tournament.
[[nodiscard]] std::string Title();
/// The prize chest of a place of the running or ended tournament; null outside the prize places.
[[nodiscard]] MChest* PlaceChest(int place);
/// Fills prize tiles with a chest's items; tiles past the items hide.
void FillPrizes(std::vector<TournamentPrizeTile>& tiles, const MChest* chest, const PrizeTap& onTap = {});
}  // namespace tournament_view

}  // namespace sr
