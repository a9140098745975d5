#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Color.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Prefab.hpp"

namespace sk {
class Material;
class MeshRenderer;
class Texture;
}  // namespace sk

// Dresses the stands for the two teams: each team gets one half, with its
// flag on that half's flag material and on flags scattered over it, and
// every supporter in one of the team's two colours. Also picks the stairs'
// look and swaps the objects shown while a kick is ready.
class TribunManager : public sk::Behaviour {
  public:
    // Authored.
    std::int32_t stdNo = 0;  // stadium variant: dressed for the teams only when 0
    // Flag material of stand half 0 and of stand half 1.
    std::array<std::shared_ptr<sk::Material>, 2> partMat;
    // The flag of a team by number (null for none), drawn when first asked for.
    std::function<std::shared_ptr<sk::Texture>(int)> flag;
    std::vector<const sk::Prefab*> flagSize;  // flag templates of different sizes
    // Places for flags in half 0 and half 1; element 0 of each is not a place.
    std::vector<sk::Ref<sk::GameObject>> part1Points;
    std::vector<sk::Ref<sk::GameObject>> part2Points;
    sk::Ref<sk::GameObject> openObject;  // shown while a kick is ready
    sk::Ref<sk::GameObject> closed;      // shown otherwise
    // The two stand halves: every billboard sprite below them is a supporter.
    std::array<sk::Ref<sk::GameObject>, 2> parts;
    std::vector<sk::Color> colors;  // by the team records' fanColor1 / fanColor2
    std::vector<sk::Ref<sk::MeshRenderer>> stairs;
    std::vector<std::shared_ptr<sk::Material>> stairColors;  // the possible stair looks

    std::int32_t rnd1 = 0;  // stand half of team 1
    std::int32_t rnd2 = 1;  // stand half of team 2
    std::int32_t stairC = 0;

    void Start() override;

    void ColorToFans(int team1Num, int team1Col1, int team1Col2, int team2Num, int team2Col1,
                     int team2Col2);
    void OpenObjects(bool isOpen);

  private:
    void ScatterFlags(const std::vector<sk::Ref<sk::GameObject>>& points,
                      const std::shared_ptr<sk::Material>& material);
    void ColourSupporters(sk::GameObject* part, int col1, int col2);
    const sk::Color& ColorAt(int index) const;
};
