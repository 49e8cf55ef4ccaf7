#include "surface_generator.h"

#include <cctype>
#include <memory>
#include <sstream>

#include <google/protobuf/compiler/cpp/names.h>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/io/printer.h>
#include <google/protobuf/io/zero_copy_stream.h>

namespace sr::tools {
namespace {

using google::protobuf::Descriptor;
using google::protobuf::EnumDescriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::FileDescriptor;
using google::protobuf::compiler::GeneratorContext;

constexpr const char* kRepeatedField = "::google::protobuf::RepeatedField";
constexpr const char* kRepeatedPtrField = "::google::protobuf::RepeatedPtrField";

std::string BaseName(const FileDescriptor* file) {
    std::string name = file->name();
    if (const auto slash = name.rfind('/'); slash != std::string::npos) name = name.substr(slash + 1);
    return name.substr(0, name.rfind('.'));
}

std::string Capitalised(std::string name) {
    if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

// The name protoc's C++ generator gives a field's accessors (lower case, '_' after a keyword: `typeid_`).
std::string AccessorName(const FieldDescriptor* field) {
    return google::protobuf::compiler::cpp::FieldName(field);
}

// "NT_ATTACK" -> "NtAttack", "IOS" -> "Ios"; names with lower-case letters stand as they are ("GoldLeague").
std::string MemberName(const std::string& schemaName) {
    bool shouting = true;
    for (char c : schemaName) shouting = shouting && !std::islower(static_cast<unsigned char>(c));
    if (!shouting) return schemaName;
    std::string out;
    bool start = true;
    for (char c : schemaName) {
        if (c == '_') {
            start = true;
            continue;
        }
        out.push_back(static_cast<char>(start ? std::toupper(static_cast<unsigned char>(c))
                                              : std::tolower(static_cast<unsigned char>(c))));
        start = false;
    }
    return out;
}

std::string ProtocClass(const Descriptor* message) {
    return "::" + message->file()->package() + "::" + message->name();
}

struct Names {
    std::string ns;  // the game's namespace for this file, without leading colons

    [[nodiscard]] std::string Enum(const EnumDescriptor* e) const { return "::" + ns + "::" + e->name(); }
    [[nodiscard]] std::string ProtocEnum(const EnumDescriptor* e) const {
        return "::" + e->file()->package() + "::" + e->name();
    }

    // The type a getter hands out for a singular field.
    [[nodiscard]] std::string Value(const FieldDescriptor* f) const {
        switch (f->cpp_type()) {
            case FieldDescriptor::CPPTYPE_INT32: return "std::int32_t";
            case FieldDescriptor::CPPTYPE_INT64: return "std::int64_t";
            case FieldDescriptor::CPPTYPE_UINT32: return "std::uint32_t";
            case FieldDescriptor::CPPTYPE_UINT64: return "std::uint64_t";
            case FieldDescriptor::CPPTYPE_DOUBLE: return "double";
            case FieldDescriptor::CPPTYPE_FLOAT: return "float";
            case FieldDescriptor::CPPTYPE_BOOL: return "bool";
            case FieldDescriptor::CPPTYPE_ENUM: return Enum(f->enum_type());
            case FieldDescriptor::CPPTYPE_STRING: return "std::string";
            case FieldDescriptor::CPPTYPE_MESSAGE: return ProtocClass(f->message_type());
        }
        return "void";
    }

    [[nodiscard]] std::string List(const FieldDescriptor* f) const {
        if (f->cpp_type() == FieldDescriptor::CPPTYPE_STRING || f->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
            return std::string(kRepeatedPtrField) + "<" + Value(f) + ">";
        }
        if (f->cpp_type() == FieldDescriptor::CPPTYPE_ENUM) return std::string(kRepeatedField) + "<int>";
        return std::string(kRepeatedField) + "<" + Value(f) + ">";
    }
};

void Insert(GeneratorContext* context, const std::string& file, const std::string& point, const std::string& text) {
    std::unique_ptr<google::protobuf::io::ZeroCopyOutputStream> out(context->OpenForInsert(file, point));
    google::protobuf::io::Printer printer(out.get(), '$');
    printer.PrintRaw(text);
}

void Write(GeneratorContext* context, const std::string& file, const std::string& text) {
    std::unique_ptr<google::protobuf::io::ZeroCopyOutputStream> out(context->Open(file));
    google::protobuf::io::Printer printer(out.get(), '$');
    printer.PrintRaw(text);
}

// Declarations inside the class; bodies come at namespace scope, where every class of the file is complete.
std::string ClassDeclarations(const Names& names, const Descriptor* m) {
    std::ostringstream s;
    const std::string self = ProtocClass(m);
    s << "  // The game's surface of this message.\n";
    for (int i = 0; i < m->field_count(); ++i) {
        const FieldDescriptor* f = m->field(i);
        const std::string prop = Capitalised(f->name());
        s << "  static constexpr int " << prop << "FieldNumber = " << f->number() << ";\n";
    }
    for (int i = 0; i < m->field_count(); ++i) {
        const FieldDescriptor* f = m->field(i);
        const std::string prop = Capitalised(f->name());
        if (f->is_repeated()) {
            s << "  const " << names.List(f) << "& " << prop << "() const;\n";
            s << "  " << names.List(f) << "& " << prop << "();\n";
        } else if (f->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
            s << "  /// The default message while absent.\n";
            s << "  const " << names.Value(f) << "& " << prop << "() const;\n";
            s << "  bool Has" << prop << "() const;\n";
            s << "  /// Makes the part present when it is not.\n";
            s << "  " << names.Value(f) << "* Mutable" << prop << "();\n";
            s << "  void Set" << prop << "(const " << names.Value(f) << "& value);\n";
            s << "  void Clear" << prop << "();\n";
        } else if (f->cpp_type() == FieldDescriptor::CPPTYPE_STRING) {
            s << "  const std::string& " << prop << "() const;\n";
            s << "  void Set" << prop << "(std::string value);\n";
        } else {
            s << "  " << names.Value(f) << " " << prop << "() const;\n";
            s << "  void Set" << prop << "(" << names.Value(f) << " value);\n";
        }
    }
    s << "  /// Reads a whole body; throws sr::protocol::ProtocolError when it is no valid encoding.\n";
    s << "  static " << self << " Parse(std::string_view bytes);\n";
    s << "  static std::shared_ptr<" << self << "> ParseShared(std::string_view bytes);\n";
    s << "  static const ::google::protobuf::Descriptor* Descriptor() { return descriptor(); }\n";
    s << "  " << self << " Clone() const { return *this; }\n";
    s << "  /// Equal content: every field, parts and lists by content, and the unknown fields.\n";
    s << "  bool Equals(const " << self << "& other) const;\n";
    s << "  /// Equal messages hash equal.\n";
    s << "  std::int32_t GetHashCode() const;\n";
    s << "  /// The JSON text form, for log lines.\n";
    s << "  std::string ToString() const;\n";
    s << "  std::int32_t CalculateSize() const { return static_cast<std::int32_t>(ByteSizeLong()); }\n";
    s << "  /// Appends the encoding to `out`.\n";
    s << "  void WriteTo(std::string& out) const { AppendToString(&out); }\n";
    s << "  friend bool operator==(const " << m->name() << "& a, const " << m->name()
      << "& b) { return a.Equals(b); }\n";
    return s.str();
}

std::string InlineBodies(const Names& names, const Descriptor* m) {
    std::ostringstream s;
    const std::string self = ProtocClass(m);
    const std::string cls = m->name();
    for (int i = 0; i < m->field_count(); ++i) {
        const FieldDescriptor* f = m->field(i);
        const std::string prop = Capitalised(f->name());
        const std::string acc = AccessorName(f);
        if (f->is_repeated()) {
            s << "inline const " << names.List(f) << "& " << cls << "::" << prop << "() const { return " << acc
              << "(); }\n";
            s << "inline " << names.List(f) << "& " << cls << "::" << prop << "() { return *mutable_" << acc
              << "(); }\n";
        } else if (f->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
            const std::string type = names.Value(f);
            s << "inline const " << type << "& " << cls << "::" << prop << "() const { return " << acc << "(); }\n";
            s << "inline bool " << cls << "::Has" << prop << "() const { return has_" << acc << "(); }\n";
            s << "inline " << type << "* " << cls << "::Mutable" << prop << "() { return mutable_" << acc << "(); }\n";
            s << "inline void " << cls << "::Set" << prop << "(const " << type << "& value) { *mutable_" << acc
              << "() = value; }\n";
            s << "inline void " << cls << "::Clear" << prop << "() { clear_" << acc << "(); }\n";
        } else if (f->cpp_type() == FieldDescriptor::CPPTYPE_STRING) {
            s << "inline const std::string& " << cls << "::" << prop << "() const { return " << acc << "(); }\n";
            s << "inline void " << cls << "::Set" << prop << "(std::string value) { set_" << acc
              << "(std::move(value)); }\n";
        } else if (f->cpp_type() == FieldDescriptor::CPPTYPE_ENUM) {
            const std::string type = names.Value(f);
            s << "inline " << type << " " << cls << "::" << prop << "() const { return static_cast<" << type << ">("
              << acc << "()); }\n";
            s << "inline void " << cls << "::Set" << prop << "(" << type << " value) { set_" << acc << "(static_cast<"
              << names.ProtocEnum(f->enum_type()) << ">(value)); }\n";
        } else {
            const std::string type = names.Value(f);
            s << "inline " << type << " " << cls << "::" << prop << "() const { return " << acc << "(); }\n";
            s << "inline void " << cls << "::Set" << prop << "(" << type << " value) { set_" << acc << "(value); }\n";
        }
    }
    s << "inline " << self << " " << cls << "::Parse(std::string_view bytes) {\n"
      << "  " << self << " message;\n"
      << "  ::sr::protocol::ParseInto(message, bytes);\n"
      << "  return message;\n"
      << "}\n";
    s << "inline std::shared_ptr<" << self << "> " << cls << "::ParseShared(std::string_view bytes) {\n"
      << "  auto message = std::make_shared<" << self << ">();\n"
      << "  ::sr::protocol::ParseInto(*message, bytes);\n"
      << "  return message;\n"
      << "}\n";
    s << "inline bool " << cls << "::Equals(const " << self
      << "& other) const { return ::sr::protocol::MessagesEqual(*this, other); }\n";
    s << "inline std::int32_t " << cls << "::GetHashCode() const { return ::sr::protocol::MessageHash(*this); }\n";
    s << "inline std::string " << cls << "::ToString() const { return ::sr::protocol::MessageText(*this); }\n";
    return s.str();
}

std::string EnumDefinition(const EnumDescriptor* e) {
    std::ostringstream s;
    s << "/// Open: holds any 32-bit number, also one without a name.\n";
    s << "enum class " << e->name() << " : std::int32_t {\n";
    for (int i = 0; i < e->value_count(); ++i) {
        s << "  " << MemberName(e->value(i)->name()) << " = " << e->value(i)->number() << ",\n";
    }
    s << "};\n";
    s << "/// The member's name (\"" << MemberName(e->value(0)->name())
      << "\"); the decimal text of a number without one.\n";
    s << "inline std::string Name(" << e->name() << " value) {\n  switch (value) {\n";
    for (int i = 0; i < e->value_count(); ++i) {
        const std::string member = MemberName(e->value(i)->name());
        s << "    case " << e->name() << "::" << member << ": return \"" << member << "\";\n";
    }
    s << "  }\n  return std::to_string(static_cast<std::int32_t>(value));\n}\n";
    s << "/// The member of that exact name; none for any other text.\n";
    s << "inline bool TryParse(std::string_view name, " << e->name() << "& out) {\n";
    for (int i = 0; i < e->value_count(); ++i) {
        const std::string member = MemberName(e->value(i)->name());
        s << "  if (name == \"" << member << "\") { out = " << e->name() << "::" << member << "; return true; }\n";
    }
    s << "  return false;\n}\n";
    return s.str();
}

std::string ForwardHeader(const Names& names, const FileDescriptor* file) {
    const std::string base = BaseName(file);
    std::ostringstream s;
    s << "#pragma once\n// Generated by protoc-gen-sailrace from " << file->name() << ". Do not edit.\n"
      << "// Light: names the messages of " << file->name() << " and defines its enumerations, so that headers\n"
      << "// which only hold pointers to messages need not include " << base << ".pb.h.\n\n"
      << "#include <cstdint>\n#include <memory>\n#include <string>\n#include <string_view>\n\n"
      << "namespace google::protobuf {\nclass FileDescriptor;\n}  // namespace google::protobuf\n\n"
      << "namespace " << file->package() << " {\n";
    for (int i = 0; i < file->message_type_count(); ++i) s << "class " << file->message_type(i)->name() << ";\n";
    s << "}  // namespace " << file->package() << "\n\nnamespace " << names.ns << " {\n\n";
    for (int i = 0; i < file->message_type_count(); ++i) {
        const Descriptor* m = file->message_type(i);
        s << "using " << m->name() << " = " << ProtocClass(m) << ";\n";
    }
    s << "\n";
    for (int i = 0; i < file->enum_type_count(); ++i) s << EnumDefinition(file->enum_type(i)) << "\n";
    s << "/// The file descriptor of " << file->name() << ".\n"
      << "struct " << Capitalised(base) << "Reflection {\n"
      << "  static const ::google::protobuf::FileDescriptor* Descriptor();\n};\n\n"
      << "}  // namespace " << names.ns << "\n";
    return s.str();
}

}  // namespace

bool SurfaceGenerator::Generate(const FileDescriptor* file, const std::string& parameter, GeneratorContext* context,
                                std::string* error) const {
    Names names;
    const std::string key = "namespace=";
    if (parameter.rfind(key, 0) != 0 || parameter.size() == key.size()) {
        *error = "protoc-gen-sailrace needs the parameter namespace=A.B";
        return false;
    }
    // Dotted on the command line, as protoc cuts its options at colons.
    for (char c : parameter.substr(key.size())) {
        if (c == '.') {
            names.ns += "::";
        } else {
            names.ns.push_back(c);
        }
    }
    if (file->message_type_count() == 0) {
        *error = file->name() + " declares no message";
        return false;
    }
    const std::string base = BaseName(file);
    const std::string header = base + ".pb.h";

    Write(context, base + ".fwd.h", ForwardHeader(names, file));
    Insert(context, header, "includes",
           "#include <cstdint>\n#include <memory>\n#include <string>\n#include <string_view>\n\n"
           "#include \"protocol/message_ops.h\"\n#include \"" +
               base + ".fwd.h\"\n");
    std::ostringstream bodies;
    for (int i = 0; i < file->message_type_count(); ++i) {
        const Descriptor* m = file->message_type(i);
        if (m->nested_type_count() > 0 || m->enum_type_count() > 0 || m->oneof_decl_count() > 0) {
            *error = m->full_name() + ": nested types and oneofs are not part of the game's schemas";
            return false;
        }
        Insert(context, header, "class_scope:" + m->full_name(), ClassDeclarations(names, m));
        bodies << InlineBodies(names, m) << "\n";
    }
    Insert(context, header, "namespace_scope", bodies.str());
    Insert(context, header, "global_scope",
           "inline const ::google::protobuf::FileDescriptor* ::" + names.ns + "::" + Capitalised(base) +
               "Reflection::Descriptor() {\n  return " + ProtocClass(file->message_type(0)) +
               "::descriptor()->file();\n}\n");
    return true;
}

}  // namespace sr::tools
