#include "server/player_store.h"

#include <algorithm>
#include <stdexcept>

#include <fcntl.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <unistd.h>

namespace sr::server {
namespace {

// Ids below this are kept for the bot rivals, so that a player never shares an id with one.
constexpr std::int64_t kFirstPlayerId = 1000;
constexpr int kBusyTimeoutMs = 5000;

// One clear line for a failed store call: the file, SQLite's reason, and what a player can do about the usual ones.
std::runtime_error StoreError(sqlite3* db) {
    const char* file = db ? sqlite3_db_filename(db, "main") : nullptr;
    const int code = db ? sqlite3_errcode(db) & 0xFF : SQLITE_ERROR;
    const char* hint = "";
    if (code == SQLITE_FULL || code == SQLITE_IOERR || code == SQLITE_READONLY || code == SQLITE_CANTOPEN)
        hint = " (is the disk full, or the data folder not writable?)";
    else if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT)
        hint = " (the file is damaged; move it away to start afresh)";
    return std::runtime_error(fmt::format("player store {}: {}{}", file && *file ? file : "(not open)",
                                          db ? sqlite3_errmsg(db) : "out of memory", hint));
}

class Statement {
public:
    Statement(sqlite3* db, const char* sql) : _db(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr) != SQLITE_OK) {
            throw StoreError(db);
        }
    }
    ~Statement() { sqlite3_finalize(_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int index, std::int64_t value) {
        sqlite3_bind_int64(_stmt, index, value);
        return *this;
    }
    Statement& Bind(int index, const std::string& text) {
        sqlite3_bind_text(_stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    /// True while a row is there to read.
    bool Step() {
        const int result = sqlite3_step(_stmt);
        if (result == SQLITE_ROW) return true;
        if (result == SQLITE_DONE) return false;
        throw StoreError(_db);
    }
    std::int64_t Int(int column) { return sqlite3_column_int64(_stmt, column); }
    bool IsNull(int column) { return sqlite3_column_type(_stmt, column) == SQLITE_NULL; }
    std::string Text(int column) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_stmt, column));
        return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(_stmt, column))) : std::string();
    }

private:
    sqlite3* _db;
    sqlite3_stmt* _stmt = nullptr;
};

/// Commits at the end of its scope unless an exception left it, in which case it rolls back.
class Transaction {
public:
    explicit Transaction(sqlite3* db) : _db(db) { Run("BEGIN IMMEDIATE"); }
    ~Transaction() {
        if (!_done) sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit() {
        Run("COMMIT");
        _done = true;
    }

private:
    void Run(const char* sql) {
        if (sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
            throw StoreError(_db);
        }
    }
    sqlite3* _db;
    bool _done = false;
};

// Text a client sent need not be UTF-8; it is stored with replacement characters rather than failing the change.
std::string Row(const PlayerState& state) {
    return ToJson(state).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

PlayerStore::PlayerStore(const std::filesystem::path& file) {
    // Made owner-only before SQLite opens it; its journal files take the same mode.
    if (const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600); fd >= 0) ::close(fd);
    if (sqlite3_open_v2(file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        const std::string message = _db ? sqlite3_errmsg(_db) : "out of memory";
        sqlite3_close(_db);
        throw std::runtime_error(fmt::format("cannot open {}: {}", file.string(), message));
    }
    sqlite3_busy_timeout(_db, kBusyTimeoutMs);
    // WAL with FULL sync: a commit is on disk when it returns, and a killed process leaves a readable database.
    Execute("PRAGMA journal_mode=WAL");
    Execute("PRAGMA synchronous=FULL");
    Execute(
        "CREATE TABLE IF NOT EXISTS players ("
        " id INTEGER PRIMARY KEY,"
        " identity TEXT NOT NULL UNIQUE,"
        " state TEXT NOT NULL)");
}

PlayerStore::~PlayerStore() {
    sqlite3_close(_db);
}

void PlayerStore::Execute(const char* sql) {
    if (sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) throw StoreError(_db);
}

std::optional<std::int64_t> PlayerStore::FindByIdentity(const std::string& identity) {
    std::lock_guard lock(_mutex);
    Statement find(_db, "SELECT id FROM players WHERE identity = ?");
    find.Bind(1, identity);
    if (!find.Step()) return std::nullopt;
    return find.Int(0);
}

std::int64_t PlayerStore::Create(const std::string& identity, const std::function<PlayerState(std::int64_t)>& make) {
    std::lock_guard lock(_mutex);
    Transaction transaction(_db);
    Statement next(_db, "SELECT MAX(id) FROM players");
    std::int64_t id = kFirstPlayerId;
    if (next.Step() && !next.IsNull(0)) id = std::max(id, next.Int(0) + 1);
    PlayerState state = make(id);
    state.id = id;
    Statement insert(_db, "INSERT INTO players (id, identity, state) VALUES (?, ?, ?)");
    insert.Bind(1, id).Bind(2, identity).Bind(3, Row(state));
    insert.Step();
    transaction.Commit();
    return id;
}

std::optional<PlayerState> PlayerStore::LoadLocked(std::int64_t id) {
    Statement load(_db, "SELECT state FROM players WHERE id = ?");
    load.Bind(1, id);
    if (!load.Step()) return std::nullopt;
    PlayerState state = PlayerStateFromJson(nlohmann::json::parse(load.Text(0)));
    state.id = id;
    return state;
}

void PlayerStore::SaveLocked(const PlayerState& state) {
    Statement save(_db, "UPDATE players SET state = ? WHERE id = ?");
    save.Bind(1, Row(state)).Bind(2, state.id);
    save.Step();
}

std::optional<PlayerState> PlayerStore::Load(std::int64_t id) {
    std::lock_guard lock(_mutex);
    return LoadLocked(id);
}

std::optional<PlayerState> PlayerStore::Update(std::int64_t id, const std::function<bool(PlayerState&)>& change) {
    std::lock_guard lock(_mutex);
    Transaction transaction(_db);
    auto state = LoadLocked(id);
    if (!state) return std::nullopt;
    if (change(*state)) {
        state->id = id;
        SaveLocked(*state);
    }
    transaction.Commit();
    return state;
}

}  // namespace sr::server
