#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/dispatch.h"

namespace sr {

/// One TCP connection, driven on the platform's network thread. It looks the host up, connects, reads, and writes
/// whole frames from one ordered send queue, so frames never interleave and a closed peer raises no signal.
/// Every completion is handed to the main thread and only bytes cross over; after `Close` nothing
/// more is delivered. `Send` may be called from any thread and never blocks.
class TcpConnection {
public:
    using Bytes = std::vector<std::uint8_t>;

    enum class End {
        PeerClosed,     // the peer ended the stream: a read of zero bytes
        ReadFailed,     // reading failed; nothing more is read
        ConnectFailed,  // the look-up or the connect failed
    };

    struct Handlers {
        std::function<void()> connected;
        std::function<void(const Bytes&)> received;
        /// Reading has ended; the connection stays open for writing until `Close`.
        std::function<void(End, const std::string& reason)> ended;
        /// A write failed; later frames are still tried.
        std::function<void(const std::string& reason)> writeFailed;
    };

    /// Begins the look-up and connect to `host`:`port`. Completions go to `toMain`, by default the main-thread
    /// queue.
    static std::shared_ptr<TcpConnection> Connect(const std::string& host, std::uint16_t port, Handlers handlers,
                                                  Dispatch toMain = {});
    ~TcpConnection();
    TcpConnection(const TcpConnection&) = delete;
    TcpConnection& operator=(const TcpConnection&) = delete;

    /// Queues one frame behind those already queued.
    void Send(Bytes frame);
    /// Shuts the socket; no handler runs after this returns on the dispatch's thread.
    void Close();

    /// True from the connect's success until `Close` or the end of reading.
    [[nodiscard]] bool Connected() const;
    /// Frames queued and not yet fully written.
    [[nodiscard]] std::size_t QueuedFrames() const;

    /// Makes every connection of the process read and write a few bytes at a time, as a poor mobile network
    /// delivers them; for test runs that prove the framing on both sides.
    static void Dribble(bool on);

    struct Impl;

private:
    explicit TcpConnection(std::shared_ptr<Impl> impl) : _impl(std::move(impl)) {}
    std::shared_ptr<Impl> _impl;
};

}  // namespace sr
