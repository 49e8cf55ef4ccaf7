/*
 * Shows one step's chest and, on Complete, plays a short pause followed by a flight of the closed
 * piece to the centre node. OnFrame drives both phases from _wait and _moving, and Reset ends
 * either of them.
 */
#include "race/tournament/tournament_progress_bar_chest.h"

#include <glm/geometric.hpp>

#include "config/game_model.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "engine/widgets/image.h"

namespace sr {

namespace {

constexpr float kOpenPause = 0.37f;
constexpr float kArrived = 0.1f;
// The chest grows on its way, so that it meets the chest screen at about its size.
constexpr float kArrivalScale = 1.4f;

}  // namespace

void TournamentProgressBarChest::OnStart() {
    const Node* top = &GetNode();
    while (top->Parent()) top = top->Parent();
    // Without such a node the chest still opens, but no flight follows.
    if (Node* center = top->FindDeep("OpenChestCenter")) _center = *center;
}

void TournamentProgressBarChest::SetSprites(const MTournamentStep& step, bool open) {
    const auto sprite = GameModel::Sprite(step, open);
    for (auto& image : _images) {
        if (image) image->SetSprite(sprite);
    }
}

void TournamentProgressBarChest::Init(const MTournamentStep& step, bool open) {
    SetSprites(step, open);
    Reset();
}

void TournamentProgressBarChest::Reset() {
    _wait = -1;
    _moving = false;
    if (!_closed) return;
    _closed->SetAnchoredPosition({0, 0});
    _closed->SetScale({1, 1});
}

void TournamentProgressBarChest::Complete(const MTournamentStep& step) {
    SetSprites(step, true);
    Reset();
    // Set after Reset, which clears the wait.
    _wait = kOpenPause;
}

void TournamentProgressBarChest::OnFrame() {
    const float dt = Time::DeltaSeconds();
    if (_wait >= 0) {
        _wait -= dt;
        if (_wait >= 0) return;
        _moving = _closed && _center;
        if (!_moving) return;
    }
    if (!_moving || !_closed || !_center) return;
    const Vec2 from = _closed->WorldPosition();
    const Vec2 to = _center->WorldPosition();
    const Vec2 gap = to - from;
    const float distance = glm::length(gap);
    const float step = speed * dt;
    // Snapping when the step covers the gap prevents overshoot, and the distance test keeps a zero
    // distance out of the divisions below.
    if (distance <= kArrived || step >= distance) {
        _closed->SetWorldPosition(to);
        _closed->SetScale({kArrivalScale, kArrivalScale});
        _moving = false;
        return;
    }
    _closed->SetWorldPosition(from + gap * (step / distance));
    // Scale closes the same share of its remaining gap as position does: a step of 30 over 300
    // moves a tenth of the way and takes the scale from 1 to 1.04.
    const float scale = _closed->Scale().x + (kArrivalScale - _closed->Scale().x) * (step / distance);
    _closed->SetScale({scale, scale});
}

}  // namespace sr
