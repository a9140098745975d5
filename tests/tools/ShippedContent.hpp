#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "scenes/GameContent.hpp"
#include "scenes/match/SquadPrefabs.hpp"

// The run's content as the game loads it at start (team records with their squads, the
// screens), from the shipped assets found through SPOTKICK_SOURCE_DIR; null, with a test
// failure naming why, when it does not load. For a suite's SetUpTestSuite.
inline std::unique_ptr<scenes::GameContent> LoadShippedContent() {
    const char* source = std::getenv("SPOTKICK_SOURCE_DIR");
    EXPECT_NE(source, nullptr);
    if (!source) return nullptr;
    std::string error;
    auto content = scenes::GameContent::Load(std::filesystem::path(source) / "assets", error);
    EXPECT_NE(content, nullptr) << error;
    if (content) scenes::AddSquadPrefabs(*content);
    return content;
}
