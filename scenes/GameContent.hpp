#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Prefab.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/ScreenLibrary.hpp"
#include "state/TeamDataLoader.hpp"
#include "state/TeamsList.hpp"
#include "tournament/GroupsScriptable.hpp"

namespace scenes {

struct StadiumAssets;
struct StadiumAssetsInMaking;

// The data assets that live for the whole run and that every scene refers to:
// the 36 team records and their list, the tournament state, the screens, and the templates
// shared across scenes (the loading overlay, the squads). Scene builders keep
// pointers into it, so it must outlive the world.
class GameContent {
  public:
    // Reads assets/teams.json and the screens of assets/ui; null with `error`
    // naming the bad record, or the file and element of a bad screen. With
    // `firstScreens`, the other screens are left for later (ScreenLibrary::Load).
    static std::unique_ptr<GameContent> Load(const std::filesystem::path& assetDir,
                                             std::string& error,
                                             const std::vector<std::string>& firstScreens = {});

    TeamAssets teams;
    // Every screen file, read and checked; scene builders build from it.
    sk::ScreenLibrary screens;
    TeamsList teamsList;
    GroupsScriptable groups;
    sk::Prefab loadingOverlay;
    // The advertising object the session state creates once the age is known.
    sk::Prefab adMob;
    // The rating prompt the match director shows after a match.
    sk::Prefab rateUs;
    // The stadium's textures, shared by the match and the menu's backdrop (see
    // SharedStadiumAssets), and those still being made (see StartStadiumAssets).
    std::shared_ptr<const StadiumAssets> stadiumAssets;
    std::shared_ptr<StadiumAssetsInMaking> stadiumInMaking;
    // Extra templates owned here for the run (squads, figures), added by the
    // content that builds them.
    std::vector<std::unique_ptr<sk::Prefab>> prefabs;

    sk::Prefab& AddPrefab(sk::Prefab prefab);

  private:
    GameContent() = default;
};

// The lasting session state object, as the main menu holds it: tagged
// "GameController", wired to the tournament state, the loading overlay and the
// advertising object.
// A scene started directly (tests, --scene) calls it before loading.
void CreateSessionState(sk::World& world, GameContent& content);

}  // namespace scenes
