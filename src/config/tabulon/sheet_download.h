#pragma once

#include <functional>
#include <string>

#include "config/json_data_util.h"
#include "config/tabulon/reader.h"
#include "config/tabulon/settings.h"

namespace sr::Tabulon {

/// Refreshes a spreadsheet document from the online spreadsheet service, in development builds: each registered
/// worksheet is fetched in turn, replaces its table in memory and the document's cache file is rewritten. A
/// worksheet whose answer fails or cannot be read keeps its table, and the file is left as it was.
///
/// The requests go through the game's HTTP client, one after the other, and `done` runs once all have ended, told
/// whether every worksheet came through.
class SheetDownload {
public:
    /// Every registered worksheet of the document, in order. `drawProgressBar` has no effect in the game.
    using Done = std::function<void(bool allFetched)>;
    /// Judges the refreshed document once every worksheet has come through; a document it refuses, or one whose
    /// download failed, gets its tables, cache file and creation time back as they were, and `done` hears false.
    using Accept = std::function<bool()>;

    static void RetivePublicSheetData(const DocTemplate& doc, bool drawProgressBar, Done done = {});
    static void RetivePublicSheetData(const DocTemplate& doc, bool drawProgressBar, Done done, Accept accept);
    static void RetivePublicSheetData(const DocTemplate& doc, const WorksheetTemplate& worksheet, bool drawProgressBar,
                                      Done done = {});

    /// Fills a worksheet's table from a query answer: a JSON object inside "(...)", whose table's "rows" list rows
    /// of cells, each null or an object whose "v" holds the value. False when the answer holds no such object; a
    /// table of the wrong shape throws.
    static bool FillSpreadsheetWithData(SpreadsheetData& data, int worksheet, const std::string& answer);
    /// Merges one worksheet of an answer into the remembered cache text of a document, as the JSON alone.
    static void SetDocCache(const std::string& name, int worksheet, const std::string& answer);
};

}  // namespace sr::Tabulon
