/*
 * Serves the game on one asio io_context: an accepted socket becomes a connection, which feeds the
 * bytes it reads to a session and queues the frames sent back. Connections have no locks of their
 * own, so Stall, ResumeDue and DropConnections reach them through Call, which posts a task to that
 * context and waits for it. The byte counters are atomics shared by the whole process and are read
 * directly. Pending handlers own the connections, so one lives as long as it has a read, write or
 * wait under way.
 */
#include "server/tcp_front.h"

#include <atomic>
#include <chrono>
#include <deque>
#include <future>
#include <vector>

#include <asio.hpp>
#include <fmt/format.h>

#include "base/log.h"
#include "server/game_session.h"

namespace sr::server {
namespace {

constexpr std::size_t kReadBuffer = 8192;
// The frame being written stays in the queue until it is out, so it counts too: with 90 queued,
// the next Send closes the connection.
constexpr std::size_t kMaxQueuedFrames = 90;
constexpr auto kTickInterval = std::chrono::seconds(1);
// A stall ends on the server's clock, which a driver may move faster or slower than real time, so a stalled
// connection looks at that clock this often.
constexpr auto kStallPoll = std::chrono::milliseconds(10);

/// Until when the server answers nothing, on the game's clock. Shared by every connection of one front.
struct StallState {
    const Game& game;
    TimePoint until{};
    bool Active() const { return game.Now() < until; }
};

// What every connection of this process has handled and written, for a driver that waits for answers owed.
std::atomic<int> gHandling{0};
std::atomic<std::uint64_t> gBytesHandled{0};
std::atomic<std::uint64_t> gBytesWritten{0};

// Held by shared_ptr only through the `self` its handlers capture; the front keeps weak pointers.
// When the last handler returns without starting another operation, the connection and its session
// are destroyed.
class Connection : public Outbox, public std::enable_shared_from_this<Connection> {
public:
    Connection(asio::ip::tcp::socket socket, Game& game, const StallState& stall)
        : _socket(std::move(socket)), _session(game, *this), _stall(stall), _resume(_socket.get_executor()) {}

    // Kept apart from the constructor because Read calls shared_from_this, which works only once a
    // shared_ptr owns the object.
    void Start() { Read(); }

    /// Holds input and output until the stall ends, then goes on with what was held.
    void Stall() {
        // A second stall starts no second watch. The end time is shared and read afresh at each
        // look, so a later end simply prolongs the wait.
        if (_stalled) return;
        _stalled = true;
        WatchStall();
    }

    /// Goes on with what the stall held once the server's clock has passed its end.
    void ResumeIfDue() {
        if (!_stalled || _stall.Active() || _closing) return;
        _stalled = false;
        // Makes a pending WatchStall handler return with an error, so it does not go on polling.
        _resume.cancel();
        Bytes held;
        held.swap(_held);
        // Held bytes were counted as handled when they arrived: a driver waits for no answer while the server is
        // meant to be silent.
        if (!held.empty()) Handle(held, false);
        // A write begun before the stall may still be running, or Handle may just have started
        // one; its completion goes on with the queue. A second write at the same time could mix
        // the bytes of two frames.
        if (!_writing && !_closing) WriteNext();
    }

    void Send(Bytes frame) override {
        if (_closing) return;
        if (_queue.size() >= kMaxQueuedFrames) {
            Log::Warn("server: closing a connection that leaves {} frames unread", _queue.size());
            Shut();
            return;
        }
        // Adding at the back of a deque leaves references to its other elements valid, so the
        // buffer of a write under way is not disturbed.
        _queue.push_back(std::move(frame));
        if (!_writing) WriteNext();
    }

    // While a write is under way the queued frames still go out and WriteNext shuts the socket
    // when none is left; otherwise it shuts at once. Frames sent after this are dropped.
    void Close() override {
        if (_closing) return;
        _closing = true;
        if (!_writing) Shut();
    }

