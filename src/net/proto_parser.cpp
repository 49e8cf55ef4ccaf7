#include "net/proto_parser.h"

namespace Corvex {

namespace {

constexpr std::size_t kLengthBytes = 3;

}  // namespace

AbstractProtoParser::AbstractProtoParser(Queue queue)
    : _queue(std::move(queue)), _self(std::make_shared<AbstractProtoParser*>(this)) {}

AbstractProtoParser::~AbstractProtoParser() {
    *_self = nullptr;
}

void AbstractProtoParser::Receive(const std::uint8_t* bytes, std::size_t length) {
    _buffer.insert(_buffer.end(), bytes, bytes + length);
    std::size_t position = 0;
    while (_buffer.size() - position > kLengthBytes) {
        const std::size_t bodyLength = (static_cast<std::size_t>(_buffer[position]) << 16) |
                                       (static_cast<std::size_t>(_buffer[position + 1]) << 8) | _buffer[position + 2];
        if (_buffer.size() - position - kLengthBytes < bodyLength) break;
        const auto start = _buffer.begin() + static_cast<std::ptrdiff_t>(position + kLengthBytes);
        position += kLengthBytes + bodyLength;
        if (bodyLength == 0) continue;  // no opcode: nothing to handle
        auto frame = std::make_shared<const Bytes>(start, start + static_cast<std::ptrdiff_t>(bodyLength));
        _queue([self = _self, frame] {
            if (!*self) return;
            ByteReader reader(*frame);
            (*self)->ParseRaw(reader);
        });
    }
    _buffer.erase(_buffer.begin(), _buffer.begin() + static_cast<std::ptrdiff_t>(position));
}

void ProtoParser::ParseRaw(ByteReader& stream) {
    const std::uint8_t opcode = stream.ReadByte();
    switch (static_cast<OpCode>(opcode)) {
        case OpCode::Ping: OnPing.Raise(); return;
        case OpCode::Pong: OnPong.Raise(); return;
        case OpCode::LoginSuccess: OnLoginSuccess.Raise(); return;
        case OpCode::LogoutSuccess: OnLogoutSuccess.Raise(); return;
        case OpCode::LoginFailure: OnLoginFailure.Raise(static_cast<LoginFailureReason>(stream.ReadByte())); return;
        case OpCode::SessionMessage: {
            const int id = stream.ReadMessageId();
            OnSessionMessage.Raise(id, stream.ReadRest());
            return;
        }
        case OpCode::ChannelJoin: {
            const std::size_t length = stream.ReadShort();
            const Bytes external = stream.ReadUpTo(length);
            const Bytes channel = stream.ReadRest();
            OnChannelJoin.Raise(channel, std::string(external.begin(), external.end()));
            return;
        }
        case OpCode::ChannelLeave: OnChannelLeave.Raise(stream.ReadRest()); return;
        case OpCode::ChannelMessage: {
            const std::size_t length = stream.ReadShort();
            const Bytes channel = stream.ReadUpTo(length);
            const int id = stream.ReadMessageId();
            OnChannelMessage.Raise(channel, id, stream.ReadRest());
            return;
        }
        default: OnUnhandled.Raise(opcode); return;
    }
}

}  // namespace Corvex
