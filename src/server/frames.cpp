/*
 * Builds outgoing frames and cuts incoming bytes back into frame bodies, with all numbers
 * big-endian. A session message is wrapped twice: SessionFrame puts the id before the body, then
 * Frame adds the opcode and the length. In the other direction, FrameCutter keeps an unfinished
 * frame between calls to Feed.
 */
#include "server/frames.h"

#include <stdexcept>

namespace sr::server {

// The length counts the opcode but not its own three bytes: a rest of 5 bytes states 6 and makes a
// frame of 9.
Bytes Frame(OpCode opcode, std::span<const std::uint8_t> rest) {
    const std::size_t length = rest.size() + 1;
    if (length > kMaxFrameBody) throw std::length_error("a frame body longer than its length field can state");
    Bytes frame;
    frame.reserve(length + 3);
    frame.push_back(static_cast<std::uint8_t>(length >> 16));
    frame.push_back(static_cast<std::uint8_t>(length >> 8));
    frame.push_back(static_cast<std::uint8_t>(length));
    frame.push_back(static_cast<std::uint8_t>(opcode));
    frame.insert(frame.end(), rest.begin(), rest.end());
    return frame;
}

Bytes SessionFrame(int messageId, std::span<const std::uint8_t> body) {
    if (messageId < 0 || messageId > 0xFFFF) throw std::out_of_range("a message id outside 16 bits");
    Bytes payload;
    payload.reserve(body.size() + 2);
    payload.push_back(static_cast<std::uint8_t>(messageId >> 8));
    payload.push_back(static_cast<std::uint8_t>(messageId));
    payload.insert(payload.end(), body.begin(), body.end());
    return Frame(OpCode::SessionMessage, payload);
}

Bytes Int32Body(std::int32_t value) {
    // Shifting the unsigned copy keeps the two's complement bits, so -2 is sent as FF FF FF FE.
    const auto v = static_cast<std::uint32_t>(value);
    return {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
            static_cast<std::uint8_t>(v)};
}

Bytes Int64Body(std::int64_t value) {
    const auto v = static_cast<std::uint64_t>(value);
    Bytes body;
    for (int shift = 56; shift >= 0; shift -= 8) body.push_back(static_cast<std::uint8_t>(v >> shift));
    return body;
}

Bytes TextBody(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

std::optional<std::int32_t> ReadInt32(std::span<const std::uint8_t> body) {
    if (body.size() != 4) return std::nullopt;
    std::uint32_t v = 0;
    for (auto b : body) v = (v << 8) | b;
    return static_cast<std::int32_t>(v);
}

std::optional<std::int64_t> ReadInt64(std::span<const std::uint8_t> body) {
    if (body.size() != 8) return std::nullopt;
    std::uint64_t v = 0;
    for (auto b : body) v = (v << 8) | b;
    return static_cast<std::int64_t>(v);
}

std::optional<std::uint8_t> ReadByte(std::span<const std::uint8_t> body) {
    if (body.size() != 1) return std::nullopt;
    return body[0];
}

// Once the stream is broken, further bytes are dropped and nothing is returned.
std::vector<Bytes> FrameCutter::Feed(std::span<const std::uint8_t> bytes) {
    std::vector<Bytes> frames;
    if (_broken) return frames;
    _buffer.insert(_buffer.end(), bytes.begin(), bytes.end());
    std::size_t at = 0;
    while (_buffer.size() - at >= 3) {
        const std::size_t length =
            (std::size_t{_buffer[at]} << 16) | (std::size_t{_buffer[at + 1]} << 8) | std::size_t{_buffer[at + 2]};
        // The stated length is tested before its body arrives, so an oversized frame is not
        // buffered. Frames already cut in this call are still returned.
        if (length > _maxBody) {
            _broken = true;
            _buffer.clear();
            return frames;
        }
        // The loop condition guarantees three bytes here, so the unsigned subtraction cannot wrap.
        if (_buffer.size() - at - 3 < length) break;
        if (length > 0)
            frames.emplace_back(_buffer.begin() + static_cast<std::ptrdiff_t>(at + 3),
                                _buffer.begin() + static_cast<std::ptrdiff_t>(at + 3 + length));
        at += 3 + length;
    }
    // Consumed bytes go in one erase after the loop. From 00 00 02 0A 0B 00, the body 0A 0B is
    // returned and the last 00 waits for the next call.
    _buffer.erase(_buffer.begin(), _buffer.begin() + static_cast<std::ptrdiff_t>(at));
    return frames;
}

}  // namespace sr::server
