#pragma once

#include <string>
#include <vector>

#include "base/event.h"
#include "engine/input/pointer.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/scene/ref.h"

namespace sr {

class Label;

/// A choice among texts. A tap opens `list` (kept inactive until then) with one row per option, made from
/// `row`; each row's first label shows the option and a tap on it chooses. `caption` shows the chosen one.
class DropDown : public Component, public PointerHandler {
public:
    Ref<Label> caption;
    Ref<Node> list;  // the rows' parent, usually under a layout group
    Template row;
    std::vector<std::string> options;
    bool interactable = true;

    Event<int> valueChanged;

    [[nodiscard]] int Value() const { return _value; }
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    void SetOptions(std::vector<std::string> texts);
    [[nodiscard]] bool Open() const { return _open; }
    void Show();
    void Hide();

    void OnClick(const PointerInfo& pointer) override;

protected:
    void OnCreate() override;

private:
    void ShowCaption();

    int _value = 0;
    bool _open = false;
};

}  // namespace sr
