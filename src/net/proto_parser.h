#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/event.h"
#include "net/messages_util.h"
#include "net/op_code.h"

namespace Corvex {

/// Cuts the byte stream of one connection into frames (a 3-byte big-endian length, then that many bytes) and
/// queues one handling action per complete frame, in arrival order, however the bytes were split across reads.
/// Each queued frame owns a copy of its bytes. `ParseRaw` runs later, on the main thread, with one frame body.
class AbstractProtoParser {
public:
    static constexpr std::uint8_t Version = MessagesUtil::Version;
    using Queue = std::function<void(std::function<void()>)>;

    /// `queue` receives the per-frame actions (the client gives the main-thread event queue).
    explicit AbstractProtoParser(Queue queue);
    virtual ~AbstractProtoParser();
    AbstractProtoParser(const AbstractProtoParser&) = delete;
    AbstractProtoParser& operator=(const AbstractProtoParser&) = delete;

    void Receive(const std::uint8_t* bytes, std::size_t length);
    void Receive(const Bytes& bytes) { Receive(bytes.data(), bytes.size()); }
    [[nodiscard]] std::int64_t RemainingBytes() const { return static_cast<std::int64_t>(_buffer.size()); }
    /// Forgets a partial frame, for a new connection.
    void Reset() { _buffer.clear(); }

protected:
    /// One frame body, positioned at the opcode.
    virtual void ParseRaw(ByteReader& stream) = 0;

private:
    Queue _queue;
    Bytes _buffer;
    // Queued frames reach the parser only while it exists.
    std::shared_ptr<AbstractProtoParser*> _self;
};

/// Hands each frame to the event of its opcode. A frame shorter than a fixed field its opcode needs is dropped
/// (FrameError); counted fields take at most the bytes that are left.
class ProtoParser : public AbstractProtoParser {
public:
    using AbstractProtoParser::AbstractProtoParser;

    sr::Event<> OnLoginSuccess;
    sr::Event<LoginFailureReason> OnLoginFailure;
    sr::Event<> OnLogoutSuccess;
    sr::Event<int, Bytes> OnSessionMessage;
    sr::Event<Bytes, std::string> OnChannelJoin;
    sr::Event<Bytes> OnChannelLeave;
    sr::Event<Bytes, int, Bytes> OnChannelMessage;
    sr::Event<> OnPing;
    sr::Event<> OnPong;
    sr::Event<std::uint8_t> OnUnhandled;

protected:
    void ParseRaw(ByteReader& stream) override;
};

}  // namespace Corvex
