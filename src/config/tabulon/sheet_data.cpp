#include "config/tabulon/sheet_data.h"

#include "base/log.h"
#include "config/tabulon/api.h"

namespace sr::Tabulon {

namespace {

template <class T>
void Read(const DataDelegate& d) {
    switch (d.dataType) {
        case DataType::Value: (void)API::GetValue<T>(d.SourceDocName, d.cell, 0); break;
        case DataType::Array: (void)API::GetArray<T>(d.SourceDocName, d.range, 0); break;
        case DataType::Range: (void)API::GetList<T>(d.SourceDocName, d.range, 0); break;
        case DataType::HashMap: (void)API::GetDictionary<std::string, T>(d.SourceDocName, d.hashMap, 0); break;
        default: Log::Warn("Unrecognizable DataType");
    }
}

}  // namespace

void SheetData::Start() const {
    for (const auto& connection : connections) {
        for (const auto& d : connection.delegates) {
            switch (d.variableType) {
                case VariableType::Int: Read<int>(d); break;
                case VariableType::Long: Read<std::int64_t>(d); break;
                case VariableType::Float: Read<float>(d); break;
                case VariableType::String: Read<std::string>(d); break;
                default: Log::Warn("Unrecognizable VariableType");
            }
        }
    }
}

}  // namespace sr::Tabulon
