#pragma once

#include <array>
#include <string>
#include <vector>

#include "config/build/build_system_settings.h"
#include "config/json_data_util.h"
#include "config/records/enum_names.h"

namespace sr {

enum class CustomBuildTarget : int {
    Android = 0,
    iOS = 1,
    WebGL = 2,
    StandaloneWindows = 3,
    StandaloneOSX = 4,
    StandaloneLinux = 5
};
template <>
struct EnumNames<CustomBuildTarget> {
    static constexpr std::array<std::pair<std::string_view, int>, 6> kNames{{{"Android", 0},
                                                                             {"iOS", 1},
                                                                             {"WebGL", 2},
                                                                             {"StandaloneWindows", 3},
                                                                             {"StandaloneOSX", 4},
                                                                             {"StandaloneLinux", 5}}};
};

enum class StoreType : int {
    Unknown = 0,
    Mac = 1,
    iOS = 2,
    Google = 3,
    Amazon = 4,
    Samsung = 5,
    WindowsPhone = 6,
    Windows8 = 7,
    WebPlayer = 8,
    WindowsStandalone = 9,
    LinuxStandartalone = 10,
    Tizen = 11,
};
template <>
struct EnumNames<StoreType> {
    static constexpr std::array<std::pair<std::string_view, int>, 12> kNames{{{"Unknown", 0},
                                                                              {"Mac", 1},
                                                                              {"iOS", 2},
                                                                              {"Google", 3},
                                                                              {"Amazon", 4},
                                                                              {"Samsung", 5},
                                                                              {"WindowsPhone", 6},
                                                                              {"Windows8", 7},
                                                                              {"WebPlayer", 8},
                                                                              {"WindowsStandalone", 9},
                                                                              {"LinuxStandartalone", 10},
                                                                              {"Tizen", 11}}};
};

/// The global build collection, the settings asset "BuildConfig": the build configurations, a global list of
/// purchasable items and the global build settings (server addresses, analytics key, A/B-test properties, build
/// label). The signing passwords of a configuration are empty in every committed asset.
class BuildConfigCollection : public ISettingsAware {
public:
    enum class PurchaseType : int { Free = 0, InApp = 1, Locked = 2, Advert = 3 };
    enum class ProductType : int { Consumable = 0, NonConsumable = 1, Subscription = 2 };

    struct PurchaseInfo {
        PurchaseInfo() = default;
        explicit PurchaseInfo(std::string name) : Name(std::move(name)) {}
        /// The copy takes the name alone.
        PurchaseInfo(const PurchaseInfo& other) : Name(other.Name) {}
        PurchaseInfo& operator=(const PurchaseInfo&) = default;
        void Update(const PurchaseInfo& other) { Name = other.Name; }

        std::string Name;
        PurchaseType Type = PurchaseType::Free;
        ProductType ProductType_ = ProductType::Consumable;
        std::string Sku;
        std::string Link;
        int AdvertTime = 0;
    };

    struct SceneInfo {
        std::string Path;
        bool Enabled = false;
    };

    class BuildConfiguration : public ISettingsAware {
    public:
        BuildConfiguration();

        std::string Id;  // a random GUID
        std::string Name;
        std::string BundleIndetifier;
        std::string Version;
        int VersionCode = 0;
        std::string ProductName;
        std::string StorePublicKey;
        std::string SamsungGroupId;
        bool SamsungTestPurchase = false;
        std::vector<PurchaseInfo> Purchases;
        std::vector<SceneInfo> Scenes;
        std::string MainScene;
        std::string KeystoreName;
        std::string KeystorePass;
        std::string KeystoreAlias;
        std::string KeystoreAliasPass;
        bool SplitApk = false;
        std::vector<std::string> InactiveExtension;
        std::vector<BuildSystem::Settings> Other;
        CustomBuildTarget _platform = CustomBuildTarget::Android;
        StoreType Store = StoreType::Google;

        [[nodiscard]] CustomBuildTarget Platform() const { return _platform; }
        std::vector<BuildSystem::Settings>& GetSettings() override { return Other; }
        [[nodiscard]] std::string Item(const std::string& key) const {
            return BuildSystemSettings::Get(*this, key, "");
        }
        void Item(const std::string& key, const std::string& value) { BuildSystemSettings::Put(*this, key, value); }
        [[nodiscard]] const PurchaseInfo* GetPurchase(const std::string& id) const;
    };

    std::vector<BuildConfiguration> BuildConfigs;
    int CurrentConfigIndex = -1;
    std::vector<PurchaseInfo> Purchases;
    std::vector<BuildSystem::Settings> Other;

    std::vector<BuildSystem::Settings>& GetSettings() override { return Other; }
    [[nodiscard]] std::string Item(const std::string& key) const { return BuildSystemSettings::Get(*this, key, ""); }
    void Item(const std::string& key, const std::string& value) { BuildSystemSettings::Put(*this, key, value); }
    /// Index -1 is the first configuration; an empty list or an index outside it throws `std::out_of_range`.
    BuildConfiguration& GetCurrentConfiguration();

    static BuildConfigCollection FromJson(const Json& node);
};

/// Reads the settings lists of the assets: [{"Key": ..., "Value": ...}, ...].
std::vector<BuildSystem::Settings> ReadSettingsList(const Json& node, std::string_view key);

}  // namespace sr
