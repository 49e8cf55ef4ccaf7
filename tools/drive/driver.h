#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "base/event.h"
#include "base/log.h"
#include "engine/geometry.h"
#include "script.h"
#include "target.h"

namespace sr::drive {

/// Runs a journey against a target, one command a line, on a virtual clock of 30 frames a second. The first
/// failure stops the run: the driver reports the line, the visible elements and a screenshot. A logged error or an
/// exception that a handler let out is a failure too, unless the script expects it with `expect-error TEXT`.
class Driver {
public:
    struct Options {
        std::filesystem::path shotFolder = ".";  // where `shot` and failure pictures go
        std::uint32_t seed = 1;
        /// Starts the game again in a new process on the same data folder, going on after `line`; does not return.
        std::function<void(int line)> restart;
    };

    Driver(Target& target, Options options);

    /// Runs every line; returns true when all passed. Failures are printed to the standard error stream.
    bool Run(const std::vector<ScriptLine>& lines);

    /// Runs one line; throws `Failure` when it fails.
    void Execute(const ScriptLine& line);

    struct Failure : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    /// One line per visible named node: its path, rectangle on the canvas and text.
    [[nodiscard]] std::string Tree() const;

private:
    /// Signs in as a guest and taps through the opening windows until the slot page is free; with
    /// `keepOpeningWindows`, the windows the game opens once the slot page shows are left for the script.
    void Start(bool keepOpeningWindows);
    void Tap(const std::string& target);
    /// Opens the fold's tray of the side column `column` when some of its icons wait there: taps its "more"
    /// button and waits for the tray. Does nothing while every icon stands in the column or the tray is open.
    void Unfold(const std::string& column);
    /// Taps `target` whenever it can be hit until the element `element` hides: a chest's items, one by one.
    void TapThrough(const std::string& element, const std::string& target);
    void Hold(const std::string& target, double seconds);
    void Drag(const std::string& target, float dx, float dy);
    void Type(const std::string& text);
    void Wait(double seconds);
    void Await(const std::string& element, bool hidden);
    /// Taps the point at `at` (0..1 from the left and the bottom) of T's rectangle once T shows and stands still,
    /// whatever takes the tap there: the way to reach a picture's edge or what shows through it.
    void TapAt(const std::string& target, Vec2 at);
    /// Waits for a node (not a window) to show, or with `hidden` to go.
    void AwaitNode(const std::string& target, bool hidden);
    void ExpectText(const std::string& target, const std::string& text);
    void ExpectState(const std::string& key, const std::string& op, const std::string& value);
    /// Fails if a shown child of `group` overlaps `target`.
    void ExpectApart(const std::string& target, const std::string& group);
    /// Waits until a shown node's horizontal scale, width (canvas units, to two places for ==) or sprite meets the
    /// comparison.
    void ExpectNode(const std::string& target, const std::string& key, const std::string& op, const std::string& value);
    /// Runs frames and prints their figures as one JSON line, named `name` when given.
    void Stats(const std::string& name);
    /// `count` random taps and drags on what answers, then the way back to a working spin; `rough` also drops,
    /// stalls and dribbles the connection now and then, as a poor network does.
    void Monkey(int count, bool rough);
    /// Finds the way back to a working spin from wherever the game is, as a player would: OK, the tutorial's hand,
    /// a window's close, the slot tab; then spins once and sees the spin paid for.
    void Recover();
    /// Has the server send the game `count` broken messages over its connection: every id, with random bodies and
    /// with damaged copies of the bodies the game last heard. Errors they log are expected; a crash is not.
    void Garble(int count);
    /// Taps the first hittable node whose name passes `wanted`; false when there is none.
    bool TapFirst(const std::function<bool(std::string_view)>& wanted);
    /// Taps what a player taps to end what shows without buying or starting anything: a close, OK, a sheet's
    /// cancel, a prize screen's tap area. False when nothing of the kind can be hit.
    bool TapDismissal();
    /// Whether one of the game's self-hiding animations (category "Animation") is on the screen.
    bool Animating();
    /// Plays as a player who only taps what the screen shows until `goal`: spins, answers raids, buys the ship's
    /// pieces when the coins allow, claims prizes, follows the tutorial's hand and closes windows. When the energy
    /// runs out it moves the server's clock on by the goal's hours (the only help it takes); prints its figures.
    void Play(const PlayGoal& goal);
    /// Taps the spin button and waits to see the spin paid for; false when it could not be hit or nothing changed.
    bool Spin();
    /// Waits until what the screen shows of the player's coins and energy is what the server holds.
    void ExpectSynced();
    /// Taps OK or where the tutorial's hand points until the server's step, or the step running on the client
    /// ("ask_name"), is `step`.
    void Follow(const std::string& step);

    /// Waits up to `seconds` of game time for `target` to be hittable at its centre; returns the canvas point.
    Vec2 WaitHittable(const std::string& target, double seconds);
    [[nodiscard]] Node* Resolve(const std::string& target) const;
    [[nodiscard]] Node* ResolveIn(const std::string& target, bool wholePath) const;
    [[nodiscard]] bool Hittable(const Node& node, Vec2* point) const;
    void Press(Vec2 canvas, bool down);
    void MovePointer(Vec2 canvas);
    void Frames(int count);
    void CheckLog();
    /// Fails on a shown label whose text does not fit its box even after shrinking and wrapping.
    void CheckLabels() const;

    Target& _target;
    Options _options;
    std::mt19937 _random;
    Scope _scope;
    double _longestStepMs = 0;                 // the longest frame since the last figures
    double _launchSeconds = 0;                 // from the process's start to the first tappable screen
    double _settledSeconds = 0;                // ... and until the windows opening at the start were closed
    std::vector<std::string> _errors;          // logged errors not yet judged
    std::vector<std::string> _expectedErrors;  // texts that a later error may contain
};

}  // namespace sr::drive
