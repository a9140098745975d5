#include "career/LoadoutSc.hpp"

#include "career/Achs.hpp"
#include "career/HubPages.hpp"
#include "career/RoundTable.hpp"
#include "career/Upgrade.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/core/World.hpp"
#include "platform/render/FlagSprite.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "state/GameManager.hpp"
#include "state/Scene.hpp"
#include "state/TeamsList.hpp"
#include "tournament/GroupsScriptable.hpp"

namespace {

void Show(const sk::Ref<sk::GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}
void SetText(const sk::Ref<sk::Text>& label, std::string text) {
    if (label) label->text = std::move(text);
}
void SetFlag(const sk::Ref<sk::Image>& image, const TeamsScriptable& team) {
    if (image) image->sprite = sk::FlagSprite(team.flagImage);
}
template <class Face>
Face* FaceOf(const sk::Ref<sk::Component>& c) {
    return dynamic_cast<Face*>(c.get());
}
// The first component on `o` or below it (inactive ones too) that has the given face.
template <class Face>
sk::Component* FaceIn(const sk::GameObject* o) {
    if (!o) return nullptr;
    for (sk::Component* c : o->GetComponentsInChildren<sk::Component>(true))
        if (dynamic_cast<Face*>(c)) return c;
    return nullptr;
}

}  // namespace

// ---- finding the parts ----

TeamsScriptable& LoadoutSc::Team(int teamNum) const {
    return *teamsList->teams[static_cast<size_t>(teamNum)];
}
TeamsScriptable& LoadoutSc::UserTeam() const {
    return Team(selFlag);
}
BracketPage* LoadoutSc::PlayoffsSc() const {
    return FaceOf<BracketPage>(playoffsSc);
}
BracketPage* LoadoutSc::FinalPlayoffs() const {
    return FaceOf<BracketPage>(finalPlayoffs);
}
GroupPage* LoadoutSc::GroupsSc() const {
    return FaceOf<GroupPage>(groupsSc);
}
FinalsPage* LoadoutSc::Finals() const {
    return FaceOf<FinalsPage>(finals);
}

void LoadoutSc::Awake() {
    anim = GetComponent<sk::Animator>();
    achs = GetComponent<Achs>();
    gameManager = sk::FindObjectOfType<GameManager>();
    if (!gameManager) gameManager = GameManager::manager;
    // The play-off and group pages carry their component; the knock-out page carries its own
    // and, in a child, the finals panel.
    playoffsSc = FaceIn<BracketPage>(playoffs.get());
    groupsSc = FaceIn<GroupPage>(groups.get());
    finalPlayoffs = FaceIn<BracketPage>(roundOf16.get());
    finals = FaceIn<FinalsPage>(roundOf16.get());
    if (tourBut) tourBut->onClick.AddListener([this] { OpenToursPage(true); });
    Invoke([this] { WaitForWaitP(); }, kWaitCoverSeconds);
}

void LoadoutSc::WaitForWaitP() {
    Show(waitP, false);
}

void LoadoutSc::OnEnable() {
    GameManager& s = *gameManager;
    selFlag = s.selectedCountry;
    if (upgrade) upgrade->TirMotValues();
    if (s.afterGame) {
        AfterMatchValues();
        s.afterGame = false;
        Save();
    } else {
        if (s.currentRound != rounds::kPlayoffsRound1) {
            Load();
        } else {
            for (TeamsScriptable* team : teamsList->teams) {
                team->motivation = 50;
                team->tired = 50;
            }
            gs->StartingGroupsSet();
            Save();
            if (!UserTeam().playoffTeam) NextOpponent(UserTeam().groupOppos[0]);
        }
        if (s.currentRound >= rounds::kGroupRound1 && s.currentRound <= rounds::kSemiFinals)
            GroupScoresLoad();
    }
    CalculateLevel();
    InitPlayerValues();
    RoundName(roundName);
    FindNextOppo();
}

void LoadoutSc::Update() {
    const GameManager& s = *gameManager;
    const TeamsScriptable& team = UserTeam();
    if (atts[2]) atts[2]->SetValue(static_cast<float>(team.motivation));
    SetText(attValue[2], std::to_string(team.motivation));
    if (atts[3]) atts[3]->SetValue(static_cast<float>(team.tired));
    SetText(attValue[3], std::to_string(team.tired));
    SetText(cash, std::to_string(s.cash));
    SetText(gem, std::to_string(s.gem));
    SetText(level, std::to_string(s.level));
    if (upgrade) {
        SetText(tirCostText, std::to_string(upgrade->tirCost));
        SetText(motCostText, std::to_string(upgrade->motCost));
        SetText(tirValText, "-" + std::to_string(upgrade->tirUp) + " Tired");
        SetText(modValText, "+" + std::to_string(upgrade->motUp) + " Motivation");
    }
    HakControl();
}

