#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "base/reactive.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "protocol/sailrace.fwd.h"
#include "race/end_sailrace.h"
#include "session/sailrace_handler.h"

namespace sr {

class MQuest;
class Button;
class Image;
class Label;
class Node;
namespace Protocol = Velmora::Protocol;

/// One chest of the race's reward chain: the chest, what earns it, the progress toward it, and whether it is opened,
/// locked behind the steps before it, or out of reach while no race runs.
struct RewardItem {
    Ref<Node> root;
    Ref<Image> _chestImage;
    Ref<Label> _title;
    Ref<Label> _progress;
    Ref<Image> _fillProgress;
    Ref<Node> _progressBar;
    Ref<Image> _questImage;
    Ref<Node> _locked;
    Ref<Node> _opened;
    Ref<Node> _unavailable;
    Ref<Button> _infoBtn;
    const MQuest* _modelQuest = nullptr;
    /// Grey until the first activation says otherwise.
    bool _grayscaled = true;

    void Init(const MQuest& step, const Protocol::Quest* quest, bool beforeCompleted);
    void Activate(bool on);
    void UpdateTexts();
};

/// The race page's rewards panel: the chest chains of the player's main weekly quest group, each chest with its
/// state; while no race runs the chests are greyed and the time to the next race shows.
class RewardController : public Component {
public:
    static RewardController* Instance;

    // Set by the scene.
    std::vector<RewardItem> _items;
    Ref<Node> _timerPart;
    Ref<Label> _timerText;

    void HandleChanged();
    void ReActivate();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void Fill(const std::vector<MQuest*>& chain, std::size_t& index);

    std::optional<std::int64_t> _lastUpdateTime;
};

}  // namespace sr
