#pragma once

#include "platform/core/Behaviour.hpp"

// What the pieces of a kick (ball, shooter, keeper, the keeper's tap areas) need of whoever
// runs the kicks: the match director in a match, a training director in training. They find
// it with FindObjectOfType, so the mechanics know nothing of the folders that direct them.
class KickDirector : public sk::Behaviour {
  public:
    // The ball's report, once per kick, when its outcome is settled.
    virtual void ShootFinished(bool isGoal, bool isWait) = 0;
    // The kicking clip's keeper event: the keeper facing the kick dives.
    virtual void GkFlyAnim() = 0;
    // The side the keeper facing the kick will dive to (GoalKeeperController's sides).
    virtual void GkSideSelect(int side) = 0;

    // Reactions to the ball. The shot is taken: the shot controls go.
    virtual void BallShot() = 0;
    // The ball is struck: the camera follows it.
    virtual void FollowBall() = 0;
    // An effect of the sound player (the ball's kick and frame sounds).
    virtual void PlayEffect(int effect) = 0;
    // A commentary line on a kick that missed (BallScript's kTalk kinds).
    virtual void TalkMiss(int kind) = 0;
};
