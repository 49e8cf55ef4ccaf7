// The driver's commands that wait for the game to show something, and those that check what it shows.

#include <cmath>

#include <fmt/format.h>

#include "driver.h"
#include "driver_tuning.h"
#include "engine/engine.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/image.h"

namespace sr::drive {

// Splits at the first slash, so "A/B/C" means category "A" and name "B/C". The wait runs on the
// game's virtual clock, through Frames, not on real time.
void Driver::Await(const std::string& element, bool hidden) {
    const auto slash = element.find('/');
    if (slash == std::string::npos) throw Failure("usage: await CATEGORY/NAME [hidden]");
    const std::string category = element.substr(0, slash);
    const std::string name = element.substr(slash + 1);
    const int frames = static_cast<int>(kAwaitWait * kFrameRate);
    // 30 seconds at 30 frames a second make 900 frames. The first look comes before any frame has
    // run, so a condition that already holds costs no time.
    for (int i = 0; i <= frames; ++i) {
        // One comparison serves both wishes: with hidden false it returns once the element is
        // visible, with hidden true once it is not.
        if (_target.GetEngine().GetUIElements().IsVisible(name, category) != hidden) return;
        Frames(1);
    }
    throw Failure(fmt::format("{} did not {} within {} s", element, hidden ? "hide" : "show", kAwaitWait));
}

// A target that cannot be resolved counts as hidden, so waiting for it to go succeeds at once even
// if it never appeared.
void Driver::AwaitNode(const std::string& target, bool hidden) {
    const int frames = static_cast<int>(kAwaitWait * kFrameRate);
    for (int i = 0; i <= frames; ++i) {
        // Resolved afresh on every pass, because the frame run in between may create or destroy
        // the node and an older pointer could dangle.
        const Node* node = Resolve(target);
        if ((node && Visible(*node)) != hidden) return;
        Frames(1);
    }
    throw Failure(fmt::format("\"{}\" did not {} within {} s", target, hidden ? "go" : "show", kAwaitWait));
}

// Waits up to 10 virtual seconds, 300 frames, for an exact match of the whole text. The last text
// seen is kept for the failure message, and stays empty if the node was never visible.
void Driver::ExpectText(const std::string& target, const std::string& text) {
    std::string shown;
    const int frames = static_cast<int>(kHittableWait * kFrameRate);
    for (int i = 0; i <= frames; ++i) {
        if (Node* node = Resolve(target); node && Visible(*node)) {
            shown = _target.TextOf(*node);
            if (shown == text) return;
        }
        Frames(1);
    }
    throw Failure(fmt::format("\"{}\" shows \"{}\", not \"{}\"", target, shown, text));
}

// Compares one property of a visible node until it holds or 10 virtual seconds pass. The words are
// checked before the loop, so a mistyped command fails at once instead of after the wait.
void Driver::ExpectNode(const std::string& target, const std::string& key, const std::string& op,
                        const std::string& value) {
    if (key != "scale" && key != "width" && key != "sprite")
        throw Failure(fmt::format("KEY must be scale, width or sprite, not \"{}\"", key));
    if (op != "==" && op != "<" && op != ">") throw Failure(fmt::format("OP must be ==, < or >, not \"{}\"", op));
    if (key == "sprite" && op != "==") throw Failure("a sprite is a name; only == compares it");
    // A sprite's value is a name, and Number would throw on it, so it is compared as text further
    // down.
    const double wanted = key == "sprite" ? 0 : Number(value, "VALUE");
    // Stays "nothing" when the node was never visible, which tells that case apart from a visible
    // node with a wrong value.
    std::string seen = "nothing";
    const int frames = static_cast<int>(kHittableWait * kFrameRate);
    for (int i = 0; i <= frames; ++i) {
        if (const Node* node = Resolve(target); node && Visible(*node)) {
            if (key == "sprite") {
                const Image* image = node->Get<Image>();
                seen = image && image->sprite ? image->sprite->name : std::string("no sprite");
                if (seen == value) return;
            } else {
                // Only the horizontal axis is read, for scale as well as for size.
                const double a = key == "scale" ? node->Scale().x : node->Size().x;
                seen = fmt::format("{:.3f}", a);
                // Two places are enough for a size or a scale measured on screen.
                const double r = std::round(a * 100) / 100;
                // Equality uses the rounded figure, while < and > use the raw one: 0.998 passes
                // both "== 1" and "< 1". The wanted value is not rounded, so for == it should have
                // at most two decimal places.
                if (op == "==" ? r == wanted : op == "<" ? a < wanted : a > wanted) return;
            }
        }
        Frames(1);
    }
    throw Failure(fmt::format("\"{}\" has {} {}, not {} {}", target, key, seen, op, value));
}

// Looks once and does not wait, so the script must let the layout settle first. Only the group's
// direct children are measured, by their own rectangles, and hidden ones are skipped.
void Driver::ExpectApart(const std::string& target, const std::string& group) {
    const Node* node = Resolve(target);
    const Node* members = Resolve(group);
    if (!node || !Visible(*node)) throw Failure(fmt::format("\"{}\" is not shown", target));
    if (!members) throw Failure(fmt::format("there is no \"{}\"", group));
    const Rect own = node->WorldRect();
    for (const auto& member : members->Children()) {
        // T may be one of the group's own children: it is measured against the others.
        if (member.get() == node || !Visible(*member)) continue;
        const Rect other = member->WorldRect();
        // Touching edges are apart; a part of a unit over is not.
        const bool meet = other.x < own.Right() - 1 && own.x < other.Right() - 1 && other.y < own.Top() - 1 &&
                          own.y < other.Top() - 1;
        if (meet) {
            throw Failure(fmt::format(
                "\"{}\" [{:.0f},{:.0f} {:.0f}x{:.0f}] stands on \"{}\" [{:.0f},{:.0f} {:.0f}x{:.0f}]", member->Name(),
                other.x, other.y, other.width, other.height, target, own.x, own.y, own.width, own.height));
        }
    }
}

// Checks a single snapshot of the state, without running a frame. Numbers compare exactly as
// doubles, with no rounding as in ExpectNode.
void Driver::ExpectState(const std::string& key, const std::string& op, const std::string& value) {
    const nlohmann::json state = _target.State();
    // The check must precede the lookup, since indexing a const JSON object with a missing key is
    // undefined.
    if (!state.contains(key)) throw Failure(fmt::format("state has no key \"{}\"; it has {}", key, state.dump()));
    const nlohmann::json& actual = state[key];
    bool ok = false;
    if (actual.is_number()) {
        const double a = actual.get<double>();
        const double v = Number(value, "VALUE");
        ok = op == "==" ? a == v : op == "<" ? a < v : op == ">" ? a > v : false;
    } else {
        // Strings compare without their JSON quotes; other values compare as their JSON text, so a
        // boolean matches the word true or false.
        const std::string a = actual.is_string() ? actual.get<std::string>() : actual.dump();
        if (op != "==") throw Failure(fmt::format("\"{}\" is not a number; only == compares it", key));
        ok = a == value;
    }
    // An unknown operator leaves ok false for a number, so this must come before the mismatch
    // below, which would otherwise blame the value.
    if (op != "==" && op != "<" && op != ">") throw Failure(fmt::format("OP must be ==, < or >, not \"{}\"", op));
    if (!ok) throw Failure(fmt::format("state {} is {}, expected {} {}", key, actual.dump(), op, value));
}

}  // namespace sr::drive
