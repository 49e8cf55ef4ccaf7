#pragma once

#include <string>

#include <google/protobuf/compiler/code_generator.h>

namespace sr::tools {

/// Adds the game's surface to the classes that protoc's C++ generator writes: properties named after the schema's
/// fields with a capital first letter, a `...FieldNumber` constant per field, parse, clone, content equality,
/// hash, text form, size and write operations, scoped enumerations with the game's member names, per-class names
/// in the game's namespace, and a light header of forward declarations for headers that only point at messages.
///
/// Runs in the same protoc call as `--cpp_out`, into the same folder. Parameter: `namespace=A.B`, the namespace (A::B)
/// that receives the class names of the file.
class SurfaceGenerator final : public google::protobuf::compiler::CodeGenerator {
public:
    bool Generate(const google::protobuf::FileDescriptor* file, const std::string& parameter,
                  google::protobuf::compiler::GeneratorContext* context, std::string* error) const override;
};

}  // namespace sr::tools
