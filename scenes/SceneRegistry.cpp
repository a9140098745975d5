#include "scenes/SceneRegistry.hpp"

#include "scenes/AdCards.hpp"
#include "scenes/GameContent.hpp"
#include "scenes/match/MatchScene.hpp"
#include "scenes/training/TrainingScene.hpp"
#include "state/GameManager.hpp"
#include "state/Scene.hpp"

namespace scenes {

void RegisterAll(sk::World& world, GameContent& content) {
    InstallAdProvider(world, content.teams);
    const sk::World::SceneBuilder match = MatchSceneBuilder(content);
    world.RegisterScene(SceneIndex(Scene::PenaltyMatch), match);
    // Until the main menu and the career hub are built, each stands in as a
    // fresh match between the session's teams: the game starts in one, and
    // leaving a match (next, exit) starts another. The stand-in menu makes
    // the session state at launch, as the menu will.
    world.RegisterScene(SceneIndex(Scene::MainMenu), [&content, match](sk::World& w) {
        if (!GameManager::manager) CreateSessionState(w, content);
        match(w);
    });
    world.RegisterScene(SceneIndex(Scene::CareerHub), match);
    world.RegisterScene(SceneIndex(Scene::Training), TrainingSceneBuilder(content));
}

}  // namespace scenes
