/*
 * Runs TcpConnection against a real loopback socket and checks connecting, receiving, ordered
 * sending from several threads, and closing. Listener plays the server side with blocking calls,
 * while Record turns each handler call into a field of Seen. The handlers travel through
 * TestQueue, so nothing shows up in Seen until the test thread runs the queue with RunUntil or
 * RunOne. That also lets Seen do without a lock, and the recorded thread id proves that the
 * handlers stay on the test thread.
 */
#include "platform/tcp_connection.h"

#include <atomic>
#include <map>
#include <optional>
#include <thread>

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "test_queue.h"

namespace sr {
namespace {

using namespace std::chrono_literals;
using Bytes = TcpConnection::Bytes;
using test::TestQueue;

constexpr std::chrono::milliseconds kAcceptWait = 10s;

// A loopback listener that accepts one peer; the test drives the peer with plain blocking calls.
class Listener {
public:
    Listener() {
        _fd = ::socket(AF_INET, SOCK_STREAM, 0);
        // The zeroed address leaves the port at 0, which asks the system for any free port.
        // getsockname then reads back the one chosen, so parallel runs don't compete for a fixed
        // number.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(::bind(_fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(::listen(_fd, 4), 0);
        socklen_t size = sizeof address;
        ::getsockname(_fd, reinterpret_cast<sockaddr*>(&address), &size);
        _port = ntohs(address.sin_port);
    }
    ~Listener() {
        // ClosePeer sets _peer back to -1, so a peer the test has already closed is not closed a
        // second time here, when its number might belong to another descriptor.
        if (_peer >= 0) ::close(_peer);
        ::close(_fd);
    }
    std::uint16_t Port() const { return _port; }
    // A peer that never comes fails the test in a few seconds instead of holding it until the runner's limit.
    int Accept() {
        pollfd ready{_fd, POLLIN, 0};
        // Returns -1 on a timeout or a failed poll. The accepted descriptor stays owned by the
        // listener, so tests use it but must not close it themselves.
        if (::poll(&ready, 1, static_cast<int>(kAcceptWait.count())) != 1) return -1;
        return _peer = ::accept(_fd, nullptr, nullptr);
    }
    void ClosePeer() {
        ::close(_peer);
        _peer = -1;
    }
    static bool ReadExactly(int fd, std::uint8_t* data, std::size_t size) {
        // recv may hand over fewer bytes than asked for, so the loop goes on until the whole size
        // is filled. A closed stream (0) or an error (-1) gives false, possibly with part of the
        // data already written; a size of 0 gives true without reading.
        while (size > 0) {
            const ssize_t got = ::recv(fd, data, size, 0);
            if (got <= 0) return false;
            data += got;
            size -= static_cast<std::size_t>(got);
        }
        return true;
    }

private:
    int _fd = -1;
    int _peer = -1;
    std::uint16_t _port = 0;
};

struct Seen {
    bool connected = false;
    std::optional<TcpConnection::End> end;
    Bytes received;
    std::vector<std::string> writeFailures;
    // Must be set before the queue is first run, because every handler compares its own thread
    // with it.
    std::thread::id thread;
    bool offThread = false;
};

// The handlers keep a reference to `seen`, so it has to live as long as any of them can still run.
// They are listed in the order connected, bytes received, end, write failure.
TcpConnection::Handlers Record(Seen& seen) {
    auto check = [&seen] {
        if (std::this_thread::get_id() != seen.thread) seen.offThread = true;
    };
    return {[&seen, check] {
                check();
                seen.connected = true;
            },
            [&seen, check](const Bytes& bytes) {
                check();
                // Bytes are appended because TCP keeps no message borders: eight bytes sent at
                // once may arrive in several pieces.
                seen.received.insert(seen.received.end(), bytes.begin(), bytes.end());
            },
            [&seen, check](TcpConnection::End end, const std::string&) {
                check();
                seen.end = end;
            },
            [&seen, check](const std::string& reason) {
                check();
                seen.writeFailures.push_back(reason);
            }};
}

TEST(TcpConnection, ConnectsByNameAndHandsBytesToTheMainThreadOnly) {
    Listener listener;
    TestQueue queue;
    Seen seen;
    seen.thread = std::this_thread::get_id();
    auto connection = TcpConnection::Connect("localhost", listener.Port(), Record(seen), queue.Dispatcher());
    const int peer = listener.Accept();
    ASSERT_GE(peer, 0) << "nothing connected to the listener: this machine may not resolve localhost";
    ASSERT_TRUE(queue.RunUntil([&] { return seen.connected; }));
    EXPECT_TRUE(connection->Connected());

    const std::uint8_t hello[] = {0, 0, 1, 1, 0, 0, 1, 2};
    ASSERT_EQ(::send(peer, hello, sizeof hello, 0), 8);
    ASSERT_TRUE(queue.RunUntil([&] { return seen.received.size() == 8; }));
    EXPECT_THAT(seen.received, testing::ElementsAreArray(hello));

    listener.ClosePeer();
    ASSERT_TRUE(queue.RunUntil([&] { return seen.end.has_value(); }));
    EXPECT_EQ(*seen.end, TcpConnection::End::PeerClosed);
    EXPECT_FALSE(connection->Connected());
    EXPECT_FALSE(seen.offThread);
}

TEST(TcpConnection, AFailedConnectIsReportedAsSuch) {
    TestQueue queue;
    Seen seen;
    seen.thread = std::this_thread::get_id();
    std::uint16_t unused;
    {
        Listener closed;  // a port that nobody listens on once this ends
        // The listener had this port to itself a moment ago, and its destructor closes the socket
        // at the end of this block, so a connection to it is refused.
        unused = closed.Port();
    }
    auto refused = TcpConnection::Connect("127.0.0.1", unused, Record(seen), queue.Dispatcher());
    ASSERT_TRUE(queue.RunUntil([&] { return seen.end.has_value(); }));
    EXPECT_EQ(*seen.end, TcpConnection::End::ConnectFailed);
    EXPECT_FALSE(seen.connected);

    Seen unknown;
    unknown.thread = seen.thread;
    // The .invalid domain is reserved and never resolves, so this attempt fails at the name lookup
    // and not at the connect. The lookup may be slow, hence the longer limit below.
    auto noName = TcpConnection::Connect("no-such-host.invalid", 80, Record(unknown), queue.Dispatcher());
    ASSERT_TRUE(queue.RunUntil([&] { return unknown.end.has_value(); }, 20s));
    EXPECT_EQ(*unknown.end, TcpConnection::End::ConnectFailed);
}

// Frames: 3-byte length, then a sender number, a sequence number (4 bytes) and filler of a varying size.
Bytes Frame(std::uint8_t sender, std::uint32_t sequence) {
    // The size depends only on the sender and the sequence number, so the reader can work it out
    // again from a received header. For sender 1 and sequence 2 the filler is 15838 + 31 = 15869
    // bytes and the length 15874, written as 0, 62, 2. The length is at most 20004, which fits
    // three bytes.
    const std::size_t filler = (sequence * 7919u + sender * 31u) % 20000u;
    const std::size_t length = 1 + 4 + filler;
    Bytes frame = {static_cast<std::uint8_t>(length >> 16), static_cast<std::uint8_t>(length >> 8),
                   static_cast<std::uint8_t>(length), sender};
    for (int shift = 24; shift >= 0; shift -= 8) frame.push_back(static_cast<std::uint8_t>(sequence >> shift));
    // Every filler byte is the low byte of the sequence number (300 gives 44), so bytes of another
    // frame stand out.
    frame.insert(frame.end(), filler, static_cast<std::uint8_t>(sequence));
    return frame;
}

TEST(TcpConnection, FramesFromManyThreadsArriveWholeAndInOrder) {
    constexpr int kSenders = 4;
    constexpr std::uint32_t kFramesEach = 400;
    Listener listener;
    TestQueue queue;
    Seen seen;
    seen.thread = std::this_thread::get_id();
    auto connection = TcpConnection::Connect("127.0.0.1", listener.Port(), Record(seen), queue.Dispatcher());
    const int peer = listener.Accept();
    ASSERT_TRUE(queue.RunUntil([&] { return seen.connected; }));

    std::vector<std::thread> senders;
    for (int s = 0; s < kSenders; ++s) {
        // `s` is captured by value because the loop changes it while the threads already run;
        // everything else is shared by reference and outlives them, as they are joined below.
        senders.emplace_back([&, s] {
            for (std::uint32_t i = 0; i < kFramesEach; ++i) connection->Send(Frame(static_cast<std::uint8_t>(s), i));
        });
    }
    // An absent sender starts at 0 through operator[], which is the first sequence number each
    // thread sends.
    std::map<int, std::uint32_t> next;
    std::string fault;
    // Faults are noted and end the loop, with no ASSERT inside it: an early return would destroy
    // threads that are still joinable, and that ends the process.
    for (std::uint32_t n = 0; n < kSenders * kFramesEach && fault.empty(); ++n) {
        std::uint8_t head[8];
        if (!Listener::ReadExactly(peer, head, sizeof head)) {
            fault = "stream ended";
            break;
        }
        const std::size_t length = (head[0] << 16) | (head[1] << 8) | head[2];
        const int sender = head[3];
        const std::uint32_t sequence = (head[4] << 24) | (head[5] << 16) | (head[6] << 8) | head[7];
        // The length counts the sender and the sequence number, five bytes that are already in
        // `head`, so only the filler is left to read.
        Bytes rest(length - 5);
        Listener::ReadExactly(peer, rest.data(), rest.size());
        if (Frame(static_cast<std::uint8_t>(sender), sequence).size() != length + 3) fault = "torn frame";
        for (auto b : rest) {
            if (b != static_cast<std::uint8_t>(sequence)) fault = "interleaved bytes";
        }
        // Order is promised only within one sender; frames of different senders may alternate
        // freely. The increment moves the expectation on to that sender's next frame.
        if (sequence != next[sender]++) fault = "out of order";
    }
    for (auto& t : senders) t.join();
    EXPECT_EQ(fault, "");
    EXPECT_TRUE(queue.RunUntil([&] { return connection->QueuedFrames() == 0; }));
}

TEST(TcpConnection, APeerThatGoesAwayRaisesNoSignalAndNothingIsHeardAfterClose) {
    Listener listener;
    TestQueue queue;
    Seen seen;
    seen.thread = std::this_thread::get_id();
    auto connection = TcpConnection::Connect("127.0.0.1", listener.Port(), Record(seen), queue.Dispatcher());
    ASSERT_GE(listener.Accept(), 0);
    ASSERT_TRUE(queue.RunUntil([&] { return seen.connected; }));
    listener.ClosePeer();
    // Without protection the second write into a reset connection would end the process with SIGPIPE.
    ASSERT_TRUE(queue.RunUntil(
        [&] {
            // The first writes after the peer has closed can still succeed, so a frame is sent on
            // each pass until one is reported as failed.
            connection->Send(Frame(0, 1));
            return !seen.writeFailures.empty();
        },
        10s));
    EXPECT_TRUE(seen.end.has_value());

    connection->Send(Frame(0, 2));
    connection->Close();
    // The queue has not run since Send and Close, so a report of the last frame would still be
    // waiting and not be in this count. The pause gives the connection time to post late ones, and
    // draining the queue would then raise the number.
    const std::size_t failures = seen.writeFailures.size();
    std::this_thread::sleep_for(50ms);
    while (queue.RunOne()) {
    }
    EXPECT_EQ(seen.writeFailures.size(), failures);
    EXPECT_FALSE(connection->Connected());
}

}  // namespace
}  // namespace sr
