#pragma once

#include <cstdint>

#include "career/UpgradeTable.hpp"
#include "platform/core/Behaviour.hpp"

namespace sk {
class Button;
class Image;
class Text;
}  // namespace sk
class AudioManager;
class GameManager;

// The upgrade market on its panel of the hub, and the six current values of the team's care
// that the upgrade levels give (which the hub reads for its massage, speech and settlement).
// A purchase is not saved by itself: closing the market saves, and so does the hub.
class Upgrade : public sk::Behaviour {
  public:
    static constexpr int kSoundBought = 1;
    static constexpr int kSoundRefused = 2;

    std::int32_t selectedUp = -1;  // upgrade number of the selected level, -1 for none

    // Authored.
    sk::Ref<AudioManager> audioManager;
    sk::Ref<sk::GameObject> neg;  // refusal notice
    // Path segments: 1 lit from level 1, 2 from level 2.
    sk::Ref<sk::Image> motUpWay1, motUpWay2, motCostWay1, motCostWay2, motDownWay1, motDownWay2;
    sk::Ref<sk::Image> tirUpWay1, tirUpWay2, tirCostWay1, tirCostWay2, tirDownWay1, tirDownWay2;
    // Marks of levels 2 and 3, shown while the level is not bought.
    sk::Ref<sk::Image> motUp2, motUp3, motCost2, motCost3, motDown2, motDown3;
    sk::Ref<sk::Image> tirUp2, tirUp3, tirCost2, tirCost3, tirDown2, tirDown3;
    sk::Ref<sk::Image> okImg;
    sk::Ref<sk::Button> exitBut, okBut;
    sk::Ref<sk::Text> gemText, okText;
    sk::Ref<sk::Text> motUpText, motCostText, motDownText, tirUpText, tirCostText, tirDownText;
    sk::Ref<sk::Text> whiches;

    // Current values (the authored starting values are overwritten for levels 0 to 3).
    std::int32_t tirCost = 200;
    std::int32_t motCost = 200;
    std::int32_t tirUp = 15;
    std::int32_t motUp = 20;
    std::int32_t tirDown = 50;
    std::int32_t motDown = 35;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // Selects upgrade number upNum (1 to 18) when it is the next level of its upgrade.
    void UpgradeButton(int upNum);
    // Recomputes the six values from the session's levels; a level outside 0 to 3 keeps its
    // value.
    void TirMotValues();

  private:
    void OkBut();
    void ExitMarket();
    void GetValues();
    void TextControl();
    void CheckLevels();
    std::int32_t& Value(UpgradeKind kind);

    GameManager* Session() const;

    sk::Ref<GameManager> gameManager;
};
