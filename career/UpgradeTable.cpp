#include "career/UpgradeTable.hpp"

#include "state/GameManager.hpp"

namespace {

// The descriptions are the game's own. Number 12 reads 40 although massage level 3 removes
// 45; that is kept as the game has it.
constexpr MarketRow kRows[] = {
    {UpgradeKind::MotUp, 1, "Motivation +30 per Speech", "5", 5},
    {UpgradeKind::MotUp, 2, "Motivation + 40 per Speech", "10", 10},
    {UpgradeKind::MotUp, 3, "Motivation +50 per Speech", "20", 20},
    {UpgradeKind::MotCost, 1, "Motivation -160$ per Speech", "5", 5},
    {UpgradeKind::MotCost, 2, "Motivation -100$ per Speech", "10", 10},
    {UpgradeKind::MotCost, 3, "Motivation -60$ per Speech", "20", 20},
    {UpgradeKind::MotDown, 1, "Motivation -30 after Game", "5", 5},
    {UpgradeKind::MotDown, 2, "Motivation -25 after Game", "10", 10},
    {UpgradeKind::MotDown, 3, "Motivation -15 after Game", "20", 20},
    {UpgradeKind::TirUp, 1, "Tiredness -20 per Massage", "5", 5},
    {UpgradeKind::TirUp, 2, "Tiredness -30 per Massage", "10", 10},
    {UpgradeKind::TirUp, 3, "Tiredness -40 per Massage", "20", 20},
    {UpgradeKind::TirCost, 1, "Tiredness -160$ per Massage", "5", 5},
    {UpgradeKind::TirCost, 2, "Tiredness -100$ per Massage", "10", 10},
    {UpgradeKind::TirCost, 3, "Tiredness -60$ per Massage", "20", 20},
    {UpgradeKind::TirDown, 1, "Tiredness -40 after Game", "5", 5},
    {UpgradeKind::TirDown, 2, "Tiredness -30 after Game", "10", 10},
    {UpgradeKind::TirDown, 3, "Tiredness -15 after Game", "20", 20},
};

}  // namespace

const MarketRow* MarketRowFor(int upNum) {
    if (upNum < 1 || upNum > static_cast<int>(std::size(kRows))) return nullptr;
    return &kRows[upNum - 1];
}

std::int32_t& LevelField(GameManager& s, UpgradeKind kind) {
    switch (kind) {
        case UpgradeKind::MotUp:
            return s.motUpLvl;
        case UpgradeKind::MotCost:
            return s.motCostLvl;
        case UpgradeKind::MotDown:
            return s.motDownLvl;
        case UpgradeKind::TirUp:
            return s.tirUpLvl;
        case UpgradeKind::TirCost:
            return s.tirCostLvl;
        case UpgradeKind::TirDown:
            break;
    }
    return s.tirDownLvl;
}

std::int32_t LevelOf(const GameManager& s, UpgradeKind kind) {
    return LevelField(const_cast<GameManager&>(s), kind);
}