    // May be called again on a closed socket, since errors are ignored. Closing cancels the
    // pending read and write, whose handlers then end and let go of the connection.
    void Shut() {
        _closing = true;
        _queue.clear();
        asio::error_code ignored;
        _socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
        _socket.close(ignored);
    }

private:
    // The next read starts only after this one's bytes were handled or held, so the session gets
    // them in order and _buffer is never overwritten too early.
    void Read() {
        auto self = shared_from_this();
        _socket.async_read_some(asio::buffer(_buffer), [self](const asio::error_code& error, std::size_t size) {
            if (error || size == 0) {
                self->Shut();
                return;
            }
            if (self->_stalled) {
                self->_held.insert(self->_held.end(), self->_buffer.begin(), self->_buffer.begin() + size);
                gBytesHandled += size;
            } else {
                self->Handle(std::span<const std::uint8_t>(self->_buffer.data(), size));
            }
            if (!self->_closing) self->Read();
        });
    }

    void Handle(std::span<const std::uint8_t> bytes, bool count = true) {
        ++gHandling;
        _session.Receive(bytes);
        // Counted before gHandling drops, so a driver that sees nothing being handled finds these
        // bytes in the total.
        if (count) gBytesHandled += bytes.size();
        --gHandling;
    }

    void WatchStall() {
        auto self = shared_from_this();
        _resume.expires_after(kStallPoll);
        _resume.async_wait([self](const asio::error_code& error) {
            if (error || self->_closing || !self->_stalled) return;
            self->ResumeIfDue();
            if (self->_stalled) self->WatchStall();
        });
    }

    void WriteNext() {
        // Only notes that no write is running. The queue stays as it is, and ResumeIfDue starts it
        // again.
        if (_stalled) {
            _writing = false;
            return;
        }
        if (_queue.empty()) {
            _writing = false;
            if (_closing) Shut();
            return;
        }
        _writing = true;
        auto self = shared_from_this();
        asio::async_write(_socket, asio::buffer(_queue.front()),
                          [self](const asio::error_code& error, std::size_t size) {
                              // Added before the error check, so the part of a frame that got out
                              // before a failure counts as well.
                              gBytesWritten += size;
                              if (error) {
                                  self->_writing = false;
                                  self->Shut();
                                  return;
                              }
                              // Shut may have emptied the queue while this write was finishing.
                              if (!self->_queue.empty()) self->_queue.pop_front();
                              self->WriteNext();
                          });
    }

    asio::ip::tcp::socket _socket;
    GameSession _session;
    std::array<std::uint8_t, kReadBuffer> _buffer{};
    std::deque<Bytes> _queue;
    bool _writing = false;
    bool _closing = false;
    const StallState& _stall;
    bool _stalled = false;
    asio::steady_timer _resume;
    Bytes _held;
};

}  // namespace

struct TcpFront::Impl {
    explicit Impl(Game& g) : game(g), stall{g}, acceptor(io), tick(io) {}

    void Accept() {
        acceptor.async_accept([this](const asio::error_code& error, asio::ip::tcp::socket socket) {
            if (error) {
                // An aborted accept means that the acceptor was closed, which ends the loop. After
                // any other error the next connection is still waited for.
                if (error != asio::error::operation_aborted) Accept();
                return;
            }
            asio::error_code ignored;
            socket.set_option(asio::ip::tcp::no_delay(true), ignored);
            auto connection = std::make_shared<Connection>(std::move(socket), game, stall);
            // Each accept clears out the connections that have ended, so the list does not grow
            // with every client that ever came.
            std::erase_if(connections, [](const std::weak_ptr<Connection>& c) { return c.expired(); });
            connections.push_back(connection);
            connection->Start();
            // Start only begins the read; its handler cannot run before this one returns on the
            // network thread, so the stall is set before any byte is handled.
            if (stall.Active()) connection->Stall();
            Accept();
        });
    }

