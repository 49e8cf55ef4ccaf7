#pragma once

#include <string>

#include "config/records/record_reads.h"

namespace sr {

/// The base of records that keep their own JSON object for later reads: offers, tournaments, UI categories.
class MIdentifiable : public Record {
public:
    explicit MIdentifiable(const Json& node);

    std::string Id;
    int Model = 0;
    std::string Type;  // "class"
    Json ModelData;
};

class MUICategory;

/// A UI element of the document's "category" list, with its parent category.
class MUIElement : public MIdentifiable {
public:
    explicit MUIElement(const Json& node);

    int Order = 0;
    std::string Title;
    std::string Description;
    MUICategory* Category = nullptr;
};

class MUICategory : public MUIElement {
public:
    using MUIElement::MUIElement;
};

}  // namespace sr
