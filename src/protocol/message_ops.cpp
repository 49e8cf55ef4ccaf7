/*
 * Parses, compares, hashes and prints any protobuf message through its descriptor and reflection,
 * without knowing its generated class. Hashing walks the set fields, and HashOf and ScalarHash
 * call each other to descend into nested messages. The hashes build on std::hash, whose results
 * may differ between library builds and runs, so they suit lookups in memory and not storage or
 * the wire.
 */
#include "protocol/message_ops.h"

#include <functional>
#include <mutex>
#include <vector>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/stubs/logging.h>
#include <google/protobuf/util/json_util.h>
#include <google/protobuf/util/message_differencer.h>

#include "base/log.h"

namespace sr::protocol {
namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

// The runtime reports a text that is not UTF-8 on its own; its lines belong in the game's log.
void RouteRuntimeLog() {
    // The log handler is one per process, so the first parse installs it and later or concurrent
    // parses leave it alone.
    static std::once_flag once;
    std::call_once(once, [] {
        google::protobuf::SetLogHandler(
            [](google::protobuf::LogLevel level, const char* file, int line, const std::string& message) {
                if (level >= google::protobuf::LOGLEVEL_FATAL) {
                    Log::Error("protobuf {}:{}: {}", file, line, message);
                } else {
                    Log::Warn("protobuf: {}", message);
                }
            });
    });
}

std::uint32_t Mix(std::uint32_t hash, std::size_t value) {
    // The cast binds before the multiplication, so the product wraps in 32 bits and is then folded
    // into the hash. Both halves of a 64-bit value take part.
    return hash ^ static_cast<std::uint32_t>(value ^ (value >> 32)) * 0x9e3779b1u;
}

std::size_t ScalarHash(const Message& m, const Reflection& r, const FieldDescriptor* f, int index);

std::uint32_t HashOf(const Message& message) {
    // A message with no field set hashes to this 1.
    std::uint32_t hash = 1;
    const Reflection& r = *message.GetReflection();
    std::vector<const FieldDescriptor*> fields;
    r.ListFields(message, &fields);  // the fields that hold no default, in number order
    for (const FieldDescriptor* f : fields) {
        // Seeding with the field number makes the same value in two different fields count
        // differently.
        std::uint32_t fieldHash = static_cast<std::uint32_t>(f->number()) * 0x01000193u;
        if (f->is_repeated()) {
            // Multiplying by 31 before each element makes the order of a list matter: 1, 2 and 2,
            // 1 take different steps.
            for (int i = 0; i < r.FieldSize(message, f); ++i)
                fieldHash = Mix(fieldHash * 31, ScalarHash(message, r, f, i));
        } else {
            fieldHash = Mix(fieldHash, ScalarHash(message, r, f, -1));
        }
        hash ^= fieldHash;
    }
    return hash;
}

std::size_t ScalarHash(const Message& m, const Reflection& r, const FieldDescriptor* f, int i) {
    // An index of -1 marks a singular field; the repeated getters must not be called on one, nor
    // the singular getters on a list.
    const bool rep = i >= 0;
    switch (f->cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32:
            return std::hash<std::int32_t>{}(rep ? r.GetRepeatedInt32(m, f, i) : r.GetInt32(m, f));
        case FieldDescriptor::CPPTYPE_INT64:
            return std::hash<std::int64_t>{}(rep ? r.GetRepeatedInt64(m, f, i) : r.GetInt64(m, f));
        case FieldDescriptor::CPPTYPE_UINT32:
            return std::hash<std::uint32_t>{}(rep ? r.GetRepeatedUInt32(m, f, i) : r.GetUInt32(m, f));
        case FieldDescriptor::CPPTYPE_UINT64:
            return std::hash<std::uint64_t>{}(rep ? r.GetRepeatedUInt64(m, f, i) : r.GetUInt64(m, f));
        case FieldDescriptor::CPPTYPE_DOUBLE:
            return std::hash<double>{}(rep ? r.GetRepeatedDouble(m, f, i) : r.GetDouble(m, f));
        case FieldDescriptor::CPPTYPE_FLOAT:
            return std::hash<float>{}(rep ? r.GetRepeatedFloat(m, f, i) : r.GetFloat(m, f));
        case FieldDescriptor::CPPTYPE_BOOL: return rep ? r.GetRepeatedBool(m, f, i) : r.GetBool(m, f);
        case FieldDescriptor::CPPTYPE_ENUM:
            return std::hash<int>{}(rep ? r.GetRepeatedEnumValue(m, f, i) : r.GetEnumValue(m, f));
        case FieldDescriptor::CPPTYPE_STRING:
            return std::hash<std::string>{}(rep ? r.GetRepeatedString(m, f, i) : r.GetString(m, f));
        case FieldDescriptor::CPPTYPE_MESSAGE: return HashOf(rep ? r.GetRepeatedMessage(m, f, i) : r.GetMessage(m, f));
    }
    return 0;
}

}  // namespace

void ParseInto(Message& message, std::string_view bytes) {
    RouteRuntimeLog();
    // A failed parse can leave some fields already filled, so the message is to be discarded when
    // this throws.
    if (!message.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) {
        throw ProtocolError(message.GetTypeName() + ": a body of " + std::to_string(bytes.size()) +
                            " bytes is no valid encoding");
    }
}

bool MessagesEqual(const Message& a, const Message& b) {
    if (&a == &b) return true;
    // Two types are answered here, since MessageDifferencer treats comparing them as misuse.
    if (a.GetDescriptor() != b.GetDescriptor()) return false;
    return google::protobuf::util::MessageDifferencer::Equals(a, b);
}

std::int32_t MessageHash(const Message& message) {
    return static_cast<std::int32_t>(HashOf(message));
}

std::string MessageText(const Message& message) {
    std::string text;
    google::protobuf::util::JsonPrintOptions options;
    // Without this the printer would turn field names into lowerCamelCase.
    options.preserve_proto_field_names = true;
    if (!google::protobuf::util::MessageToJsonString(message, &text, options).ok()) {
        // The fallback is itself a JSON object, so readers of the text still get valid JSON.
        return "{\"unprintable\":\"" + message.GetTypeName() + "\"}";
    }
    return text;
}

}  // namespace sr::protocol
