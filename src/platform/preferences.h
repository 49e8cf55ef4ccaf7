#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace sr {

/// The device's key-value store: texts, integers and floats under keys of any length, kept in one SQLite file that
/// only its owner can read, in a folder only its owner can enter. Every set is committed when it returns, so a
/// process killed right after keeps it; `Save` also pushes it past the operating system's cache. Reading a key of
/// another kind gives the default. Main thread only.
class Preferences {
public:
    /// Opens (or creates) the store at `file`, making its folder as needed. Throws std::runtime_error with the
    /// path and SQLite's reason when it cannot.
    explicit Preferences(const std::filesystem::path& file);
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    void SetText(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, std::int64_t value);
    void SetFloat(std::string_view key, double value);

    /// A missing key, or one holding another kind, reads as `fallback`; a missing text reads empty.
    [[nodiscard]] std::string GetText(std::string_view key, std::string_view fallback = {}) const;
    [[nodiscard]] std::int64_t GetInt(std::string_view key, std::int64_t fallback = 0) const;
    [[nodiscard]] double GetFloat(std::string_view key, double fallback = 0.0) const;

    [[nodiscard]] bool Has(std::string_view key) const;
    void Delete(std::string_view key);
    void ClearAll();
    /// Makes every set so far durable on disk.
    void Save();

    [[nodiscard]] const std::filesystem::path& File() const { return _file; }

    /// The store of this device, opened at first use in the folder given to `UseFolder` (by default the game's
    /// data folder) and saved when the process exits.
    static Preferences& Device();
    /// Chooses where `Device` keeps its file; a store already open there is saved and closed first.
    static void UseFolder(const std::filesystem::path& folder);

private:
    struct Impl;
    std::filesystem::path _file;
    std::unique_ptr<Impl> _impl;
};

}  // namespace sr
