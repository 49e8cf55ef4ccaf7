#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "base/event.h"
#include "config/json_data_util.h"
#include "config/records/game_enums.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace sr {

class MChest;
class MGameItem;
class MProject;
class MQuest;
class MTournamentStep;

/// The game-wide configuration model: builds `MProject` from the downloaded document, indexes every record that
/// carries a model number, and tells the rest of the game when all of that is ready. It also turns configuration
/// values (item types, chest icons, quest metrics, rules, leagues) into pictures from the sprite lists the scene
/// gives it.
class GameModel : public Component {
public:
    using SpriteAtlas = std::function<SpritePtr(std::string_view name)>;
    struct QuestSprite {
        SpritePtr Sprite;
        GameMetric Type = GameMetric::Unknown;
    };
    struct RuleSprite {
        SpritePtr Sprite;
        RuleType Type = RuleType::Coin;
    };

    static GameModel* Instance;
    static std::shared_ptr<MProject> Project;
    static bool IsLoad;
    static Command<> OnBeforeLoadSuccess;
    static Command<> OnLoadSuccess;
    /// The coin icon of the current tournament's art, set by the tournament feature; null while there is none.
    static std::function<SpritePtr()> TourCoinSprite;

    /// Runs the callback at once when the model is loaded, otherwise once at the next load. The owner form is
    /// dropped when the owner ends first.
    static void Check(std::function<void()> callback);
    static void Check(Owner& owner, std::function<void()> callback);
    /// Runs the callback once, right after the next `MProject` is built: the late links of the records.
    static void SubscribeOnBeforeLoadSuccess(std::function<void()> callback);
    static const Json* Model(int id);

    /// Builds the model from the document's root. A broken document is logged, drops the links its records had
    /// registered and leaves the model unloaded; returns whether it loaded.
    static bool LoadModel(const Json& root);

    // Look-ups; each gives a sprite or null.
    static SpritePtr Sprite(const MGameItem& item, bool small);
    static SpritePtr Sprite(ItemType type, bool small);
    static SpritePtr Sprite(const MTournamentStep& step, bool open);
    static SpritePtr PrizeSprite(const MQuest* quest);
    static SpritePtr Sprite(const MQuest* quest);
    static SpritePtr Sprite(GameMetric metric);
    static SpritePtr Sprite(RuleType rule);
    static SpritePtr LeagueMapSprite(League league);
    static SpritePtr LeagueCupSprite(League league);
    static SpritePtr LeagueChestSprite(League league);
    static SpritePtr Sprite(const MChest* chest);
    static SpritePtr RaceSprite(const MChest* chest);

    // Set by the scene.
    SpritePtr AppIcon;
    std::vector<SpritePtr> _itemSprites;
    SpriteAtlas _atlas;
    SpriteAtlas _chestsAtlas;
    SpriteAtlas _questPrizeAtlas;
    std::vector<QuestSprite> _questSprites;
    std::vector<RuleSprite> _ruleSprites;
    std::vector<SpritePtr> _tourChestSprites;

protected:
    /// Sets `Instance` and builds the model inside the first configuration load.
    void OnCreate() override;
    void OnDestroy() override;

private:
    static std::map<int, Json> _models;
};

}  // namespace sr
