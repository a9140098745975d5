/*
 * Gathers the run's shared data in one heap object and creates the session object that points into
 * it. Load gives up at the first step that fails and returns null with the reason. Its order
 * matters: the team list needs the records in place, and the overlay templates need the loaded
 * screens.
 */
#include "scenes/GameContent.hpp"

#include "career/AdMobAds.hpp"
#include "scenes/GameScreens.hpp"
#include "scenes/LoadingOverlay.hpp"
#include "scenes/match/StadiumBuilder.hpp"
#include "scenes/menu/MenuScene.hpp"
#include "state/GameManager.hpp"

namespace scenes {

std::unique_ptr<GameContent> GameContent::Load(const std::filesystem::path& assetDir,
                                               std::string& error,
                                               const std::vector<std::string>& firstScreens) {
    TeamAssetsResult loaded = LoadTeamAssets(assetDir / "teams.json");
    if (!loaded.assets) {
        error = loaded.error;
        return nullptr;
    }
    // The constructor is private, which rules out std::make_unique here.
    std::unique_ptr<GameContent> content(new GameContent());
    content->teams = std::move(*loaded.assets);
    content->teamsList = TeamsList(content->teams.records);
    if (!LoadGameScreens(assetDir, content->screens, error, firstScreens)) return nullptr;
    // The template keeps a reference to these screens; it stays valid when the pointer is
    // returned, because the content itself does not move.
    content->loadingOverlay = LoadingOverlayPrefab(content->screens);
    content->rateUs = RateUsPrefab(content->screens);
    content->adMob =
        sk::Prefab("AdMob", [](sk::GameObject& root) { root.AddComponent<AdMobAds>(); });
    return content;
}

sk::Prefab& GameContent::AddPrefab(sk::Prefab prefab) {
    // Each template has its own allocation, so references handed out earlier survive the vector's
    // growth.
    prefabs.push_back(std::make_unique<sk::Prefab>(std::move(prefab)));
    return *prefabs.back();
}

void CreateSessionState(sk::World& world, GameContent& content) {
    world.BeginBuild();
    sk::GameObject& o = world.Create("GameManager");
    o.tag = "GameController";
    GameManager& gm = o.AddComponent<GameManager>();
    gm.gs = &content.groups;
    gm.loadingPrefab = &content.loadingOverlay;
    gm.admobP = &content.adMob;
    world.EndBuild();
}

}  // namespace scenes
