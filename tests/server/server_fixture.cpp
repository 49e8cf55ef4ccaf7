/*
 * Provides what the server tests share: scratch folders, a small content set, sign-in over HTTP
 * and a socket client that reads frames under a deadline. A test usually builds its options from
 * two TempDirs, starts a server, trades an identity for a token and logs in with it through
 * TestClient. Incoming bytes collect in the client's buffer, Next cuts whole frames from it, and
 * Until and ClosedWithin are loops over Next. The small protobuf reader at the end lets tests look
 * into message bodies by field number, without generated classes.
 */
#include "server_fixture.h"

#include <fstream>
#include <random>
#include <stdexcept>

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace sr::server::test {

// The random number and the process id keep tests that run at the same time out of each other's
// folders.
TempDir::TempDir() {
    std::random_device random;
    _path = std::filesystem::temp_directory_path() /
            ("sailrace-server-test-" + std::to_string(random()) + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(_path);
}

TempDir::~TempDir() {
    std::error_code ignored;
    // The overload with an error code does not throw on a failed removal, which matters in a
    // destructor.
    std::filesystem::remove_all(_path, ignored);
}

// The folder must already exist, as the streams do not create it. Each stream is a temporary that
// closes at the end of its statement, so the files are complete on return. The weights add up to
// 100 and can be read as percentages: 30 for coins, 10 for energy, 60 for the empty result.
void WriteContent(const std::filesystem::path& folder) {
    std::ofstream(folder / "slot.json") << R"({
      "dropResults": [
        {"slotType": "Coin", "resultType": "Coin", "countSlots": 3, "prizeCount": 100, "weight": 30},
        {"slotType": "energy", "resultType": "ENERGY", "countSlots": 3, "prizeCount": 5, "weight": 10},
        {"slotType": "Shield", "resultType": "Shield", "countSlots": 3, "prizeCount": 1, "weight": 0},
        {"slotType": "Coin", "resultType": "Coin", "countSlots": 0, "prizeCount": 0, "weight": 60}
      ],
      "bet": [{"minEnergy": 100, "maxEnergy": 100000, "count": [5, 10]}],
      "freeAddedSpinPeriod": 2,
      "freeAddedSpinPrize": 5
    })";
    std::ofstream(folder / "texts.json") << R"({"localization": [{"id": "en", "Hello": "Ahoy"}]})";
}

ServerOptions TestOptions(const TempDir& data, const TempDir& content) {
    WriteContent(content.Path());
    ServerOptions options;
    // Port 0 lets the system pick a free port, so tests can run side by side. The real numbers
    // come from the server's Ports().
    options.port = 0;
    options.httpPort = 0;
    options.dataDir = data.Path();
    options.contentDir = content.Path();
    // A fixed seed makes the server's random results repeat from run to run.
    options.seed = 7;
    return options;
}

// The identity goes into the JSON as it stands, so it must not contain quotes or backslashes.
// Tests pick different identities to get different players.
std::string SignIn(int httpPort, const std::string& identity) {
    httplib::Client http("127.0.0.1", httpPort);
    const auto answer =
        http.Post("/auth", R"({"type":"firebase","accessToken":")" + identity + R"("})", "application/json");
    // The answer is empty when no response came at all, so that is checked before the status is
    // read.
    if (!answer || answer->status != 200) throw std::runtime_error("sign-in failed");
    return answer->body;
}

TestClient::TestClient(int port) {
    _fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        throw std::runtime_error("cannot connect to the test server");
    }
}

TestClient::~TestClient() {
    ::close(_fd);
}

