#pragma once

#include <string_view>
#include <vector>

#include "platform/animation/HumanoidRig.hpp"
#include "platform/core/Color.hpp"

namespace scenes {

// The colours of one footballer: kit, skin and hair. Keepers wear long
// sleeves and gloves.
struct FigureLook {
    sk::Color shirt;
    sk::Color shorts;
    sk::Color socks;
    sk::Color skin;
    sk::Color hair;
    sk::Color boots{0.08f, 0.08f, 0.09f, 1.f};
    sk::Color gloves{1.f, 1.f, 1.f, 1.f};
    sk::Color trim;  // collar and cuffs
    bool keeper = false;
    int number = 0;  // shirt number on the back, 0 to 99 (0: none)
};

// The outfield kit of a team from its supporter colours (indices into the
// supporter colour table): shirt and socks in the first, shorts in the
// second, or in a contrasting shade when both are the same. Skin and hair
// vary with the player's name, the same every run.
FigureLook OutfieldLook(const std::vector<sk::Color>& fanColors, int fanColor1, int fanColor2,
                        std::string_view playerName);
// The keeper's kit: the colour of a small keeper palette farthest from the
// team's shirt and shorts, dark shorts, contrasting gloves.
FigureLook KeeperLook(const std::vector<sk::Color>& fanColors, int fanColor1, int fanColor2,
                      std::string_view playerName);

// Where a figure's coarser meshes take over: metres from the camera as seen
// through a 60-degree lens (a narrower lens counts as nearer). A figure is
// about 1200 / distance pixels of a 720-pixel picture tall: over 400 within
// the medium distance, where it draws in full; 240 at the low distance; 130
// at the far one. Finer meshes than these make triangles of a few pixels,
// and the software renderer shades each in blocks of 4x4 pixels: most of a
// figure's cost. The quality level's lodDistanceScale scales them all, but the
// far mesh, which has no shirt number, never draws nearer than farNearest
// (a figure a third of the picture tall) whatever the level.
struct FigureDetail {
    float mediumDistance = 3.f;
    float lowDistance = 5.f;
    float farDistance = 9.f;
    float farNearest = 5.f;
};

// Builds the joint hierarchy of a 1.8 m figure under root and one skinned
// mesh renderer on root whose bones are the joints: torso, shorts, limbs,
// boots, head with hair, eyes and nose, each part moving with its joint.
// Returns the joints for the colliders and the animator.
sk::HumanoidJoints BuildFigure(sk::GameObject& root, const FigureLook& look,
                               const FigureDetail& detail = {});

}  // namespace scenes
