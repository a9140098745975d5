#include "scenes/SceneRegistry.hpp"

#include "scenes/AdCards.hpp"
#include "scenes/GameContent.hpp"
#include "scenes/hub/HubScene.hpp"
#include "scenes/match/MatchScene.hpp"
#include "scenes/menu/MenuScene.hpp"
#include "scenes/training/TrainingScene.hpp"
#include "state/GameManager.hpp"
#include "state/Scene.hpp"

namespace scenes {

void RegisterAll(sk::World& world, GameContent& content) {
    InstallAdProvider(world, content);
    world.RegisterScene(SceneIndex(Scene::PenaltyMatch), MatchSceneBuilder(content));
    world.RegisterScene(SceneIndex(Scene::MainMenu), MenuSceneBuilder(content));
    world.RegisterScene(SceneIndex(Scene::CareerHub), HubSceneBuilder(content));
    world.RegisterScene(SceneIndex(Scene::Training), TrainingSceneBuilder(content));
}

}  // namespace scenes
