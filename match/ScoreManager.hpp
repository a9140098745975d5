#pragma once

#include <array>
#include <cstdint>

#include "platform/core/Behaviour.hpp"
#include "platform/ui/Sprite.hpp"

namespace sk {
class Image;
class Text;
}  // namespace sk
class HudIO;

// The shoot-out score: counts goals, marks the ten kick markers of the
// current block of ten kicks, and declares the winner by the shoot-out rule
// (five kicks each, then sudden death, team 1 awarded the match after 40
// level kicks).
class ScoreManager : public sk::Behaviour {
  public:
    static constexpr int kMarkers = 10;
    static constexpr int kKickCap = 40;

    std::array<sk::Ref<sk::Image>, kMarkers> goalIcon;  // 0-4 team 1, 5-9 team 2
    // The markers' shapes, so a kick reads without its colour: still to come,
    // scored, missed. An empty sprite leaves the marker's picture as it is.
    sk::Sprite pendingSprite;
    sk::Sprite goalSprite;
    sk::Sprite missSprite;
    std::int32_t team1Score = 0;
    std::int32_t team2Score = 0;
    std::int32_t totalShoot = 0;
    bool isOvertimeStart = false;
    bool secOver = false;
    bool thirOver = false;
    sk::Ref<sk::Text> team1ScoreText;
    sk::Ref<sk::Text> team2ScoreText;

    void Start() override;
    void Update() override;

    // Records one kick. shootNumber is the pair number for team 1 and the
    // pair number + 5 for team 2 (pairs count 0 to 9, then again from 0).
    void GiveColourstoBalls(int shootNumber, bool isGoal, bool whichTeam);

    // The decision after `total` kicks: +1 team 1 has won, -1 team 2 has won,
    // 0 not decided yet (the kick cap is applied by GiveColourstoBalls).
    static int Decide(int total, int t1, int t2);

  private:
    void CalculateResult(int total, int t1, int t2);
    void WhitenMarkers();

    sk::Ref<HudIO> hudIO;
};
