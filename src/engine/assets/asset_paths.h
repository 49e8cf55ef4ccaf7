#pragma once

#include <filesystem>
#include <string>

namespace sr {

/// Where the baked assets are, and how an address names a file. An address is a path below the asset folder
/// ("atlases/kit.atlas.json", "sounds/click.ogg") or a "file://" address of any file on the device.
///
/// The folder is, first found: the one set by `SetRoot`; $SAILRACE_ASSETS; share/sailrace-dash/assets beside the
/// program's bin/ folder (an installed game); assets/ beside bin/ (the build tree).
class AssetPaths {
public:
    static const std::filesystem::path& Root();
    static void SetRoot(std::filesystem::path root);

    static std::filesystem::path Resolve(const std::string& address);
};

}  // namespace sr
