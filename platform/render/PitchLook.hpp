#pragma once

#include <cstdint>

#include "platform/core/Color.hpp"

namespace sk {

// A full-size pitch, 68 x 105 m, and its markings: what the painted grass of a
// stadium shows, the same at both ends (metres).
struct PitchMarkings {
    static constexpr float kWidth = 68.f;
    static constexpr float kLength = 105.f;
    static constexpr float kCircleRadius = 9.15f;  // centre circle and penalty arcs
    static constexpr float kCentreSpotRadius = 0.15f;
    static constexpr float kPenaltySpotRadius = 0.11f;
    static constexpr float kPenaltySpotDistance = 11.f;
    static constexpr float kAreaHalfWidth = 20.16f, kAreaDepth = 16.5f;
    static constexpr float kGoalAreaHalfWidth = 9.16f, kGoalAreaDepth = 5.5f;
};

// How a pitch's grass looks: mown bands, grass shades and the white lines.
// Pitch coordinates: x across from the left touchline (0..68), z along from the near
// goal line (0..105). Bands run across the pitch (Stripes), both ways (Checks), along it
// (Lanes), or there are none (Plain: the light shade only, for grass beyond the lines).
struct PitchLook {
    enum class Mowing { Stripes, Checks, Lanes, Plain };
    Mowing mowing = Mowing::Stripes;
    Color light{0.33f, 0.6f, 0.24f, 1.f};
    Color dark{0.27f, 0.5f, 0.2f, 1.f};
    float bandMetres = 5.5f;   // width of one mown band
    float lineMetres = 0.12f;  // width of the white lines
    Color line{0.95f, 0.96f, 0.94f, 1.f};
    float grain = 0.08f;  // the grass's patchiness: shades vary by this share either way
    uint32_t seed = 1;    // of the patches
};

}  // namespace sk
