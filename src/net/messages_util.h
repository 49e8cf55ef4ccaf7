#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Corvex {

using Bytes = std::vector<std::uint8_t>;

/// Raised when a frame or body is shorter than a field it must hold, or a value does not fit its field. The
/// queue that runs the frame's handling drops that frame and logs this.
class FrameError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Largest body a frame's 3-byte length can express, and largest message id.
constexpr std::size_t kMaxFrameBody = 0xFFFFFF;
constexpr int kMaxMessageId = 0xFFFF;

/// Reads big-endian fields from a byte range, checking every read against its end.
class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : _data(data), _size(size) {}
    explicit ByteReader(const Bytes& bytes) : ByteReader(bytes.data(), bytes.size()) {}
    ByteReader(Bytes&&) = delete;  // it would read freed bytes

    std::uint8_t ReadByte();
    /// 2 bytes, unsigned.
    int ReadMessageId() { return ReadShort(); }
    std::uint16_t ReadShort();
    std::int32_t ReadInt();
    std::int64_t ReadLong();
    /// Up to `count` bytes: fewer when fewer are left.
    Bytes ReadUpTo(std::size_t count);
    /// Everything from here to the end.
    Bytes ReadRest() { return ReadUpTo(Remaining()); }
    /// The rest as UTF-8 text.
    std::string ReadString();

    [[nodiscard]] std::size_t Remaining() const { return _size - _position; }
    [[nodiscard]] std::size_t Position() const { return _position; }

private:
    std::uint64_t ReadBig(std::size_t count);
    const std::uint8_t* _data;
    std::size_t _size;
    std::size_t _position = 0;
};

/// Builders of frame bodies and session payloads, and readers of raw answer bodies. Stateless; any thread.
/// A message id beyond two bytes is refused with FrameError rather than cut.
class MessagesUtil {
public:
    static constexpr std::uint8_t Version = 1;

    static Bytes LoginRequest(std::string_view token);
    static Bytes Ping();
    static Bytes Pong();
    static Bytes LogoutRequest();
    static Bytes SessionMessage(const Bytes& payload);
    static Bytes ChannelMessage(const Bytes& channelId, const Bytes& payload);

    /// The bare id of a session payload.
    static Bytes Build(int id);
    /// The id, then a message's encoding (anything with `SerializeAsString`).
    template <class Message>
    static Bytes Build(int id, const Message& message) {
        return BuildRaw(id, message.SerializeAsString());
    }
    static Bytes BuildRaw(int id, std::string_view body);
    static Bytes BuildRaw(int id, const Bytes& body);
    static Bytes BuildInt(int message, std::int32_t data);
    static Bytes BuildLong(int message, std::int64_t data);
    static Bytes BuildString(int message, std::string_view data);
    static Bytes BuildObjectEvent(int message, std::int64_t context, std::int64_t task);

    static void WriteShort(Bytes& out, std::uint16_t value);
    static void WriteInt(Bytes& out, std::int32_t value);
    static void WriteLong(Bytes& out, std::int64_t value);

    /// The int32 or int64 at the start of a body; FrameError when the body is shorter.
    static std::int32_t ReadInt(const Bytes& body);
    static std::int64_t ReadLong(const Bytes& body);
    /// A length field and the body behind it, as one piece ready to write.
    static Bytes Frame(const Bytes& body);
};

/// Byte order of wire integers.
class Converter {
public:
    static std::uint16_t GetBigEndian(std::uint16_t value);
    static std::int32_t GetBigEndian(std::int32_t value);
    static std::int64_t GetBigEndian(std::int64_t value);
};

}  // namespace Corvex
