#include "state/save/NrbfReader.hpp"

#include <limits>
#include <string_view>
#include <unordered_set>
#include <utility>

namespace nrbf {

const std::string& Object::className() const {
    static const std::string kNone;
    return description ? description->name : kNone;
}

const std::vector<std::string>& Object::memberNames() const {
    static const std::vector<std::string> kNone;
    return description ? description->memberNames : kNone;
}

const Object* Document::Find(int32_t id) const {
    const auto found = objects.find(id);
    return found == objects.end() ? nullptr : &found->second;
}

namespace {

// Nesting of inline class and array records; BinaryFormatter itself writes references for
// everything but strings and value types, so real files stay at depth one or two.
constexpr int kMaxDepth = 64;
constexpr int32_t kMaxRank = 32;
constexpr uint64_t kMaxElements = std::numeric_limits<int32_t>::max();

struct ClassInfo {
    std::shared_ptr<ClassDescription> description = std::make_shared<ClassDescription>();
    std::vector<MemberType> memberTypes;
};

// Bytes of a fixed-size primitive, 0 for Char (1 to 4 UTF-8 bytes) and Decimal (a string).
size_t FixedSize(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte:
            return 1;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
            return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single:
            return 4;
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::Double:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
            return 8;
        default:
            return 0;
    }
}

bool IsValuePrimitive(uint8_t raw) {
    return raw >= static_cast<uint8_t>(PrimitiveType::Boolean) &&
           raw <= static_cast<uint8_t>(PrimitiveType::UInt64) && raw != 4;
}

class Parser {
  public:
    Parser(std::span<const uint8_t> bytes, Document& document, const MemberTypesOf& memberTypesOf)
        : in_(bytes), document_(document), memberTypesOf_(memberTypesOf) {}

    bool Run();
    const std::string& Error() const { return error_; }

  private:
    bool Fail(std::string_view what);
    bool Need(size_t count);
    bool ReadByte(uint8_t& out);
    bool ReadInt32(int32_t& out);
    bool ReadCount(int32_t& out, size_t minBytesEach, std::string_view what);
    bool ReadString(std::string& out);
    bool ReadObjectId(int32_t& out);
    bool ReadPrimitiveType(PrimitiveType& out);
    bool ReadPrimitive(PrimitiveType type, Value& out);
    bool ReadTypeInfo(uint8_t rawType, MemberType& out);
    bool ReadLibrary();
    // One value that is a record: libraries in front of it are skipped. `nullRun` receives the
    // length of a null run; without it (class members) null runs are refused.
    bool ReadValueRecord(Value& out, int64_t* nullRun);
    bool ReadRecord(RecordType type, Value& out, int64_t* nullRun);
    bool ReadClass(RecordType type, int32_t& id);
    bool ReadMembers(const ClassInfo& info, Object& object);
    bool ReadArraySinglePrimitive(int32_t& id);
    bool ReadArraySingleRecords(int32_t& id);
    bool ReadBinaryArray(int32_t& id);
    bool ReadElements(uint64_t count, const MemberType& itemType, Object& array);
    bool AddObject(int32_t id, Object object);

    std::span<const uint8_t> in_;
    size_t pos_ = 0;
    Document& document_;
    const MemberTypesOf& memberTypesOf_;
    std::string error_;
    int depth_ = 0;
    std::unordered_map<int32_t, ClassInfo> classInfos_;
    std::unordered_set<int32_t> libraries_;
    std::vector<int32_t> references_;
};

bool Parser::Fail(std::string_view what) {
    if (error_.empty()) error_ = std::string(what) + " at byte " + std::to_string(pos_);
    return false;
}

bool Parser::Need(size_t count) {
    return in_.size() - pos_ >= count || Fail("unexpected end of file");
}

bool Parser::ReadByte(uint8_t& out) {
    if (!Need(1)) return false;
    out = in_[pos_++];
    return true;
}

bool Parser::ReadInt32(int32_t& out) {
    if (!Need(4)) return false;
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(in_[pos_++]) << (8 * i);
    out = static_cast<int32_t>(value);
    return true;
}

// A count of items that each take at least `minBytesEach` bytes: it cannot exceed what is left.
bool Parser::ReadCount(int32_t& out, size_t minBytesEach, std::string_view what) {
    if (!ReadInt32(out)) return false;
    if (out < 0) return Fail(std::string("negative ") + std::string(what));
    if (static_cast<uint64_t>(out) * minBytesEach > in_.size() - pos_) {
        return Fail(std::string(what) + " larger than the file");
    }
    return true;
}

bool Parser::ReadString(std::string& out) {
    uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
        uint8_t part = 0;
        if (!ReadByte(part)) return false;
        if (shift == 28 && part > 0x07) return Fail("string length out of range");
        length |= static_cast<uint32_t>(part & 0x7f) << shift;
        if ((part & 0x80) == 0) break;
    }
    if (!Need(length)) return false;
    out.assign(reinterpret_cast<const char*>(in_.data() + pos_), length);
    pos_ += length;
    return true;
}

