/*
 * Edits a line of UTF-8 text from key events while it has the focus. Focus subscribes to keys and
 * presses, and EndEdit drops both subscriptions. Typing and erasing build a new string and pass it
 * to SetText, which refreshes the labels before it raises valueChanged.
 */
#include "engine/widgets/text_field.h"

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/scene/node.h"
#include "engine/widgets/label.h"

namespace sr {

namespace {

bool Continuation(char c) {
    // UTF-8 bytes after a character's first have the form 10xxxxxx.
    return (static_cast<unsigned char>(c) & 0xc0) == 0x80;
}

std::size_t CountCharacters(const std::string& s) {
    std::size_t n = 0;
    for (char c : s) n += Continuation(c) ? 0 : 1;
    return n;
}

}  // namespace

Event<bool>& TextField::TextEntryWanted() {
    static Event<bool> wanted;
    return wanted;
}

void TextField::SetText(std::string value) {
    if (value == _value) return;
    _value = std::move(value);
    Show();
    valueChanged.Raise(_value);
}

void TextField::Show() {
    if (Label* label = text.TryGet()) label->SetText(_value);
    if (Node* node = placeholder.TryGet() ? &placeholder.Get().GetNode() : nullptr) node->SetActive(_value.empty());
}

void TextField::OnClick(const PointerInfo& /*pointer*/) {
    Focus();
}

void TextField::Focus() {
    // A second focus must not subscribe again, or it would raise TextEntryWanted twice.
    if (_focused || !interactable || !ActiveAndEnabled()) return;
    _focused = true;
    Input& input = GetEngine().GetInput();
    _keys = input.keyPressed.Subscribe(*this, [this](const KeyEvent& key) {
        switch (key.key) {
            case KeyEvent::Key::None: Type(key.text); break;
            case KeyEvent::Key::Backspace: Erase(); break;
            case KeyEvent::Key::Enter:
            case KeyEvent::Key::Escape: EndEdit(); break;
            default: break;
        }
    });
    _taps = input.primaryDown.Subscribe(*this, [this](Vec2 canvas) {
        Node* hit = GetEngine().GetInput().HitTest(canvas);
        if (hit == nullptr || (hit != &GetNode() && !hit->IsDescendantOf(GetNode()))) EndEdit();
    });
    TextEntryWanted().Raise(true);
}

void TextField::EndEdit() {
    if (!_focused) return;
    // Cleared before anything is raised, so a listener that ends the edit again returns at once.
    _focused = false;
    _keys.Dispose();
    _taps.Dispose();
    TextEntryWanted().Raise(false);
    endEdit.Raise(_value);
}

void TextField::Type(const std::string& typed) {
    std::string next = _value;
    for (std::size_t i = 0; i < typed.size();) {
        // Takes a first byte along with its continuation bytes, so the limit cannot cut a
        // character in half.
        std::size_t end = i + 1;
        while (end < typed.size() && Continuation(typed[end])) ++end;
        // Counts what has been accepted so far: with a limit of 5, typing "def" after "abc" leaves
        // "abcde".
        if (typed[i] != '\n' && typed[i] != '\r' &&
            (characterLimit <= 0 || CountCharacters(next) < static_cast<std::size_t>(characterLimit))) {
            next.append(typed, i, end - i);
        }
        i = end;
    }
    SetText(std::move(next));
}

void TextField::Erase() {
    if (_value.empty()) return;
    std::string next = _value;
    // Steps back to the character's first byte, so a two-byte letter goes whole.
    std::size_t end = next.size() - 1;
    while (end > 0 && Continuation(next[end])) --end;
    next.erase(end);
    SetText(std::move(next));
}

}  // namespace sr
