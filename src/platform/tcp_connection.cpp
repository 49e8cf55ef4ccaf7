#include "platform/tcp_connection.h"

#include <array>
#include <atomic>
#include <cstdlib>
#include <deque>
#include <thread>

#include <asio.hpp>

#include "base/main_thread.h"
#include "platform/traffic.h"

namespace sr {

namespace {

constexpr std::size_t kReadSize = 8192;
// While dribbling, reads and writes take at most this many bytes at a time.
constexpr std::size_t kDribbleBytes = 3;

std::atomic<bool> gDribble = false;

// The network thread and its context. Both live until the process ends: sockets may be released late, from
// anywhere, and must still find their context; at exit the thread is stopped before static objects go.
struct NetworkThread {
    asio::io_context io;
    asio::executor_work_guard<asio::io_context::executor_type> work{io.get_executor()};
    std::thread thread;

    NetworkThread() {
        thread = std::thread([this] { io.run(); });
    }

    static NetworkThread& Get() {
        static NetworkThread* instance = [] {
            auto* made = new NetworkThread();
            std::atexit([] {
                auto& self = *instance;
                self.work.reset();
                self.io.stop();
                if (self.thread.joinable()) self.thread.join();
            });
            return made;
        }();
        return *instance;
    }
};

}  // namespace

struct TcpConnection::Impl : std::enable_shared_from_this<Impl> {
    asio::io_context& io;
    asio::ip::tcp::socket socket;
    asio::ip::tcp::resolver resolver;
    Handlers handlers;
    Dispatch toMain;
    std::atomic<bool> closed = false;
    std::atomic<bool> connected = false;
    std::atomic<std::size_t> queued = 0;
    std::deque<Bytes> sendQueue;   // network thread only
    std::size_t frontWritten = 0;  // network thread only: bytes of the first queued frame already out
    std::size_t readCount = 0;     // network thread only
    bool established = false;      // network thread only: writes may start
    std::array<std::uint8_t, kReadSize> buffer{};

    Impl(asio::io_context& context, Handlers h, Dispatch d)
        : io(context), socket(context), resolver(context), handlers(std::move(h)), toMain(std::move(d)) {}

    // Hands one completion to the main thread; it is dropped there when the connection was closed meanwhile.
    template <class Call>
    void Deliver(Call call) {
        Traffic::Moved();
        toMain([self = shared_from_this(), call = std::move(call)]() mutable {
            if (!self->closed.load()) call(self->handlers);
        });
    }

    void Start(const std::string& host, std::uint16_t port) {
        Traffic::RequestStarted();
        resolver.async_resolve(host, std::to_string(port), [self = shared_from_this()](auto error, auto results) {
            if (self->closed || error) Traffic::RequestEnded();
            if (self->closed) return;
            if (error) return self->ConnectFailed(error.message());
            asio::async_connect(self->socket, results, [self](auto connectError, const auto&) {
                Traffic::RequestEnded();
                if (self->closed) return;
                if (connectError) return self->ConnectFailed(connectError.message());
                asio::error_code ignored;
                self->socket.set_option(asio::ip::tcp::no_delay(true), ignored);
                self->connected = true;
                self->established = true;
                self->Deliver([](Handlers& h) {
                    if (h.connected) h.connected();
                });
                self->Read();
                if (!self->sendQueue.empty()) self->WriteNext();
            });
        });
    }

    void ConnectFailed(std::string reason) {
        Deliver([reason = std::move(reason)](Handlers& h) {
            if (h.ended) h.ended(End::ConnectFailed, reason);
        });
    }

    void Read() {
        const std::size_t most = gDribble ? 1 + readCount++ % kDribbleBytes : buffer.size();
        socket.async_read_some(
            asio::buffer(buffer.data(), most), [self = shared_from_this()](auto error, std::size_t size) {
                if (self->closed) return;
                if (error || size == 0) {
                    self->connected = false;
                    const End end = (error == asio::error::eof || !error) ? End::PeerClosed : End::ReadFailed;
                    return self->Deliver([end, reason = error.message()](Handlers& h) {
                        if (h.ended) h.ended(end, reason);
                    });
                }
                Traffic::Received(size);
                Bytes bytes(self->buffer.begin(), self->buffer.begin() + static_cast<std::ptrdiff_t>(size));
                self->Deliver([bytes = std::move(bytes)](Handlers& h) {
                    if (h.received) h.received(bytes);
                });
                self->Read();
            });
    }

    // One write at a time, each of a whole frame (or, dribbling, of its next few bytes): the next frame starts
    // only when the last byte of this one is out.
    void WriteNext() {
        const Bytes& frame = sendQueue.front();
        const std::size_t left = frame.size() - frontWritten;
        const std::size_t piece = gDribble ? std::min(left, kDribbleBytes) : left;
        asio::async_write(socket, asio::buffer(frame.data() + frontWritten, piece),
                          [self = shared_from_this(), piece](auto error, std::size_t) {
                              if (self->closed) return;
                              if (!error) {
                                  self->frontWritten += piece;
                                  if (self->frontWritten < self->sendQueue.front().size()) return self->WriteNext();
                              }
                              self->frontWritten = 0;
                              self->sendQueue.pop_front();
                              --self->queued;
                              if (error) {
                                  self->Deliver([reason = error.message()](Handlers& h) {
                                      if (h.writeFailed) h.writeFailed(reason);
                                  });
                              }
                              if (!self->sendQueue.empty()) self->WriteNext();
                          });
    }

    void Shut() {
        asio::error_code ignored;
        resolver.cancel();
        socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
        socket.close(ignored);
        queued -= sendQueue.size();
        sendQueue.clear();
        frontWritten = 0;
    }
};

std::shared_ptr<TcpConnection> TcpConnection::Connect(const std::string& host, std::uint16_t port, Handlers handlers,
                                                      Dispatch toMain) {
    if (!toMain) toMain = [](std::function<void()> task) { MainThread::Post(std::move(task)); };
    auto impl = std::make_shared<Impl>(NetworkThread::Get().io, std::move(handlers), std::move(toMain));
    asio::post(impl->io, [impl, host, port] { impl->Start(host, port); });
    return std::shared_ptr<TcpConnection>(new TcpConnection(std::move(impl)));
}

TcpConnection::~TcpConnection() {
    Close();
}

void TcpConnection::Send(Bytes frame) {
    if (_impl->closed) return;
    // Counted as it is asked for: the answer is owed from here, even while the frame still waits for the socket.
    Traffic::Sent(frame.size());
    ++_impl->queued;
    asio::post(_impl->io, [impl = _impl, frame = std::move(frame)]() mutable {
        if (impl->closed) {
            --impl->queued;
            return;
        }
        impl->sendQueue.push_back(std::move(frame));
        if (impl->sendQueue.size() == 1 && impl->established) impl->WriteNext();
    });
}

void TcpConnection::Close() {
    if (_impl->closed.exchange(true)) return;
    _impl->connected = false;
    asio::post(_impl->io, [impl = _impl] { impl->Shut(); });
}

void TcpConnection::Dribble(bool on) {
    gDribble = on;
}

bool TcpConnection::Connected() const {
    return _impl->connected.load();
}

std::size_t TcpConnection::QueuedFrames() const {
    return _impl->queued.load();
}

}  // namespace sr
