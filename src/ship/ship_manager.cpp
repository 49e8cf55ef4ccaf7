/*
 * Holds the player's ship as the server last sent it and answers what can be bought, repaired or
 * claimed. A ship message is parsed, checked against the configuration and only then stored in
 * Data, Model and RoomModel, which the rules read together. Requests log the purchase and send it
 * without changing Data; a successful reply comes back through OnResult and is announced by the
 * commands. Until a first ship has been accepted, the rules answer false, zero or nothing.
 */
#include "ship/ship_manager.h"

#include <charconv>
#include <optional>

#include "base/log.h"
#include "config/game_model.h"
#include "config/records/m_chest.h"
#include "config/records/m_project.h"
#include "config/records/m_ship.h"
#include "protocol/message_ids.h"
#include "protocol/message_ops.h"
#include "protocol/sailrace.pb.h"
#include "session/analyst.h"
#include "session/game_manager.h"

namespace sr {

namespace {

using Messages = Protocol::Messages;

constexpr std::string_view kRoomPrizePrefix = "RoomUpgradePrize.cabin";
// Negative, so that LogLevelUp can tell the engine from the pieces, which count from 0.
constexpr int kEngineId = -1;

// The level that the next purchase would reach, or null at the top. With three levels, current -1
// (not built) gives level 0, current 1 gives level 2, and current 2 gives null.
const MUpgradeData* NextLevel(const Protocol::ShipUpgrade& state, const MShipUpgrade& upgrade) {
    const int next = state.current() + 1;
    if (next < 0 || next >= int(upgrade.Data.size())) return nullptr;
    return upgrade.Data[std::size_t(next)].get();
}

// A level index the record holds, or -1 for not built.
bool FitsRecord(const Protocol::ShipUpgrade& state, const MShipUpgrade& upgrade) {
    return state.current() >= -1 && state.current() < int(upgrade.Data.size());
}

// The result belongs to the loaded project and is valid only as long as that project lives; null
// also when no configuration is loaded.
const MShip* FindShip(const std::string& id) {
    if (!GameModel::Project) return nullptr;
    for (const auto& ship : GameModel::Project->Ships) {
        if (ship->Id == id) return ship.get();
    }
    return nullptr;
}

const MShipRoom* FindRoom(int number) {
    if (!GameModel::Project || number < 0 || number >= int(GameModel::Project->Rooms.size())) return nullptr;
    return GameModel::Project->Rooms[std::size_t(number)].get();
}

// Why a ship cannot be shown with this configuration, or nothing when it can.
std::optional<std::string> Misfit(const Protocol::Ship& ship, const MShip* model, const MShipRoom* room) {
    // The two null checks come first because the checks below read through both pointers.
    if (!model) return "no configured ship has the id \"" + ship.id() + "\"";
    if (!room) return "room " + std::to_string(ship.currentroom()) + " is not configured";
    // A ship may carry fewer pieces than the room record, but not more: the loop below uses the
    // ship's count to index the record.
    if (ship.roomupgrades_size() > int(room->Upgrades.size())) {
        return "room " + std::to_string(ship.currentroom()) + " has " + std::to_string(room->Upgrades.size()) +
               " pieces, the ship " + std::to_string(ship.roomupgrades_size());
    }
    for (int k = 0; k < ship.roomupgrades_size(); ++k) {
        if (!FitsRecord(ship.roomupgrades(k), *room->Upgrades[std::size_t(k)])) {
            return "piece " + std::to_string(k) + " is at level " + std::to_string(ship.roomupgrades(k).current());
        }
    }
    // The wall and the engine are checked only when the message carries them.
    if (ship.has_wallupgrade() && !FitsRecord(ship.wallupgrade(), room->WallUpgrade)) {
        return "the wall is at level " + std::to_string(ship.wallupgrade().current());
    }
    if (ship.has_engineupgrade() && !FitsRecord(ship.engineupgrade(), model->EngineUpgrade)) {
        return "the engine is at level " + std::to_string(ship.engineupgrade().current());
    }
    return std::nullopt;
}

// Repairing costs half the price of the next level, rounded down: 101 becomes 50.
std::int64_t RepairPrice(const Protocol::ShipUpgrade& state, std::int64_t price) {
    return state.isdamaged() ? price / 2 : price;
}

// "Object_levelup" or "Object_fixed" for the thing about to be raised.
void LogLevelUp(const std::string& type, const MUpgradeData* level, const Protocol::ShipUpgrade& state, int id) {
    Json properties = Json::object();
    // Counts from one the level about to be reached: an unbuilt piece at -1 logs 1, a piece at
    // level 0 logs 2.
    properties["object_count"] = state.current() + 2;
    properties["object_type"] = type;
    properties["levelup_value"] = level ? RepairPrice(state, level->Price) : 0;
    // Pieces are numbered from 0 here but from 1 in the log.
    properties["object_id"] = id < 0 ? Json("engine") : Json(id + 1);
    Analyst::LogEvent(std::string("Object_") + (state.isdamaged() ? "fixed" : "levelup"), properties);
}

}  // namespace

ShipManager::ShipPtr ShipManager::Data;
const MShip* ShipManager::Model = nullptr;
const MShipRoom* ShipManager::RoomModel = nullptr;
// `Model` and `RoomModel` point into the configuration the last ship was checked against. A configuration
// loaded since replaces `GameModel::Project`; this keeps the earlier one alive until the next ship is taken, so
// the held ship's records stay readable in between instead of pointing at freed memory.
static std::shared_ptr<const MProject> gModelProject;
Reactive<int> ShipManager::CurrentRoom;
Reactive<ShipManager::ShipPtr> ShipManager::RxData;
Command<int> ShipManager::OnCompleteRoom;
Command<UpgradeData> ShipManager::OnUpgradePiece;
Command<int> ShipManager::OnUpgradeWall;
Command<int> ShipManager::OnUpgradeEngine;

// --- Requests ---------------------------------------------------------------------------------------------------

void ShipManager::UpgradeEngine() {
    Log::Info("UpgradeEngine");
    // Logged before sending, while Data still shows the state being paid for. Without a ship only
    // the log entry is skipped; the request goes out all the same.
    if (Data && Model)
        LogLevelUp("engine", NextLevel(Data->engineupgrade(), Model->EngineUpgrade), Data->engineupgrade(), kEngineId);
    Send(Messages::UpgradeEngine);
}

void ShipManager::UpgradeWall() {
    Log::Info("UpgradeWall");
    if (Data && RoomModel) {
        // The wall takes the number after the last piece: with five pieces these log as 1 to 5 and
        // the wall as 6.
        LogLevelUp("cabin", NextLevel(Data->wallupgrade(), RoomModel->WallUpgrade), Data->wallupgrade(),
                   int(RoomModel->Upgrades.size()));
    }
    Send(Messages::UpgradeWall);
}

void ShipManager::UpgradeRoom(int piece) {
    Log::Info("UpgradeRoom: {}", piece);
    // These bounds guard only the log entry, which has to read both the ship and the record. The
    // number is sent as given, so callers ask CanUpgradeRoom first.
    if (Data && RoomModel && piece >= 0 && piece < Data->roomupgrades_size() &&
        piece < int(RoomModel->Upgrades.size())) {
        const auto& state = Data->roomupgrades(piece);
        LogLevelUp("cabin", NextLevel(state, *RoomModel->Upgrades[std::size_t(piece)]), state, piece);
    }
    Corvex::Bytes body;
    Corvex::MessagesUtil::WriteInt(body, piece);
    Send(Messages::UpgradeRoom, body);
}

// An index of -1 sends the request with no body; any other is sent as a single byte, which can
// hold 0 to 255. UpgradeRoom, by contrast, writes its number with WriteInt.
void ShipManager::Complete(int index) {
    if (index == -1) {
        Send(Messages::Grade);
    } else {
        Send(Messages::Grade, Corvex::Bytes{std::uint8_t(index)});
    }
}

// --- Rules ------------------------------------------------------------------------------------------------------

bool ShipManager::CanUpgrade(const Protocol::ShipUpgrade& state, const MShipUpgrade& upgrade, bool useFreeUpgrades) {
    const MUpgradeData* level = NextLevel(state, upgrade);
    if (!level || !Data) return false;
    if (Data->currentroom() < level->Unblock) return false;
    if (useFreeUpgrades && Data->freeupgrades() > 0) return true;
    return GameManager::Money.Get() >= RepairPrice(state, level->Price);
}

// Free upgrades do not count for the engine, so it always needs the money; the wall and the pieces
// accept them.
bool ShipManager::CanUpgradeEngine() {
    return Data && Model && CanUpgrade(Data->engineupgrade(), Model->EngineUpgrade, false);
}

bool ShipManager::CanUpgradeWall() {
    return Data && RoomModel && CanUpgrade(Data->wallupgrade(), RoomModel->WallUpgrade, true);
}

bool ShipManager::CanUpgradeRoom(int piece) {
    if (!Data || !RoomModel || piece < 0 || piece >= int(RoomModel->Upgrades.size())) return false;
    // Checked apart from the record's size, since an accepted ship may list fewer pieces than its
    // room has.
    if (piece >= Data->roomupgrades_size()) return false;
    return CanUpgrade(Data->roomupgrades(piece), *RoomModel->Upgrades[std::size_t(piece)], true);
}

// The cheapest next level among the pieces, without the wall. Pieces at their top level are passed
// over, and 0 means that none is left to raise: next prices of 300 and 200 beside a finished piece
// give 200.
std::int64_t ShipManager::FindMinUpgradePrice() {
    if (!Data || !RoomModel) return 0;
    std::int64_t result = 0;
    for (int k = 0; k < Data->roomupgrades_size() && k < int(RoomModel->Upgrades.size()); ++k) {
        const MUpgradeData* level = NextLevel(Data->roomupgrades(k), *RoomModel->Upgrades[std::size_t(k)]);
        if (level && (result == 0 || level->Price < result)) result = level->Price;
    }
    return result;
}

// The dearest next level, counting the wall as well as the pieces; 0 when everything is at its
// top.
std::int64_t ShipManager::FindMaxUpgradePrice() {
    if (!Data || !RoomModel) return 0;
    std::int64_t result = 0;
    for (int k = 0; k < Data->roomupgrades_size() && k < int(RoomModel->Upgrades.size()); ++k) {
        const MUpgradeData* level = NextLevel(Data->roomupgrades(k), *RoomModel->Upgrades[std::size_t(k)]);
        if (level) result = std::max(result, level->Price);
    }
    if (const MUpgradeData* wall = NextLevel(Data->wallupgrade(), RoomModel->WallUpgrade)) {
        result = std::max(result, wall->Price);
    }
    return result;
}

// What the next purchase costs now, with the halving for damage applied; 0 when there is no next
// level.
std::int64_t ShipManager::NextPrice(const Protocol::ShipUpgrade& state, const MShipUpgrade& upgrade) {
    const MUpgradeData* level = NextLevel(state, upgrade);
    return level ? RepairPrice(state, level->Price) : 0;
}

// A piece can be claimed once it stands at its top level and has not been claimed yet. With three
// levels, current 2 passes and current 1 does not.
bool ShipManager::CanComplete(int index) {
    if (index < 0 || !Data || !RoomModel || index >= Data->roomupgrades_size()) return false;
    if (index >= int(RoomModel->Upgrades.size())) return false;
    const auto& state = Data->roomupgrades(index);
    if (state.iscomplete()) return false;
    return state.current() + 1 >= int(RoomModel->Upgrades[std::size_t(index)]->Data.size());
}

// True as soon as one piece has been claimed or is ready to be.
bool ShipManager::CheckComplete() {
    if (!Data) return false;
    for (int k = 0; k < Data->roomupgrades_size(); ++k) {
        if (Data->roomupgrades(k).iscomplete() || CanComplete(k)) return true;
    }
    return false;
}

bool ShipManager::IsDamaged() {
    if (!Data) return false;
    for (const auto& piece : Data->roomupgrades()) {
        if (piece.isdamaged()) return true;
    }
    return Data->engineupgrade().isdamaged();
}

// The wall and the pieces give stars, the engine none. A wall at level 0 with pieces at 2 and -1
// makes 1 + 3 + 0 = 4.
int ShipManager::Stars() {
    if (!Data) return 0;
    int stars = GetStars(Data->wallupgrade());
    for (const auto& piece : Data->roomupgrades()) stars += GetStars(piece);
    return stars;
}

// Turns a level index into a count of levels built, so -1 gives 0 and 2 gives 3.
int ShipManager::GetStars(const Protocol::ShipUpgrade& state) {
    return state.current() >= 0 ? state.current() + 1 : 0;
}

MChest* ShipManager::RoomUpgradePrize() {
    if (!GameManager::Data || !GameModel::Project) return nullptr;
    // The first chest with the prefix decides; later ones are not looked at.
    for (const std::string& id : GameManager::Data->chests()) {
        if (id.starts_with(kRoomPrizePrefix)) return GameModel::Project->Chest(id);
    }
    return nullptr;
}

Observable<MChest*> ShipManager::RxRoomUpgradePrize() {
    return GameManager::SubscribeWhenChest(std::string(kRoomPrizePrefix));
}

// --- Messages ---------------------------------------------------------------------------------------------------

bool ShipManager::HandleShip(ShipPtr ship) {
    if (!ship) return false;
    const MShip* model = FindShip(ship->id());
    const MShipRoom* room = FindRoom(ship->currentroom());
    // Everything is checked before the first assignment, so a refused ship leaves the previous one
    // and its records in force.
    if (auto misfit = Misfit(*ship, model, room)) {
        Log::Warn("Ship ignored: {}", *misfit);
        return false;
    }
    gModelProject = GameModel::Project;
    Model = model;
    RoomModel = room;
    Data = ship;
    // Set only after Data, Model and RoomModel agree, so that whoever reacts to the new room or
    // ship can call the rules and get answers about this ship.
    CurrentRoom.Set(ship->currentroom());
    RxData.Set(ship);
    Analyst::Set("Ship_ID", Model->Id);
    Analyst::Set("Cabin_level", ship->currentroom());
    // Stars reads Data, so this has to follow the assignment above.
    Analyst::Set("Cabin_stars_count", Stars());
    return true;
}

// The first byte is the number of the finished room. Data stays as it is here; it changes only
// when a ship message is accepted.
void ShipManager::HandleCompleteRoom(const Corvex::Bytes& body) {
    if (body.empty()) {
        Log::Warn("CompleteRoom ignored: the body names no room");
        return;
    }
    Log::Info("OnCompleteRoom: {}", int(body[0]));
    Analyst::Set("Cabin_stars_count", 0);
    OnCompleteRoom.Execute(int(body[0]));
}

void ShipManager::HandleResult(int request, int code, const Corvex::Params& params) {
    // Failed requests announce nothing, and without a ship there is no level to report.
    if (code != Ok || !Data) return;
    switch (request) {
        case Messages::UpgradeEngine:
            Log::Info("OnUpgradeEngine");
            // The commands carry the level counted from one, as the held ship has it at this
            // moment: current 2 is announced as 3.
            OnUpgradeEngine.Execute(Data->engineupgrade().current() + 1);
            break;
        case Messages::UpgradeWall:
            Log::Info("OnUpgradeWall");
            OnUpgradeWall.Execute(Data->wallupgrade().current() + 1);
            break;
        case Messages::UpgradeRoom: {
            auto found = params.find("id");
            if (found == params.end()) return;
            const std::string& text = found->second;
            int index = -1;
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), index);
            // The whole text has to be a number: "3" passes, while "3a", " 3" and an empty text do
            // not. "-1" parses but is refused by the range check, which protects the access to the
            // piece below.
            if (error != std::errc() || end != text.data() + text.size() || index < 0 ||
                index >= Data->roomupgrades_size()) {
                Log::Warn("UpgradeRoom result ignored: \"{}\" is no piece of the current room", text);
                return;
            }
            Log::Info("OnUpgradePiece: {}", index);
            OnUpgradePiece.Execute(UpgradeData{index, Data->roomupgrades(index).current() + 1});
            break;
        }
        default: break;
    }
}

void ShipManager::Init() {
    // Installed as a function, so each call works out the price from the ship held at that time.
    GameManager::MinUpgradePrice = [] { return FindMinUpgradePrice(); };
}

void ShipManager::OnHandleMessage(int messageId, const Corvex::Bytes& data) {
    switch (messageId) {
        case Messages::Ship: {
            ShipPtr ship;
            try {
                // The view only borrows the bytes for parsing. A message that cannot be parsed is
                // logged and dropped, and the held ship stays.
                ship = Protocol::Ship::ParseShared(
                    std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
            } catch (const protocol::ProtocolError& error) {
                Log::Warn("Ship ignored: {}", error.what());
                return;
            }
            HandleShip(std::move(ship));
            break;
        }
        case Messages::CompleteRoom: HandleCompleteRoom(data); break;
        default: break;
    }
}

void ShipManager::OnResult(int request, int code, const Corvex::Params& params) {
    HandleResult(request, code, params);
}

}  // namespace sr
