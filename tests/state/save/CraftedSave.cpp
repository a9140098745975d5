#include "CraftedSave.hpp"

#include <algorithm>
#include <utility>

#include "state/save/PlayerDataCodec.hpp"

namespace {

void Int32(std::vector<uint8_t>& out, int32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
}

void String(std::vector<uint8_t>& out, const std::string& text) {
    for (uint32_t n = static_cast<uint32_t>(text.size());; n >>= 7) {
        out.push_back(static_cast<uint8_t>((n & 0x7f) | (n > 0x7f ? 0x80 : 0)));
        if (n <= 0x7f) break;
    }
    out.insert(out.end(), text.begin(), text.end());
}

}  // namespace

std::vector<uint8_t> CraftSave(const PlayerData& record, const CraftOptions& options) {
    std::vector<const PlayerDataMember*> members;
    for (const PlayerDataMember& member : PlayerDataMembers()) {
        if (std::find(options.omit.begin(), options.omit.end(), member.name) ==
            options.omit.end()) {
            members.push_back(&member);
        }
    }
    std::vector<nrbf::MemberInfo> infos;
    for (const ExtraMember& extra : options.extras) infos.push_back(extra.info);
    for (const PlayerDataMember* member : members) infos.push_back(MemberInfoOf(*member));

    nrbf::Writer w;
    w.WriteHeader(1);
    w.WriteLibrary(2, "Another, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    w.WriteClassWithMembersAndTypes(1, options.className, infos, 2);
    for (const ExtraMember& extra : options.extras) extra.value(w);

    int32_t nextId = options.firstId;
    std::vector<std::pair<int32_t, const PlayerDataMember*>> arrays;
    for (const PlayerDataMember* member : members) {
        if (WriteInlineValue(w, record, *member)) continue;
        if (member->name == "teamName") {
            if (record.teamName) {
                w.WriteObjectString(nextId, *record.teamName);
            } else {
                w.WriteObjectNull();
            }
        } else {
            arrays.emplace_back(nextId, member);
            w.WriteMemberReference(nextId);
        }
        nextId += options.idStep;
    }
    if (options.reverseArrays) std::reverse(arrays.begin(), arrays.end());
    for (const auto& [id, member] : arrays) WriteArrayRecord(w, record, *member, id);
    for (const ExtraMember& extra : options.extras) {
        if (extra.objects) extra.objects(w);
    }
    w.WriteMessageEnd();
    return w.TakeBytes();
}

std::vector<uint8_t> CraftOneLongClassManyRecords(size_t size) {
    std::vector<uint8_t> out = {0};  // header: root 1, header -1, version 1.0
    Int32(out, 1);
    Int32(out, -1);
    Int32(out, 1);
    Int32(out, 0);
    out.push_back(12);  // library 2
    Int32(out, 2);
    String(out, "L");
    out.push_back(5);  // class with members and types, id 1
    Int32(out, 1);
    String(out, std::string(size / 2, 'C'));
    Int32(out, 1);
    String(out, "m");
    out.push_back(0);  // Primitive
    out.push_back(1);  // Boolean
    Int32(out, 2);     // library
    out.push_back(1);  // the root's one member
    for (int32_t id = 3; out.size() + 10 + 1 <= size; ++id) {
        out.push_back(1);  // class with id
        Int32(out, id);
        Int32(out, 1);
        out.push_back(0);
    }
    out.push_back(11);  // message end
    return out;
}