// send may take only part of the data, so the loop goes on from where it stopped. MSG_NOSIGNAL
// turns a write to a closed connection into an error instead of a signal that would end the test
// process. The error is not reported: the test notices it by the missing answer or the closed
// connection.
void TestClient::SendRaw(const Bytes& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const auto n = ::send(_fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
}

// The login body is one version byte followed by the raw token. A test can pass another version to
// see how the server answers it.
void TestClient::SendLogin(const std::string& token, std::uint8_t version) {
    Bytes rest{version};
    rest.insert(rest.end(), token.begin(), token.end());
    SendRaw(Frame(OpCode::LoginRequest, rest));
}

void TestClient::SendMessage(int messageId, const Bytes& body) {
    SendRaw(SessionFrame(messageId, body));
}

// Returns a frame already in the buffer before touching the socket, and otherwise reads until one
// is complete or the deadline passes. One read may bring half a frame or several, so the rest
// stays in _buffer for the next call.
std::optional<Received> TestClient::Next(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        if (_buffer.size() >= 3) {
            // The length is three bytes, high byte first, and counts everything after itself. With
            // 00 00 05 the whole frame is 8 bytes: opcode at 3, message id at 4 and 5, body at 6
            // and 7.
            const std::size_t length = (std::size_t{_buffer[0]} << 16) | (std::size_t{_buffer[1]} << 8) | _buffer[2];
            if (_buffer.size() >= 3 + length && length > 0) {
                Received frame;
                frame.opcode = static_cast<OpCode>(_buffer[3]);
                auto begin = _buffer.begin() + 4;
                if (frame.opcode == OpCode::SessionMessage && length >= 3) {
                    frame.messageId = (_buffer[4] << 8) | _buffer[5];
                    begin += 2;
                }
                frame.body.assign(begin, _buffer.begin() + static_cast<std::ptrdiff_t>(3 + length));
                _buffer.erase(_buffer.begin(), _buffer.begin() + static_cast<std::ptrdiff_t>(3 + length));
                return frame;
            }
        }
        // Checked only after the buffer, so frames that arrived before the close are still handed
        // out.
        if (_closed) return std::nullopt;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        pollfd wait{_fd, POLLIN, 0};
        // Zero means the time ran out and a negative result is an error. Both end the wait with no
        // frame.
        if (::poll(&wait, 1, static_cast<int>(left.count())) <= 0) return std::nullopt;
        std::uint8_t chunk[4096];
        const auto n = ::recv(_fd, chunk, sizeof chunk, 0);
        // Zero is an orderly close by the server and a negative value an error, and both count as
        // closed.
        if (n <= 0) {
            _closed = true;
            continue;
        }
        _buffer.insert(_buffer.end(), chunk, chunk + n);
    }
}

// The deadline covers the whole search, so a stream of other frames cannot extend it. Frames that
// do not match are thrown away, so callers must wait for messages in the order they arrive. A
// negative messageId accepts any id.
std::optional<Received> TestClient::Until(OpCode opcode, int messageId, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        auto frame = Next(left);
        if (!frame) return std::nullopt;
        if (frame->opcode == opcode && (messageId < 0 || frame->messageId == messageId)) return frame;
    }
}

bool TestClient::ClosedWithin(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!_closed) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        // The frame itself does not matter: the call is made because reading is what discovers the
        // close and sets _closed.
        Next(left);
    }
    return true;
}

namespace {

// One decoded protobuf field. Wire type 0 fills varint and wire type 2 fills bytes, while the
// other member stays empty.
struct Field {
    int number;
    int type;
    std::uint64_t varint;
    std::string bytes;
};

// Splits a protobuf body into its top-level fields, in order. It stops at the first thing it
// cannot read, a cut-off value or another wire type, and returns the fields found up to there.
std::vector<Field> Fields(const Bytes& body) {
    std::vector<Field> fields;
    std::size_t at = 0;
    auto varint = [&](std::uint64_t& v) {
        v = 0;
        for (int shift = 0; at < body.size() && shift < 64; shift += 7) {
            const auto b = body[at++];
            // Each byte carries seven bits, lowest group first, and its top bit says that more
            // follow. AC 02 gives 44 + (2 << 7) = 300.
            v |= std::uint64_t{b & 0x7Fu} << shift;
            if (!(b & 0x80)) return true;
        }
        return false;
    };
    while (at < body.size()) {
        std::uint64_t key = 0;
        if (!varint(key)) break;
        // The key holds the field number above three bits of wire type: 0x32 is 50, so field 6
        // with type 2.
        Field f{static_cast<int>(key >> 3), static_cast<int>(key & 7), 0, {}};
        if (f.type == 0) {
            if (!varint(f.varint)) break;
        } else if (f.type == 2) {
            std::uint64_t size = 0;
            // Comparing with the bytes that are left, rather than adding size to at, keeps a huge
            // size from overflowing.
            if (!varint(size) || size > body.size() - at) break;
            f.bytes.assign(body.begin() + static_cast<std::ptrdiff_t>(at),
                           body.begin() + static_cast<std::ptrdiff_t>(at + size));
            at += size;
        } else {
            break;
        }
        fields.push_back(f);
    }
    return fields;
}

}  // namespace

std::optional<std::uint64_t> VarintField(const Bytes& body, int number) {
    std::optional<std::uint64_t> value;
    for (const auto& f : Fields(body)) {
        // A later occurrence replaces an earlier one, as protobuf does for a single scalar field.
        if (f.number == number && f.type == 0) value = f.varint;
    }
    return value;
}

std::vector<std::string> TextFields(const Bytes& body, int number) {
    std::vector<std::string> texts;
    for (const auto& f : Fields(body)) {
        if (f.number == number && f.type == 2) texts.push_back(f.bytes);
    }
    return texts;
}

}  // namespace sr::server::test
