#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "state/save/Nrbf.hpp"

namespace nrbf {

// One member or element value. Records that sit inline in a member (a string, a nested class)
// are filed under their object id like every other object and appear here as a reference.
struct Value {
    enum class Kind : uint8_t { Null, Primitive, Reference };

    Kind kind = Kind::Null;
    PrimitiveType type = PrimitiveType::Null;
    // The primitive's little-endian bytes; kept for the fixed-size types (not Char or Decimal).
    uint64_t bits = 0;
    int32_t id = 0;
};

// A class's name and member names, as its first record declares them.
struct ClassDescription {
    std::string name;
    std::vector<std::string> memberNames;
};

struct Object {
    enum class Kind : uint8_t { Class, String, Array };

    Kind kind = Kind::Class;
    // The text of a string (UTF-8 as stored).
    std::string text;
    // A class record's description, shared with every other record of its class: a stream can
    // hold many small records that name one large description, and a copy each would make
    // memory grow with the square of the stream's size.
    std::shared_ptr<const ClassDescription> description;
    std::vector<Value> members;
    // Arrays: one length per dimension; the element type and the elements row by row when
    // the elements are fixed-size primitives, nothing for arrays of objects.
    std::vector<int32_t> lengths;
    std::optional<PrimitiveType> itemType;
    std::vector<uint64_t> items;

    // Empty for strings and arrays.
    const std::string& className() const;
    const std::vector<std::string>& memberNames() const;
};

// Every object of a stream by its id; ids are the stream's own, in any order, not necessarily
// contiguous. Every reference in a parsed document resolves.
struct Document {
    int32_t rootId = 0;
    std::unordered_map<int32_t, Object> objects;

    const Object* Find(int32_t id) const;
};

// The declared type of a member; `primitive` is the value type of Primitive members and the
// element type of PrimitiveArray members.
struct MemberType {
    BinaryType type = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Null;
};

// Class records written without member types (BinaryFormatter's TypesWhenNeeded style) store
// primitive values bare, so only someone who knows the class can read them. Fills one type per
// member name, or returns false for a class it does not know; such a record is then refused.
using MemberTypesOf =
    std::function<bool(std::string_view className, const std::vector<std::string>& memberNames,
                       std::vector<MemberType>& types)>;

// Parses a whole stream from header to message end. Work and memory stay proportional to the
// input: a length field that promises more than the remaining bytes can hold is refused before
// anything is allocated. Returns false, with a reason in `why` when given, for anything that is
// not a complete well-formed stream; remoting messages are refused as well.
bool Parse(std::span<const uint8_t> bytes, Document& document, std::string* why = nullptr,
           const MemberTypesOf& memberTypesOf = nullptr);

}  // namespace nrbf
