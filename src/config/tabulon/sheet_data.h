#pragma once

#include <string>
#include <vector>

#include "config/tabulon/cell.h"

namespace sr::Tabulon {

enum class DataType : int { Value = 0, Array = 1, Range = 2, HashMap = 3 };
enum class VariableType : int { Int = 0, Long = 1, Float = 2, String = 3 };

/// One configured read of a scene component's field.
struct DataDelegate {
    std::string FiledName;
    bool IsOpened = true;
    Cell cell;
    CellRange range;
    CellDictionaryRange hashMap;
    DataType dataType = DataType::Value;
    VariableType variableType = VariableType::String;
    bool bConnectableField = false;
    std::string SourceDocName;
};

struct DataComponentConnection {
    bool IsOpened = true;
    bool IsMarkForDel = false;
    std::string componentName;
    std::vector<DataDelegate> delegates;
    std::vector<std::string> fieldsNames;
    std::vector<bool> fieldConnectable;
};

/// A scene component that reads its configured cells at creation, so that their documents are in memory before
/// anything needs them. The values read are not kept.
class SheetData {
public:
    std::vector<DataComponentConnection> connections;

    void Start() const;
};

}  // namespace sr::Tabulon
