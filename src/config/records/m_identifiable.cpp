/*
 * Fills the fields shared by records with an id, then for UI elements the texts and parent
 * category.
 */
#include "config/records/m_identifiable.h"

#include "config/core_model.h"

namespace sr {

MIdentifiable::MIdentifiable(const Json& node)
    : Id(record::Text(node, "id")),
      Model(JsonDataUtil::Model(&node)),
      Type(JsonDataUtil::Type(&node).value_or("")),
      ModelData(node) {}

MUIElement::MUIElement(const Json& node)
    : MIdentifiable(node),
      Order(JsonDataUtil::Int(&node, "order", 0)),
      Title(record::Text(node, "title")),
      Description(record::Text(node, "description")) {
    // Resolved while constructing, not in a late link; without a "category" member the pointer
    // stays null.
    if (const Json* parent = JsonDataUtil::Member(&node, "category")) Category = CoreModel::Category(*parent);
}

}  // namespace sr
