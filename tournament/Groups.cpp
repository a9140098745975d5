/*
 * Runs the six standings pages and ranks the groups for them. Awake finds the labels and wires the
 * arrows, OnEnable opens the user's own group, and each page change goes through ChangePage, which
 * ranks and fills the page before showing it. The overview and the fixtures panel exclude each
 * other, so ShowOverview runs again after a page change or OpenGroups. SetGroupsWinners uses the
 * same ranking to build the round-of-16 bracket.
 */
#include "tournament/Groups.hpp"

#include <string>

#include "platform/core/Random.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "state/GameManager.hpp"
#include "state/TeamsList.hpp"
#include "tournament/GroupsOverview.hpp"
#include "tournament/GroupsScriptable.hpp"
#include "tournament/Matches.hpp"
#include "tournament/Ranking.hpp"
#include "tournament/TeamFlag.hpp"

void Groups::Awake() {
    if (sk::GameObject* o = sk::FindWithTag("GameController"))
        gameManager = o->GetComponent<GameManager>();
    if (teamsList == nullptr) {
        if (const Matches* m = GetComponentInParent<Matches>()) teamsList = m->teamsList;
    }
    fixtures_ = gameObject().Find("Fixtures");
    if (fixtures_) fixtures_->SetActive(false);
    if (right) right->onClick.AddListener([this] { NextPage(); });
    if (left) left->onClick.AddListener([this] { PreviousPage(); });
    // The labels must be collected before a page is filled, because SetTeamsOnGroup writes scores
    // only to those stored here.
    ReadyTextFields();
}

void Groups::OnEnable() {
    if (gameManager && teamsList)
        selectedPage_ = teamsList->teams[gameManager->selectedCountry]->groupNum;
    // Page 0 stands in when the selected team's group number is not a page.
    if (selectedPage_ < 0 || selectedPage_ >= kPages) selectedPage_ = 0;
    ChangePage();
}

sk::GameObject* Groups::Page(int g) const {
    const sk::Ref<sk::GameObject>* pages[kPages] = {&grA, &grB, &grC, &grD, &grE, &grF};
    return pages[g]->get();
}

void Groups::ReadyTextFields() {
    for (int g = 0; g < kPages; ++g) {
        sk::GameObject* page = Page(g);
        for (int r = 0; r < 4; ++r) {
            // Cleared first, so a repeated call does not list the same labels twice; a missing
            // page or path leaves the rank without labels.
            standings_[g][r].clear();
            sk::GameObject* scores = page ? page->Find(kStandingsPaths[r]) : nullptr;
            if (scores == nullptr) continue;
            for (sk::Text* t : scores->GetComponentsInChildren<sk::Text>(true))
                standings_[g][r].emplace_back(t);
        }
    }
}

void Groups::CloseAllPages() {
    for (int g = 0; g < kPages; ++g)
        if (sk::GameObject* p = Page(g)) p->SetActive(false);
}

void Groups::ChangePage() {
    CloseAllPages();
    SetTeamsOnGroup(selectedPage_);
    if (sk::GameObject* p = Page(selectedPage_)) p->SetActive(true);
    // The hub hides the fixtures and then changes the page when it settles a round.
    ShowOverview();
}

void Groups::NextPage() {
    CloseAllPages();
    // Wraps around: after page 5 comes page 0, and PreviousPage goes from 0 to 5.
    selectedPage_ = selectedPage_ == kPages - 1 ? 0 : selectedPage_ + 1;
    ChangePage();
}

void Groups::PreviousPage() {
    CloseAllPages();
    selectedPage_ = selectedPage_ == 0 ? kPages - 1 : selectedPage_ - 1;
    ChangePage();
}

void Groups::OpenGroups(bool isMenu) {
    if (fixtures_) fixtures_->SetActive(!isMenu);
    ShowOverview();
}

void Groups::ShowOverview() {
    if (!overview) return;
    // A missing fixtures panel counts as hidden, so the overview shows then too.
    const bool shown = !(fixtures_ && fixtures_->activeSelf());
    overview->gameObject().SetActive(shown);
    // Refreshed only when shown, so standings that changed while it was hidden are picked up at
    // that moment.
    if (shown) overview->Refresh();
}

void Groups::SetTeamsOnGroup(int groupNum) {
    if (groupsScriptable == nullptr || teamsList == nullptr) return;
    // Group g occupies entries 4g to 4g + 3 of the snapshot, so group 2 is read from 8 to 11.
    const auto& sorted = groupsScriptable->groupTeamsSort;
    std::array<std::int32_t, 4> ranked{};
    SortTeams(ranked, sorted[4 * groupNum], sorted[4 * groupNum + 1], sorted[4 * groupNum + 2],
              sorted[4 * groupNum + 3]);
    for (int r = 0; r < 4; ++r) {
        const TeamsScriptable& team = *teamsList->teams[ranked[r]];
        if (names[groupNum][r]) names[groupNum][r]->text = team.flagNameShort;
        ShowFlag(flags[groupNum][r], team);
        const auto& labels = standings_[groupNum][r];
        // Column j goes to label j; the shorter of the two lists sets the limit, so surplus labels
        // keep their text.
        for (std::size_t j = 0; j < labels.size() && j < team.groupScores.size(); ++j)
            if (labels[j]) labels[j]->text = std::to_string(team.groupScores[j]);
    }
}

void Groups::SortTeams(std::array<std::int32_t, 4>& dizi, int team1, int team2, int team3,
                       int team4) {
    // The rule itself lives in RankFourTeams, which the overview also calls, so both screens rank
    // alike. The members only keep its intermediate values; callers get the order through dizi.
    const FourTeamRanking r = RankFourTeams(*teamsList, team1, team2, team3, team4);
    low1 = r.low1, low2 = r.low2, high1 = r.high1, high2 = r.high2;
    lowest = r.lowest, highest = r.highest, mid1 = r.mid1, mid2 = r.mid2;
    middle1 = r.middle1, middle2 = r.middle2;
    dizi = r.order;
}

void Groups::SetGroupsWinners() {
    GroupRanking ranked{};
    for (int g = 0; g < kPages; ++g) {
        // Reads the draw in grp, not the groupTeamsSort snapshot that the pages use. Needs
        // groupsScriptable and teamsList to be set.
        const auto& slots = groupsScriptable->grp[g];
        SortTeams(ranked[g], slots[0], slots[1], slots[2], slots[3]);
    }
    // All six groups must be ranked before this, as the bracket is built from the full ranking;
    // the qualifying thirds are drawn with the random engine.
    groupsScriptable->groupWinners =
        RoundOf16Bracket(ranked, DrawQualifyingThirds(sk::Random::Engine()));
}
