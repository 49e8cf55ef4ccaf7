#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sr {

/// What a file operation did; on failure `error` names the file and the reason.
struct FileResult {
    bool ok = true;
    std::string error;
    explicit operator bool() const { return ok; }
};

struct WriteOptions {
    /// Readable and writable by the owner only (0600), for saves, tokens and preferences.
    bool ownerOnly = false;
    /// Flushed to the disk before it replaces the old file, and the folder after. A file that the game writes
    /// again and again and can do without (a plan it makes anew at every start) may skip that, since the flush
    /// stalls the caller: a crash may then lose the last write, or leave a file that reads as damaged.
    bool durable = true;
};

/// The whole file, or none with the reason in `error` (when given).
[[nodiscard]] std::optional<std::string> ReadFile(const std::filesystem::path& path, std::string* error = nullptr);

/// Replaces `path` with `data` as one step: a temporary file in the same folder is written, flushed to the disk and
/// renamed over the old one, and the folder is flushed too. A reader (also after a crash or kill -9) finds either
/// the old file whole or the new one whole, never a part. On failure the old file stays and no temporary is left.
[[nodiscard]] FileResult WriteFileAtomic(const std::filesystem::path& path, std::string_view data,
                                         WriteOptions options = {});

/// Makes the folder and its parents; `ownerOnly` gives the folder itself 0700.
[[nodiscard]] FileResult MakeFolder(const std::filesystem::path& folder, bool ownerOnly = false);

/// Where the game keeps its own data: $XDG_DATA_HOME/sailrace-dash, else ~/.local/share/sailrace-dash, unless set.
[[nodiscard]] std::filesystem::path DataFolder();
/// Makes the data folder when it is missing, readable by its owner only, and returns it.
[[nodiscard]] FileResult EnsureDataFolder();
/// Puts the data folder elsewhere (--data-dir, tests); an empty path goes back to the default.
void SetDataFolder(std::filesystem::path folder);

/// Where the shipped, read-only data is: $SAILRACE_ASSETS, else the `assets` folder beside the program, unless set.
[[nodiscard]] std::filesystem::path AppDataFolder();
void SetAppDataFolder(std::filesystem::path folder);

}  // namespace sr
