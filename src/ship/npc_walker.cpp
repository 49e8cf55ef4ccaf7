#include "ship/npc_walker.h"

#include <algorithm>
#include <cmath>

#include "base/random.h"

namespace sr {

namespace {

constexpr float kTimeToIdle = 5;    // seconds between walks
constexpr float kInteractTime = 1;  // seconds of the tap's animation
constexpr float kMoveSpeed = 60;    // canvas units per second
constexpr float kArrival = 2;       // canvas units from the goal that count as there

}  // namespace

void NpcWalker::SetPoints(std::vector<Vec2> points, int pointsCount) {
    points.resize(std::min(points.size(), std::size_t(std::max(0, pointsCount))));
    _points = std::move(points);
    if (!_points.empty()) _position = _points.front();
    EnterIdle();
}

void NpcWalker::EnterIdle() {
    _state = State::Idle;
    _timer = 0;
}

void NpcWalker::Interact() {
    _state = State::Interact;
    _timer = 0;
}

void NpcWalker::EnterMove(RandomSource& random) {
    const int count = int(_points.size());
    // Any point but the last goal: drawn among the others, so the draw always ends.
    int next = Random::Range(random, 0, count - 1);
    if (next >= _pointIndex) ++next;
    _pointIndex = std::min(next, count - 1);
    _goal = _points[std::size_t(_pointIndex)];
    _mirrored = _goal.x <= _position.x;
    _up = _goal.y > _position.y;
    _state = State::Move;
}

void NpcWalker::Update(float deltaTime, RandomSource& random) {
    switch (_state) {
        case State::Idle:
            _timer += deltaTime;
            if (_timer >= kTimeToIdle && _points.size() >= 2) EnterMove(random);
            break;
        case State::Move: {
            const Vec2 toGoal = _goal - _position;
            const float distance = std::hypot(toGoal.x, toGoal.y);
            const float step = std::min(distance, deltaTime * kMoveSpeed);
            if (distance > 0) _position += toGoal * (step / distance);
            if (distance - step <= kArrival) EnterIdle();
            break;
        }
        case State::Interact:
            if (_timer >= kInteractTime) {
                EnterIdle();
                break;
            }
            _timer += deltaTime;
            break;
    }
}

}  // namespace sr
