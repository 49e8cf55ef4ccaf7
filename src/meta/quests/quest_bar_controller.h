#pragma once

#include <functional>
#include <vector>

#include "base/reactive.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "protocol/sailrace.fwd.h"

namespace sr {

class Button;
class Image;
class Label;
class MChest;
namespace Protocol = Velmora::Protocol;

/// One progress bar of the main quest: the reached share of the target, the metric's icon and the prize. While a
/// claim is on its way (`CanUpdateBars` false) the bar keeps what it shows and, once the chest has closed, brings
/// up the new-quest popup.
class QuestBarController : public Component {
public:
    static std::vector<QuestBarController*> Bars;
    static Reactive<bool> CanUpdateBars;
    static Reactive<bool> IsQuestEndSequence;

    /// The share of the target a reached value fills, 0..1; full for a target of 0 or less.
    [[nodiscard]] static float Fill(std::int64_t value, std::int64_t target);

    void Init(const Protocol::Quest* quest);
    void UpdatePrize(const MChest* chest);
    /// Opens the quest's information popup.
    void Activate();
    /// The end of the new-quest popup.
    void ResetQuest();

    // Set by the scene.
    Ref<Node> _root;
    std::vector<Ref<Image>> _fill;
    Ref<Label> _progress;
    Ref<Image> _type;
    Ref<Label> _prize;
    Ref<Image> _prizeIcon;
    Ref<Image> _newQuestImage;
    /// The prize's button, which shows the tooltip listing the prize chest's contents.
    Ref<Button> _prizeButton;
    Ref<Node> _tooltip;
    /// Where the tooltip lists the prize chest's items, and how one row of it is made.
    Ref<Node> _prizeRoot;
    std::function<Node&(Node& content)> _prizeRow;
    float _fillSpeed = 0.5f;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnFrame() override;

private:
    void SetFill(float value);
    float _shown = 0;
    float _currentFill = 0;
};

}  // namespace sr
