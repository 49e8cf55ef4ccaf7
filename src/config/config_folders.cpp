/*
 * Sets both folders during static initialization; an environment variable that is set but empty
 * counts as unset.
 */
#include "config/config_folders.h"

#include <cstdlib>

namespace sr {

namespace {
std::string FromEnvironment() {
    const char* assets = std::getenv("SAILRACE_ASSETS");
    return assets && *assets ? assets : "assets";
}
}  // namespace

std::string ConfigFolders::Resources = FromEnvironment();
std::string ConfigFolders::Data = ".";

}  // namespace sr
