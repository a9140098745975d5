#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "scenes/GameContent.hpp"
#include "scenes/match/SquadPrefabs.hpp"

// The run's content as the game loads it from the shipped assets (found
// through SPOTKICK_SOURCE_DIR, set by ctest for every test), with the squads'
// templates; null with `error` when refused.
inline std::unique_ptr<scenes::GameContent> LoadShippedContent(std::string& error) {
    const char* root = std::getenv("SPOTKICK_SOURCE_DIR");
    auto content = scenes::GameContent::Load(
        std::filesystem::path(root != nullptr ? root : ".") / "assets", error);
    if (content) scenes::AddSquadPrefabs(*content);
    return content;
}
