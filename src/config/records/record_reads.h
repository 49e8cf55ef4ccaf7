#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/json_data_util.h"
#include "config/records/enum_names.h"

namespace sr {

/// Records are built in place and never move: their late links and the links of other records point at them.
class Record {
public:
    Record() = default;
    Record(const Record&) = delete;
    Record& operator=(const Record&) = delete;
};

/// The reads that records share on top of `JsonDataUtil`.
namespace record {

/// A text member, or the empty text when it is absent.
inline std::string Text(const Json& node, std::string_view key) {
    return JsonDataUtil::String(&node, key, std::nullopt).value_or("");
}

/// An enumeration member written as text; absent, unknown or wrong-case text gives the value 0.
template <class E>
E Enum(const Json& node, std::string_view key) {
    auto text = JsonDataUtil::String(&node, key, std::nullopt);
    return text ? EnumText::Parse<E>(*text) : static_cast<E>(0);
}

inline std::chrono::minutes Minutes(const Json& node, std::string_view key) {
    return std::chrono::minutes(JsonDataUtil::Int(&node, key, 0));
}

/// One record per element of a list member, in order; an object member gives one per member.
template <class T, class... Extra>
std::vector<std::unique_ptr<T>> List(const Json& node, std::string_view key, Extra&... extra) {
    std::vector<std::unique_ptr<T>> list;
    JsonDataUtil::ForEach(&node, key,
                          [&](const Json& element) { list.push_back(std::make_unique<T>(element, extra...)); });
    return list;
}

/// An array of ints.
std::vector<int> Ints(const Json& node, std::string_view key);

/// A member that must be an object.
const Json& Required(const Json& node, std::string_view key, std::string_view record);

/// Registers a late link: it runs once every record of the document exists, before anybody hears of the load.
void Link(std::function<void()> action);

}  // namespace record

}  // namespace sr
