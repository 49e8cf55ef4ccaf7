#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace google::protobuf {
class Message;
}  // namespace google::protobuf

/// The operations that every generated message class forwards to, kept out of line so that the generated headers
/// stay free of the protobuf utility headers.
namespace sr::protocol {

/// A body that is no valid encoding of its message: too long a varint, a length past the end, a wire type that
/// does not exist, field number 0, or a text that is not UTF-8.
class ProtocolError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Parses all of `bytes` into the fresh `message`; throws ProtocolError naming the type and the size.
void ParseInto(google::protobuf::Message& message, std::string_view bytes);
/// Content equality: fields, parts and lists by content, absent and present parts differ, unknown fields count.
[[nodiscard]] bool MessagesEqual(const google::protobuf::Message& a, const google::protobuf::Message& b);
/// A hash of the known fields; equal messages hash equal.
[[nodiscard]] std::int32_t MessageHash(const google::protobuf::Message& message);
/// The JSON text form: schema field names, fields at their default left out, 64-bit integers quoted.
[[nodiscard]] std::string MessageText(const google::protobuf::Message& message);

}  // namespace sr::protocol
