/*
 * Runs a node along a quadratic curve in three stages. StartMove only resets the parameter and
 * speed and raises a request; the next OnFrame checks and copies the control points; OnFixedStep
 * then advances the parameter and places the node until it reaches 1.
 */
#include "ui/widgets/bezier_animation_curve.h"

#include "base/log.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"

namespace sr {

namespace {
constexpr float kStartSpeed = 0.05f;
constexpr std::size_t kCurvePoints = 3;
}  // namespace

Vec2 BezierAnimationCurve::Point(Vec2 p0, Vec2 p1, Vec2 p2, float t) {
    const float u = 1 - t;
    // The weights sum to 1: at t = 0.5 they are 0.25, 0.5 and 0.25, so p1 pulls the curve without
    // lying on it.
    return u * u * p0 + 2 * t * u * p1 + t * t * p2;
}

void BezierAnimationCurve::StartMove() {
    tParam = 0;
    speedModifier = kStartSpeed;
    _runRequested = true;
}

void BezierAnimationCurve::ResetPosition() {
    if (objectToMove) objectToMove->SetAnchoredPosition({0, 0});
}

void BezierAnimationCurve::OnFrame() {
    if (!_runRequested) return;
    // Cleared before the checks, so a run that cannot start is dropped with one warning instead of
    // warning every frame.
    _runRequested = false;
    if (controlPoints.size() < kCurvePoints) {
        Log::Warn("{}: a curve needs three control points, it has {}", GetNode().Name(), controlPoints.size());
        return;
    }
    for (std::size_t i = 0; i < kCurvePoints; ++i) {
        if (!controlPoints[i]) {
            Log::Warn("{}: control point {} is gone", GetNode().Name(), i);
            return;
        }
    }
    // The points are read once: the curve stays where it was when the run began.
    _p0 = controlPoints[0]->WorldPosition();
    _p1 = controlPoints[1]->WorldPosition();
    _p2 = controlPoints[2]->WorldPosition();
    _moving = true;
}

void BezierAnimationCurve::OnFixedStep() {
    if (!_moving) return;
    // The run ends one step after the parameter reaches 1; the node stays where the last step put
    // it.
    if (tParam >= 1) {
        tParam = 0;
        _moving = false;
        return;
    }
    tParam += static_cast<float>(Time::kFixedStep.count()) * speedModifier;
    animationObjectPosition = Point(_p0, _p1, _p2, tParam);
    if (objectToMove) objectToMove->SetWorldPosition(animationObjectPosition);
    if (speedModifier < maxSpeedModifier) speedModifier += speedIncreaseStep;
}

}  // namespace sr
