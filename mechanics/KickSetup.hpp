#pragma once

#include "platform/core/GameObject.hpp"

// What one kick needs, handed over by the director when it sets the kick up: who kicks and
// the marks the figures take.
struct KickSetup {
    // The user's team kicks (its shot comes from the controls, the computer keeps);
    // otherwise the computer shoots and the user keeps.
    bool userKicks = true;
    // The kicker's spots by kicking foot and where it walks in from.
    sk::Ref<sk::GameObject> shooterCenterR;
    sk::Ref<sk::GameObject> shooterCenterL;
    sk::Ref<sk::GameObject> shooterBorn;
    // The keeper's place on the line and its place beside the goal between its kicks.
    sk::Ref<sk::GameObject> gkCenter;
    sk::Ref<sk::GameObject> gkWait;
};
