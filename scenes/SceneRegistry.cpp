#include "scenes/SceneRegistry.hpp"

#include "scenes/AdCards.hpp"
#include "scenes/GameContent.hpp"
#include "scenes/hub/HubScene.hpp"
#include "scenes/match/MatchScene.hpp"
#include "state/GameManager.hpp"
#include "state/Scene.hpp"

namespace scenes {

void RegisterAll(sk::World& world, GameContent& content) {
    InstallAdProvider(world, content.teams);
    const sk::World::SceneBuilder match = MatchSceneBuilder(content);
    world.RegisterScene(SceneIndex(Scene::PenaltyMatch), match);
    world.RegisterScene(SceneIndex(Scene::CareerHub), HubSceneBuilder(content));
    // Until the main menu is built, it stands in as a fresh match between the
    // session's teams: the game starts in one, and leaving the hub starts
    // another. The stand-in menu makes the session state at launch, as the
    // menu will.
    world.RegisterScene(SceneIndex(Scene::MainMenu), [&content, match](sk::World& w) {
        if (!GameManager::manager) CreateSessionState(w, content);
        match(w);
    });
}

}  // namespace scenes
