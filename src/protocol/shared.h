#pragma once

#include <memory>
#include <type_traits>
#include <vector>

/// Received messages are published as shared pointers, and readers hold parts of them: a ship of a race, the
/// profile of a target. A part shares the ownership of the whole message (an aliasing pointer), so it lives as
/// long as anybody holds it and edits in place reach every holder of the message.
namespace sr::protocol {

/// `part` (a member, element or sub-message of `*owner`) as a pointer that keeps `owner` alive.
template <class Owner, class Part>
[[nodiscard]] std::shared_ptr<Part> Share(const std::shared_ptr<Owner>& owner, Part& part) {
    return std::shared_ptr<Part>(owner, &part);
}

/// Every element of a list inside `*owner`, each sharing `owner`.
template <class Owner, class List>
[[nodiscard]] auto ShareEach(const std::shared_ptr<Owner>& owner, List& list) {
    using Part = std::remove_reference_t<decltype(*list.begin())>;
    std::vector<std::shared_ptr<Part>> parts;
    parts.reserve(static_cast<std::size_t>(list.size()));
    for (auto& element : list) parts.push_back(std::shared_ptr<Part>(owner, &element));
    return parts;
}

}  // namespace sr::protocol
