#include "platform/local/sheet_desk.h"

#include <algorithm>

namespace sr {

std::uint64_t SheetDesk::Open(Sheet sheet, Choice choice) {
    sheet.id = _nextId++;
    _open.push_back({sheet, std::move(choice)});
    _requested.Raise(sheet);
    return sheet.id;
}

bool SheetDesk::Answer(std::uint64_t id, std::size_t button) {
    auto it = std::find_if(_open.begin(), _open.end(), [id](const Entry& e) { return e.sheet.id == id; });
    if (it == _open.end() || button >= it->sheet.buttons.size()) return false;
    return Settle(id, button);
}

bool SheetDesk::Dismiss(std::uint64_t id) {
    return Settle(id, std::nullopt);
}

bool SheetDesk::AnswerByText(std::uint64_t id, const std::string& buttonText) {
    auto it = std::find_if(_open.begin(), _open.end(), [id](const Entry& e) { return e.sheet.id == id; });
    if (it == _open.end()) return false;
    auto button = std::find(it->sheet.buttons.begin(), it->sheet.buttons.end(), buttonText);
    if (button == it->sheet.buttons.end()) return false;
    return Settle(id, static_cast<std::size_t>(button - it->sheet.buttons.begin()));
}

bool SheetDesk::Settle(std::uint64_t id, std::optional<std::size_t> button) {
    auto it = std::find_if(_open.begin(), _open.end(), [id](const Entry& e) { return e.sheet.id == id; });
    if (it == _open.end()) return false;
    // Taken out first: the choice may open the next sheet, and an answer counts once.
    Choice choice = std::move(it->choice);
    _open.erase(it);
    _closed.Raise(id);
    if (choice) choice(button);
    return true;
}

std::vector<Sheet> SheetDesk::Open() const {
    std::vector<Sheet> sheets;
    for (const auto& entry : _open) sheets.push_back(entry.sheet);
    return sheets;
}

std::optional<Sheet> SheetDesk::Latest() const {
    if (_open.empty()) return std::nullopt;
    return _open.back().sheet;
}

}  // namespace sr
