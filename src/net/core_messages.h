#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Corvex::Wire {

/// The library's own messages that the client itself reads or writes, with their proto3 encoding: results,
/// stored preferences, routed channel messages and channel requests. Parsing throws FrameError on bytes that
/// are no valid encoding; fields the client does not know are skipped. The schema's full message classes are
/// a matter of the protocol layer; these hold what the client needs.

struct ResultParam {
    std::string name;
    std::string value;
    bool operator==(const ResultParam&) const = default;
};

struct Result {
    std::int32_t request = 0;
    std::int32_t code = 0;
    std::vector<ResultParam> params;
    std::int64_t task = 0;

    static Result Parse(std::string_view bytes);
    [[nodiscard]] std::string SerializeAsString() const;
    bool operator==(const Result&) const = default;
};

struct StorageData {
    std::string key;
    std::string value;

    static StorageData Parse(std::string_view bytes);
    [[nodiscard]] std::string SerializeAsString() const;
    bool operator==(const StorageData&) const = default;
};

struct ChannelMessage {
    std::int32_t message = 0;
    std::string channelId;
    std::string data;

    static ChannelMessage Parse(std::string_view bytes);
    [[nodiscard]] std::string SerializeAsString() const;
    bool operator==(const ChannelMessage&) const = default;
};

struct ObjectEvent {
    std::int64_t task = 0;
    std::int64_t context = 0;

    static ObjectEvent Parse(std::string_view bytes);
    [[nodiscard]] std::string SerializeAsString() const;
    bool operator==(const ObjectEvent&) const = default;
};

}  // namespace Corvex::Wire
