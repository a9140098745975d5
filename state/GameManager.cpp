#include "state/GameManager.hpp"

#include <algorithm>

#include "platform/core/World.hpp"
#include "platform/services/Device.hpp"
#include "platform/services/Storage.hpp"
#include "state/AgeGateHost.hpp"
#include "state/SaveKeeper.hpp"
#include "state/save/PlayerData.hpp"

namespace {

template <class Array, class Vector>
void CopyInto(Array& dst, const Vector& src) {
    // The reader refuses files whose array lengths differ from the game's, so
    // the sizes agree; min() keeps a hand-made record from overrunning.
    std::copy_n(src.begin(), std::min(dst.size(), src.size()), dst.begin());
}

template <class Grid, class Table>
void GridInto(Table& dst, const Grid& src) {
    for (size_t r = 0; r < dst.size() && static_cast<int>(r) < src.rows; ++r)
        for (size_t c = 0; c < dst[r].size() && static_cast<int>(c) < src.cols; ++c)
            dst[r][c] = src.At(static_cast<int32_t>(r), static_cast<int32_t>(c));
}

template <class Table>
IntGrid TableToGrid(const Table& src) {
    IntGrid g(static_cast<int32_t>(src.size()), static_cast<int32_t>(src[0].size()));
    for (size_t r = 0; r < src.size(); ++r)
        for (size_t c = 0; c < src[r].size(); ++c)
            g.At(static_cast<int32_t>(r), static_cast<int32_t>(c)) = src[r][c];
    return g;
}

std::filesystem::path SavePath() {
    return sk::Storage::PathFor(SaveFile::kFileName);
}

}  // namespace

void GameManager::Awake() {
    if (!manager) {
        sk::DontDestroyOnLoad(gameObject());
        manager = this;
    } else {
        sk::Destroy(gameObject());
    }
    sk::Device::KeepScreenAwake(true);
    Load();
}

void GameManager::Load() {
    // Members missing from an older file keep the values we hold now.
    PlayerData record;
    SaveGame(record);
    switch (SaveKeeper::Load(SavePath(), record)) {
        case SaveReadResult::Ok:
            LoadGame(record);
            break;
        case SaveReadResult::Missing:
            firstTime = true;
            AskForAge();
            Save();
            break;
        case SaveReadResult::Unreadable:
        case SaveReadResult::Failed:
            // Keep the values we have. An unreadable file has been set aside and the next save
            // starts a new one; a file that failed to read is kept and never saved over.
            break;
    }
}

void GameManager::LoadGame(const PlayerData& d) {
    selectedCountry = d.selectedCountry;
    level = d.level;
    cash = d.cash;
    teamName = d.teamName.value_or(std::string{});
    exp = d.exp;
    gem = d.gem;
    currentRound = d.currentRound;
    continueTour = d.continueTour;
    championed = d.championed;
    isRated = d.isRated;
    motUpLvl = d.motUpLvl;
    motCostLvl = d.motCostLvl;
    motDownLvl = d.motDownLvl;
    tirUpLvl = d.tirUpLvl;
    tirCostLvl = d.tirCostLvl;
    tirDownLvl = d.tirDownLvl;
    userAge = d.userAge;
    hak1 = d.hak1;
    hak2 = d.hak2;
    ageGeted = d.ageGeted;
    motivation = d.motivation;
    tired = d.tired;
    playedGames = d.playedGames;
    scoredGoal = d.scoredGoals;
    savedGoals = d.savedGoals;
    saveDate1 = d.saveDate1;
    saveDate2 = d.saveDate2;
    CopyInto(buyedFlags, d.buyedFlags);
    for (size_t t = 0; t < champions.size() && static_cast<int>(t) < d.champions.rows; ++t)
        champions[t] = d.champions.At(static_cast<int32_t>(t), 0);
    CopyInto(savedFormation, d.savedFormation);
    if (gs) {
        CopyInto(gs->roundOneWinners, d.roundOneWinners);
        CopyInto(gs->roundTwoWinners, d.roundTwoWinners);
        CopyInto(gs->finalTeams, d.finalTeams);
        gs->roundOneWhichMatch = d.roundOneWhichMatch;
        gs->roundTwoWhichMatch = d.roundTwoWhichMatch;
        gs->finalMatchNum = d.finalMatchNum;
        gs->roundOnePassed = d.roundOnePassed;
        gs->roundTwoPassed = d.roundTwoPassed;
        CopyInto(gs->groupWinners, d.groupWinners);
        CopyInto(gs->groupTeamsSort, d.groupTeamsSort);
        GridInto(gs->groupScores, d.groupScores);
        GridInto(gs->grp, d.groups);
    }
    if (ageGeted)
        CreateAdMob();
    else
        AskForAge();
}

