/*
 * Merges a folder of JSON files into one configuration document and prepares the text and entity
 * tag for serving it. Load gathers and sorts the files, places each member at the root or inside
 * "project", and hands the result to FromJson, which checks the shape and derives text and tag.
 * Failures found on the way are reported as ContentError.
 */
#include "server/content_document.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

#include <fmt/format.h>

#include "base/random.h"

namespace sr::server {
namespace {

// Members that the client reads at the document's root rather than inside "project".
constexpr const char* kRootMembers[] = {"localization", "category"};

bool IsRootMember(const std::string& name) {
    return std::find(std::begin(kRootMembers), std::end(kRootMembers), name) != std::end(kRootMembers);
}

// Parser errors are rethrown as ContentError with the file's name. Valid JSON of another kind,
// such as [1, 2], is refused too, since the merge needs named members.
nlohmann::ordered_json ReadObject(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(fmt::format("cannot read content file {}", file.string()));
    nlohmann::ordered_json object;
    try {
        object = nlohmann::ordered_json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        throw ContentError(fmt::format("content file {} is not valid JSON: {}", file.string(), e.what()));
    }
    if (!object.is_object()) throw ContentError(fmt::format("content file {} is not a JSON object", file.string()));
    return object;
}

}  // namespace

ContentDocument ContentDocument::Load(const std::filesystem::path& folder) {
    std::error_code error;
    // The error_code overload does not throw, so a missing folder or a failed check ends in the
    // ContentError below.
    if (!std::filesystem::is_directory(folder, error)) {
        throw ContentError(fmt::format("content folder {} does not exist", folder.string()));
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // Subfolders are not searched, and the extension must match exactly: a file ending in
        // .JSON is passed over.
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    }
    if (files.empty()) throw ContentError(fmt::format("content folder {} holds no .json file", folder.string()));
    // Sorted so that the served text, and with it the entity tag, is the same on every start.
    std::sort(files.begin(), files.end());

    // Creates {"project": {}} up front, so the object exists even if the files hold only root
    // members.
    nlohmann::ordered_json document = {{"project", nlohmann::ordered_json::object()}};
    // Remembers which file first gave each member. A second one with the same name stops the load
    // instead of silently replacing the first, and the message can name both files.
    std::map<std::string, std::filesystem::path> origin;
    for (const auto& file : files) {
        auto object = ReadObject(file);
        for (auto& [name, value] : object.items()) {
            if (auto [it, fresh] = origin.emplace(name, file); !fresh) {
                throw ContentError(fmt::format("member \"{}\" is in both {} and {}", name,
                                               it->second.filename().string(), file.filename().string()));
            }
            if (IsRootMember(name)) {
                document[name] = std::move(value);
            } else {
                document["project"][name] = std::move(value);
            }
        }
    }
    return FromJson(std::move(document));
}

ContentDocument ContentDocument::FromJson(nlohmann::ordered_json document) {
    // The order of the tests matters: indexing with a key is only valid on an object, and on a
    // missing key it would insert a null.
    if (!document.is_object() || !document.contains("project") || !document["project"].is_object()) {
        throw ContentError("the configuration document has no \"project\" object");
    }
    ContentDocument content;
    content._document = std::move(document);
    // The tag is a hash of this exact text, so the text must be made first, and any change to the
    // document would need both redone. The added quotes are part of the entity tag's syntax.
    content._text = content._document.dump();
    content._etag = "\"" + ToHex(Sha256(content._text)) + "\"";
    return content;
}

}  // namespace sr::server
