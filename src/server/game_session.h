#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "server/frames.h"
#include "server/game.h"
#include "server/outbox.h"

namespace sr::server {

/// One connection's side of the protocol, apart from the socket: it cuts the incoming bytes into frames, answers
/// pings, checks the login, and hands each session message of a logged-in player to the game. A stream that breaks
/// the framing, or a session message before login, closes the connection; nothing here can fail the server.
class GameSession {
public:
    GameSession(Game& game, Outbox& out);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    void Receive(std::span<const std::uint8_t> bytes);
    [[nodiscard]] std::optional<std::int64_t> Player() const { return _player; }
    [[nodiscard]] bool Closed() const { return _closed; }

private:
    void HandleFrame(const Bytes& frame);
    void Close();

    Game& _game;
    Outbox& _out;
    FrameCutter _cutter;
    std::optional<std::int64_t> _player;
    bool _closed = false;
};

}  // namespace sr::server
