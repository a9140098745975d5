/*
 * Rebuilds the list of won titles from GameManager each time the panel is enabled, packing the
 * teams that have a title into consecutive lines.
 */
#include "tournament/Champions.hpp"

#include <string>

#include "platform/ui/Text.hpp"
#include "state/GameManager.hpp"
#include "state/TeamsList.hpp"

void Champions::OnEnable() {
    counter = 0;
    const GameManager* gm = GameManager::manager.get();
    if (gm == nullptr || teamsList == nullptr) return;
    for (int t = 0; t < kTeamCount; ++t) {
        if (gm->champions[t] < 1) continue;
        // Lines beyond the authored ones are not shown; the count still grows.
        const auto line = static_cast<std::size_t>(counter);
        if (line < rows.size() && rows[line]) rows[line]->SetActive(true);
        if (line < teamName.size() && teamName[line])
            teamName[line]->text = teamsList->teams[t]->flagName;
        if (line < champNum.size() && champNum[line])
            champNum[line]->text = std::to_string(gm->champions[t]);
        ++counter;
    }
}
