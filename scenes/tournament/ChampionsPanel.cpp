/*
 * Builds the hidden champions panel from its screen file and connects the Champions component to
 * the panel's rows, leaving the close button without a listener for the caller to add.
 */
#include "scenes/tournament/ChampionsPanel.hpp"

#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/GameContent.hpp"
#include "scenes/tournament/TournamentScreens.hpp"
#include "tournament/Champions.hpp"

namespace scenes {

ChampionsPanel BuildChampionsPanel(sk::GameObject& parent, GameContent& content) {
    sk::RectTransform& rt = sk::AddUiChild(parent, "Champions");
    rt.SetStretch();
    sk::GameObject& panel = rt.gameObject();
    content.screens.Build(champions_ui::screen, panel);

    Champions& c = panel.AddComponent<Champions>();
    c.teamsList = &content.teamsList;
    // The three lists grow together, so one index means the same line in rows, teamName and
    // champNum.
    for (const champions_ui::RowNames& line : champions_ui::kLines) {
        c.rows.emplace_back(panel.Find(line.row));
        c.teamName.emplace_back(panel.Find(line.name)->GetComponent<sk::Text>());
        c.champNum.emplace_back(panel.Find(line.count)->GetComponent<sk::Text>());
    }
    panel.SetActive(false);
    return {&c, panel.Find(champions_ui::kClose)->GetComponent<sk::Button>()};
}

}  // namespace scenes
