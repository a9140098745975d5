#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sk {

// World space is left-handed: x right, y up, z forward (from the penalty spot
// toward the goal). Metres, kilograms, seconds, angles in degrees at the API.
using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

inline constexpr Vector3 kRight{1.f, 0.f, 0.f};
inline constexpr Vector3 kUp{0.f, 1.f, 0.f};
inline constexpr Vector3 kForward{0.f, 0.f, 1.f};

// A half-line in world space; direction is unit length.
struct Ray {
    Vector3 origin{0.f};
    Vector3 direction{0.f, 0.f, 1.f};
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// Euler angles in degrees applied z, then x, then y (roll, pitch, yaw), so a
// positive yaw turns forward (+z) toward the right (+x).
Quaternion Euler(float xDeg, float yDeg, float zDeg);
inline Quaternion Euler(const Vector3& deg) {
    return Euler(deg.x, deg.y, deg.z);
}
Vector3 EulerAngles(const Quaternion& q);

// Rotation whose forward axis points along `forward` with `up` as near up as possible.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = kUp);

float MoveTowards(float current, float target, float maxDelta);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);
float Lerp(float a, float b, float t);  // t clamped to 0..1
float Clamp01(float v);

// Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
int RoundHalfEven(double v);

}  // namespace sk
