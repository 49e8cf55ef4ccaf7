/*
 * Runs one accepting thread and one reading thread per connection while the test's thread writes
 * and inspects. The mutex guards the lists of peers, readers and frames; the stop flag and the
 * reset request are atomics that a reader looks at after each poll of at most 20 ms. A peer's
 * entry stays in the list after its connection ends, and the destructor closes the sockets once
 * the threads are joined.
 */
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "net/messages_util.h"

namespace Corvex::test {

/// The other side of the wire on loopback: accepts connections, cuts what each sends into frames, answers logins
/// and pings as told, and writes whatever bytes the test hands it to the newest connection.
class FakeServer {
public:
    // Read for each login or ping as it arrives, so a test can switch an answer off while a
    // connection is open.
    std::atomic<bool> answerLogin = true;
    std::atomic<bool> answerPing = true;

    FakeServer() {
        _listener = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(_listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(_listener, 8);
        // The port in address was zero, which lets the system pick a free one; getsockname reads
        // back which.
        socklen_t size = sizeof address;
        ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &size);
        _port = ntohs(address.sin_port);
        _acceptor = std::thread([this] { AcceptLoop(); });
    }

    ~FakeServer() {
        // The flag ends the readers and the shutdown wakes the blocked accept. The acceptor is
        // joined before the readers because it is what adds to _readers.
        _stopping = true;
        ::shutdown(_listener, SHUT_RDWR);
        ::close(_listener);
        _acceptor.join();
        for (auto& reader : _readers) reader.join();
        for (int fd : _peers) {
            if (fd >= 0) ::close(fd);
        }
    }

    [[nodiscard]] std::uint16_t Port() const { return _port; }
    [[nodiscard]] std::string Url() const { return "tcp://127.0.0.1:" + std::to_string(_port); }

    /// Frame bodies received so far, over all connections, in order.
    std::vector<Bytes> Frames() {
        std::lock_guard lock(_mutex);
        return _frames;
    }
    // Counts connections ever accepted: a dropped or reset one keeps its entry.
    std::size_t Connections() {
        std::lock_guard lock(_mutex);
        return _peers.size();
    }

    /// Writes raw bytes to the newest connection.
    void Write(const Bytes& bytes) {
        const int fd = Newest();
        // MSG_NOSIGNAL turns a send to a closed connection into an error return; otherwise SIGPIPE
        // could end the test process.
        if (fd >= 0) ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    }
    void WriteFrame(const Bytes& body) { Write(MessagesUtil::Frame(body)); }

    /// Ends the newest connection: an orderly close, or a reset that the client reads as a failure.
    void Drop(bool reset = false) {
        const int fd = Newest();
        if (fd < 0) return;
        if (reset) {
            _resetRequest = fd;  // the reader closes it, so no other thread holds the socket then
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
            while (_resetRequest == fd && std::chrono::steady_clock::now() < end) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            // If that reader has already returned, nobody takes the request; the wait then gives
            // up after two seconds and withdraws it here.
            _resetRequest = -1;
            return;
        }
        ::shutdown(fd, SHUT_RDWR);
    }

private:
    // Gives -1 before the first connection and also after the newest was reset; it does not fall
    // back to an older one.
    int Newest() {
        std::lock_guard lock(_mutex);
        return _peers.empty() ? -1 : _peers.back();
    }

    void AcceptLoop() {
        while (!_stopping) {
            const int fd = ::accept(_listener, nullptr, nullptr);
            if (fd < 0) return;
            std::lock_guard lock(_mutex);
            _peers.push_back(fd);
            _readers.emplace_back([this, fd] { ReadLoop(fd); });
        }
    }

    void ReadLoop(int fd) {
        Bytes buffer;
        std::uint8_t chunk[4096];
        for (;;) {
            pollfd wait{fd, POLLIN, 0};
            ::poll(&wait, 1, 20);
            if (_stopping) return;
            if (_resetRequest == fd) {
                // Lingering on with a time of zero makes close send a reset instead of an orderly
                // end.
                linger hard{1, 0};
                ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
                ::close(fd);
                {
                    std::lock_guard lock(_mutex);
                    for (int& peer : _peers) {
                        // The entry is marked, not erased: the count stays right, and the
                        // destructor does not close a number the system may have given out again.
                        if (peer == fd) peer = -1;
                    }
                }
                // Cleared last, because Drop takes this as the sign that the socket is closed and
                // its entry marked.
                _resetRequest = -1;
                return;
            }
            if ((wait.revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
            const ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
            if (got <= 0) return;
            buffer.insert(buffer.end(), chunk, chunk + got);
            while (buffer.size() >= 3) {
                // The length is three bytes, high byte first, and leaves out the header itself: 00
                // 00 02 10 01 has length 2 and needs five bytes in the buffer. A shorter buffer
                // waits for the next read.
                const std::size_t length = (buffer[0] << 16) | (buffer[1] << 8) | buffer[2];
                if (buffer.size() < 3 + length) break;
                Bytes body(buffer.begin() + 3, buffer.begin() + 3 + static_cast<std::ptrdiff_t>(length));
                buffer.erase(buffer.begin(), buffer.begin() + 3 + static_cast<std::ptrdiff_t>(length));
                // Answered before it is recorded, so a frame seen in Frames() has already had its
                // reply sent; the move below also empties body.
                Answer(fd, body);
                std::lock_guard lock(_mutex);
                _frames.push_back(std::move(body));
            }
        }
    }

    void Answer(int fd, const Bytes& body) {
        if (body.empty()) return;
        Bytes reply;
        if (body[0] == 0x10 && answerLogin) reply = MessagesUtil::Frame({0x11});
        if (body[0] == 0x01 && answerPing) reply = MessagesUtil::Frame({0x02});
        if (!reply.empty()) ::send(fd, reply.data(), reply.size(), MSG_NOSIGNAL);
    }

    int _listener = -1;
    std::uint16_t _port = 0;
    std::atomic<bool> _stopping = false;
    std::atomic<int> _resetRequest = -1;
    std::mutex _mutex;
    std::vector<int> _peers;
    std::vector<std::thread> _readers;
    std::vector<Bytes> _frames;
    std::thread _acceptor;
};

}  // namespace Corvex::test
