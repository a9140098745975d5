#include "state/save/PlayerDataCodec.hpp"

#include <algorithm>
#include <exception>
#include <optional>
#include <unordered_map>
#include <utility>

#include "state/save/NrbfReader.hpp"
#include "state/save/Overloaded.hpp"

namespace {

using nrbf::BinaryType;
using nrbf::PrimitiveType;

constexpr int32_t kRootId = 1;
constexpr int32_t kLibraryId = 2;

// Checks a file's value against a member and, when it fits, stores it.
class MemberDecoder {
  public:
    MemberDecoder(const nrbf::Document& document, const nrbf::Value& value,
                  const PlayerDataMember& member, PlayerData& record, std::string& why)
        : document_(document), value_(value), member_(member), record_(record), why_(why) {}

    bool operator()(int32_t PlayerData::*field) {
        if (!IsPrimitive(PrimitiveType::Int32)) return false;
        const auto value = static_cast<int32_t>(static_cast<uint32_t>(value_.bits));
        if (!InRange(value)) return false;
        record_.*field = value;
        return true;
    }

    bool operator()(bool PlayerData::*field) {
        if (!IsPrimitive(PrimitiveType::Boolean)) return false;
        record_.*field = value_.bits != 0;
        return true;
    }

    bool operator()(DateTime PlayerData::*field) {
        if (!IsPrimitive(PrimitiveType::DateTime)) return false;
        const auto ticks = static_cast<int64_t>(value_.bits & nrbf::kDateTimeTickMask);
        if (ticks > DateTime::kMaxTicks) return Refuse("is past the last representable date");
        record_.*field =
            DateTime{ticks, static_cast<DateTimeKind>(value_.bits >> nrbf::kDateTimeKindShift)};
        return true;
    }

    bool operator()(std::optional<std::string> PlayerData::*field) {
        if (value_.kind == nrbf::Value::Kind::Null) {
            (record_.*field).reset();
            return true;
        }
        const nrbf::Object* text = Referenced();
        if (text == nullptr || text->kind != nrbf::Object::Kind::String) {
            return Refuse("is not a string");
        }
        record_.*field = text->text;
        return true;
    }

    bool operator()(std::vector<int32_t> PlayerData::*field) {
        const nrbf::Object* array = Array(PrimitiveType::Int32, {member_.length});
        if (array == nullptr) return false;
        std::vector<int32_t> values;
        values.reserve(array->items.size());
        for (uint64_t bits : array->items) {
            values.push_back(static_cast<int32_t>(static_cast<uint32_t>(bits)));
            if (!InRange(values.back())) return false;
        }
        record_.*field = std::move(values);
        return true;
    }

    bool operator()(std::vector<bool> PlayerData::*field) {
        const nrbf::Object* array = Array(PrimitiveType::Boolean, {member_.length});
        if (array == nullptr) return false;
        std::vector<bool> values;
        values.reserve(array->items.size());
        for (uint64_t bits : array->items) values.push_back(bits != 0);
        record_.*field = std::move(values);
        return true;
    }

    bool operator()(IntGrid PlayerData::*field) {
        const nrbf::Object* array = Array(PrimitiveType::Int32, {member_.length, member_.cols});
        if (array == nullptr) return false;
        IntGrid grid(member_.length, member_.cols);
        for (size_t i = 0; i < grid.cells.size(); ++i) {
            grid.cells[i] = static_cast<int32_t>(static_cast<uint32_t>(array->items[i]));
            if (!InRange(grid.cells[i])) return false;
        }
        record_.*field = std::move(grid);
        return true;
    }

  private:
    bool Refuse(std::string_view what) {
        why_ = "member " + std::string(member_.name) + " " + std::string(what);
        return false;
    }

    bool IsPrimitive(PrimitiveType type) {
        return (value_.kind == nrbf::Value::Kind::Primitive && value_.type == type) ||
               Refuse("has the wrong type");
    }

    bool InRange(int32_t value) {
        return member_.values.Contains(value) ||
               Refuse("holds " + std::to_string(value) + ", outside " +
                      std::to_string(member_.values.min) + " to " +
                      std::to_string(member_.values.max));
    }

    const nrbf::Object* Referenced() const {
        return value_.kind == nrbf::Value::Kind::Reference ? document_.Find(value_.id) : nullptr;
    }

    // The referenced array when it holds `itemType` elements with exactly the game's lengths.
    const nrbf::Object* Array(PrimitiveType itemType, std::vector<int32_t> lengths) {
        const nrbf::Object* array = Referenced();
        if (array == nullptr || array->kind != nrbf::Object::Kind::Array ||
            array->itemType != itemType) {
            Refuse("is not an array of the right type");
            return nullptr;
        }
        if (array->lengths != lengths) {
            Refuse("does not have the game's array size");
            return nullptr;
        }
        return array;
    }