void LoadoutSc::InitPlayerValues() {
    const TeamsScriptable& team = UserTeam();
    SetText(teamName, gameManager->teamName);
    SetText(flagName, team.flagName);
    SetFlag(flagImage, team);
    if (atts[0]) atts[0]->SetValue(static_cast<float>(team.overall));
    SetText(attValue[0], std::to_string(team.overall));
    if (atts[1]) atts[1]->SetValue(static_cast<float>(team.exp));
    SetText(attValue[1], std::to_string(team.exp));
}

void LoadoutSc::RoundName(const sk::Ref<sk::Text>& theText) const {
    SetText(theText, std::string(::RoundName(gameManager->currentRound)));
}

// ---- next opponent ----

void LoadoutSc::FindNextOppo() {
    const int round = gameManager->currentRound;
    const TeamsScriptable& team = UserTeam();
    switch (round) {
        case rounds::kPlayoffsRound1:
            if (BracketPage* page = PlayoffsSc()) NextOpponentFinder(page->PlayoffTeams());
            break;
        case rounds::kPlayoffsRound2:
            NextOpponentFinder(gs->roundOneWinners);
            break;
        case rounds::kGroupRound1:
        case rounds::kGroupRound2:
        case rounds::kGroupRound3:
            NextOpponent(team.groupOppos[static_cast<size_t>(round - rounds::kGroupRound1)]);
            break;
        case rounds::kRoundOf16:
            NextOpponentFinder(gs->groupWinners);
            break;
        case rounds::kQuarterFinals:
            NextOpponentFinder(gs->roundOneWinners);
            break;
        case rounds::kSemiFinals:
            NextOpponentFinder(gs->roundTwoWinners);
            break;
        case rounds::kFinal:
            NextOpponent(gs->finalTeams[0] == selFlag ? gs->finalTeams[1] : gs->finalTeams[0]);
            break;
        default:
            break;
    }
}

void LoadoutSc::NextOpponentFinder(std::span<const std::int32_t> dizi) {
    for (size_t i = 0; i < dizi.size(); ++i) {
        if (dizi[i] != selFlag) continue;
        const size_t partner = i % 2 == 0 ? i + 1 : i - 1;
        // An odd-length list leaves its last team without a partner; nothing to show then.
        if (partner < dizi.size()) NextOpponent(dizi[partner]);
        return;
    }
    if (UserTeam().playoffTeam) {
        SetText(nextOpponentText, "?");
        if (nextOpponentImg) nextOpponentImg->sprite = unknownImg;
        SetText(nextOpOv, "0");
    }
}

void LoadoutSc::NextOpponent(int teamNum) {
    const TeamsScriptable& team = Team(teamNum);
    SetText(nextOpponentText, team.flagName);
    SetText(nextOpOv, std::to_string(team.overall));
    SetFlag(nextOpponentImg, team);
}

// ---- next round and the pages ----

void LoadoutSc::NextRoundButton() {
    if (gameManager->hak1 && gameManager->hak2) {
        if (anim) anim->SetTrigger(kTriggerNoHak);
        return;
    }
    RoundName(nextRoundText);
    Show(nextRound, true);
    if (anim) anim->SetTrigger(kTriggerNextRound);
}

void LoadoutSc::OpenToursPage(bool menu) {
    Show(tours, true);
    Show(nextRound, false);
    WhichTour(menu);
}

void LoadoutSc::WhichTour(bool menu) {
    switch (PageFor(gameManager->currentRound)) {
        case TourPage::Playoffs:
            Show(playoffs, true);
            Show(groups, false);
            Show(roundOf16, false);
            if (BracketPage* page = PlayoffsSc()) page->IsItMenu(menu);
            break;
        case TourPage::Groups:
            Show(playoffs, false);
            Show(groups, true);
            Show(roundOf16, false);
            if (GroupPage* page = GroupsSc()) page->OpenGroups(menu);
            break;
        case TourPage::RoundOf16:
            Show(playoffs, false);
            Show(groups, false);
            Show(roundOf16, true);
            if (BracketPage* page = FinalPlayoffs()) page->IsItMenu(menu);
            break;
    }
}

