#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/lifetime.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "protocol/sailrace.fwd.h"

namespace sr {

class Node;
class TriggeredOffer;

/// Owns every timed offer popup placed under it, drives their timers and holds the trigger rules: which game
/// situation opens which offer with which tag. It also answers whether a timed offer popup may appear now and
/// whether side icons may show. Under it, each offer child has a side icon at "Icons/<child name>" with its
/// countdown at "Root/Timer".
class TriggeredOffers : public Component {
public:
    static constexpr const char* NewPlayersPackId = "com.marlowind.offer.newplayers.0";
    static constexpr const char* SailracePackId = "com.marlowind.offer.sailrace.0";
    static constexpr const char* ShipUpgradesPackId0 = "com.marlowind.offer.shipupgrades.0";
    static constexpr const char* ShipUpgradesPackId1 = "com.marlowind.offer.shipupgrades.1";
    static constexpr const char* ShipUpgradesPackId2 = "com.marlowind.offer.shipupgrades.2";
    static constexpr const char* ShipUpgradesPackId3 = "com.marlowind.offer.shipupgrades.3";
    static constexpr const char* TreasurePackId0 = "com.marlowind.offer.treasure.0";
    static constexpr const char* TreasurePackId1 = "com.marlowind.offer.treasure.1";
    static constexpr int _waitSec = 5;

    // Set by the scene.
    Ref<Node> _leftIcons;

    static bool Activate(const std::string& offerId, const std::string& tag, bool silent);
    static bool Activate(TriggeredOffer& offer, const std::string& tag, bool silent);
    [[nodiscard]] static TriggeredOffer* Get(const std::string& offerId);
    [[nodiscard]] static bool IsBought(const std::string& offerId);
    [[nodiscard]] static bool CanShow();
    [[nodiscard]] static bool CanShowIcons(bool checkTutorial);

    static void ActivateNoEnergy(bool silent);
    static void ActivateNoMoneyInShop();
    static void ActivateNoMoneyInShop(const std::function<void()>& fallback);
    static void ActivateNoMoneyInShipUpgrade();
    static bool ActivateShipUpgradesPack0();
    static bool ActivateShipUpgradesPack1();
    static bool ActivateShipUpgradesPack2();
    static bool ActivateShipUpgradesPack3();

    [[nodiscard]] static int ShipStars();
    /// The stars of a ship's current room: (level + 1) for each piece and the wall from level 1 on.
    [[nodiscard]] static int ShipStars(const Velmora::Protocol::Ship& ship);
    /// The pack (0 to 3) whose room band holds `room`, tried in order; none outside every band or the stars.
    [[nodiscard]] static std::vector<int> ShipUpgradeBands(int room, int stars);
    static void Log(const std::string& text);
    /// Whether a cut-scene runs; set by the scene that plays them.
    static inline std::function<bool()> InCutScene;

    [[nodiscard]] const std::vector<TriggeredOffer*>& Offers() const { return _offers; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    static bool ActivateShipUpgradesPack(int pack);
    void OnCompleteJoin();
    void Init();
    void UpdateTimers();
    void TreasurePack_scenery();
    void QuestsPromoScenery();
    void SailracePack_scenery();
    void NewPlayersPack_scenery() {}

    std::vector<TriggeredOffer*> _offers;
    /// What lives for one connection; the race rules have a scope of their own, replaced at each arming.
    Scope _connection;
    Scope _raceRules;
};

}  // namespace sr