    const nrbf::Document& document_;
    const nrbf::Value& value_;
    const PlayerDataMember& member_;
    PlayerData& record_;
    std::string& why_;
};

// Member types of a PlayerData record written without them, from the game's own table. A
// member the game does not know cannot even be skipped without its type, so it refuses the
// file here, unlike in a record that carries its types.
bool PlayerDataMemberTypes(std::string_view className, const std::vector<std::string>& names,
                           std::vector<nrbf::MemberType>& types) {
    if (className != kPlayerDataClass) return false;
    const auto& members = PlayerDataMembers();
    for (const std::string& name : names) {
        const auto member = std::find_if(members.begin(), members.end(),
                                         [&](const PlayerDataMember& m) { return m.name == name; });
        if (member == members.end()) return false;
        const nrbf::MemberInfo info = MemberInfoOf(*member);
        types.push_back({info.type, info.primitive});
    }
    return true;
}

bool Decode(std::span<const uint8_t> bytes, PlayerData& record, std::string& why) {
    nrbf::Document document;
    if (!nrbf::Parse(bytes, document, &why, PlayerDataMemberTypes)) return false;
    const nrbf::Object* root = document.Find(document.rootId);
    if (root->kind != nrbf::Object::Kind::Class || root->className() != kPlayerDataClass) {
        why = "the root record is not " + std::string(kPlayerDataClass);
        return false;
    }
    std::unordered_map<std::string_view, size_t> byName;
    const std::vector<std::string>& names = root->memberNames();
    for (size_t i = 0; i < names.size(); ++i) {
        if (!byName.emplace(names[i], i).second) {
            why = "member " + names[i] + " appears twice";
            return false;
        }
    }
    PlayerData decoded = record;
    for (const PlayerDataMember& member : PlayerDataMembers()) {
        const auto found = byName.find(member.name);
        if (found == byName.end()) continue;
        MemberDecoder decoder(document, root->members[found->second], member, decoded, why);
        if (!std::visit(decoder, member.field)) return false;
    }
    record = std::move(decoded);
    return true;
}

}  // namespace

nrbf::MemberInfo MemberInfoOf(const PlayerDataMember& member) {
    const auto info = [&](BinaryType type, PrimitiveType primitive) {
        return nrbf::MemberInfo(member.name, type, primitive);
    };
    return std::visit(
        Overloaded{
            [&](int32_t PlayerData::*) {
                return info(BinaryType::Primitive, PrimitiveType::Int32);
            },
            [&](bool PlayerData::*) { return info(BinaryType::Primitive, PrimitiveType::Boolean); },
            [&](DateTime PlayerData::*) {
                return info(BinaryType::Primitive, PrimitiveType::DateTime);
            },
            [&](std::optional<std::string> PlayerData::*) {
                return info(BinaryType::String, PrimitiveType::Null);
            },
            [&](std::vector<int32_t> PlayerData::*) {
                return info(BinaryType::PrimitiveArray, PrimitiveType::Int32);
            },
            [&](std::vector<bool> PlayerData::*) {
                return info(BinaryType::PrimitiveArray, PrimitiveType::Boolean);
            },
            [&](IntGrid PlayerData::*) {
                return nrbf::MemberInfo(member.name, BinaryType::SystemClass, PrimitiveType::Null,
                                        nrbf::kIntGridClass);
            },
        },
        member.field);
}

bool WriteInlineValue(nrbf::Writer& writer, const PlayerData& record,
                      const PlayerDataMember& member) {
    return std::visit(Overloaded{
                          [&](int32_t PlayerData::*f) {
                              writer.WriteInt32(record.*f);
                              return true;
                          },
                          [&](bool PlayerData::*f) {
                              writer.WriteBoolean(record.*f);
                              return true;
                          },
                          [&](DateTime PlayerData::*f) {
                              writer.WriteDateTime(record.*f);
                              return true;
                          },
                          [](auto) { return false; },
                      },
                      member.field);
}

void WriteArrayRecord(nrbf::Writer& writer, const PlayerData& record,
                      const PlayerDataMember& member, int32_t objectId) {
    std::visit(
        Overloaded{
            [&](std::vector<int32_t> PlayerData::*f) { writer.WriteIntArray(objectId, record.*f); },
            [&](std::vector<bool> PlayerData::*f) { writer.WriteBoolArray(objectId, record.*f); },
            [&](IntGrid PlayerData::*f) { writer.WriteIntGrid(objectId, record.*f); },
            [](auto) {},
        },
        member.field);
}

std::vector<uint8_t> EncodePlayerData(const PlayerData& record) {
    const auto& members = PlayerDataMembers();
    std::vector<nrbf::MemberInfo> infos;
    infos.reserve(members.size());
    for (const PlayerDataMember& member : members) infos.push_back(MemberInfoOf(member));

    nrbf::Writer writer;
    writer.WriteHeader(kRootId);
    writer.WriteLibrary(kLibraryId, kSaveAssemblyName);
    writer.WriteClassWithMembersAndTypes(kRootId, kPlayerDataClass, infos, kLibraryId);

    // Arrays follow the class record, in the order their references were written.
    int32_t nextId = kLibraryId + 1;
    std::vector<std::pair<int32_t, const PlayerDataMember*>> arrays;
    for (const PlayerDataMember& member : members) {
        if (WriteInlineValue(writer, record, member)) continue;
        if (const auto* text =
                std::get_if<std::optional<std::string> PlayerData::*>(&member.field)) {
            if (const auto& name = record.**text) {
                writer.WriteObjectString(nextId++, *name);
            } else {
                writer.WriteObjectNull();
            }
            continue;
        }
        arrays.emplace_back(nextId, &member);
        writer.WriteMemberReference(nextId++);
    }
    for (const auto& [id, member] : arrays) WriteArrayRecord(writer, record, *member, id);
    writer.WriteMessageEnd();
    return writer.TakeBytes();
}

bool DecodePlayerData(std::span<const uint8_t> bytes, PlayerData& record, std::string* why) {
    std::string reason;
    bool ok = false;
    try {
        ok = Decode(bytes, record, reason);
    } catch (const std::exception& error) {
        // Only allocation can throw here, and the input bounds every allocation.
        reason = error.what();
    }
    if (!ok && why) *why = reason;
    return ok;
}
