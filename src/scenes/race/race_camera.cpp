// The track's camera: its length with the window, the scroll a drag or a goal moves, and what of the window the
// race numbers over its top leave open.

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "platform/preferences.h"
#include "protocol/sailrace.pb.h"
#include "race/sailrace_manager.h"
#include "race/sailrace_util.h"
#include "scenes/race/race_view.h"

namespace sr {

namespace {

constexpr float kScrollEase = 4.0f;
constexpr float kScrollDone = 0.01f;
constexpr float kLengthStep = 0.5f;  // a smaller change of the track's length is not worth moving the ships for

void GatherCovers(const Node& node, std::vector<Rect>& covers) {
    if (!node.ActiveInHierarchy()) return;
    covers.push_back(node.WorldRect());
    for (const auto& child : node.Children()) GatherCovers(*child, covers);
}

}  // namespace

void RaceController::Centrate(float t) {
    // The goal is a share of the race; the scroll that puts that point of the lanes in the window's middle.
    const float fraction = std::clamp(t, 0.0f, 1.0f);
    const RaceItem* lane = _raceItems.empty() ? nullptr : _raceItems.front().TryGet();
    if (lane && _viewport && _scrollRange > 0) {
        const float y = lane->_startY + (lane->_endY - lane->_startY) * fraction;
        // To the middle of what the numbers over the window's top leave open.
        const Rect view = _viewport->WorldRect();
        const float units = view.height > 0 ? _viewport->Size().y / view.height : 1;
        const float middle = (OpenView().Center().y - view.y) * units;
        _goalNormalizedDistance = std::clamp((y - middle) / _scrollRange, 0.0f, 1.0f);
    } else {
        _goalNormalizedDistance = fraction;
    }
    _centrate = true;
}

void RaceController::CentrateToLeader() {
    const auto& race = SailraceManager::Data;
    if (!race) return;
    float goal = 1;
    for (const auto& ship : race->Ships()) {
        if (ship.Place() == 1) goal = RaceFraction(ship.Distance(), SailraceUtil::RaceLength());
    }
    Centrate(goal);
}

void RaceController::CentrateToPlayer() {
    if (!SailraceManager::Data) return;
    if (const auto* own = SailraceManager::CurrentShip())
        Centrate(RaceFraction(own->Distance(), SailraceUtil::RaceLength()));
}

void RaceController::SetScroll(float t) {
    _scroll = std::clamp(t, 0.0f, 1.0f);
    if (_content) _content->SetAnchoredPosition({0, -_scroll * _scrollRange});
    if (_viewport) RaceScrollController::OnScrollEvent.Raise(_scroll, _viewport->WorldRect());
}

void RaceController::Drag(float dy) {
    if (_scrollRange <= 0) return;
    _centrate = false;
    // Dragging the water down brings the finish closer.
    SetScroll(_scroll - dy / _scrollRange);
}

RaceScrollController* RaceScrollController::Instance = nullptr;
Event<float, Rect> RaceScrollController::OnScrollEvent;

void RaceScrollController::OnCreate() {
    Instance = this;
}

void RaceScrollController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void RaceScrollController::OnDrag(const PointerInfo& pointer) {
    if (RaceController::Instance) RaceController::Instance->Drag(pointer.delta.y);
}

float RaceScrollController::NormalizedDistance() const {
    return RaceController::Instance ? RaceController::Instance->Scroll() : 0;
}

void RaceController::OnFrame() {
    const float seconds = Time::DeltaSeconds();
    if (_viewport && _content && _trackPerView > 0) {
        const float length = std::max(_trackLength, _viewport->Size().y * _trackPerView);
        if (std::abs(_content->Size().y - length) > kLengthStep) {
            _content->SetSizeDelta({_content->SizeDelta().x, length});
            for (auto& lane : _raceItems) {
                if (lane) lane->SetEnd(length - _endBelowTop);
            }
        }
    }
    if (_viewport && _content) {
        const float range = std::max(0.0f, _content->Size().y - _viewport->Size().y);
        if (range != _scrollRange) {
            _scrollRange = range;
            SetScroll(_scroll);
        }
    }
    if (_centrate) {
        const float gap = _goalNormalizedDistance - _scroll;
        // Eases in both directions until the gap is closed, not only toward a goal ahead.
        if (std::abs(gap) <= kScrollDone) {
            SetScroll(_goalNormalizedDistance);
            _centrate = false;
        } else {
            SetScroll(_scroll + gap * std::min(1.0f, kScrollEase * seconds));
        }
    }
    for (auto& lane : _raceItems) {
        if (!lane || !lane->PlayerId) continue;
        // A lane that moved and has not arrived yet keeps its drawn place for a reopened game.
        if (lane->Step(seconds)) {
            SavePosition(lane->Number(), lane->ShipY());
        }
    }
    // The arrows follow the ships and the scroll alike; a ship under the numbers is out of sight.
    if (_viewport) {
        const Rect view = OpenView();
        for (auto& lane : _raceItems) {
            if (lane) lane->Centrate(view);
        }
    }
    if (_positionsDirty) {
        _positionsDirty = false;
        Preferences::Device().SetText(PositionsKey, _positions.dump());
    }
}

Rect RaceController::OpenPart(const Rect& view, std::span<const Rect> covers) {
    const float middle = view.Center().y;
    float top = view.Top();
    for (const Rect& cover : covers) {
        const bool across = cover.x < view.Right() && cover.Right() > view.x && cover.y < top;
        if (across && cover.Center().y >= middle) top = std::max(cover.y, middle);
    }
    return {view.x, view.y, view.width, top - view.y};
}

Rect RaceController::OpenView() {
    if (!_viewport) return {};
    _covers.clear();
    for (const Ref<Node>& overlay : _overlays) {
        if (const Node* node = overlay.TryGet()) GatherCovers(*node, _covers);
    }
    return OpenPart(_viewport->WorldRect(), _covers);
}

}  // namespace sr
