#include "platform/preferences.h"

#include <mutex>
#include <stdexcept>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/files.h"

namespace sr {

namespace {

constexpr const char* kFileName = "preferences.db";
constexpr int kBusyTimeoutMs = 2000;
constexpr mode_t kFolderMode = 0700;
constexpr mode_t kFileMode = 0600;

// Stored kinds: a read of another kind gives the caller's default rather than a conversion.
enum Kind : int { kText = 1, kInt = 2, kFloat = 3 };

[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& what) {
    throw std::runtime_error("preferences " + file.string() + ": " + what);
}

// SQLite's reason, with what a player can do about the usual ones.
[[noreturn]] void Fail(const std::filesystem::path& file, sqlite3* db) {
    if (!db) Fail(file, "cannot open");
    const int code = sqlite3_errcode(db) & 0xFF;
    std::string what = sqlite3_errmsg(db);
    if (code == SQLITE_FULL || code == SQLITE_IOERR || code == SQLITE_READONLY || code == SQLITE_CANTOPEN)
        what += " (is the disk full, or the data folder not writable?)";
    else if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT)
        what += " (the file is damaged; move it away to start afresh)";
    Fail(file, what);
}

// Makes the folder and the empty file with owner-only modes before SQLite sees them; SQLite gives its journal
// files the mode of the database file.
void PrepareFile(const std::filesystem::path& file) {
    std::error_code error;
    const auto folder = file.parent_path();
    if (!folder.empty()) {
        std::filesystem::create_directories(folder, error);
        if (error) Fail(file, "cannot make folder: " + error.message());
        if (::chmod(folder.c_str(), kFolderMode) != 0) Fail(file, "cannot restrict folder");
    }
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, kFileMode);
    if (fd < 0) Fail(file, "cannot open file");
    const bool restricted = ::fchmod(fd, kFileMode) == 0;
    ::close(fd);
    if (!restricted) Fail(file, "cannot restrict file");
}

}  // namespace

struct Preferences::Impl {
    sqlite3* db = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;

    ~Impl() {
        sqlite3_finalize(select);
        sqlite3_finalize(upsert);
        sqlite3_finalize(remove);
        sqlite3_close(db);
    }

    void Exec(const std::filesystem::path& file, const char* sql) const {
        char* message = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
            std::string what = message ? message : "unknown error";
            sqlite3_free(message);
            Fail(file, what);
        }
    }

    sqlite3_stmt* Prepare(const std::filesystem::path& file, const char* sql) const {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
            Fail(file, db);
        }
        return statement;
    }

    void Step(const std::filesystem::path& file, sqlite3_stmt* statement) const {
        const int rc = sqlite3_step(statement);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW) Fail(file, db);
    }

    // Binds a key with its exact length: keys may be long and need no terminator.
    static void BindKey(sqlite3_stmt* statement, std::string_view key) {
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    }
};

