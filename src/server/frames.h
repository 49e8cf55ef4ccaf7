#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/op_code.h"

namespace sr::server {

using Bytes = std::vector<std::uint8_t>;

using Corvex::LoginFailureReason;
using Corvex::OpCode;

/// The protocol version a login frame must carry.
constexpr std::uint8_t kProtocolVersion = 1;
/// The largest body the 3-byte length field can state.
constexpr std::size_t kMaxFrameBody = 0xFFFFFF;

/// One whole frame: 3-byte big-endian length, then the body (opcode first). Throws for a body too long to state.
Bytes Frame(OpCode opcode, std::span<const std::uint8_t> rest = {});
/// A session frame: message id as 2 bytes big-endian, then the body.
Bytes SessionFrame(int messageId, std::span<const std::uint8_t> body = {});

Bytes Int32Body(std::int32_t value);
Bytes Int64Body(std::int64_t value);
Bytes TextBody(std::string_view text);

/// Big-endian reads of raw bodies; none when the body is not exactly that long.
std::optional<std::int32_t> ReadInt32(std::span<const std::uint8_t> body);
std::optional<std::int64_t> ReadInt64(std::span<const std::uint8_t> body);
std::optional<std::uint8_t> ReadByte(std::span<const std::uint8_t> body);

/// Cuts a byte stream into frame bodies however the bytes arrive. A frame longer than the limit marks the stream
/// as broken: the caller closes the connection, since nothing after it can be trusted.
class FrameCutter {
public:
    explicit FrameCutter(std::size_t maxBody) : _maxBody(maxBody) {}

    /// Appends bytes and returns every body now complete, in order. Empty frames are skipped.
    std::vector<Bytes> Feed(std::span<const std::uint8_t> bytes);
    [[nodiscard]] bool Broken() const { return _broken; }
    [[nodiscard]] std::size_t Pending() const { return _buffer.size(); }

private:
    std::size_t _maxBody;
    Bytes _buffer;
    bool _broken = false;
};

}  // namespace sr::server
