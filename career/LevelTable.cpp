#include "career/LevelTable.hpp"

namespace {

struct Step {
    int fromExp;  // the first experience of the level
    LevelRow row;
};

// The bar of a level starts one below the level's first experience (except at level 1 and
// at the top level, whose bar starts at 30000), so a fresh level shows a sliver of progress.
constexpr Step kLevels[] = {
    {32000, {10, 30000, 32000}}, {27000, {9, 26999, 32000}}, {20000, {8, 19999, 27000}},
    {16000, {7, 15999, 20000}},  {13000, {6, 12999, 16000}}, {9000, {5, 8999, 13000}},
    {5000, {4, 4999, 9000}},     {2000, {3, 1999, 5000}},    {1000, {2, 999, 2000}},
};

}  // namespace

LevelRow LevelFor(int exp) {
    for (const Step& s : kLevels)
        if (exp >= s.fromExp) return s.row;
    return {1, 0, 1000};
}
