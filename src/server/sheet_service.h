#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace sr::server {

/// The local stand-in of the spreadsheet service that development builds refresh their sheets from. A sheet is a
/// tab-separated text file in one folder, named after the document's key (worksheet 0) or the key and the worksheet
/// id ("sound-volume.3.tsv"); it is read at each request, so an edit shows at the next download. The answer wraps
/// the table in a function call, rows of cells, each null when empty or an object whose "v" is the cell's text.
class SheetService {
public:
    explicit SheetService(std::filesystem::path folder) : _folder(std::move(folder)) {}

    /// The query answer for the document `key`'s worksheet `worksheet`; none for a sheet that is not there or a key
    /// or worksheet id that cannot name a file.
    [[nodiscard]] std::optional<std::string> Query(const std::string& key, const std::string& worksheet) const;
    /// The table of a tab-separated text as a query answer.
    [[nodiscard]] static std::string Answer(const std::string& tsv);

private:
    std::filesystem::path _folder;
};

}  // namespace sr::server
