#include "match/ShooterRows.hpp"

#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

void SetText(const sk::Ref<sk::Text>& label, const std::string& value) {
    if (label) label->text = value;
}

std::string TextOf(const sk::Ref<sk::Text>& label) {
    return label ? label->text : std::string();
}

int PickShooterRow(int num, const std::array<sk::Ref<sk::Image>, kSquadShooters>& selection,
                   const ShooterRows& rows, const RowPicks& picks) {
    if (num < 0 || num >= kSquadShooters) return -1;
    for (const auto& highlight : selection)
        if (highlight) highlight->SetEnabled(false);

    if (picks.selectionNum == -1 && picks.prevSelectionNum == -1) {
        picks.prevSelectionNum = num;
        if (selection[num]) selection[num]->SetEnabled(true);
        return -1;
    }
    picks.selectionNum = num;
    const int first = picks.prevSelectionNum;
    picks.tempName = TextOf(rows.names[num]);
    picks.tempOv = TextOf(rows.overalls[num]);
    picks.tempNum = TextOf(rows.nums[num]);
    SetText(rows.names[num], TextOf(rows.names[first]));
    SetText(rows.nums[num], TextOf(rows.nums[first]));
    SetText(rows.overalls[num], TextOf(rows.overalls[first]));
    SetText(rows.names[first], picks.tempName);
    SetText(rows.overalls[first], picks.tempOv);
    SetText(rows.nums[first], picks.tempNum);
    picks.selectionNum = -1;
    picks.prevSelectionNum = -1;
    return first;
}
