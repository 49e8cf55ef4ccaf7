// Feeds arbitrary bytes to the configuration document's reader and model: whatever the server sends, the load
// either builds the model or says why not, and never reads past what it was given.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/json.h"
#include "base/log.h"
#include "config/core_model.h"
#include "config/game_model.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        sr::Log::SetQuiet(true);
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const sr::JsonParse parsed = sr::ParseJson(text);
    if (!parsed.Ok()) return 0;
    sr::GameModel::LoadModel(*parsed.root);
    return 0;
}
