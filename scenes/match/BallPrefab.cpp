#include "scenes/match/BallPrefab.hpp"

#include <array>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <memory>

#include "mechanics/BallScript.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/Texture.hpp"
#include "scenes/match/MatchLayers.hpp"

namespace scenes {
namespace {

// The net capsule is a little larger than the ball so the net visibly wraps it.
constexpr float kNetCapsuleRadius = 0.14f;  // m
constexpr float kNetCapsuleHeight = 0.3f;   // m, caps included

// White leather with twelve black patches, centred on the corners of an
// icosahedron, drawn in the sphere mesh's (longitude, latitude) coordinates.
std::shared_ptr<sk::Texture> FootballTexture() {
    constexpr int kW = 256, kH = 128;
    const float g = (1.f + std::sqrt(5.f)) * 0.5f;
    std::array<sk::Vector3, 12> corners{{{-1, g, 0},
                                         {1, g, 0},
                                         {-1, -g, 0},
                                         {1, -g, 0},
                                         {0, -1, g},
                                         {0, 1, g},
                                         {0, -1, -g},
                                         {0, 1, -g},
                                         {g, 0, -1},
                                         {g, 0, 1},
                                         {-g, 0, -1},
                                         {-g, 0, 1}}};
    for (auto& c : corners) c = glm::normalize(c);
    // cos of the patch's angular radius: about a third of the corner spacing.
    const float patch = std::cos(0.36f);
    auto tex = std::make_shared<sk::Texture>(kW, kH, sk::Color::White());
    tex->name = "football";
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const float phi = glm::two_pi<float>() * (x + 0.5f) / kW;
            const float theta = glm::pi<float>() * (y + 0.5f) / kH;
            const sk::Vector3 dir(std::cos(phi) * std::sin(theta), -std::cos(theta),
                                  std::sin(phi) * std::sin(theta));
            float nearest = -1.f;
            for (const auto& c : corners) nearest = std::max(nearest, glm::dot(dir, c));
            if (nearest > patch) tex->SetPixel(x, y, {0.08f, 0.08f, 0.1f, 1.f});
        }
    return tex;
}

}  // namespace

sk::Prefab MakeBallPrefab() {
    return MakeBallPrefab([](sk::GameObject& ball) { ball.AddComponent<BallScript>(); });
}

sk::Prefab MakeBallPrefab(std::function<void(sk::GameObject&)> addBehaviour) {
    auto mesh = sk::Mesh::Sphere(BallTuning::kRadius, 24, 16);
    auto material = std::make_shared<sk::Material>("Ball", sk::Color::White());
    material->mainTexture = FootballTexture();
    material->smoothness = 0.5f;

    return sk::Prefab("Ball", [mesh, material, addBehaviour](sk::GameObject& root) {
        root.layer = layers::kBall;
        auto& body = root.AddComponent<sk::Rigidbody>();
        body.mass = BallTuning::kMass;
        body.drag = BallTuning::kDrag;
        body.angularDrag = BallTuning::kAngularDrag;
        body.maxAngularVelocity = BallTuning::kMaxAngularVelocity;
        auto& sphere = root.AddComponent<sk::SphereCollider>();
        sphere.radius = BallTuning::kRadius;
        sphere.bounciness = BallTuning::kBounciness;
        sphere.friction = BallTuning::kFriction;
        root.AddComponent<sk::MeshRenderer>(mesh, material);
        addBehaviour(root);

        // The net cloth's only contact: a trigger on a layer that meets nothing,
        // so it neither joins the ball's shape nor reports volumes twice.
        sk::GameObject& proxy = root.AddChild("NetCapsule");
        proxy.layer = layers::kBallNetProxy;
        auto& capsule = proxy.AddComponent<sk::CapsuleCollider>();
        capsule.radius = kNetCapsuleRadius;
        capsule.height = kNetCapsuleHeight;
        capsule.direction = 2;
        capsule.isTrigger = true;
        capsule.SetEnabled(false);
    });
}

}  // namespace scenes
