#include "scenes/SceneRegistry.hpp"

#include "scenes/AdCards.hpp"
#include "scenes/GameContent.hpp"
#include "scenes/match/MatchScene.hpp"
#include "scenes/menu/MenuScene.hpp"
#include "scenes/training/TrainingScene.hpp"
#include "state/GameManager.hpp"
#include "state/Scene.hpp"

namespace scenes {

void RegisterAll(sk::World& world, GameContent& content) {
    InstallAdProvider(world, content);
    const sk::World::SceneBuilder match = MatchSceneBuilder(content);
    world.RegisterScene(SceneIndex(Scene::PenaltyMatch), match);
    world.RegisterScene(SceneIndex(Scene::MainMenu), MenuSceneBuilder(content));
    // Until the career hub is built, a fresh match between the session's
    // teams stands in for it.
    world.RegisterScene(SceneIndex(Scene::CareerHub), match);
    world.RegisterScene(SceneIndex(Scene::Training), TrainingSceneBuilder(content));
}

}  // namespace scenes
