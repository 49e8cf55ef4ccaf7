#include "base/lifetime.h"

#include <algorithm>

namespace sr {

Owner::Owner() : _alive(std::make_shared<bool>(true)) {}

Owner::~Owner() {
    EndAll();
    *_alive = false;
}

std::size_t Owner::Bind(std::function<void()> end) {
    const std::size_t ticket = _nextTicket++;
    _bindings.push_back({ticket, std::move(end)});
    return ticket;
}

void Owner::Release(std::size_t ticket) {
    auto it =
        std::find_if(_bindings.begin(), _bindings.end(), [ticket](const Binding& b) { return b.ticket == ticket; });
    if (it == _bindings.end()) return;
    auto end = std::move(it->end);
    _bindings.erase(it);
    if (end) end();
}

void Owner::Forget(std::size_t ticket) {
    std::erase_if(_bindings, [ticket](const Binding& b) { return b.ticket == ticket; });
}

void Owner::EndAll() {
    // An ending binding may bind or release others, so take them one at a time from the back.
    while (!_bindings.empty()) {
        auto end = std::move(_bindings.back().end);
        _bindings.pop_back();
        if (end) end();
    }
}

std::size_t Owner::BindingCount() const {
    return _bindings.size();
}

}  // namespace sr
