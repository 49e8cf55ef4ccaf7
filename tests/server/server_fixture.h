#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/frames.h"
#include "server/local_server.h"

namespace sr::server::test {

/// A scratch folder that is removed with the fixture.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    [[nodiscard]] const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

/// A small content folder: a drop table with known weights and a free energy refill.
void WriteContent(const std::filesystem::path& folder);
ServerOptions TestOptions(const TempDir& data, const TempDir& content);

/// POSTs a sign-in body and returns the token, or fails the test.
std::string SignIn(int httpPort, const std::string& identity);

struct Received {
    OpCode opcode{};
    int messageId = -1;  // session frames only
    Bytes body;          // after the opcode, or after the message id for session frames
};

/// A blocking client of the game socket for tests. Every wait has a deadline, so a silent server fails the test
/// rather than hanging it.
class TestClient {
public:
    explicit TestClient(int port);
    ~TestClient();
    TestClient(const TestClient&) = delete;
    TestClient& operator=(const TestClient&) = delete;

    void SendRaw(const Bytes& bytes);
    void SendLogin(const std::string& token, std::uint8_t version = kProtocolVersion);
    void SendMessage(int messageId, const Bytes& body = {});
    /// The next frame, or none when the connection ends or nothing comes in time.
    std::optional<Received> Next(std::chrono::milliseconds timeout = std::chrono::seconds(5));
    /// Frames until one matches (opcode, and message id for session frames); none when it never comes.
    std::optional<Received> Until(OpCode opcode, int messageId = -1,
                                  std::chrono::milliseconds timeout = std::chrono::seconds(5));
    /// True when the server closed the connection within the timeout (frames before the close are skipped).
    bool ClosedWithin(std::chrono::milliseconds timeout);

private:
    int _fd = -1;
    Bytes _buffer;
    bool _closed = false;
};

/// The varint field `number` of a protobuf body, or none when absent (a proto3 default).
std::optional<std::uint64_t> VarintField(const Bytes& body, int number);
/// Every length-delimited field `number` of a protobuf body, as text.
std::vector<std::string> TextFields(const Bytes& body, int number);

}  // namespace sr::server::test