void GameManager::SaveGame(PlayerData& d) const {
    d.selectedCountry = selectedCountry;
    d.level = level;
    d.cash = cash;
    d.teamName = teamName.empty() ? std::nullopt : std::optional<std::string>(teamName);
    d.exp = exp;
    d.gem = gem;
    d.currentRound = currentRound;
    d.continueTour = continueTour;
    d.championed = championed;
    d.isRated = isRated;
    d.motUpLvl = motUpLvl;
    d.motCostLvl = motCostLvl;
    d.motDownLvl = motDownLvl;
    d.tirUpLvl = tirUpLvl;
    d.tirCostLvl = tirCostLvl;
    d.tirDownLvl = tirDownLvl;
    d.userAge = userAge;
    d.hak1 = hak1;
    d.hak2 = hak2;
    d.matchFinished = false;
    d.newVersion = false;
    d.ageGeted = ageGeted;
    d.motivation = motivation;
    d.tired = tired;
    d.playedGames = playedGames;
    d.scoredGoals = scoredGoal;
    d.savedGoals = savedGoals;
    d.saveDate1 = saveDate1;
    d.saveDate2 = saveDate2;
    d.buyedFlags.assign(buyedFlags.begin(), buyedFlags.end());
    d.champions = IntGrid(kTeamCount, 1);
    for (int t = 0; t < kTeamCount; ++t) d.champions.At(t, 0) = champions[t];
    d.savedFormation.assign(savedFormation.begin(), savedFormation.end());
    if (gs) {
        d.roundOneWinners.assign(gs->roundOneWinners.begin(), gs->roundOneWinners.end());
        d.roundTwoWinners.assign(gs->roundTwoWinners.begin(), gs->roundTwoWinners.end());
        d.finalTeams.assign(gs->finalTeams.begin(), gs->finalTeams.end());
        d.roundOneWhichMatch = gs->roundOneWhichMatch;
        d.roundTwoWhichMatch = gs->roundTwoWhichMatch;
        d.finalMatchNum = gs->finalMatchNum;
        d.roundOnePassed = gs->roundOnePassed;
        d.roundTwoPassed = gs->roundTwoPassed;
        d.groupWinners.assign(gs->groupWinners.begin(), gs->groupWinners.end());
        d.groupTeamsSort.assign(gs->groupTeamsSort.begin(), gs->groupTeamsSort.end());
        d.groupScores = TableToGrid(gs->groupScores);
        d.groups = TableToGrid(gs->grp);
    }
}

PlayerData GameManager::ToRecord() const {
    PlayerData d;
    SaveGame(d);
    return d;
}

void GameManager::Save() {
    // A failed write leaves the old file and our values as they are, and is told.
    SaveKeeper::Store(SavePath(), ToRecord());
}

void GameManager::NewGame() {
    if (gs) gs->ResetRounds();
    cash = 500;
    currentRound = 0;
    continueTour = true;
    // An abandoned match marks the run as eliminated; a fresh tournament must
    // not start out eliminated at its first round.
    eliminated = false;
    for (int i = 0; i < kSquadShooters; ++i) savedFormation[i] = i;
    LoadLevel(Scene::CareerHub);
}

void GameManager::NewDataCreate() {
    LoadLevel(Scene::Training);
}

void GameManager::GiveTeamName(const std::string& name) {
    teamName = name;
}

void GameManager::LoadLevel(Scene whichScene) {
    if (loadingPrefab) loading = &sk::Instantiate(*loadingPrefab);
    sceneToLoad = whichScene;
    // Game time: the time scale stretches or shrinks this second.
    Invoke([this] { LateLoadScene(); }, 1.f);
}

void GameManager::LateLoadScene() {
    sk::SceneManager::LoadScene(SceneIndex(sceneToLoad));
}

void GameManager::CreateAdMob() {
    if (admobP) admob = &sk::Instantiate(*admobP);
}

void GameManager::AskForAge() {
    if (AgeGateHost* menu = sk::FindObjectOfType<AgeGateHost>()) menu->GetAge();
}
