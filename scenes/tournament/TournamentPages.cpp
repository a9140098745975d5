/*
 * Builds the tournament's pages under one "Tours" object: playoffs, groups and the knockout
 * rounds. Each page gets its screen first and its scripts next, because the wiring finds texts,
 * flags and buttons by path in the built objects. The scripts are pointed at the group and team
 * data held in the content, so the pages work from the same records. Playoffs serves two pages,
 * told apart by its finals flag. Everything is handed back closed, and the caller decides what to
 * open.
 */
#include "scenes/tournament/TournamentPages.hpp"

#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/GameContent.hpp"
#include "scenes/tournament/TournamentScreens.hpp"
#include "tournament/Finals.hpp"
#include "tournament/Fixtures.hpp"
#include "tournament/Groups.hpp"
#include "tournament/GroupsOverview.hpp"
#include "tournament/Matches.hpp"
#include "tournament/Playoffs.hpp"

namespace scenes {
namespace {

// Expects the path to exist below root: Find's result is used without a test.
template <class T>
T* Component(const sk::GameObject& root, const std::string& path) {
    return root.Find(path)->GetComponent<T>();
}

// N comes from the target arrays, so the script's own size decides how many slots are wired. The
// vector must hold at least N entries, in the order the script numbers its slots; further entries
// would be ignored. Names and flags must have the same length, or the call does not compile.
template <std::size_t N>
void WireSlots(const sk::GameObject& root, const std::vector<SlotNames>& slots,
               std::array<sk::Ref<sk::Text>, N>& names, std::array<sk::Ref<sk::Image>, N>& flags) {
    for (std::size_t i = 0; i < N; ++i) {
        names[i] = Component<sk::Text>(root, slots[i].name);
        flags[i] = Component<sk::Image>(root, slots[i].flag);
    }
}

sk::GameObject& Page(sk::GameObject& parent, const char* name) {
    sk::RectTransform& rt = sk::AddUiChild(parent, name);
    rt.SetStretch();
    return rt.gameObject();
}

// Holds what both bracket pages share. The screen must already be built into the page by the time
// the callers wire the slots, but this step itself looks nothing up.
Playoffs& BracketPage(sk::GameObject& page, GameContent& content, bool finals) {
    Playoffs& p = page.AddComponent<Playoffs>();
    p.gs = &content.groups;
    p.teamsList = &content.teamsList;
    p.finals = finals;
    return p;
}

// The early bracket fills the three slot groups of Playoffs with its first round, its second round
// and the teams that qualify. Unlike the knockout page, it also sets playoffTeams from the
// kPlayoffBracket constant.
Playoffs& BuildPlayoffPage(sk::GameObject& tours, GameContent& content) {
    sk::GameObject& page = Page(tours, "Playoffs");
    content.screens.Build(playoffs_ui::screen, page);
    Playoffs& p = BracketPage(page, content, false);
    p.playoffTeams = GroupsScriptable::kPlayoffBracket;
    WireSlots(page, playoffs_ui::kRound1, p.GFoText, p.GFoI);
    WireSlots(page, playoffs_ui::kRound2, p.GFiText, p.GFiI);
    WireSlots(page, playoffs_ui::kQualified, p.WinnersText, p.WinnerI);
    p.ok = page.Find(playoffs_ui::kOk);
    return p;
}

// Reuses the same three slot groups one stage later: GFo holds the round of 16, GFi the
// quarter-finals and Winners the semi-finals. The final has no group left in Playoffs, so its two
// teams go to a separate Finals component.
Playoffs& BuildKnockOutPage(sk::GameObject& tours, GameContent& content) {
    sk::GameObject& page = Page(tours, "RoundOf16");
    content.screens.Build(knockout_ui::screen, page);
    Playoffs& p = BracketPage(page, content, true);
    WireSlots(page, knockout_ui::kRound16, p.GFoText, p.GFoI);
    WireSlots(page, knockout_ui::kQuarterFinals, p.GFiText, p.GFiI);
    WireSlots(page, knockout_ui::kSemiFinals, p.WinnersText, p.WinnerI);
    p.ok = page.Find(knockout_ui::kOk);
    Finals& f = page.Find(knockout_ui::kFinals)->AddComponent<Finals>();
    f.teamsList = &content.teamsList;
    f.team1Text = Component<sk::Text>(page, knockout_ui::kFinalTeam1);
    f.team2Text = Component<sk::Text>(page, knockout_ui::kFinalTeam2);
    f.team1I = Component<sk::Image>(page, knockout_ui::kFinalTeam1Flag);
    f.team2I = Component<sk::Image>(page, knockout_ui::kFinalTeam2Flag);
    return p;
}

Groups& BuildGroupPage(sk::GameObject& tours, GameContent& content) {
    sk::GameObject& page = Page(tours, "Groups");
    content.screens.Build(groups_ui::screen, page);
    // Both screens are built into the same page, so fixture paths are also looked up from the page
    // and not from the fixtures panel.
    content.screens.Build(fixtures_ui::screen, page);

    Groups& g = page.AddComponent<Groups>();
    g.groupsScriptable = &content.groups;
    g.teamsList = &content.teamsList;
    g.left = Component<sk::Button>(page, groups_ui::kLeft);
    g.right = Component<sk::Button>(page, groups_ui::kRight);
    // The six page references are separate fields, so this table of pointers lets the loop assign
    // them by number: group 0 fills grA and group 5 fills grF. The order must match
    // groups_ui::kPages.
    sk::Ref<sk::GameObject>* pages[6] = {&g.grA, &g.grB, &g.grC, &g.grD, &g.grE, &g.grF};
    for (int group = 0; group < 6; ++group) {
        *pages[group] = page.Find(groups_ui::kPages[group]);
        for (int r = 0; r < 4; ++r) {
            g.names[group][r] = Component<sk::Text>(page, groups_ui::kRows[group][r].name);
            g.flags[group][r] = Component<sk::Image>(page, groups_ui::kRows[group][r].flag);
        }
    }
    // The component sits on the overview object, but the paths of its rows still start at the
    // page.
    GroupsOverview& overview = page.Find(groups_ui::kOverview)->AddComponent<GroupsOverview>();
    overview.groupsScriptable = &content.groups;
    overview.teamsList = &content.teamsList;
    // Six groups of four rows, 24 lines in all, indexed as in the single-group tables above.
    for (int group = 0; group < 6; ++group) {
        for (int r = 0; r < 4; ++r) {
            const groups_ui::OverviewRow& row = groups_ui::kOverviewRows[group][r];
            overview.names[group][r] = Component<sk::Text>(page, row.team.name);
            overview.flags[group][r] = Component<sk::Image>(page, row.team.flag);
            overview.goalDifference[group][r] = Component<sk::Text>(page, row.goalDifference);
            overview.points[group][r] = Component<sk::Text>(page, row.points);
        }
    }
    g.overview = &overview;

    sk::GameObject& panel = *page.Find(fixtures_ui::kPanel);
    Fixtures& f = panel.AddComponent<Fixtures>();
    f.gs = &content.groups;
    f.teamsList = &content.teamsList;
    f.roundName = Component<sk::Text>(page, fixtures_ui::kRound);
    WireSlots(page, fixtures_ui::kTeams, f.teamNames, f.icons);
    return g;
}

}  // namespace

TournamentPages BuildTournamentPages(sk::GameObject& parent, GameContent& content) {
    sk::GameObject& tours = Page(parent, "Tours");
    // Matches sits on the container, not on one of the three pages.
    tours.AddComponent<Matches>().teamsList = &content.teamsList;
    TournamentPages pages;
    pages.tours = &tours;
    pages.playoffs = &BuildPlayoffPage(tours, content);
    pages.groups = &BuildGroupPage(tours, content);
    pages.roundOf16 = &BuildKnockOutPage(tours, content);
    // The casts give the braced list a single element type, which the loop needs because the pages
    // carry different script classes.
    for (sk::Behaviour* b :
         {static_cast<sk::Behaviour*>(pages.playoffs), static_cast<sk::Behaviour*>(pages.groups),
          static_cast<sk::Behaviour*>(pages.roundOf16)})
        b->gameObject().SetActive(false);
    // Both levels start closed, so opening a page means activating this container as well as the
    // page.
    tours.SetActive(false);
    return pages;
}

}  // namespace scenes
