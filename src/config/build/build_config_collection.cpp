#include "config/build/build_config_collection.h"

#include <stdexcept>

#include "base/random.h"

namespace sr {

namespace {

std::string Text(const Json& node, std::string_view key) {
    return JsonDataUtil::String(&node, key, std::nullopt).value_or("");
}

template <class E>
E EnumMember(const Json& node, std::string_view key, E fallback) {
    auto text = JsonDataUtil::String(&node, key, std::nullopt);
    return text ? EnumText::TryParse<E>(*text).value_or(fallback) : fallback;
}

BuildConfigCollection::PurchaseInfo ReadPurchase(const Json& node) {
    BuildConfigCollection::PurchaseInfo info(Text(node, "Name"));
    info.Type = BuildConfigCollection::PurchaseType(JsonDataUtil::Int(&node, "Type", 0));
    info.ProductType_ = BuildConfigCollection::ProductType(JsonDataUtil::Int(&node, "ProductType", 0));
    info.Sku = Text(node, "Sku");
    info.Link = Text(node, "Link");
    info.AdvertTime = JsonDataUtil::Int(&node, "AdvertTime", 0);
    return info;
}

std::vector<BuildConfigCollection::PurchaseInfo> ReadPurchases(const Json& node) {
    std::vector<BuildConfigCollection::PurchaseInfo> list;
    JsonDataUtil::ForEach(&node, "Purchases", [&](const Json& element) { list.push_back(ReadPurchase(element)); });
    return list;
}

}  // namespace

std::vector<BuildSystem::Settings> ReadSettingsList(const Json& node, std::string_view key) {
    std::vector<BuildSystem::Settings> list;
    JsonDataUtil::ForEach(&node, key, [&](const Json& entry) {
        list.push_back({Text(entry, "Key"), Text(entry, "Value")});
    });
    return list;
}

BuildConfigCollection::BuildConfiguration::BuildConfiguration() : Id(NewGuid()) {}

const BuildConfigCollection::PurchaseInfo* BuildConfigCollection::BuildConfiguration::GetPurchase(
    const std::string& id) const {
    for (const auto& purchase : Purchases) {
        if (purchase.Name == id) return &purchase;
    }
    return nullptr;
}

BuildConfigCollection::BuildConfiguration& BuildConfigCollection::GetCurrentConfiguration() {
    const int index = CurrentConfigIndex == -1 ? 0 : CurrentConfigIndex;
    if (index < 0 || index >= int(BuildConfigs.size())) {
        throw std::out_of_range("no build configuration " + std::to_string(CurrentConfigIndex));
    }
    return BuildConfigs[index];
}

BuildConfigCollection BuildConfigCollection::FromJson(const Json& node) {
    BuildConfigCollection collection;
    collection.CurrentConfigIndex = JsonDataUtil::Int(&node, "CurrentConfigIndex", -1);
    collection.Purchases = ReadPurchases(node);
    collection.Other = ReadSettingsList(node, "Other");
    JsonDataUtil::ForEach(&node, "BuildConfigs", [&](const Json& element) {
        BuildConfiguration& c = collection.BuildConfigs.emplace_back();
        if (auto id = JsonDataUtil::String(&element, "Id", std::nullopt)) c.Id = *id;
        c.Name = Text(element, "Name");
        c.BundleIndetifier = Text(element, "BundleIndetifier");
        c.Version = Text(element, "Version");
        c.VersionCode = JsonDataUtil::Int(&element, "VersionCode", 0);
        c.ProductName = Text(element, "ProductName");
        c.StorePublicKey = Text(element, "StorePublicKey");
        c.SamsungGroupId = Text(element, "SamsungGroupId");
        c.SamsungTestPurchase = JsonDataUtil::Bool(&element, "SamsungTestPurchase", false);
        c.Purchases = ReadPurchases(element);
        JsonDataUtil::ForEach(&element, "Scenes", [&](const Json& scene) {
            c.Scenes.push_back({Text(scene, "Path"), JsonDataUtil::Bool(&scene, "Enabled", false)});
        });
        c.MainScene = Text(element, "MainScene");
        c.KeystoreName = Text(element, "KeystoreName");
        c.KeystorePass = Text(element, "KeystorePass");
        c.KeystoreAlias = Text(element, "KeystoreAlias");
        c.KeystoreAliasPass = Text(element, "KeystoreAliasPass");
        c.SplitApk = JsonDataUtil::Bool(&element, "SplitApk", false);
        if (const Json* list = JsonDataUtil::Member(&element, "InactiveExtension"); list && list->is_array()) {
            for (const Json& name : *list)
                c.InactiveExtension.push_back(JsonDataUtil::AsString(name, "InactiveExtension"));
        }
        c.Other = ReadSettingsList(element, "Other");
        c._platform = EnumMember(element, "Platform", CustomBuildTarget::Android);
        c.Store = EnumMember(element, "Store", StoreType::Google);
    });
    return collection;
}

}  // namespace sr
