#pragma once

#include <array>
#include <cstdint>
#include <string_view>

class GameManager;

// The six upgrades of the market, in the order the market lists them (and CheckLevels walks
// them): speech strength, speech price, motivation a match costs, massage strength, massage
// price, tiredness a match adds. Each has levels 0 to 3, bought in order.
enum class UpgradeKind { MotUp, MotCost, MotDown, TirUp, TirCost, TirDown };
inline constexpr int kUpgradeKinds = 6;
inline constexpr int kUpgradeTopLevel = 3;

// The value an upgrade gives at levels 0 to 3 (points of motivation or tiredness, or money).
constexpr std::array<std::array<std::int32_t, 4>, kUpgradeKinds> kUpgradeValues = {{
    {20, 30, 40, 50},     // motUp: motivation added by a speech
    {200, 160, 100, 60},  // motCost: price of a speech
    {35, 30, 25, 15},     // motDown: motivation a match removes
    {15, 20, 30, 45},     // tirUp: tiredness a massage removes
    {200, 160, 100, 60},  // tirCost: price of a massage
    {50, 40, 30, 15},     // tirDown: tiredness a match adds
}};

// One level button of the market: upgrade numbers 1 to 18, three per upgrade.
struct MarketRow {
    UpgradeKind kind;
    int buysLevel;  // 1 to 3
    std::string_view description;
    std::string_view price;
    int gems;
};

// Null for a number outside 1 to 18.
const MarketRow* MarketRowFor(int upNum);
// Level 1 may be bought from level 0 or below, levels 2 and 3 only from the level before.
constexpr bool MeetsRequirement(int buysLevel, int currentLevel) {
    return buysLevel == 1 ? currentLevel <= 0 : currentLevel == buysLevel - 1;
}
// The session's level field of an upgrade (motUpLvl ... tirDownLvl).
std::int32_t& LevelField(GameManager& session, UpgradeKind kind);
std::int32_t LevelOf(const GameManager& session, UpgradeKind kind);
