#include "scenes/match/GoalBuilder.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "mechanics/GoalLineTech.hpp"
#include "mechanics/GoalPostCont.hpp"
#include "mechanics/Triggerer.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/Cloth.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshBuilder.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "scenes/match/MatchLayers.hpp"
#include "scenes/match/NetMesh.hpp"

// Layout along z (the goal line's front edge at kGoalLineZ = 11):
//   10.94-11.00 target area (aim ray), 10.88-10.93 keeper tap areas,
//   11.00-11.20 volume 2 (keeper stops reaching; wide too),
//   11.00-11.12 posts and bar (0.12 m, front face on the line),
//   11.12-11.34 volume 3 (the net starts to react),
//   11.34-11.64 goal line: its sphere touches it only once the whole ball is
//               over the line's back edge (centre beyond 11.23),
//   12.55-12.85 volume 0 (a shot below power 8 drops into the net here),
//   13.00       back net; side nets at |x| 3.72, roof on the bar.
namespace scenes {
namespace {

using L = GoalLayout;

constexpr float kR = L::kFrameThickness * 0.5f;  // frame radius, m
constexpr float kPostX = L::kHalfWidth + kR;     // post centre, m from the middle
constexpr float kFrameZ = L::kGoalLineZ + kR;
constexpr float kFrameBackZ = L::kGoalLineZ + L::kFrameThickness;
constexpr float kFrameTop = L::kHeight + L::kFrameThickness;
constexpr float kBackZ = L::kGoalLineZ + L::kNetDepth;
constexpr float kNetThickness = 0.5f;  // m: rigid net boxes, thick against tunnelling
constexpr float kNetSpan = kBackZ - kFrameBackZ;
// Inside the mouth for the volumes: a ball wholly inside has its centre
// within the posts' inner edges less its radius (3.55 m), one outside the
// side nets beyond 3.83 m; the volumes' half width sits between.
constexpr float kVolumeHalfWidth = 3.6f;
constexpr float kVolumeHeight = 2.4f;

sk::GameObject& Child(sk::GameObject& parent, const char* name, int layer,
                      const sk::Vector3& position) {
    sk::GameObject& o = parent.AddChild(name);
    o.layer = layer;
    o.transform().SetPosition(position);
    return o;
}

sk::BoxCollider& Box(sk::GameObject& o, const sk::Vector3& size, bool trigger) {
    auto& box = o.AddComponent<sk::BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
    return box;
}

// A trigger volume from z0 to z1 across the mouth, carrying a Triggerer.
sk::GameObject& Volume(sk::GameObject& parent, const char* name, int trigNum, float halfWidth,
                       float height, float z0, float z1) {
    sk::GameObject& o =
        Child(parent, name, layers::kGoalVolumes, {0.f, height * 0.5f, (z0 + z1) * 0.5f});
    Box(o, {halfWidth * 2.f, height, z1 - z0}, true);
    o.AddComponent<Triggerer>(trigNum);
    return o;
}

void FramePiece(sk::GameObject& frame, const char* name, const sk::Vector3& at, float length,
                int direction) {
    sk::GameObject& o = Child(frame, name, layers::kGoalFrame, at);
    auto& c = o.AddComponent<sk::CapsuleCollider>();
    c.radius = kR;
    c.height = length;
    c.direction = direction;
    c.bounciness = 0.6f;  // a post rings the ball back out
    c.friction = 0.3f;
    o.AddComponent<Triggerer>(Triggerer::kGoalFrame);
}

std::shared_ptr<sk::Mesh> FrameMesh() {
    sk::MeshBuilder b;
    const float barLength = 2.f * kPostX + L::kFrameThickness;
    b.AddCylinder({-kPostX, kFrameTop * 0.5f, kFrameZ}, kR, kFrameTop);
    b.AddCylinder({kPostX, kFrameTop * 0.5f, kFrameZ}, kR, kFrameTop);
    b.SetTransform(glm::rotate(glm::translate(sk::Matrix4(1.f), {0.f, L::kHeight + kR, kFrameZ}),
                               glm::half_pi<float>(), {0.f, 0.f, 1.f}));
    b.AddCylinder({0.f, 0.f, 0.f}, kR, barLength);
    // The thin stanchions that hold the net at the back.
    constexpr float kStay = 0.025f;
    b.SetTransform(sk::Matrix4(1.f));
    b.SetColor({0.85f, 0.85f, 0.85f, 1.f});
    b.AddBox({-kPostX, kFrameTop * 0.5f, kBackZ}, {kStay, kFrameTop, kStay});
    b.AddBox({kPostX, kFrameTop * 0.5f, kBackZ}, {kStay, kFrameTop, kStay});
    b.AddBox({0.f, kFrameTop, kBackZ}, {barLength, kStay, kStay});
    b.AddBox({0.f, kStay * 0.5f, kBackZ}, {barLength, kStay, kStay});
    for (float x : {-kPostX, kPostX}) {
        b.AddBox({x, kFrameTop, (kFrameZ + kBackZ) * 0.5f}, {kStay, kStay, kNetSpan});
        b.AddBox({x, kStay * 0.5f, (kFrameZ + kBackZ) * 0.5f}, {kStay, kStay, kNetSpan});
    }
    return b.Build();
}

// The threads are worked out per pixel from the cloth's uv (one cell per
// NetMesh::kMeshCell) rather than read from a texture: the software renderer's
// texture reads were most of what the net's pixels cost (it filled the kick
// view's goal mouth), and anisotropic filtering of a net texture seen at a
// grazing angle once made single frames take tens of seconds. A thread is
// never thinner than a pixel, so a far net, or one seen edge-on, closes up
// into a fine sheet instead of vanishing.
std::shared_ptr<sk::Material> NetMaterial() {
    auto m = std::make_shared<sk::Material>("Net", sk::Color{0.95f, 0.95f, 0.95f, 1.f});
    m->threadWidth = 0.15f;  // of a cell: 18 mm threads
    m->doubleSided = true;
    m->alphaCutoff = 0.5f;
    return m;
}

// A net patch with its bottom edge centred on `origin`, spanning xAxis by
// size.x and yAxis by size.y, pinned all round to the frame.
void NetPatch(sk::GameObject& parent, const char* name, const sk::Vector3& origin,
              const sk::Vector3& xAxis, const sk::Vector3& yAxis, sk::Vector2 size, int segX,
              int segY, const std::shared_ptr<sk::Material>& material) {
    sk::GameObject& o = Child(parent, name, layers::kGoalNet, origin);
    o.transform().SetRotation(glm::quat_cast(glm::mat3(xAxis, yAxis, glm::cross(xAxis, yAxis))));
    auto& cloth = o.AddComponent<sk::Cloth>();
    cloth.size = size;
    cloth.segmentsX = segX;
    cloth.segmentsY = segY;
    cloth.pinnedEdges = sk::Cloth::kLeft | sk::Cloth::kRight | sk::Cloth::kTop | sk::Cloth::kBottom;
    // Until the first physics step the mesh is the flat patch.
    sk::MeshBuilder flat;
    flat.AddQuad({-size.x * 0.5f, 0.f, 0.f}, {-size.x * 0.5f, size.y, 0.f},
                 {size.x * 0.5f, size.y, 0.f}, {size.x * 0.5f, 0.f, 0.f});
    auto& renderer = o.AddComponent<sk::MeshRenderer>(flat.Build(), material);
    renderer.castShadows = false;
    // Thin threads show no shadow worth the four shadow-map taps on every
    // pixel of a net that fills the goal mouth.
    renderer.receiveShadows = false;
    o.AddComponent<NetMesh>();
}

void IgnoreLayerPairs(sk::PhysicsWorld& physics) {
    namespace ly = layers;
    for (int other = 0; other < 32; ++other) {
        // Query-only layers and the cloth's capsule meet nothing physically.
        physics.IgnoreLayerCollision(ly::kBallNetProxy, other);
        physics.IgnoreLayerCollision(ly::kTargetArea, other);
        physics.IgnoreLayerCollision(ly::kKeeperTapAreas, other);
    }
    // The shooter's swinging leg must not shove the ball before the kick.
    physics.IgnoreLayerCollision(ly::kPlayers, ly::kBall);
    // The goal's volumes are for the ball only.
    for (int figure : {ly::kKeeperBody, ly::kKeeperSaveVolumes, ly::kPlayers})
        physics.IgnoreLayerCollision(ly::kGoalVolumes, figure);
}

}  // namespace

GoalObjects BuildGoal(sk::World& world) {
    IgnoreLayerPairs(world.GetSystem<sk::PhysicsWorld>());
    GoalObjects out;
    world.BeginBuild();
    sk::GameObject& root = world.Create("Goal");
    out.root = &root;
    out.goalPostCont = &root.AddComponent<GoalPostCont>();

    // Frame: posts and bar, the ball's frame contact (Triggerer 1).
    sk::GameObject& frame = Child(root, "Frame", layers::kGoalFrame, {0.f, 0.f, 0.f});
    auto frameMaterial = std::make_shared<sk::Material>("GoalFrame", sk::Color::White());
    frameMaterial->smoothness = 0.6f;
    frame.AddComponent<sk::MeshRenderer>(FrameMesh(), frameMaterial);
    FramePiece(frame, "LeftPost", {-kPostX, kFrameTop * 0.5f, kFrameZ}, kFrameTop, 1);
    FramePiece(frame, "RightPost", {kPostX, kFrameTop * 0.5f, kFrameZ}, kFrameTop, 1);
    FramePiece(frame, "Crossbar", {0.f, L::kHeight + kR, kFrameZ},
               2.f * kPostX + L::kFrameThickness, 0);

    // Rigid nets: they stop the ball and hardly give it back.
    sk::GameObject& nets = Child(root, "Nets", layers::kGoalNet, {0.f, 0.f, 0.f});
    const float netWidth = 2.f * (kPostX + kNetThickness);
    const float netTall = kFrameTop + kNetThickness;
    auto netBox = [&](const char* name, const sk::Vector3& at, const sk::Vector3& size) {
        sk::GameObject& o = Child(nets, name, layers::kGoalNet, at);
        auto& box = Box(o, size, false);
        box.bounciness = 0.f;
        box.friction = 1.f;
    };
    netBox("BackNet", {0.f, netTall * 0.5f, kBackZ + kNetThickness * 0.5f},
           {netWidth, netTall, kNetThickness});
    netBox("Roof", {0.f, kFrameTop + kNetThickness * 0.5f, (kFrameBackZ + kBackZ) * 0.5f},
           {2.f * kPostX, kNetThickness, kNetSpan});
    for (float side : {-1.f, 1.f})
        netBox(side < 0.f ? "LeftSideNet" : "RightSideNet",
               {side * (kPostX + kNetThickness * 0.5f), kFrameTop * 0.5f,
                (kFrameBackZ + kBackZ) * 0.5f},
               {kNetThickness, kFrameTop, kNetSpan});

    // The cloth for the eye, reacting to the ball's capsule only.
    auto netMaterial = NetMaterial();
    const sk::Vector3 x(1.f, 0.f, 0.f), y(0.f, 1.f, 0.f), z(0.f, 0.f, 1.f);
    NetPatch(nets, "BackCloth", {0.f, 0.f, kBackZ}, x, y, {2.f * kPostX, kFrameTop}, 24, 8,
             netMaterial);
    NetPatch(nets, "RoofCloth", {0.f, kFrameTop, kFrameZ}, x, z, {2.f * kPostX, kBackZ - kFrameZ},
             24, 6, netMaterial);
    NetPatch(nets, "LeftCloth", {-kPostX, 0.f, (kFrameZ + kBackZ) * 0.5f}, z, y,
             {kBackZ - kFrameZ, kFrameTop}, 6, 8, netMaterial);
    NetPatch(nets, "RightCloth", {kPostX, 0.f, (kFrameZ + kBackZ) * 0.5f}, z, y,
             {kBackZ - kFrameZ, kFrameTop}, 6, 8, netMaterial);

    // Ball volumes.
    sk::GameObject& line = Child(root, "GoalLine", layers::kGoalVolumes,
                                 {0.f, kVolumeHeight * 0.5f, L::kGoalLineZ + 0.49f});
    Box(line, {kVolumeHalfWidth * 2.f, kVolumeHeight, 0.3f}, true);
    out.goalLineTech = &line.AddComponent<GoalLineTech>();
    Volume(root, "NetReacts", Triggerer::kNetCapsuleOn, kVolumeHalfWidth, kVolumeHeight,
           kFrameBackZ, L::kGoalLineZ + 0.34f);
    Volume(root, "KeeperLetsGo", Triggerer::kKeeperLookForward, 6.f, 4.f, L::kGoalLineZ,
           L::kGoalLineZ + 0.2f);
    Volume(root, "DropInNet", Triggerer::kCutForwardSpeed, kVolumeHalfWidth, kVolumeHeight,
           kBackZ - 0.45f, kBackZ - 0.15f);

    // The aim: a thin box over the mouth, a little larger so a post counts.
    sk::GameObject& target = Child(root, "TargetArea", layers::kTargetArea,
                                   {0.f, kFrameTop * 0.5f, L::kGoalLineZ - 0.03f});
    Box(target, {2.f * kPostX + 0.4f, kFrameTop + 0.2f, 0.06f}, true);
    out.targetArea = &target;
    out.targetAreaMask = layers::kTargetAreaMask;

    // Keeper side areas: thirds of the mouth, side 0 toward negative x.
    out.tapIdleMaterial = std::make_shared<sk::Material>("TapIdle", sk::Color::Clear());
    out.tapIdleMaterial->unlit = out.tapIdleMaterial->transparent = true;
    out.tapSelectedMaterial =
        std::make_shared<sk::Material>("TapSelected", sk::Color{1.f, 0.85f, 0.2f, 0.35f});
    out.tapSelectedMaterial->unlit = out.tapSelectedMaterial->transparent = true;
    sk::GameObject& taps = Child(root, "KeeperTapAreas", layers::kKeeperTapAreas, {0.f, 0.f, 0.f});
    const float third = 2.f * L::kHalfWidth / 3.f;
    auto quad = sk::Mesh::Quad(third, L::kHeight);
    const char* names[3] = {"TapSide0", "TapCentre", "TapSide2"};
    for (int side = 0; side < 3; ++side) {
        const float cx = (side - 1) * third;
        sk::GameObject& area = Child(taps, names[side], layers::kKeeperTapAreas,
                                     {cx, L::kHeight * 0.5f, L::kGoalLineZ - 0.1f});
        // The outer areas reach a little past the posts.
        const float width = side == 1 ? third : third + 0.5f;
        auto& box = Box(area, {width, L::kHeight + 0.2f, 0.05f}, true);
        box.center = {side == 1 ? 0.f : (side - 1) * 0.25f, 0.f, 0.f};
        area.AddComponent<Triggerer>(Triggerer::kKeeperSideFirst + side);
        auto& r = area.AddComponent<sk::MeshRenderer>(quad, out.tapIdleMaterial);
        r.castShadows = false;
        out.tapAreaRenderers[side] = &r;
    }
    out.keeperTapMask = layers::kKeeperTapMask;
    world.EndBuild();
    return out;
}

sk::GameObject& BuildPitchGround(sk::World& world) {
    world.BeginBuild();
    sk::GameObject& ground = world.Create("PitchGround");
    ground.layer = layers::kGround;
    ground.transform().SetPosition({0.f, -0.5f, 0.f});
    auto& box = Box(ground, {200.f, 1.f, 200.f}, false);
    box.friction = 0.6f;
    box.bounciness = 0.3f;
    world.EndBuild();
    return ground;
}

}  // namespace scenes
