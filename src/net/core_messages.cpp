/*
 * Reads and writes four small proto3 messages by hand, on plain byte strings. Each Parse gives a
 * Reader a callback per record: the callback consumes the fields it knows and returns false for
 * the others, which the Reader then skips. Each SerializeAsString appends its fields in rising
 * number order to a Writer and takes the finished string. Malformed bytes end the parse with
 * FrameError, so a caller gets a whole message or none.
 */
#include "net/core_messages.h"

#include <functional>

#include "net/messages_util.h"

namespace Corvex::Wire {

namespace {

// A 64-bit value at seven bits per byte needs ten bytes: nine carry 63 bits and the tenth the last
// one.
constexpr int kMaxVarintBytes = 10;
// Types 3 and 4, proto's groups, are left out, so a record that carries them ends the parse.
enum WireType : std::uint32_t { kVarint = 0, kFixed64 = 1, kLengthDelimited = 2, kFixed32 = 5 };

// Borrows the bytes it walks, so they must outlive it; a nested message is read by a second Reader
// over a Span of the first, without a copy.
class Reader {
public:
    explicit Reader(std::string_view bytes) : _bytes(bytes) {}
    [[nodiscard]] bool AtEnd() const { return _position >= _bytes.size(); }

    // The low seven bits come first and a clear top bit marks the last byte: AC 02 gives 0x2C + (2
    // << 7) = 300.
    std::uint64_t Varint() {
        std::uint64_t value = 0;
        for (int i = 0; i < kMaxVarintBytes; ++i) {
            if (AtEnd()) throw FrameError("message ends inside a number");
            const auto byte = static_cast<std::uint8_t>(_bytes[_position++]);
            value |= static_cast<std::uint64_t>(byte & 0x7f) << (7 * i);
            if ((byte & 0x80) == 0) return value;
        }
        throw FrameError("number longer than ten bytes");
    }

    std::string_view Span(std::uint64_t length) {
        // Compared with what is left rather than added to the position, because a huge length from
        // the wire could wrap the sum and pass the check.
        if (length > _bytes.size() - _position) throw FrameError("field runs past the end of the message");
        const auto out = _bytes.substr(_position, static_cast<std::size_t>(length));
        _position += static_cast<std::size_t>(length);
        return out;
    }

    void Skip(std::uint32_t wireType) {
        switch (wireType) {
            case kVarint: Varint(); break;
            case kFixed64: Span(8); break;
            case kLengthDelimited: Span(Varint()); break;
            case kFixed32: Span(4); break;
            default: throw FrameError("unknown wire type " + std::to_string(wireType));
        }
    }

    // Calls `field` for every record with its number and wire type; the callee reads the value or skips it.
    void Each(const std::function<bool(std::uint32_t, std::uint32_t)>& field) {
        while (!AtEnd()) {
            // A tag packs the field number above three type bits: 0x1A is 26, so number 3 and type
            // 2.
            const std::uint64_t tag = Varint();
            const auto number = static_cast<std::uint32_t>(tag >> 3);
            const auto wireType = static_cast<std::uint32_t>(tag & 7);
            if (number == 0) throw FrameError("field number 0");
            // A callee returning false must have read nothing, since Skip starts at the value; one
            // returning true must have consumed the value, or the next tag is read from the middle
            // of a field.
            if (!field(number, wireType)) Skip(wireType);
        }
    }

private:
    std::string_view _bytes;
    std::size_t _position = 0;
};

// A known field with the wrong type fails the whole parse; reading it anyway could take the wrong
// number of bytes and lose the record boundaries.
void Expect(std::uint32_t wireType, std::uint32_t wanted) {
    if (wireType != wanted) throw FrameError("field of an unexpected wire type");
}

class Writer {
public:
    void Varint(std::uint64_t value) {
        while (value >= 0x80) {
            _out.push_back(static_cast<char>((value & 0x7f) | 0x80));
            value >>= 7;
        }
        // Outside the loop, so zero still yields one 00 byte.
        _out.push_back(static_cast<char>(value));
    }
    void Tag(std::uint32_t number, std::uint32_t wireType) {
        Varint((static_cast<std::uint64_t>(number) << 3) | wireType);
    }
    // proto3: a default value is not written.
    void Int(std::uint32_t number, std::int64_t value) {
        if (value == 0) return;
        Tag(number, kVarint);
        // A negative value is sign-extended to 64 bits and takes ten bytes; Int32 keeps the low 32
        // bits on reading, which gives -1 back as -1.
        Varint(static_cast<std::uint64_t>(value));
    }
    // `always` writes even a zero-length field, for repeated entries whose presence counts when
    // their content is empty.
    void Text(std::uint32_t number, std::string_view value, bool always = false) {
        if (value.empty() && !always) return;
        Tag(number, kLengthDelimited);
        Varint(value.size());
        _out.append(value);
    }
    std::string Take() { return std::move(_out); }

private:
    std::string _out;
};

std::int32_t Int32(Reader& reader, std::uint32_t wireType) {
    Expect(wireType, kVarint);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(reader.Varint()));
}

std::int64_t Int64(Reader& reader, std::uint32_t wireType) {
    Expect(wireType, kVarint);
    return static_cast<std::int64_t>(reader.Varint());
}

std::string Text(Reader& reader, std::uint32_t wireType) {
    Expect(wireType, kLengthDelimited);
    // Copied out of the view, so the parsed message stays valid after the input is gone.
    return std::string(reader.Span(reader.Varint()));
}

}  // namespace

