#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/time.h"
#include "server_commands.h"

namespace sr {
class Engine;
class Node;
}  // namespace sr

namespace sr::drive {

/// What the driver drives: one running game, stepped by the driver's virtual clock. The app supplies it, so the
/// driver knows nothing of the game's features; it sees the engine's tree and what this interface tells.
class Target {
public:
    virtual ~Target() = default;

    virtual Engine& GetEngine() = 0;
    /// Runs one frame of `delta` game time, without drawing it.
    virtual void Step(Seconds delta) = 0;
    /// The real time the last step took in the game itself: input, update and layout, without waiting for the network.
    [[nodiscard]] virtual double LastStepMs() const { return 0; }
    /// Draws the current frame off screen.
    virtual void Draw() = 0;
    /// Waits until the graphics have drawn all that was asked, so that a frame's time is measured whole.
    virtual void Finish() {}
    /// Draws the current frame and writes it as a PNG file.
    virtual void SaveShot(const std::filesystem::path& file) = 0;
    /// The text a node shows, when it shows one.
    [[nodiscard]] virtual std::string TextOf(const Node& node) const = 0;
    /// One object of the game's state: `page`, `money`, `energy`, ... (what is known so far).
    [[nodiscard]] virtual nlohmann::json State() const = 0;
    /// What the screen shows of the player that differs from what the server holds, in words; empty when they agree
    /// (or when the game plays against a server from outside).
    [[nodiscard]] virtual std::string OutOfStep() { return {}; }
    /// The ids of the messages a server may send the game, and the body last heard under one (empty when none).
    [[nodiscard]] virtual std::vector<int> MessageIds() const { return {}; }
    [[nodiscard]] virtual std::vector<std::uint8_t> LastBody(int /*id*/) const { return {}; }
    /// Draw calls of the last drawn frame.
    [[nodiscard]] virtual int DrawCalls() const = 0;
    /// The server the game plays against, as `server` lines arrange it; none when the game uses one from outside.
    virtual ServerSide* Server() { return nullptr; }
};

}  // namespace sr::drive
