#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "base/event.h"
#include "base/reactive.h"
#include "config/records/game_enums.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "protocol/sailrace.fwd.h"
#include "race/end_sailrace.h"
#include "scenes/race/windows/race_result_row.h"
#include "session/sailrace_handler.h"

namespace sr {

class Image;
class Label;
class Node;
class UIElement;
namespace Protocol = Velmora::Protocol;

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
    Ref<Label> _mapTitle;
    Ref<Image> _cup;
    Ref<Image> _chest;
    Ref<Image> _map;
    Ref<Label> _timeToStart;
    Ref<Node> _timeToFinishObject;
    Ref<Label> _timeToFinish;
    /// Offered while push notifications are off.
    Ref<Node> _notify;
    /// Stands in for the results while no race is held and the ship's engine is damaged.
    Ref<Node> _fixEngine;
    Ref<UIElement> _element;

    void Show(const Protocol::SailraceHistory& history);
    void WithoutHistory();
    /// The contents of the chest that the next league's race is raced for.
    void OpenChestInfo();
    /// Asks for the push permission, so that the next race's start is told.
    void EnableNotify();
    /// Opens the ship's engine, to repair it before the next race.
    void Gotofix();
    /// The league of the next race: one up while a race is held.
    [[nodiscard]] static sr::League NextLeague();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void ShowCheck();
    void StateCheck();
    void LeagueDisplay();

    bool _historyShown = false;
    bool _shownBeforeDrop = false;
    Subscription _eventsWait;
};

}  // namespace sr
