#include "server/tcp_front.h"

#include <chrono>
#include <deque>

#include <asio.hpp>
#include <fmt/format.h>

#include "base/log.h"
#include "server/game_session.h"

namespace sr::server {
namespace {

constexpr std::size_t kReadBuffer = 8192;
constexpr std::size_t kMaxQueuedFrames = 90;
constexpr auto kTickInterval = std::chrono::seconds(1);

class Connection : public Outbox, public std::enable_shared_from_this<Connection> {
public:
    Connection(asio::ip::tcp::socket socket, Game& game) : _socket(std::move(socket)), _session(game, *this) {}

    void Start() { Read(); }

    void Send(Bytes frame) override {
        if (_closing) return;
        if (_queue.size() >= kMaxQueuedFrames) {
            Log::Warn("server: closing a connection that leaves {} frames unread", _queue.size());
            Shut();
            return;
        }
        _queue.push_back(std::move(frame));
        if (!_writing) WriteNext();
    }

    void Close() override {
        if (_closing) return;
        _closing = true;
        if (!_writing) Shut();
    }

    void Shut() {
        _closing = true;
        _queue.clear();
        asio::error_code ignored;
        _socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
        _socket.close(ignored);
    }

private:
    void Read() {
        auto self = shared_from_this();
        _socket.async_read_some(asio::buffer(_buffer), [self](const asio::error_code& error, std::size_t size) {
            if (error || size == 0) {
                self->Shut();
                return;
            }
            self->_session.Receive(std::span<const std::uint8_t>(self->_buffer.data(), size));
            if (!self->_closing) self->Read();
        });
    }

    void WriteNext() {
        if (_queue.empty()) {
            _writing = false;
            if (_closing) Shut();
            return;
        }
        _writing = true;
        auto self = shared_from_this();
        asio::async_write(_socket, asio::buffer(_queue.front()), [self](const asio::error_code& error, std::size_t) {
            if (error) {
                self->_writing = false;
                self->Shut();
                return;
            }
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
};

}  // namespace

struct TcpFront::Impl {
    explicit Impl(Game& g) : game(g), acceptor(io), tick(io) {}

    void Accept() {
        acceptor.async_accept([this](const asio::error_code& error, asio::ip::tcp::socket socket) {
            if (error) {
                if (error != asio::error::operation_aborted) Accept();
                return;
            }
            asio::error_code ignored;
            socket.set_option(asio::ip::tcp::no_delay(true), ignored);
            std::make_shared<Connection>(std::move(socket), game)->Start();
            Accept();
        });
    }

    void Tick() {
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

    Game& game;
    asio::io_context io;
    asio::ip::tcp::acceptor acceptor;
    asio::steady_timer tick;
};

TcpFront::TcpFront(Game& game) : _impl(std::make_unique<Impl>(game)) {}
TcpFront::~TcpFront() = default;

int TcpFront::Bind(int port, bool fallback) {
    if (!_impl->TryBind(port) && !(fallback && port != 0 && _impl->TryBind(0))) {
        throw std::runtime_error(fmt::format("cannot listen on 127.0.0.1:{}", port));
    }
    return _impl->acceptor.local_endpoint().port();
}

void TcpFront::Run() {
    _impl->Accept();
    _impl->Tick();
    _impl->io.run();
}

void TcpFront::Stop() {
    asio::post(_impl->io, [this] {
        asio::error_code ignored;
        _impl->acceptor.close(ignored);
        _impl->tick.cancel();
        _impl->io.stop();
    });
}

}  // namespace sr::server
