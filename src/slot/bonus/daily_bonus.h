#pragma once

#include <vector>

#include "base/event.h"
#include "engine/scene/ref.h"
#include "ui/hints_layer.h"

namespace sr {

class Button;
class Label;
class MChest;
class Node;

/// The daily bonus: the server counts the days in a row the player came back and leaves that day's chest among
/// the pending ones. This popup of the hints layer shows the row of days, what each day's chest holds on a tap
/// of its info button, and opens the day's chest when the player takes it.
class DailyBonus : public Hint {
public:
    /// One day of the row.
    struct BonusItem {
        int Day = 0;
        Ref<Node> Arrow;
        std::vector<Ref<Node>> Open;
        Ref<Node> Close;
        Ref<Button> Info;
    };

    // Set by the scene.
    Ref<Button> _getButton;
    std::vector<BonusItem> _items;
    Ref<Node> _infoPlaque;
    Ref<Label> _infoText;

    void Init() override;
    void CompleteJoin() override;
    void AfterDeactivate() override;

    [[nodiscard]] const MChest* Offered() const { return _chest; }

private:
    void Activate(MChest* chest);
    void Info(int day);
    void Claim();

    MChest* _chest = nullptr;
    Subscription _stream;
};

}  // namespace sr
