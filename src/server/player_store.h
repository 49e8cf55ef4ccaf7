#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "server/rules/player_state.h"

struct sqlite3;

namespace sr::server {

/// The players on disk: one SQLite row per player holding its state as JSON, and the identity it signs in with.
/// Every change is one transaction, committed to disk before the call returns, so an answer sent after it never
/// names a change that a killed server forgets. Safe to call from any thread.
class PlayerStore {
public:
    explicit PlayerStore(const std::filesystem::path& file);
    ~PlayerStore();
    PlayerStore(const PlayerStore&) = delete;
    PlayerStore& operator=(const PlayerStore&) = delete;

    [[nodiscard]] std::optional<std::int64_t> FindByIdentity(const std::string& identity);
    /// Stores a new player under that identity and gives it its id, which `make` receives to fill in the state.
    std::int64_t Create(const std::string& identity, const std::function<PlayerState(std::int64_t id)>& make);
    [[nodiscard]] std::optional<PlayerState> Load(std::int64_t id);

    /// Reads, changes and writes one player in one transaction. `change` returns whether anything changed; nothing
    /// is written when it returns false. Returns the state after the change, or none for an unknown player.
    std::optional<PlayerState> Update(std::int64_t id, const std::function<bool(PlayerState&)>& change);

private:
    void Execute(const char* sql);
    std::optional<PlayerState> LoadLocked(std::int64_t id);
    void SaveLocked(const PlayerState& state);

    // Recursive, so that a look-up from inside a change reads rather than waits on itself.
    std::recursive_mutex _mutex;
    sqlite3* _db = nullptr;
};

}  // namespace sr::server
