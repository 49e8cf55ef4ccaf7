/*
 * Turns values into the bytes of the wire protocol and back, with its own fixed-width numbers
 * big-endian. A session payload is a two-byte id plus a body, made by the Build functions;
 * SessionMessage or ChannelMessage puts an op code in front, and Frame adds the length as the last
 * step. ByteReader goes the other way and looks at the bytes left before each read. Ids and
 * lengths too large for their field throw FrameError before the narrowing cast.
 */
#include "net/messages_util.h"

#include <bit>
#include <type_traits>

#include "net/op_code.h"
#include "protocol/core.pb.h"

namespace Corvex {

namespace {

void CheckId(int id) {
    // Without this the cast to 16 bits would turn 65536 into 0 and -1 into 65535, both valid ids.
    if (id < 0 || id > kMaxMessageId) throw FrameError("message id " + std::to_string(id) + " does not fit 2 bytes");
}

// Reverses the bytes on a little-endian machine, so 0x0102 becomes 0x0201; the unsigned type keeps
// sign bits out of the shifts. Applied twice it gives the value back, so it serves both
// directions.
template <class T>
T ToBig(T value) {
    if constexpr (std::endian::native == std::endian::big) return value;
    using U = std::make_unsigned_t<T>;
    auto bits = static_cast<U>(value);
    U swapped = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        swapped = static_cast<U>((swapped << 8) | (bits & 0xFF));
        bits = static_cast<U>(bits >> 8);
    }
    return static_cast<T>(swapped);
}

}  // namespace

std::uint64_t ByteReader::ReadBig(std::size_t count) {
    // Checked before a byte is taken, so a failed read leaves the position where it was.
    if (Remaining() < count) {
        throw FrameError("frame ends after " + std::to_string(_size) + " bytes, inside a " + std::to_string(count) +
                         "-byte field");
    }
    std::uint64_t value = 0;
    // Each byte pushes the earlier ones up by eight bits: 01 2C gives (1 << 8) | 0x2C = 300. A
    // count above 8 would lose the first bytes.
    for (std::size_t i = 0; i < count; ++i) value = (value << 8) | _data[_position++];
    return value;
}

std::uint8_t ByteReader::ReadByte() {
    return static_cast<std::uint8_t>(ReadBig(1));
}

std::uint16_t ByteReader::ReadShort() {
    return static_cast<std::uint16_t>(ReadBig(2));
}

std::int32_t ByteReader::ReadInt() {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(ReadBig(4)));
}

std::int64_t ByteReader::ReadLong() {
    return static_cast<std::int64_t>(ReadBig(8));
}

Bytes ByteReader::ReadUpTo(std::size_t count) {
    // Clamps instead of throwing; at the end of the range the result is empty.
    const std::size_t take = std::min(count, Remaining());
    Bytes out(_data + _position, _data + _position + take);
    _position += take;
    return out;
}

std::string ByteReader::ReadString() {
    const Bytes rest = ReadRest();
    return std::string(rest.begin(), rest.end());
}

Bytes MessagesUtil::LoginRequest(std::string_view token) {
    // The token carries no length of its own: it runs to the end of the body.
    Bytes out = {static_cast<std::uint8_t>(OpCode::LoginRequest), Version};
    out.insert(out.end(), token.begin(), token.end());
    return out;
}

Bytes MessagesUtil::Ping() {
    return {static_cast<std::uint8_t>(OpCode::Ping)};
}

Bytes MessagesUtil::Pong() {
    return {static_cast<std::uint8_t>(OpCode::Pong)};
}

Bytes MessagesUtil::LogoutRequest() {
    return {static_cast<std::uint8_t>(OpCode::LogoutRequest)};
}

Bytes MessagesUtil::SessionMessage(const Bytes& payload) {
    Bytes out;
    out.reserve(payload.size() + 1);
    out.push_back(static_cast<std::uint8_t>(OpCode::SessionMessage));
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

Bytes MessagesUtil::ChannelMessage(const Bytes& channelId, const Bytes& payload) {
    if (channelId.size() > 0xFFFF) throw FrameError("channel id of " + std::to_string(channelId.size()) + " bytes");
    Bytes out = {static_cast<std::uint8_t>(OpCode::ChannelMessage)};
    // Id and payload both vary in size, so the id gets a two-byte length and the payload takes the
    // rest; an 8-byte id is preceded by 00 08.
    WriteShort(out, static_cast<std::uint16_t>(channelId.size()));
    out.insert(out.end(), channelId.begin(), channelId.end());
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

Bytes MessagesUtil::Build(int id) {
    CheckId(id);
    Bytes out;
    WriteShort(out, static_cast<std::uint16_t>(id));
    return out;
}

Bytes MessagesUtil::BuildRaw(int id, std::string_view body) {
    Bytes out = Build(id);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

Bytes MessagesUtil::BuildRaw(int id, const Bytes& body) {
    Bytes out = Build(id);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

Bytes MessagesUtil::BuildInt(int message, std::int32_t data) {
    Bytes out = Build(message);
    WriteInt(out, data);
    return out;
}

Bytes MessagesUtil::BuildLong(int message, std::int64_t data) {
    Bytes out = Build(message);
    WriteLong(out, data);
    return out;
}

// The text goes out without length or terminator, so nothing can follow it in the payload.
Bytes MessagesUtil::BuildString(int message, std::string_view data) {
    return BuildRaw(message, data);
}

// Context comes before task; both are int64, so swapped arguments would still compile.
Bytes MessagesUtil::BuildObjectEvent(int message, std::int64_t context, std::int64_t task) {
    Protocol::ObjectEvent event;
    event.SetTask(task);
    event.SetContext(context);
    return Build(message, event);
}

void MessagesUtil::WriteShort(Bytes& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}

void MessagesUtil::WriteInt(Bytes& out, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    // Top byte first, shifted as unsigned bits: 258 gives 00 00 01 02, and -1 gives four FF bytes.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(bits >> shift));
}

void MessagesUtil::WriteLong(Bytes& out, std::int64_t value) {
    const auto bits = static_cast<std::uint64_t>(value);
    for (int shift = 56; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(bits >> shift));
}

// Bytes after the fourth are ignored.
std::int32_t MessagesUtil::ReadInt(const Bytes& body) {
    ByteReader reader(body);
    return reader.ReadInt();
}

std::int64_t MessagesUtil::ReadLong(const Bytes& body) {
    ByteReader reader(body);
    return reader.ReadLong();
}

Bytes MessagesUtil::Frame(const Bytes& body) {
    // A body of 0x1000000 bytes would otherwise be announced with length 0, and its bytes would be
    // taken for further frames.
    if (body.size() > kMaxFrameBody) {
        throw FrameError("a body of " + std::to_string(body.size()) + " bytes does not fit a frame");
    }
    Bytes out;
    out.reserve(body.size() + 3);
    // The length counts the body alone, not its own three bytes: a body of 300 bytes starts with
    // 00 01 2C and makes a piece of 303.
    out.push_back(static_cast<std::uint8_t>(body.size() >> 16));
    out.push_back(static_cast<std::uint8_t>(body.size() >> 8));
    out.push_back(static_cast<std::uint8_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

std::uint16_t Converter::GetBigEndian(std::uint16_t value) {
    return ToBig(value);
}

std::int32_t Converter::GetBigEndian(std::int32_t value) {
    return ToBig(value);
}

std::int64_t Converter::GetBigEndian(std::int64_t value) {
    return ToBig(value);
}

}  // namespace Corvex
