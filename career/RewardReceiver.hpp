#pragma once

// Whoever hands out what a watched rewarded advertisement earns (the career hub): the
// advertising object finds the one in the scene and passes it the reward number it was asked
// to show the advertisement for.
class RewardReceiver {
  public:
    virtual ~RewardReceiver() = default;
    virtual void GiveReward(int num) = 0;
};
