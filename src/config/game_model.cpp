/*
 * Turns the configuration document into `Project` and a table of numbered records, then answers
 * picture look-ups from the scene's sprite lists. `LoadModel` drives everything: it indexes the
 * records, builds `MProject`, runs the late links gathered meanwhile, raises the two commands and
 * releases the waiting callbacks. All load state is static and outlives a scene, while the sprite
 * lists belong to the component behind `Instance`. A look-up that needs those lists therefore
 * throws when no component is alive, even if the model is loaded.
 */
#include "config/game_model.h"

#include <fmt/format.h>

#include "base/log.h"
#include "config/core_model.h"
#include "config/load_waiters.h"
#include "config/records/m_project.h"

namespace sr {

GameModel* GameModel::Instance = nullptr;
std::shared_ptr<MProject> GameModel::Project;
bool GameModel::IsLoad = false;
Command<> GameModel::OnBeforeLoadSuccess;
Command<> GameModel::OnLoadSuccess;
std::function<SpritePtr()> GameModel::TourCoinSprite;
// Owned copies of the numbered elements, so a pointer from `Model` stays good until the next
// `LoadModel` clears the table.
std::map<int, Json> GameModel::_models;

namespace {

LoadWaiters gWaiting;
std::vector<std::function<void()>> gLateLinks;

// An unset atlas gives null here; calling an empty `std::function` would throw.
SpritePtr FromAtlas(const GameModel::SpriteAtlas& atlas, std::string_view name) {
    return atlas ? atlas(name) : nullptr;
}

GameModel& SceneData() {
    if (!GameModel::Instance) throw std::logic_error("the configuration model has no scene data yet");
    return *GameModel::Instance;
}

}  // namespace

void GameModel::Check(std::function<void()> callback) {
    if (IsLoad) {
        callback();
    } else {
        gWaiting.Add(std::move(callback));
    }
}

void GameModel::Check(Owner& owner, std::function<void()> callback) {
    if (IsLoad) {
        callback();
    } else {
        gWaiting.Add(owner, std::move(callback));
    }
}

void GameModel::SubscribeOnBeforeLoadSuccess(std::function<void()> callback) {
    gLateLinks.push_back(std::move(callback));
}

const Json* GameModel::Model(int id) {
    auto it = _models.find(id);
    return it == _models.end() ? nullptr : &it->second;
}

bool GameModel::LoadModel(const Json& root) {
    // Cleared first, so that during a reload `Check` queues its callback instead of running it
    // against a half-built model.
    IsLoad = false;
    _models.clear();
    // Marks where this build's links begin. With 2 links waiting and 5 added by a build that
    // fails, the cut back to 2 keeps the earlier ones.
    const std::size_t earlierLinks = gLateLinks.size();
    try {
        if (!root.is_object()) throw JsonReadError("the configuration document is no object");
        for (auto member = root.begin(); member != root.end(); ++member) {
            // `ForEach` wraps the members of an object as "id" and "value" pairs, which have no
            // "model" of their own. So only elements of top-level arrays can enter the index;
            // numbers nested deeper are not seen.
            JsonDataUtil::ForEach(&root, member.key(), [&](const Json& element) {
                if (!element.is_object()) {
                    throw JsonReadError(fmt::format("\"{}\" holds an element that is no object", member.key()));
                }
                // An element without "model" is simply not indexed, but a "model" that is null or
                // no int throws and fails the load.
                if (!JsonDataUtil::Member(&element, "model")) return;
                const int model = JsonDataUtil::Model(&element);
                if (!_models.emplace(model, element).second) {
                    throw JsonReadError(fmt::format("model number {} is used twice", model));
                }
            });
        }
        const Json* project = JsonDataUtil::Member(&root, "project");
        if (!project || !project->is_object()) throw JsonReadError("the configuration document has no \"project\"");
        // The index is complete by now, so `Model` already answers for this document while the
        // records are being constructed. `Project` is replaced only after the constructor returns;
        // if it throws, the previous project stays.
        auto built = std::make_shared<MProject>(*project);
        Project = std::move(built);
    } catch (const std::exception& error) {
        // The records of the failed build are gone: their links must never run.
        gLateLinks.resize(earlierLinks);
        _models.clear();
        Log::Error("{}", fmt::format("The configuration document cannot be used: {}", error.what()));
        return false;
    }
    // The list is emptied before the links run, so a link that subscribes another one leaves it
    // for the next load and does not disturb this loop.
    auto links = std::move(gLateLinks);
    gLateLinks.clear();
    try {
        for (auto& link : links) link();
    } catch (const std::exception& error) {
        Log::Error("{}", fmt::format("The configuration document's links cannot be resolved: {}", error.what()));
        return false;
    }
    OnBeforeLoadSuccess.Execute();
    // Everything waiting hears of the load now, still before `IsLoad`; a wait made meanwhile joins this run.
    OnLoadSuccess.Execute();
    gWaiting.RunAll();
    IsLoad = true;
    return true;
}

SpritePtr GameModel::Sprite(const MGameItem& item, bool small) {
    return Sprite(item.Type, small);
}

SpritePtr GameModel::Sprite(ItemType type, bool small) {
    const std::string lower = EnumText::Lower(EnumText::Name(type));
    // Names in order of preference. A type whose lowered name is "gem", asked for small, tries
    // "item_gem_small", "item_gem" and then "quest_gem". The names form the outer loop, so a
    // better name wins wherever its sprite stands in the list.
    std::vector<std::string> names;
    if (small) names.push_back("item_" + lower + "_small");
    names.push_back("item_" + lower);
    names.push_back("quest_" + lower);
    const auto& sprites = SceneData()._itemSprites;
    for (const std::string& name : names) {
        for (const SpritePtr& sprite : sprites) {
            if (sprite && sprite->name == name) return sprite;
        }
    }
    for (const SpritePtr& sprite : sprites) {
        if (sprite && EnumText::Lower(sprite->name) == "default") return sprite;
    }
    return nullptr;
}

SpritePtr GameModel::Sprite(const MTournamentStep& step, bool open) {
    if (!step.Prize) return nullptr;
    const std::string name = step.Prize->Icon + (open ? "_opened" : "");
    // A sprite matches when its name contains the wanted text, and the first match wins, so the
    // order of the scene's list counts.
    for (const SpritePtr& sprite : SceneData()._tourChestSprites) {
        if (sprite && sprite->name.find(name) != std::string::npos) return sprite;
    }
    return nullptr;
}

SpritePtr GameModel::PrizeSprite(const MQuest* quest) {
    if (!quest || !quest->Chest) return nullptr;
    const MChest& chest = *quest->Chest;
    // A chest that is not hidden shows its own icon. A hidden one shows its first item instead:
    // the "prize_" picture if the atlas has it, otherwise the ordinary item sprite.
    if (!chest.IsHidden()) return FromAtlas(SceneData()._chestsAtlas, chest.Icon);
    if (chest.Items.empty()) return nullptr;
    const MGameItem& item = *chest.Items.front();
    if (auto prize = FromAtlas(SceneData()._questPrizeAtlas, "prize_" + EnumText::Lower(EnumText::Name(item.Type)))) {
        return prize;
    }
    return Sprite(item, false);
}

SpritePtr GameModel::Sprite(const MQuest* quest) {
    return Sprite(quest ? quest->Type : GameMetric::Unknown);
}

SpritePtr GameModel::Sprite(GameMetric metric) {
    const auto& sprites = SceneData()._questSprites;
    // The Unknown entry is required even when the metric has an entry of its own, so an incomplete
    // scene list fails at the first look-up and not only for a rare metric.
    const QuestSprite* unknown = nullptr;
    for (const QuestSprite& entry : sprites) {
        if (entry.Type == GameMetric::Unknown) {
            unknown = &entry;
            break;
        }
    }
    if (!unknown) throw std::logic_error("the quest sprites need an Unknown entry");
    for (const QuestSprite& entry : sprites) {
        if (entry.Type == metric) return entry.Sprite;
    }
    return unknown->Sprite;
}

SpritePtr GameModel::Sprite(RuleType rule) {
    // Answered before `SceneData` is touched, so the tournament coin needs no live component.
    if (rule == RuleType::TourCoin) return TourCoinSprite ? TourCoinSprite() : nullptr;
    for (const RuleSprite& entry : SceneData()._ruleSprites) {
        if (entry.Type == rule) return entry.Sprite;
    }
    return nullptr;
}

SpritePtr GameModel::LeagueMapSprite(League league) {
    // The league's name keeps its case here, unlike the item names, which are lowered.
    return FromAtlas(SceneData()._atlas, "map_" + EnumText::Name(league));
}

SpritePtr GameModel::LeagueCupSprite(League league) {
    return FromAtlas(SceneData()._atlas, "cup_" + EnumText::Name(league));
}

SpritePtr GameModel::LeagueChestSprite(League league) {
    // Without a project the chest is null, which gives the fallback picture.
    return Sprite(Project ? Project->Chest(league) : nullptr);
}

SpritePtr GameModel::Sprite(const MChest* chest) {
    // The null test must stay first, as the later ones read the chest.
    const bool fallback = !chest || chest->Icon.empty() || chest->Icon == "default" || chest->IsHidden();
    return FromAtlas(SceneData()._chestsAtlas, fallback ? std::string("Quest_wood") : chest->Icon);
}

SpritePtr GameModel::RaceSprite(const MChest* chest) {
    const bool fallback = !chest || chest->Icon.empty() || chest->Icon == "default" || chest->IsHidden();
    // An icon "gold" gives "gold_race"; a null, hidden, empty or "default" one gives
    // "Quest_wood_race".
    return FromAtlas(SceneData()._chestsAtlas, fallback ? std::string("Quest_wood_race") : chest->Icon + "_race");
}

}  // namespace sr
