/*
 * Keeps a chosen index within the options and shows it as a caption, with a list of tappable rows
 * to change it. A click opens or closes the list; `Show` fills the rows, and a tap on one sets the
 * value and then hides the list.
 */
#include "engine/widgets/drop_down.h"

#include <algorithm>

#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "engine/widgets/layout_group.h"

namespace sr {

void DropDown::OnCreate() {
    if (Node* l = list.TryGet()) l->SetActive(false);
    ShowCaption();
}

void DropDown::SetOptions(std::vector<std::string> texts) {
    options = std::move(texts);
    // A value of 4 becomes 2 when three texts remain, and 0 when none do; `valueChanged` is not
    // raised.
    _value = std::clamp(_value, 0, std::max(0, static_cast<int>(options.size()) - 1));
    ShowCaption();
}

void DropDown::SetValueWithoutNotify(int index) {
    if (options.empty()) return;
    _value = std::clamp(index, 0, static_cast<int>(options.size()) - 1);
    ShowCaption();
}

void DropDown::SetValue(int index) {
    const int before = _value;
    SetValueWithoutNotify(index);
    // Compares after clamping, so an index past the end raises nothing if the last option is
    // already chosen.
    if (_value != before) valueChanged.Raise(_value);
}

void DropDown::ShowCaption() {
    if (Label* label = caption.TryGet()) {
        label->SetText(_value < static_cast<int>(options.size()) ? options[_value] : std::string());
    }
}

void DropDown::OnClick(const PointerInfo& /*pointer*/) {
    if (!interactable) return;
    _open ? Hide() : Show();
}

void DropDown::Show() {
    Node* l = list.TryGet();
    if (l == nullptr || !row || _open) return;
    // Rows from an earlier opening are reused, as lists are: fill what exists, make what is missing.
    for (std::size_t i = 0; i < options.size(); ++i) {
        // Children are matched to options by position, so `list` should hold nothing but rows.
        Node& r = i < l->ChildCount() ? l->Child(i) : l->Instantiate(row);
        r.SetActive(true);
        if (Label* label = r.GetInChildren<Label>(true)) label->SetText(options[i]);
        Button* button = r.GetInChildren<Button>(true);
        if (button == nullptr) button = &r.Add<Button>();
        // A reused row still carries the listener of its last opening, which would run as well.
        button->RemoveAllListeners();
        const int index = static_cast<int>(i);
        button->AddListener(*this, [this, index] {
            SetValue(index);
            Hide();
        });
    }
    // With five rows and three options, rows 3 and 4 are switched off but kept.
    for (std::size_t i = options.size(); i < l->ChildCount(); ++i) l->Child(i).SetActive(false);
    l->SetActive(true);
    RebuildLayoutNow(*l);
    _open = true;
}

void DropDown::Hide() {
    if (Node* l = list.TryGet()) l->SetActive(false);
    _open = false;
}

}  // namespace sr
