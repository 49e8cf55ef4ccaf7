#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace sr::server {

/// A fault in the content folder: missing, unreadable, not JSON, or two files claiming the same member.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The configuration document that the server both serves and plays by. It is read once from a folder of JSON files,
/// one object each, whose top-level members are merged: "localization" and "category" stay at the root, every other
/// member goes into "project". A member may come from one file only. The served text and its strong entity tag are
/// fixed at load, so every answer of a run names the very document the rules use.
class ContentDocument {
public:
    static ContentDocument Load(const std::filesystem::path& folder);
    static ContentDocument FromJson(nlohmann::ordered_json document);

    [[nodiscard]] const nlohmann::ordered_json& Document() const { return _document; }
    [[nodiscard]] const nlohmann::ordered_json& Project() const { return _document.at("project"); }
    [[nodiscard]] const std::string& Text() const { return _text; }
    /// A quoted digest of the text, as an HTTP entity tag.
    [[nodiscard]] const std::string& ETag() const { return _etag; }

private:
    nlohmann::ordered_json _document;
    std::string _text;
    std::string _etag;
};

}  // namespace sr::server
