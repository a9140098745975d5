/*
 * Puts the training HUD together on one canvas and hands its working parts to the training
 * manager. Both screens are built from the library first, because the lookups after them search
 * under the canvas root for objects by path. References then run both ways: the manager receives
 * the controls, text and animator, while the Next button calls back into the manager.
 */
#include "scenes/training/TrainingHud.hpp"

#include "match/HudIO.hpp"
#include "match/ShotScreen.hpp"
#include "mechanics/PowerButton.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/PointerWording.hpp"
#include "platform/ui/ScreenLibrary.hpp"
#include "platform/ui/ScreenLookup.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/match/HudBuilder.hpp"
#include "scenes/training/HowToShootAnimator.hpp"
#include "state/GameManager.hpp"
#include "state/Scene.hpp"
#include "training/TrainingManager.hpp"
#include "training/TrainingScreen.hpp"

namespace scenes {

void BuildTrainingHud(sk::World& world, const sk::ScreenLibrary& screens,
                      TrainingManager& manager) {
    // BuildTraining calls this with its own build still open, so this pair nests inside that one.
    world.BeginBuild();
    sk::Canvas& canvas = sk::CreateCanvas(world, kTrainingHudRoot, 10);
    sk::GameObject& root = canvas.gameObject();
    auto& hud = root.AddComponent<HudIO>();
    // Drawing order is sibling order: the screen-wide power catcher lies under the panels.
    screens.Build(shot_ui::screen, root);
    screens.Build(training_ui::screen, root);
    manager.powerButton = WireShotControls(root, hud, true);
    manager.hudIO = hud;

    sk::GameObject& howTo = sk::ScreenObject(root, training_ui::kHowToShoot);
    manager.howToShoot = howTo;
    manager.tutoAnim = howTo.AddComponent<sk::Animator>(HowToShootAnimatorController());
    manager.tutoGroup.push_back(&sk::ScreenObject(root, training_ui::kTutorial));
    manager.tutText = sk::ScreenComponent<sk::Text>(root, training_ui::kTutorialText);
    manager.tutText->gameObject().AddComponent<sk::PointerWording>();
    // The handler outlives this call, so it keeps a Ref by value and tests it at each press.
    const sk::Ref<TrainingManager> target = manager;
    sk::ScreenComponent<sk::Button>(root, training_ui::kNextButton).onClick.AddListener([target] {
        if (target) target->NextBut();
    });
    // Nothing of the training is kept, so leaving early needs no save.
    sk::ScreenComponent<sk::Button>(root, training_ui::kMenuButton).onClick.AddListener([] {
        // Looked up at the press: with no session state the button does nothing, otherwise
        // LoadLevel changes scene one second of game time later.
        if (GameManager* session = GameManager::manager.get()) session->LoadLevel(Scene::MainMenu);
    });
    world.EndBuild();
}

}  // namespace scenes
