/*
 * Turns the bytes of one connection into calls on the game, and closes the connection when the
 * stream or a request goes wrong. `Receive` feeds the cutter and passes the frames it yields to
 * `HandleFrame`, which acts on the opcode in the first byte. A login sets `_player`, without which
 * session messages are refused; `Close` and the destructor use it to tell the game that the player
 * left.
 */
#include "server/game_session.h"

#include <fmt/format.h>

#include "base/log.h"

namespace sr::server {
namespace {

// No request of the client comes near this; a longer frame is a broken or hostile stream.
constexpr std::size_t kMaxIncomingFrame = std::size_t{1024} * 1024;

}  // namespace

GameSession::GameSession(Game& game, Outbox& out) : _game(game), _out(out), _cutter(kMaxIncomingFrame) {}

GameSession::~GameSession() {
    // `Close` empties `_player`, so a session closed earlier does not leave the game a second time
    // here.
    if (_player) _game.Leave(*_player, _out);
}

void GameSession::Close() {
    if (_closed) return;
    _closed = true;
    if (_player) _game.Leave(*_player, _out);
    _player.reset();
    _out.Close();
}

void GameSession::Receive(std::span<const std::uint8_t> bytes) {
    if (_closed) return;
    for (const auto& frame : _cutter.Feed(bytes)) {
        // An earlier frame of the same read may have closed the session; the frames behind it are
        // dropped.
        if (_closed) return;
        try {
            HandleFrame(frame);
        } catch (const std::exception& e) {
            // A request that trips a rule or the storage costs its own connection, never the server.
            Log::Warn("server: closing a connection after a failed request: {}", e.what());
            Close();
        }
    }
    if (_cutter.Broken()) {
        Log::Warn("server: closing a connection whose frame is longer than any request");
        Close();
    }
}

void GameSession::HandleFrame(const Bytes& frame) {
    const auto opcode = static_cast<OpCode>(frame[0]);
    const std::span<const std::uint8_t> rest(frame.data() + 1, frame.size() - 1);
    switch (opcode) {
        case OpCode::Ping: _out.Send(Frame(OpCode::Pong)); return;
        case OpCode::Pong: return;
        case OpCode::LoginRequest: {
            const auto login = _game.Login(rest);
            if (const auto* reason = std::get_if<LoginFailureReason>(&login)) {
                const std::uint8_t code = static_cast<std::uint8_t>(*reason);
                _out.Send(Frame(OpCode::LoginFailure, std::span(&code, 1)));
                return;
            }
            const auto player = std::get<std::int64_t>(login);
            // A second login on one connection may name another player, who replaces the first
            // only after that one has left. The same player again skips the leave and just joins
            // anew.
            if (_player && *_player != player) _game.Leave(*_player, _out);
            _player = player;
            _out.Send(Frame(OpCode::LoginSuccess));
            _game.Join(player, _out);
            return;
        }
        case OpCode::LogoutRequest:
            // The answer has to go out before `Close` closes the outbox.
            _out.Send(Frame(OpCode::LogoutSuccess));
            Close();
            return;
        case OpCode::SessionMessage: {
            if (!_player) {
                Log::Warn("server: closing a connection that sent a message before its login");
                Close();
                return;
            }
            if (rest.size() < 2) {
                Log::Warn("server: closing a connection that sent a message without its id");
                Close();
                return;
            }
            // The id is big-endian: bytes 0x01 0x2C give 300. The body after it may be empty.
            const int id = (rest[0] << 8) | rest[1];
            _game.Handle(*_player, id, rest.subspan(2), _out);
            return;
        }
        default: Log::Info("server: ignoring frame with unknown opcode {}", static_cast<int>(frame[0]));
    }
}

}  // namespace sr::server