void LoadoutSc::MatchDay(int team1Num, int team2Num) {
    playingTeam1 = team1Num;
    playingTeam2 = team2Num;
    // The player's name goes on the first side and "COM" on the second, so the user's team is
    // shown first whichever way the pair came (the final passes it second half the time).
    const int shown1 = team2Num == selFlag ? team2Num : team1Num;
    const int shown2 = shown1 == team1Num ? team2Num : team1Num;
    SetFlag(mDT1I, Team(shown1));
    SetFlag(mDT2I, Team(shown2));
    SetText(mDT1T, Team(shown1).flagName);
    SetText(mDT2T, Team(shown2).flagName);
    SetText(mDT1PN, gameManager->teamName);
    SetText(mDT2PN, "COM");
    RoundName(mDRoundName);
    Show(matchDay, true);
}

void LoadoutSc::PlayMatchButton() {
    GameManager& s = *gameManager;
    s.tired = UserTeam().tired;
    s.motivation = UserTeam().motivation;
    const bool userFirst = playingTeam1 == selFlag;
    s.playingTeam1 = userFirst ? playingTeam1 : playingTeam2;
    s.playingTeam2 = userFirst ? playingTeam2 : playingTeam1;
    s.Save();
    s.LoadLevel(Scene::PenaltyMatch);
}

void LoadoutSc::SkipMatchButton() {
    BracketPage* page =
        gameManager->currentRound < rounds::kGroupRound1 ? PlayoffsSc() : FinalPlayoffs();
    if (page) page->SkipMatchButton();
    Show(matchDay, false);
    AfterMatchValues();
}

void LoadoutSc::NonPlayoffTeams() {
    GameManager& s = *gameManager;
    BracketPage* page = PlayoffsSc();
    switch (s.currentRound) {
        case rounds::kRoundOf16:
            Eliminated();
            break;
        case rounds::kPlayoffsRound1:
            s.currentRound = rounds::kPlayoffsRound2;
            RoundName(roundName);
            if (page) page->InitFiTeams(gs->roundOneWinners);
            Save();
            break;
        case rounds::kPlayoffsRound2:
            s.currentRound = rounds::kGroupRound1;
            RoundName(roundName);
            if (page) {
                // The play-offs are over: the page stays open for viewing but offers no round.
                page->IsItMenu(true);
                page->InitFiTeams(gs->roundOneWinners);
                page->InitWinners(gs->roundTwoWinners);
            }
            NextOpponent(UserTeam().groupOppos[0]);
            teamsList->ResetScores();
            gs->GroupTeamsSort();
            GroupScoresSave();
            Save();
            break;
        default:
            break;
    }
}

void LoadoutSc::Eliminated() {
    gameManager->continueTour = false;
    gameManager->Save();
    Show(eliminated, true);
}

void LoadoutSc::OpenManagerMode(int team1, int team2, int score1, int score2, int team3, int team4,
                                int score3, int score4) {
    Show(managerMode, true);
    if (!managerMode) return;
    const auto match = [&](const char* child) {
        return dynamic_cast<ManagerModeMatch*>(FaceIn<ManagerModeMatch>(managerMode->Find(child)));
    };
    if (ManagerModeMatch* m = match("Match1")) m->MatchStatistics(team1, team2, score1, score2);
    if (ManagerModeMatch* m = match("Match2")) m->MatchStatistics(team3, team4, score3, score4);
}

// ---- group scores, saving and loading ----

void LoadoutSc::GroupScoresSave() {
    for (size_t i = 0; i < gs->groupScores.size(); ++i)
        gs->groupScores[i] = Team(gs->groupTeamsSort[i]).groupScores;
}

void LoadoutSc::GroupScoresLoad() {
    for (size_t i = 0; i < gs->groupScores.size(); ++i)
        Team(gs->groupTeamsSort[i]).groupScores = gs->groupScores[i];
}

void LoadoutSc::Save() {
    gameManager->tired = UserTeam().tired;
    gameManager->motivation = UserTeam().motivation;
    gameManager->Save();
    StartRoutine(SavingShow());
}

sk::Routine LoadoutSc::SavingShow() {
    Show(saving, true);
    co_await sk::Seconds(kSavingShownSeconds);
    Show(saving, false);
}

void LoadoutSc::Load() {
    UserTeam().tired = gameManager->tired;
    UserTeam().motivation = gameManager->motivation;
    gameManager->Load();
}

void LoadoutSc::ExitButton() {
    gameManager->LoadLevel(Scene::MainMenu);
}