bool Parser::ReadObjectId(int32_t& out) {
    if (!ReadInt32(out)) return false;
    return out != 0 || Fail("object id 0");
}

bool Parser::ReadPrimitiveType(PrimitiveType& out) {
    uint8_t raw = 0;
    if (!ReadByte(raw)) return false;
    if (!IsValuePrimitive(raw)) return Fail("unknown primitive type");
    out = static_cast<PrimitiveType>(raw);
    return true;
}

bool Parser::ReadPrimitive(PrimitiveType type, Value& out) {
    out = Value{Value::Kind::Primitive, type, 0, 0};
    if (const size_t size = FixedSize(type); size != 0) {
        if (!Need(size)) return false;
        for (size_t i = 0; i < size; ++i) out.bits |= static_cast<uint64_t>(in_[pos_++]) << (8 * i);
        return true;
    }
    if (type == PrimitiveType::Decimal) {
        std::string text;
        return ReadString(text);
    }
    // Char: one UTF-8 encoded character.
    uint8_t lead = 0;
    if (!ReadByte(lead)) return false;
    const size_t more = lead < 0x80             ? 0
                        : (lead & 0xe0) == 0xc0 ? 1
                        : (lead & 0xf0) == 0xe0 ? 2
                        : (lead & 0xf8) == 0xf0 ? 3
                                                : 4;
    if (more == 4) return Fail("malformed character");
    if (!Need(more)) return false;
    pos_ += more;
    return true;
}

bool Parser::ReadTypeInfo(uint8_t rawType, MemberType& out) {
    if (rawType > static_cast<uint8_t>(BinaryType::PrimitiveArray)) {
        return Fail("unknown member type");
    }
    out.type = static_cast<BinaryType>(rawType);
    switch (out.type) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            return ReadPrimitiveType(out.primitive);
        case BinaryType::SystemClass: {
            std::string className;
            return ReadString(className);
        }
        case BinaryType::Class: {
            std::string className;
            int32_t libraryId = 0;
            return ReadString(className) && ReadInt32(libraryId);
        }
        default:
            return true;
    }
}

bool Parser::ReadLibrary() {
    int32_t id = 0;
    std::string name;
    if (!ReadInt32(id) || !ReadString(name)) return false;
    return libraries_.insert(id).second || Fail("library id used twice");
}

bool Parser::ReadValueRecord(Value& out, int64_t* nullRun) {
    uint8_t raw = 0;
    for (;;) {
        if (!ReadByte(raw)) return false;
        if (raw != static_cast<uint8_t>(RecordType::BinaryLibrary)) break;
        if (!ReadLibrary()) return false;
    }
    return ReadRecord(static_cast<RecordType>(raw), out, nullRun);
}

bool Parser::ReadRecord(RecordType type, Value& out, int64_t* nullRun) {
    out = Value{};
    if (nullRun) *nullRun = 1;
    int32_t id = 0;
    switch (type) {
        case RecordType::ObjectNull:
            return true;
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple: {
            if (!nullRun) return Fail("null run outside an array");
            if (type == RecordType::ObjectNullMultiple256) {
                uint8_t count = 0;
                if (!ReadByte(count)) return false;
                *nullRun = count;
            } else {
                int32_t count = 0;
                if (!ReadInt32(count)) return false;
                *nullRun = count;
            }
            return *nullRun > 0 || Fail("empty null run");
        }
        case RecordType::MemberPrimitiveTyped: {
            PrimitiveType primitive{};
            return ReadPrimitiveType(primitive) && ReadPrimitive(primitive, out);
        }
        case RecordType::MemberReference:
            if (!ReadObjectId(id)) return false;
            references_.push_back(id);
            out = Value{Value::Kind::Reference, PrimitiveType::Null, 0, id};
            return true;
        case RecordType::BinaryObjectString: {
            Object text;
            text.kind = Object::Kind::String;
            if (!ReadObjectId(id) || !ReadString(text.text) || !AddObject(id, std::move(text))) {
                return false;
            }
            break;
        }
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
            if (!ReadClass(type, id)) return false;
            break;
        case RecordType::ArraySinglePrimitive:
            if (!ReadArraySinglePrimitive(id)) return false;
            break;
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString:
            if (!ReadArraySingleRecords(id)) return false;
            break;
        case RecordType::BinaryArray:
            if (!ReadBinaryArray(id)) return false;
            break;
        default:
            return Fail("unexpected record");
    }
    out = Value{Value::Kind::Reference, PrimitiveType::Null, 0, id};
    return true;
}