// A number field seen twice keeps its last value and an absent one its default, while each record
// of field 3 adds one param.
Result Result::Parse(std::string_view bytes) {
    Result result;
    Reader reader(bytes);
    reader.Each([&](std::uint32_t number, std::uint32_t type) {
        switch (number) {
            case 1: result.request = Int32(reader, type); return true;
            case 2: result.code = Int32(reader, type); return true;
            case 3: {
                ResultParam param;
                // The comma operator checks the type before the length is read. The inner Reader
                // sees just this param's bytes, so a field in it cannot run into the next record.
                Reader inner(reader.Span((Expect(type, kLengthDelimited), reader.Varint())));
                inner.Each([&](std::uint32_t n, std::uint32_t t) {
                    if (n == 1)
                        param.name = Text(inner, t);
                    else if (n == 2)
                        param.value = Text(inner, t);
                    else
                        return false;
                    return true;
                });
                result.params.push_back(std::move(param));
                return true;
            }
            case 4: result.task = Int64(reader, type); return true;
            default: return false;
        }
    });
    return result;
}

std::string Result::SerializeAsString() const {
    Writer writer;
    writer.Int(1, request);
    writer.Int(2, code);
    for (const auto& param : params) {
        Writer inner;
        inner.Text(1, param.name);
        inner.Text(2, param.value);
        // An empty param goes out as 1A 00; leaving it out would change the number of params the
        // reader counts.
        writer.Text(3, inner.Take(), true);
    }
    writer.Int(4, task);
    return writer.Take();
}

StorageData StorageData::Parse(std::string_view bytes) {
    StorageData data;
    Reader reader(bytes);
    reader.Each([&](std::uint32_t number, std::uint32_t type) {
        if (number == 1)
            data.key = Text(reader, type);
        else if (number == 2)
            data.value = Text(reader, type);
        else
            return false;
        return true;
    });
    return data;
}

std::string StorageData::SerializeAsString() const {
    Writer writer;
    writer.Text(1, key);
    writer.Text(2, value);
    return writer.Take();
}

// The id and data are copied as raw bytes, with no check that they are text.
ChannelMessage ChannelMessage::Parse(std::string_view bytes) {
    ChannelMessage message;
    Reader reader(bytes);
    reader.Each([&](std::uint32_t number, std::uint32_t type) {
        if (number == 1)
            message.message = Int32(reader, type);
        else if (number == 2)
            message.channelId = Text(reader, type);
        else if (number == 3)
            message.data = Text(reader, type);
        else
            return false;
        return true;
    });
    return message;
}

std::string ChannelMessage::SerializeAsString() const {
    Writer writer;
    writer.Int(1, message);
    writer.Text(2, channelId);
    writer.Text(3, data);
    return writer.Take();
}

ObjectEvent ObjectEvent::Parse(std::string_view bytes) {
    ObjectEvent event;
    Reader reader(bytes);
    reader.Each([&](std::uint32_t number, std::uint32_t type) {
        if (number == 1)
            event.task = Int64(reader, type);
        else if (number == 2)
            event.context = Int64(reader, type);
        else
            return false;
        return true;
    });
    return event;
}

// With both values zero the encoding is an empty string, which Parse reads back as zeros.
std::string ObjectEvent::SerializeAsString() const {
    Writer writer;
    writer.Int(1, task);
    writer.Int(2, context);
    return writer.Take();
}

}  // namespace Corvex::Wire
