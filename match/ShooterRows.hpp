#pragma once

#include <array>
#include <string>

#include "platform/core/Object.hpp"
#include "state/TeamsScriptable.hpp"

namespace sk {
class Image;
class Text;
}  // namespace sk

// A label that may be missing from its screen: writing to it does nothing, reading gives "".
void SetText(const sk::Ref<sk::Text>& label, const std::string& value);
std::string TextOf(const sk::Ref<sk::Text>& label);

// The rows of a line-up list on screen: each shooter's name, overall and shirt number.
struct ShooterRows {
    using Labels = std::array<sk::Ref<sk::Text>, kSquadShooters>;
    const Labels& names;
    const Labels& overalls;
    const Labels& nums;
};

// The state of a two-click swap: the rows picked (-1 when none) and the scratch copies of one
// row's texts during a swap.
struct RowPicks {
    int& selectionNum;      // second row clicked
    int& prevSelectionNum;  // first row clicked
    std::string& tempName;
    std::string& tempOv;
    std::string& tempNum;
};

// One click on row `num` of a two-click swap: the first click marks the row, the second swaps
// the two rows' texts and clears both picks. Returns the first row when this click completed a
// swap (so the caller swaps what the rows stand for), else -1.
int PickShooterRow(int num, const std::array<sk::Ref<sk::Image>, kSquadShooters>& selection,
                   const ShooterRows& rows, const RowPicks& picks);
