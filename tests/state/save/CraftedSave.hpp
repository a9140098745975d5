#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "state/save/NrbfWriter.hpp"
#include "state/save/PlayerData.hpp"

// A member the game does not know (or one it knows, declared differently) put into a crafted
// file ahead of the game's members.
struct ExtraMember {
    ExtraMember(nrbf::MemberInfo memberInfo, std::function<void(nrbf::Writer&)> writeValue,
                std::function<void(nrbf::Writer&)> writeObjects = {})
        : info(memberInfo), value(std::move(writeValue)), objects(std::move(writeObjects)) {}

    nrbf::MemberInfo info;
    // Writes the member's value into the class record.
    std::function<void(nrbf::Writer&)> value;
    // Writes objects the value refers to, after the game's arrays; may be empty.
    std::function<void(nrbf::Writer&)> objects;
};

// The ways another writer of the format may lay out the same record, and a few it must not.
struct CraftOptions {
    std::string className = "PlayerData";
    // Game members left out, as an older or newer record would.
    std::vector<std::string_view> omit;
    std::vector<ExtraMember> extras;
    // Object ids of the name and the arrays: first, first + step, ... (the library keeps 2).
    int32_t firstId = 3;
    int32_t idStep = 1;
    // Writes the arrays in the opposite order of their references.
    bool reverseArrays = false;
};

std::vector<uint8_t> CraftSave(const PlayerData& record, const CraftOptions& options);

// A well-formed stream of at most `size` bytes: one class whose name takes half of it, then as
// many 10-byte records of that class (each one Boolean member) as fill the rest. A reader that
// copies the class's description into each record needs memory growing with the square of the
// size (1.7 GB at 256 KB).
std::vector<uint8_t> CraftOneLongClassManyRecords(size_t size);