bool Parser::ReadClass(RecordType type, int32_t& id) {
    if (++depth_ > kMaxDepth) return Fail("records nested too deeply");
    if (!ReadObjectId(id)) return false;
    Object object;
    if (type == RecordType::ClassWithId) {
        int32_t metadataId = 0;
        if (!ReadInt32(metadataId)) return false;
        const auto found = classInfos_.find(metadataId);
        if (found == classInfos_.end()) return Fail("class record refers to unknown metadata");
        if (!ReadMembers(found->second, object)) return false;
    } else {
        ClassInfo info;
        ClassDescription& description = *info.description;
        int32_t memberCount = 0;
        if (!ReadString(description.name) || !ReadCount(memberCount, 1, "member count")) {
            return false;
        }
        description.memberNames.resize(memberCount);
        for (std::string& name : description.memberNames) {
            if (!ReadString(name)) return false;
        }
        const bool typed = type == RecordType::SystemClassWithMembersAndTypes ||
                           type == RecordType::ClassWithMembersAndTypes;
        if (typed) {
            if (!Need(memberCount)) return false;
            info.memberTypes.resize(memberCount);
            std::vector<uint8_t> rawTypes(in_.begin() + pos_, in_.begin() + pos_ + memberCount);
            pos_ += memberCount;
            for (int32_t i = 0; i < memberCount; ++i) {
                if (!ReadTypeInfo(rawTypes[i], info.memberTypes[i])) return false;
            }
        } else if (!memberTypesOf_ ||
                   !memberTypesOf_(description.name, description.memberNames, info.memberTypes) ||
                   info.memberTypes.size() != description.memberNames.size()) {
            return Fail("class record without member types for an unknown class");
        }
        if (type == RecordType::ClassWithMembers || type == RecordType::ClassWithMembersAndTypes) {
            int32_t libraryId = 0;
            if (!ReadInt32(libraryId)) return false;
        }
        if (!classInfos_.emplace(id, std::move(info)).second) return Fail("object id used twice");
        if (!ReadMembers(classInfos_.at(id), object)) return false;
    }
    --depth_;
    return AddObject(id, std::move(object));
}

bool Parser::ReadMembers(const ClassInfo& info, Object& object) {
    object.kind = Object::Kind::Class;
    object.description = info.description;
    object.members.resize(info.memberTypes.size());
    for (size_t i = 0; i < object.members.size(); ++i) {
        const MemberType& type = info.memberTypes[i];
        const bool ok = type.type == BinaryType::Primitive
                            ? ReadPrimitive(type.primitive, object.members[i])
                            : ReadValueRecord(object.members[i], nullptr);
        if (!ok) return false;
    }
    return true;
}

bool Parser::ReadArraySinglePrimitive(int32_t& id) {
    Object array;
    array.kind = Object::Kind::Array;
    int32_t length = 0;
    PrimitiveType itemType{};
    if (!ReadObjectId(id) || !ReadCount(length, 0, "array length") ||
        !ReadPrimitiveType(itemType)) {
        return false;
    }
    array.lengths = {length};
    if (!ReadElements(length, MemberType{BinaryType::Primitive, itemType}, array)) return false;
    return AddObject(id, std::move(array));
}

bool Parser::ReadArraySingleRecords(int32_t& id) {
    if (++depth_ > kMaxDepth) return Fail("records nested too deeply");
    Object array;
    array.kind = Object::Kind::Array;
    int32_t length = 0;
    if (!ReadObjectId(id) || !ReadCount(length, 0, "array length")) return false;
    array.lengths = {length};
    if (!ReadElements(length, MemberType{}, array)) return false;
    --depth_;
    return AddObject(id, std::move(array));
}

