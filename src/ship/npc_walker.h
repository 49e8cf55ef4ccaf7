#pragma once

#include <vector>

#include "engine/geometry.h"

namespace sr {

class RandomSource;

/// How a crew member moves about his cabin: he idles for a while, walks straight to another of the cabin's walk
/// points, idles again, and so on; a tap makes him play a short interaction and then idle. He faces where he
/// walks (`mirrored` when walking left) and walks "up" into the cabin when the goal lies higher. With fewer than
/// two walk points he has nowhere to go and idles.
class NpcWalker {
public:
    enum class State { Idle, Move, Interact };

    /// The cabin's walk points (only the first `pointsCount` are used, no more than there are); he stands on the
    /// first one.
    void SetPoints(std::vector<Vec2> points, int pointsCount);
    void Update(float deltaTime, RandomSource& random);
    void Interact();
    void EnterIdle();

    [[nodiscard]] State Current() const { return _state; }
    [[nodiscard]] Vec2 Position() const { return _position; }
    [[nodiscard]] bool Mirrored() const { return _mirrored; }
    [[nodiscard]] bool WalkingUp() const { return _up; }

private:
    void EnterMove(RandomSource& random);

    std::vector<Vec2> _points;
    Vec2 _position{};
    Vec2 _goal{};
    int _pointIndex = 0;
    State _state = State::Idle;
    float _timer = 0;
    bool _mirrored = false;
    bool _up = false;
};

}  // namespace sr
