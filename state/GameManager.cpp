#include "state/GameManager.hpp"

#include <algorithm>
#include <optional>
#include <tuple>
#include <vector>

#include "platform/core/World.hpp"
#include "platform/services/Device.hpp"
#include "platform/services/Storage.hpp"
#include "state/AgeGateHost.hpp"
#include "state/SaveKeeper.hpp"
#include "state/save/PlayerData.hpp"

namespace {

// Copies between the shapes the game keeps a saved value in and the shapes of the save record.
template <class T>
void Copy(const T& from, T& to) {
    to = from;
}
// The record holds a null until the user has been given a name.
void Copy(const std::string& from, std::optional<std::string>& to) {
    to = from.empty() ? std::nullopt : std::optional<std::string>(from);
}
void Copy(const std::optional<std::string>& from, std::string& to) {
    to = from.value_or(std::string{});
}
template <class T, size_t N>
void Copy(const std::array<T, N>& from, std::vector<T>& to) {
    to.assign(from.begin(), from.end());
}
template <class T, size_t N>
void Copy(const std::vector<T>& from, std::array<T, N>& to) {
    // The reader refuses files whose array lengths differ from the game's, so the sizes
    // agree; min() keeps a hand-made record from overrunning.
    std::copy_n(from.begin(), std::min(N, from.size()), to.begin());
}
// A list kept as the file's one-column grid (titles per team).
template <size_t N>
void Copy(const std::array<std::int32_t, N>& from, IntGrid& to) {
    to = IntGrid(static_cast<std::int32_t>(N), 1);
    for (size_t r = 0; r < N; ++r) to.At(static_cast<std::int32_t>(r), 0) = from[r];
}
template <size_t N>
void Copy(const IntGrid& from, std::array<std::int32_t, N>& to) {
    for (size_t r = 0; r < N && static_cast<std::int32_t>(r) < from.rows; ++r)
        to[r] = from.At(static_cast<std::int32_t>(r), 0);
}
template <size_t R, size_t C>
void Copy(const std::array<std::array<std::int32_t, C>, R>& from, IntGrid& to) {
    to = IntGrid(static_cast<std::int32_t>(R), static_cast<std::int32_t>(C));
    for (size_t r = 0; r < R; ++r)
        for (size_t c = 0; c < C; ++c)
            to.At(static_cast<std::int32_t>(r), static_cast<std::int32_t>(c)) = from[r][c];
}
template <size_t R, size_t C>
void Copy(const IntGrid& from, std::array<std::array<std::int32_t, C>, R>& to) {
    for (size_t r = 0; r < R && static_cast<std::int32_t>(r) < from.rows; ++r)
        for (size_t c = 0; c < C && static_cast<std::int32_t>(c) < from.cols; ++c)
            to[r][c] = from.At(static_cast<std::int32_t>(r), static_cast<std::int32_t>(c));
}

// One saved field: where the game keeps it (on the session state or the tournament state)
// and where the save record holds it.
template <class Owner, class Game, class Record>
struct Saved {
    Game Owner::*game;
    Record PlayerData::*record;
};
// Clang 14 does not deduce an aggregate's template arguments without a guide.
template <class Owner, class Game, class Record>
Saved(Game Owner::*, Record PlayerData::*) -> Saved<Owner, Game, Record>;

using GM = GameManager;
using TP = TournamentProgress;
using PD = PlayerData;

// Every saved field, once: loading and saving both walk these tables.
constexpr std::tuple kSessionFields{
    Saved{&GM::selectedCountry, &PD::selectedCountry},
    Saved{&GM::level, &PD::level},
    Saved{&GM::cash, &PD::cash},
    Saved{&GM::teamName, &PD::teamName},
    Saved{&GM::exp, &PD::exp},
    Saved{&GM::gem, &PD::gem},
    Saved{&GM::currentRound, &PD::currentRound},
    Saved{&GM::continueTour, &PD::continueTour},
    Saved{&GM::championed, &PD::championed},
    Saved{&GM::isRated, &PD::isRated},
    Saved{&GM::motUpLvl, &PD::motUpLvl},
    Saved{&GM::motCostLvl, &PD::motCostLvl},
    Saved{&GM::motDownLvl, &PD::motDownLvl},
    Saved{&GM::tirUpLvl, &PD::tirUpLvl},
    Saved{&GM::tirCostLvl, &PD::tirCostLvl},
    Saved{&GM::tirDownLvl, &PD::tirDownLvl},
    Saved{&GM::userAge, &PD::userAge},
    Saved{&GM::hak1, &PD::hak1},
    Saved{&GM::hak2, &PD::hak2},
    Saved{&GM::ageGeted, &PD::ageGeted},
    Saved{&GM::motivation, &PD::motivation},
    Saved{&GM::tired, &PD::tired},
    Saved{&GM::playedGames, &PD::playedGames},
    Saved{&GM::scoredGoal, &PD::scoredGoals},
    Saved{&GM::savedGoals, &PD::savedGoals},
    Saved{&GM::saveDate1, &PD::saveDate1},
    Saved{&GM::saveDate2, &PD::saveDate2},
    Saved{&GM::buyedFlags, &PD::buyedFlags},
    Saved{&GM::champions, &PD::champions},
    Saved{&GM::savedFormation, &PD::savedFormation},
};
constexpr std::tuple kTournamentFields{
    Saved{&TP::roundOneWinners, &PD::roundOneWinners},
    Saved{&TP::roundTwoWinners, &PD::roundTwoWinners},
    Saved{&TP::finalTeams, &PD::finalTeams},
    Saved{&TP::roundOneWhichMatch, &PD::roundOneWhichMatch},
    Saved{&TP::roundTwoWhichMatch, &PD::roundTwoWhichMatch},
    Saved{&TP::finalMatchNum, &PD::finalMatchNum},
    Saved{&TP::roundOnePassed, &PD::roundOnePassed},
    Saved{&TP::roundTwoPassed, &PD::roundTwoPassed},
    Saved{&TP::groupWinners, &PD::groupWinners},
    Saved{&TP::groupTeamsSort, &PD::groupTeamsSort},
    Saved{&TP::groupScores, &PD::groupScores},
    Saved{&TP::grp, &PD::groups},
};

template <class Fields, class Owner>
void LoadFields(const Fields& fields, const PlayerData& record, Owner& owner) {
    std::apply([&](const auto&... f) { (Copy(record.*f.record, owner.*f.game), ...); }, fields);
}
template <class Fields, class Owner>
void SaveFields(const Fields& fields, const Owner& owner, PlayerData& record) {
    std::apply([&](const auto&... f) { (Copy(owner.*f.game, record.*f.record), ...); }, fields);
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
    LoadFields(kSessionFields, d, *this);
    if (gs) LoadFields(kTournamentFields, d, *gs);
    if (ageGeted)
        CreateAdMob();
    else
        AskForAge();
}

void GameManager::SaveGame(PlayerData& d) const {
    SaveFields(kSessionFields, *this, d);
    // Only in the file: always written false.
    d.matchFinished = false;
    d.newVersion = false;
    if (gs) SaveFields(kTournamentFields, *gs, d);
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