bool Parser::ReadBinaryArray(int32_t& id) {
    if (++depth_ > kMaxDepth) return Fail("records nested too deeply");
    Object array;
    array.kind = Object::Kind::Array;
    uint8_t arrayType = 0;
    int32_t rank = 0;
    if (!ReadObjectId(id) || !ReadByte(arrayType) || !ReadInt32(rank)) return false;
    if (arrayType > static_cast<uint8_t>(BinaryArrayType::RectangularOffset)) {
        return Fail("unknown array kind");
    }
    if (rank < 1 || rank > kMaxRank) return Fail("array rank out of range");
    uint64_t count = 1;
    array.lengths.resize(rank);
    for (int32_t& length : array.lengths) {
        if (!ReadCount(length, 0, "array length")) return false;
        count *= static_cast<uint64_t>(length);
        if (count > kMaxElements) return Fail("array larger than the file");
    }
    const auto kind = static_cast<BinaryArrayType>(arrayType);
    if (kind == BinaryArrayType::SingleOffset || kind == BinaryArrayType::JaggedOffset ||
        kind == BinaryArrayType::RectangularOffset) {
        for (int32_t i = 0; i < rank; ++i) {
            int32_t lowerBound = 0;
            if (!ReadInt32(lowerBound)) return false;
        }
    }
    uint8_t rawItemType = 0;
    MemberType itemType;
    if (!ReadByte(rawItemType) || !ReadTypeInfo(rawItemType, itemType)) return false;
    if (!ReadElements(count, itemType, array)) return false;
    --depth_;
    return AddObject(id, std::move(array));
}

bool Parser::ReadElements(uint64_t count, const MemberType& itemType, Object& array) {
    if (itemType.type == BinaryType::Primitive) {
        array.itemType = itemType.primitive;
        const size_t size = FixedSize(itemType.primitive);
        // Every element takes at least one byte, a fixed-size one exactly `size`.
        if (count * (size == 0 ? 1 : size) > in_.size() - pos_) {
            return Fail("array larger than the file");
        }
        if (size != 0) array.items.reserve(count);
        for (uint64_t i = 0; i < count; ++i) {
            Value item;
            if (!ReadPrimitive(itemType.primitive, item)) return false;
            if (size != 0) array.items.push_back(item.bits);
        }
        return true;
    }
    // Elements that are records are only filed by id; a null run covers many at once, so the
    // loop runs once per record, never once per element.
    for (uint64_t done = 0; done < count;) {
        Value item;
        int64_t run = 1;
        if (!ReadValueRecord(item, &run)) return false;
        if (static_cast<uint64_t>(run) > count - done) return Fail("null run past the array end");
        done += static_cast<uint64_t>(run);
    }
    return true;
}

bool Parser::AddObject(int32_t id, Object object) {
    return document_.objects.emplace(id, std::move(object)).second || Fail("object id used twice");
}

bool Parser::Run() {
    uint8_t raw = 0;
    int32_t headerId = 0;
    int32_t major = 0;
    int32_t minor = 0;
    if (!ReadByte(raw)) return false;
    if (raw != static_cast<uint8_t>(RecordType::SerializedStreamHeader)) {
        return Fail("no stream header");
    }
    if (!ReadInt32(document_.rootId) || !ReadInt32(headerId) || !ReadInt32(major) ||
        !ReadInt32(minor)) {
        return false;
    }
    if (major != 1 || minor != 0) return Fail("unknown format version");
    for (;;) {
        if (!ReadByte(raw)) return false;
        const auto type = static_cast<RecordType>(raw);
        if (type == RecordType::MessageEnd) break;
        if (type == RecordType::BinaryLibrary) {
            if (!ReadLibrary()) return false;
            continue;
        }
        if (type == RecordType::MethodCall || type == RecordType::MethodReturn) {
            return Fail("remoting message");
        }
        // Between objects only objects may stand, never a value or a reference.
        if (type == RecordType::MemberPrimitiveTyped || type == RecordType::MemberReference ||
            type == RecordType::ObjectNull || type == RecordType::ObjectNullMultiple256 ||
            type == RecordType::ObjectNullMultiple) {
            return Fail("top-level record is not an object");
        }
        Value object;
        if (!ReadRecord(type, object, nullptr)) return false;
    }
    if (pos_ != in_.size()) return Fail("data after the end of the stream");
    for (int32_t id : references_) {
        if (document_.Find(id) == nullptr) return Fail("reference to a missing object");
    }
    return document_.Find(document_.rootId) != nullptr || Fail("root object missing");
}

}  // namespace

bool Parse(std::span<const uint8_t> bytes, Document& document, std::string* why,
           const MemberTypesOf& memberTypesOf) {
    document = Document{};
    Parser parser(bytes, document, memberTypesOf);
    if (parser.Run()) return true;
    if (why) *why = parser.Error();
    return false;
}

}  // namespace nrbf