    void Tick() {
        // The second is counted from the end of the last tick: a tick that takes 200 ms puts the
        // next one 1.2 s after its start.
        tick.expires_after(kTickInterval);
        tick.async_wait([this](const asio::error_code& error) {
            if (error) return;
            try {
                game.Tick();
            } catch (const std::exception& e) {
                Log::Warn("server: free energy tick failed: {}", e.what());
            }
            Tick();
        });
    }

    // Each step runs only if those before it succeeded, and a failure closes the acceptor, so
    // being open is the result. Closing first lets Bind try again with another port.
    bool TryBind(int port) {
        asio::error_code error;
        const asio::ip::tcp::endpoint endpoint(asio::ip::address_v4::loopback(), static_cast<unsigned short>(port));
        if (acceptor.is_open()) acceptor.close(error);
        acceptor.open(endpoint.protocol(), error);
        if (!error) acceptor.set_option(asio::ip::tcp::acceptor::reuse_address(true), error);
        if (!error) acceptor.bind(endpoint, error);
        if (!error) acceptor.listen(asio::socket_base::max_listen_connections, error);
        if (error) acceptor.close(error);
        return acceptor.is_open();
    }

    template <class F>
    void ForEachConnection(F f) {
        for (const auto& weak : connections) {
            // The lock keeps the connection alive while `f` runs, even if `f` ends its last
            // operation.
            if (auto connection = weak.lock()) f(*connection);
        }
    }

    Game& game;
    // Connections hold a reference to this. It is declared before `io`, so it is destroyed after
    // it, and with `io` go the pending handlers that own connections.
    StallState stall;
    asio::io_context io;
    asio::ip::tcp::acceptor acceptor;
    asio::steady_timer tick;
    std::vector<std::weak_ptr<Connection>> connections;
};

TcpFront::TcpFront(Game& game) : _impl(std::make_unique<Impl>(game)) {}
TcpFront::~TcpFront() = default;

int TcpFront::Bind(int port, bool fallback) {
    // Port 0 already asks for any free port, so it gets no second try. With 9000 taken and
    // `fallback` set, port 0 is bound and the system's choice is returned.
    if (!_impl->TryBind(port) && !(fallback && port != 0 && _impl->TryBind(0))) {
        throw std::runtime_error(fmt::format("cannot listen on 127.0.0.1:{}", port));
    }
    return _impl->acceptor.local_endpoint().port();
}

void TcpFront::Run(bool tick) {
    _impl->Accept();
    if (tick) _impl->Tick();
    _impl->io.run();
}

// Needs Run to be going on another thread: called on the network thread it would wait for itself
// for ever. An exception from the task is thrown again here, in the caller.
void TcpFront::Call(const std::function<void()>& task) {
    std::promise<void> done;
    asio::post(_impl->io, [&] {
        try {
            task();
            done.set_value();
        } catch (...) {
            done.set_exception(std::current_exception());
        }
    });
    done.get_future().get();
}

void TcpFront::DropConnections() {
    Call([this] { _impl->ForEachConnection([](Connection& c) { c.Shut(); }); });
}

bool TcpFront::Handling() {
    return gHandling.load() > 0;
}

std::uint64_t TcpFront::BytesHandled() {
    return gBytesHandled.load();
}

std::uint64_t TcpFront::BytesWritten() {
    return gBytesWritten.load();
}

void TcpFront::Stall(std::chrono::milliseconds duration) {
    Call([this, duration] {
        // Set before the connections are told, on the thread that reads it.
        _impl->stall.until = _impl->game.Now() + duration;
        _impl->ForEachConnection([](Connection& c) { c.Stall(); });
    });
}

void TcpFront::ResumeDue() {
    Call([this] { _impl->ForEachConnection([](Connection& c) { c.ResumeIfDue(); }); });
}

// Posted without waiting, so it also works from the network thread; Run may return a little after
// this does.
void TcpFront::Stop() {
    asio::post(_impl->io, [this] {
        asio::error_code ignored;
        _impl->acceptor.close(ignored);
        _impl->tick.cancel();
        _impl->io.stop();
    });
}

}  // namespace sr::server
