// sailrace-bake: turns the text sources of the game's art, sound and words into what the game loads.
//
//   sailrace-bake sprites SOURCE.svg MANIFEST.json
//   sailrace-bake atlas NAME FOLDER MANIFEST.json...
//   sailrace-bake tune SOURCE.abc OUTPUT.ogg
//   sailrace-bake sound SOURCE.sox OUTPUT.ogg
//   sailrace-bake texts OUTPUT.txt TABLE.tsv...
//   sailrace-bake sheet TABLE.tsv OUTPUT.txt
//
// Each call bakes one job, so the build runs a job per source side by side; each leaves its outputs untouched when
// their content stamp still matches. A fault prints "file:line: error: ..." and exits with 1.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "atlas_packer.h"
#include "bake_error.h"
#include "sound_baker.h"
#include "svg_sprites.h"
#include "text_tables.h"

namespace {

int Usage() {
    std::fputs(
        "usage: sailrace-bake sprites SOURCE.svg MANIFEST.json\n"
        "       sailrace-bake atlas [--level-pages] NAME FOLDER MANIFEST.json...\n"
        "       sailrace-bake tune SOURCE.abc OUTPUT.ogg\n"
        "       sailrace-bake sound SOURCE.sox OUTPUT.ogg\n"
        "       sailrace-bake texts OUTPUT.txt TABLE.tsv...\n"
        "       sailrace-bake sheet TABLE.tsv OUTPUT.txt\n",
        stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return Usage();
    const std::string& job = args[0];
    try {
        if (job == "sprites" && args.size() == 3) {
            bake::BakeSvgSprites(args[1], args[2]);
        } else if (job == "atlas" && args.size() >= 5 && args[1] == "--level-pages") {
            bake::PackAtlas(args[2], args[3], {args.begin() + 4, args.end()}, bake::Paging::ByLevel);
        } else if (job == "atlas" && args.size() >= 4) {
            bake::PackAtlas(args[1], args[2], {args.begin() + 3, args.end()});
        } else if (job == "tune" && args.size() == 3) {
            bake::BakeTune(args[1], args[2]);
        } else if (job == "sound" && args.size() == 3) {
            bake::BakeSoxRecipe(args[1], args[2]);
        } else if (job == "texts" && args.size() >= 3) {
            bake::BakeTextTables({args.begin() + 2, args.end()}, args[1]);
        } else if (job == "sheet" && args.size() == 3) {
            bake::BakeSheet(args[1], args[2]);
        } else {
            return Usage();
        }
    } catch (const bake::BakeError& e) {
        std::fprintf(stderr, "%s\n", e.Describe().c_str());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sailrace-bake %s: error: %s\n", job.c_str(), e.what());
        return 1;
    }
    return 0;
}
