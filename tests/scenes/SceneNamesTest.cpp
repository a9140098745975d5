#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "match/MatchSceneFixture.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/animation/AnimatorController.hpp"
#include "platform/animation/AnimatorParams.hpp"
#include "platform/core/ChildNames.hpp"
#include "training/TrainingManager.hpp"

namespace {

class SceneNames : public MatchSceneTest {
  protected:
    // Controllers of the animators alive now, by name, added to `seen`.
    void Collect() {
        for (const sk::Animator* a : world->FindObjectsOfType<sk::Animator>())
            if (a->controller()) seen.emplace(a->controller()->name(), a->controller());
    }
    bool AllDeclaredSeen() const {
        for (const sk::AnimatorParams* p : sk::AnimatorParams::All())
            if (!seen.contains(p->controller())) return false;
        return true;
    }
    std::map<std::string, std::shared_ptr<const sk::AnimatorController>> seen;
};

// Every trigger a behaviour sets and every bool it reads or writes, as
// declared beside it, is a parameter of that type of the controller the
// played match scene or the training ground really gives the animator
// (shooters, keepers, cameras, the HUD; the training kicker and the
// tutorial's illustration). The names of the screens are checked when the
// content loads.
TEST_F(SceneNames, EveryDeclaredAnimatorParameterIsInTheControllerTheMatchUses) {
    ASSERT_FALSE(sk::AnimatorParams::All().empty());
    OpenWorld();
    world->LoadScene(SceneIndex(Scene::Training));
    world->Step(kFrame);
    world->Step(kFrame);
    // The illustration shows from the tutorial's first aiming step on.
    auto* training = sk::FindObjectOfType<TrainingManager>();
    ASSERT_NE(training, nullptr);
    training->NextBut();
    Collect();
    StartMatch(3, 7, 11);
    // The shooters' animators appear with the first kick.
    EXPECT_TRUE(RunUntil(
        [&] {
            Collect();
            return AllDeclaredSeen();
        },
        60 * 60 * 3));
    for (const sk::AnimatorParams* p : sk::AnimatorParams::All()) {
        const auto it = seen.find(p->controller());
        ASSERT_NE(it, seen.end()) << "no animator of the scenes plays \"" << p->controller()
                                  << "\"";
        EXPECT_EQ(p->Check(*it->second), "");
    }
}

// Every child a behaviour looks up below an object of the scene (the
// director's marks) is there once the match scene is built.
TEST_F(SceneNames, EveryDeclaredChildIsBelowItsOwner) {
    ASSERT_FALSE(sk::ChildNames::All().empty());
    StartMatch(3, 7, 11);
    for (const sk::ChildNames* names : sk::ChildNames::All()) {
        const sk::GameObject* owner = world->Find(names->owner());
        ASSERT_NE(owner, nullptr) << names->owner();
        EXPECT_EQ(names->Check(*owner), "");
    }
}

}  // namespace
