/*
 * Turns the JSON text of a baked atlas into an `AtlasLayout` in one pass, where a missing key, a
 * wrong type or a bad page number throws and ends the whole parse.
 */
#include "engine/assets/atlas_layout.h"

#include <nlohmann/json.hpp>

namespace sr {

AtlasLayout AtlasLayout::Parse(const std::string& text, std::string& error) {
    AtlasLayout layout;
    try {
        const auto doc = nlohmann::json::parse(text);
        for (const auto& page : doc.at("pages")) layout.pages.push_back(page.get<std::string>());
        // Optional, unlike the keys read through `at` alone: without it the default of false
        // stands.
        if (doc.contains("pagesOnDemand")) layout.pagesOnDemand = doc.at("pagesOnDemand").get<bool>();
        for (const auto& sprite : doc.at("sprites")) {
            Entry entry;
            entry.name = sprite.at("name").get<std::string>();
            entry.page = sprite.at("page").get<int>();
            const auto& r = sprite.at("rect");
            entry.pixels = {r.at(0).get<float>(), r.at(1).get<float>(), r.at(2).get<float>(), r.at(3).get<float>()};
            const auto& p = sprite.at("pivot");
            entry.pivot = {p.at(0).get<float>(), p.at(1).get<float>()};
            const auto& b = sprite.at("borders");
            entry.borders = {b.at(0).get<float>(), b.at(1).get<float>(), b.at(2).get<float>(), b.at(3).get<float>()};
            // Needs `pages` filled first: with two pages, 0 and 1 pass and 2 throws.
            if (entry.page < 0 || entry.page >= static_cast<int>(layout.pages.size())) {
                throw std::out_of_range("sprite " + entry.name + " lies on page " + std::to_string(entry.page) +
                                        ", which the atlas lacks");
            }
            layout.sprites.push_back(std::move(entry));
        }
    } catch (const std::exception& e) {
        // Sprites read so far are dropped, so no caller gets half a layout.
        error = e.what();
        return {};
    }
    // `error` is left untouched on success.
    return layout;
}

}  // namespace sr