Preferences::Preferences(const std::filesystem::path& file) : _file(file), _impl(std::make_unique<Impl>()) {
    PrepareFile(file);
    if (sqlite3_open_v2(file.c_str(), &_impl->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr) !=
        SQLITE_OK) {
        Fail(file, _impl->db);
    }
    sqlite3_busy_timeout(_impl->db, kBusyTimeoutMs);
    // Write-ahead log: each committed set survives a killed process; `Save` checkpoints it into the file.
    _impl->Exec(file, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;");
    _impl->Exec(file, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)");
    _impl->select = _impl->Prepare(file, "SELECT kind, value FROM prefs WHERE key = ?1");
    _impl->upsert = _impl->Prepare(file,
                                   "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
                                   "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
    _impl->remove = _impl->Prepare(file, "DELETE FROM prefs WHERE key = ?1");
}

Preferences::~Preferences() {
    try {
        Save();
    } catch (const std::exception&) {
        // Every set is already committed; a failed checkpoint loses nothing that a later open would not recover.
    }
}

void Preferences::SetText(std::string_view key, std::string_view value) {
    Impl::BindKey(_impl->upsert, key);
    sqlite3_bind_int(_impl->upsert, 2, kText);
    sqlite3_bind_text(_impl->upsert, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    _impl->Step(_file, _impl->upsert);
}

void Preferences::SetInt(std::string_view key, std::int64_t value) {
    Impl::BindKey(_impl->upsert, key);
    sqlite3_bind_int(_impl->upsert, 2, kInt);
    sqlite3_bind_int64(_impl->upsert, 3, value);
    _impl->Step(_file, _impl->upsert);
}

void Preferences::SetFloat(std::string_view key, double value) {
    Impl::BindKey(_impl->upsert, key);
    sqlite3_bind_int(_impl->upsert, 2, kFloat);
    sqlite3_bind_double(_impl->upsert, 3, value);
    _impl->Step(_file, _impl->upsert);
}

namespace {

// Runs the prepared look-up and hands the row to `read` when the key holds `kind`.
template <class Read>
bool Lookup(sqlite3* db, sqlite3_stmt* select, std::string_view key, int kind, Read read) {
    sqlite3_bind_text(select, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(select);
    bool found = false;
    if (rc == SQLITE_ROW && sqlite3_column_int(select, 0) == kind) {
        read(select);
        found = true;
    }
    sqlite3_reset(select);
    sqlite3_clear_bindings(select);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
    return found;
}

}  // namespace

std::string Preferences::GetText(std::string_view key, std::string_view fallback) const {
    std::string result(fallback);
    Lookup(_impl->db, _impl->select, key, kText, [&](sqlite3_stmt* row) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
        result.assign(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(row, 1)));
    });
    return result;
}

std::int64_t Preferences::GetInt(std::string_view key, std::int64_t fallback) const {
    std::int64_t result = fallback;
    Lookup(_impl->db, _impl->select, key, kInt, [&](sqlite3_stmt* row) { result = sqlite3_column_int64(row, 1); });
    return result;
}

double Preferences::GetFloat(std::string_view key, double fallback) const {
    double result = fallback;
    Lookup(_impl->db, _impl->select, key, kFloat, [&](sqlite3_stmt* row) { result = sqlite3_column_double(row, 1); });
    return result;
}

bool Preferences::Has(std::string_view key) const {
    bool found = false;
    for (int kind : {kText, kInt, kFloat}) {
        found = found || Lookup(_impl->db, _impl->select, key, kind, [](sqlite3_stmt*) {});
    }
    return found;
}

void Preferences::Delete(std::string_view key) {
    Impl::BindKey(_impl->remove, key);
    _impl->Step(_file, _impl->remove);
}

void Preferences::ClearAll() {
    _impl->Exec(_file, "DELETE FROM prefs");
}

void Preferences::Save() {
    // Moves the committed log into the database file and syncs it, so the sets survive a power cut too.
    int logFrames = 0;
    int moved = 0;
    const int rc = sqlite3_wal_checkpoint_v2(_impl->db, nullptr, SQLITE_CHECKPOINT_FULL, &logFrames, &moved);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY) Fail(_file, _impl->db);
}

namespace {

struct DeviceStore {
    std::mutex mutex;
    std::filesystem::path folder;
    std::unique_ptr<Preferences> store;
};

DeviceStore& Device() {
    static DeviceStore device;  // destroyed at exit, which saves the store
    return device;
}

}  // namespace

Preferences& Preferences::Device() {
    auto& device = sr::Device();
    std::lock_guard lock(device.mutex);
    if (!device.store) {
        if (device.folder.empty()) device.folder = DataFolder();
        device.store = std::make_unique<Preferences>(device.folder / kFileName);
    }
    return *device.store;
}

void Preferences::UseFolder(const std::filesystem::path& folder) {
    auto& device = sr::Device();
    std::lock_guard lock(device.mutex);
    device.store.reset();
    device.folder = folder;
}

}  // namespace sr
