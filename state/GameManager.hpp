#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Prefab.hpp"
#include "state/MatchResult.hpp"
#include "state/Scene.hpp"
#include "state/TeamsScriptable.hpp"
#include "state/TournamentProgress.hpp"
#include "state/save/DateTime.hpp"

struct PlayerData;

// The session state: the one behaviour that outlives every scene. It owns the
// user's team, money, gems, experience, upgrades, tournament progress and the
// match about to be played, reads the save file when it is created, writes it
// when asked, and performs every scene change (through the loading overlay).
// A later copy (the main menu brings one each time it loads) removes itself,
// but still reloads the saved tournament state first.
class GameManager : public sk::Behaviour {
  public:
    static inline sk::Ref<GameManager> manager;

    // Authored.
    const sk::Prefab* loadingPrefab = nullptr;
    const sk::Prefab* admobP = nullptr;
    TournamentProgress* gs = nullptr;  // the run's GroupsScriptable

    // Saved with the game.
    std::string teamName;
    std::int32_t selectedCountry = 0;
    std::int32_t exp = 0;
    std::int32_t cash = 0;
    std::int32_t gem = 0;
    std::int32_t level = 1;  // before any file: the level of no experience (there is no level 0)
    std::int32_t motivation = 50;
    std::int32_t tired = 50;
    std::int32_t userAge = 0;
    std::int32_t currentRound = 0;
    bool continueTour = false;
    bool hak1 = false;
    bool hak2 = false;
    bool championed = false;
    bool isRated = false;
    bool ageGeted = false;
    std::int32_t motUpLvl = 0;
    std::int32_t motCostLvl = 0;
    std::int32_t motDownLvl = 0;
    std::int32_t tirUpLvl = 0;
    std::int32_t tirCostLvl = 0;
    std::int32_t tirDownLvl = 0;
    std::int32_t playedGames = 0;
    std::int32_t scoredGoal = 0;  // carried through the file unchanged
    std::int32_t savedGoals = 0;  // carried through the file unchanged
    DateTime saveDate1;
    DateTime saveDate2;
    std::array<bool, kTeamCount> buyedFlags{};
    // The file's 36-by-1 grid: element [t] counts the titles won with team t.
    std::array<std::int32_t, kTeamCount> champions{};
    std::array<std::int32_t, kSquadShooters> savedFormation{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

    // Session only.
    bool soundOn = true;
    bool fxOn = true;
    bool eliminated = false;
    bool afterGame = false;
    bool firstTime = false;
    std::int32_t playingTeam1 = 0;
    std::int32_t playingTeam2 = 1;
    std::int32_t matchResult = MatchResult::kDraw;

    void Awake() override;

    void Save();
    void Load();
    void NewGame();
    void NewDataCreate();
    void GiveTeamName(const std::string& name);
    void LoadLevel(Scene whichScene);
    void CreateAdMob();

    // The save record with this session's values (what Save writes).
    PlayerData ToRecord() const;

  private:
    void LoadGame(const PlayerData& data);
    void SaveGame(PlayerData& data) const;
    void LateLoadScene();
    void AskForAge();

    sk::Ref<sk::GameObject> loading;
    sk::Ref<sk::GameObject> admob;
    Scene sceneToLoad = Scene::MainMenu;
};
