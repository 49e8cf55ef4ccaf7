// The driver's commands that act as a finger or a keyboard: taps, holds, drags, typed text and waiting.

#include <algorithm>
#include <cmath>
#include <optional>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "driver.h"
#include "driver_tuning.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/ui/ui_element.h"
#include "scenes/kit/side_column.h"

namespace sr::drive {

namespace {

constexpr int kDragSteps = 10;
constexpr double kTapThroughPause = 0.3;  // seconds between the taps of `tapthrough`, for each step to land

}  // namespace

// Taps the target again and again until the element is gone. An element that isn't showing at the
// start gets no tap at all and counts as success.
void Driver::TapThrough(const std::string& element, const std::string& target) {
    // Splits at the first slash, so "A/B/C" means category "A" and name "B/C".
    const auto slash = element.find('/');
    if (slash == std::string::npos) throw Failure("usage: tapthrough CATEGORY/NAME TARGET");
    const std::string category = element.substr(0, slash);
    const std::string name = element.substr(slash + 1);
    const auto shown = [&] { return _target.GetEngine().GetUIElements().IsVisible(name, category); };
    const int frames = static_cast<int>(kAwaitWait * kFrameRate);
    for (int i = 0; i <= frames && shown(); ++i) {
        // Looked up anew on each pass, as the frames in between may replace or remove the node.
        Node* node = Resolve(target);
        Vec2 point;
        if (node && Hittable(*node, &point)) {
            Press(point, true);
            Frames(1);
            Press(point, false);
            Frames(static_cast<int>(kTapThroughPause * kFrameRate));
        } else {
            Frames(1);
        }
    }
    // The loop ends either because the element went away or because the passes ran out; this tells
    // the two apart.
    if (shown()) throw Failure(fmt::format("{} still shows after {} s of taps on {}", element, kAwaitWait, target));
}

// The press and the release are a frame apart, so the game runs one frame with the finger down.
// The last frame lets it respond before the next command.
void Driver::Tap(const std::string& target) {
    const Vec2 point = WaitHittable(target, kHittableWait);
    Press(point, true);
    Frames(1);
    Press(point, false);
    Frames(1);
}

// Leaves the column alone when nothing is folded or the fold is already open, so repeating the
// command doesn't tap "More" a second time.
void Driver::Unfold(const std::string& column) {
    // The column lays its icons out once a frame: what it folds is judged a frame after it shows.
    const auto find = [this, &column]() -> kit::SideColumn& {
        Node* node = Resolve(column);
        if (!node) throw Failure(fmt::format("no side column \"{}\"", column));
        auto* side = node->Get<kit::SideColumn>();
        if (!side) throw Failure(fmt::format("\"{}\" is not a side column", column));
        return *side;
    };
    const int frames = static_cast<int>(kHittableWait * kFrameRate);
    // Only a hidden column is waited for; a path that leads to no side column throws from find at
    // once.
    for (int i = 0; !Visible(find().GetNode()); ++i) {
        if (i >= frames) throw Failure(fmt::format("the side column \"{}\" does not show", column));
        Frames(1);
    }
    Frames(1);
    if (find().Folded() == 0 || find().FoldOpen()) return;
    Tap(column + "/More");
    for (int i = 0; i <= frames; ++i) {
        const Node* tray = find().GetNode().FindChild("Tray");
        // The state alone isn't enough: the tray must also be visible before later commands can
        // look for icons in it.
        if (find().FoldOpen() && tray && Visible(*tray)) return;
        Frames(1);
    }
    throw Failure(fmt::format("the fold of \"{}\" did not open within {} s", column, kHittableWait));
}

void Driver::Hold(const std::string& target, double seconds) {
    const Vec2 point = WaitHittable(target, kHittableWait);
    Press(point, true);
    // At least one frame is held, so a hold of 0 seconds acts as a plain tap.
    Frames(std::max(1, static_cast<int>(std::lround(seconds * kFrameRate))));
    Press(point, false);
    Frames(1);
}

void Driver::Drag(const std::string& target, float dx, float dy) {
    const Vec2 from = WaitHittable(target, kHittableWait);
    Press(from, true);
    Frames(1);
    for (int i = 1; i <= kDragSteps; ++i) {
        // Each position is measured from the start, so rounding doesn't add up: with dx 100 the
        // moves land at 10, 20 and so on to 100. The last one is already the release point.
        MovePointer(from + Vec2{dx, dy} * (static_cast<float>(i) / kDragSteps));
        Frames(1);
    }
    Press(from + Vec2{dx, dy}, false);
    Frames(1);
}

void Driver::Type(const std::string& text) {
    KeyEvent event;
    // The whole text goes in as a single event, not one per character.
    event.text = text;
    _target.GetEngine().GetInput().Feed(event);
    Frames(1);
}

void Driver::Wait(double seconds) {
    if (seconds < 0) throw Failure("SECONDS must not be negative");
    Frames(static_cast<int>(std::lround(seconds * kFrameRate)));
}

// Taps a fraction of the node's rectangle: with x 100, width 200 and FX 0.25 the finger lands at
// 150. Unlike Tap, it asks only that the node is visible and at rest, not that it can be hit
// there.
void Driver::TapAt(const std::string& target, Vec2 at) {
    if (at.x < 0 || at.x > 1 || at.y < 0 || at.y > 1) throw Failure("FX and FY must be from 0 to 1");
    const int frames = static_cast<int>(kHittableWait * kFrameRate);
    std::optional<Rect> previous;
    for (int i = 0; i <= frames; ++i) {
        Node* node = Resolve(target);
        if (node && Visible(*node)) {
            const Rect r = node->WorldRect();
            // At rest means the centre moved less than half a unit since the frame before, so at
            // least two looks in a row are needed.
            if (previous && glm::distance(previous->Center(), r.Center()) < 0.5f) {
                const Vec2 point{r.x + r.width * at.x, r.y + r.height * at.y};
                Press(point, true);
                Frames(1);
                Press(point, false);
                Frames(1);
                return;
            }
            previous = r;
        } else {
            // A node that hides must be seen twice again; its old position says nothing about its
            // motion now.
            previous.reset();
        }
        Frames(1);
    }
    throw Failure(fmt::format("\"{}\" {}", target, previous ? "never stops moving" : "does not show"));
}

}  // namespace sr::drive
