#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

#include "server/game.h"

namespace sr::server {

/// The game socket: accepts connections on loopback, gives each a session, and writes each connection's frames in
/// order. A connection that lets more than about 90 frames pile up unread is closed, since a client that far behind
/// would miss its ping deadline anyway. All sockets and the free-energy tick share one network thread.
class TcpFront {
public:
    explicit TcpFront(Game& game);
    ~TcpFront();
    TcpFront(const TcpFront&) = delete;
    TcpFront& operator=(const TcpFront&) = delete;

    /// Binds loopback at `port` (0: any free port), or at a free port when `port` is taken and `fallback` is set.
    /// Returns the port taken; throws when none could be bound.
    int Bind(int port, bool fallback);
    /// Runs the network thread until `Stop`, with the free-energy tick every second when `tick` is set.
    void Run(bool tick);
    void Stop();

    /// Runs `task` on the network thread and waits for it, so that it may touch sessions.
    void Call(const std::function<void()>& task);
    /// Closes every connection at once, without a word, as a lost network does.
    void DropConnections();
    /// Reads and answers nothing for `duration` of the server's clock, pings included; what arrives meanwhile is
    /// handled after it. A connection made during the stall is held too.
    void Stall(std::chrono::milliseconds duration);
    /// Ends, now, each stall whose time on the server's clock is over; the network thread also looks every few
    /// milliseconds, and a driver that moves the clock calls this so that the held answers follow at once.
    void ResumeDue();
    /// Across every front of the process: whether bytes that arrived are being handled (their answers not all
    /// queued yet), the bytes handled, and the bytes written out.
    [[nodiscard]] static bool Handling();
    [[nodiscard]] static std::uint64_t BytesHandled();
    [[nodiscard]] static std::uint64_t BytesWritten();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace sr::server
