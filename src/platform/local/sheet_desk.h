#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/event.h"

namespace sr {

/// A question that a desktop stand-in puts to the player, in place of the outside service's own screen. The
/// title says that it is a stand-in; the buttons are the answers, in order. `title`, `text` and `buttons` are in
/// English, for logs and tests; a screen shows the texts of `key` in the player's language instead, `args` taking
/// the places {0}, {1}, ... of its title and text.
struct Sheet {
    std::uint64_t id = 0;
    std::string key;
    std::vector<std::string> args;
    std::string title;
    std::string text;
    std::vector<std::string> buttons;
};

/// The sheets of one stand-in that wait for an answer. A scene shows each `Requested` sheet and answers it with
/// the index of the button pressed; closing a sheet without choosing answers `Dismiss`. Main thread only.
class SheetDesk {
public:
    using Choice = std::function<void(std::optional<std::size_t> button)>;

    /// Raises `Requested` with the sheet (its id filled in) and returns the id. `choice` hears the answer.
    std::uint64_t Open(Sheet sheet, Choice choice);

    /// Answers the sheet with the button at `button`; false (and nothing done) for an unknown sheet or button.
    bool Answer(std::uint64_t id, std::size_t button);
    /// Answers as if the player closed the sheet; false for an unknown sheet.
    bool Dismiss(std::uint64_t id);
    /// Answers the sheet by the button's text; false when no open sheet has it.
    bool AnswerByText(std::uint64_t id, const std::string& buttonText);

    /// The sheets still open, oldest first, for a scene that starts after they were raised.
    [[nodiscard]] std::vector<Sheet> Open() const;
    /// The newest open sheet, for tests.
    [[nodiscard]] std::optional<Sheet> Latest() const;

    [[nodiscard]] const Event<Sheet>& Requested() const { return _requested; }
    /// The id of each sheet once it is answered, so the scene can take it away.
    [[nodiscard]] const Event<std::uint64_t>& Closed() const { return _closed; }

private:
    bool Settle(std::uint64_t id, std::optional<std::size_t> button);

    struct Entry {
        Sheet sheet;
        Choice choice;
    };
    std::vector<Entry> _open;
    std::uint64_t _nextId = 1;
    Event<Sheet> _requested;
    Event<std::uint64_t> _closed;
};

}  // namespace sr
