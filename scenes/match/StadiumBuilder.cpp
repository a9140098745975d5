#include "scenes/match/StadiumBuilder.hpp"

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "match/MatchMaterials.hpp"
#include "match/TribunManager.hpp"
#include "platform/core/SharedWork.hpp"
#include "platform/core/World.hpp"
#include "platform/render/FlagPattern.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshBuilder.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/PitchMeshes.hpp"
#include "platform/render/ProceduralTextures.hpp"
#include "scenes/GameContent.hpp"
#include "scenes/match/FacingQuad.hpp"
#include "scenes/match/GoalBuilder.hpp"
#include "scenes/match/GroundQuad.hpp"
#include "scenes/match/StadiumMaterials.hpp"
#include "scenes/match/StadiumProps.hpp"
#include "scenes/match/StadiumStands.hpp"

namespace scenes {
namespace {

using sk::Color;
using sk::Vector2;
using sk::Vector3;

// The playing surface: 68 x 105 m, our goal line at z = 11.
constexpr float kPitchHalfWidth = 34.f;
constexpr float kPitchLength = 105.f;
constexpr float kNearLine = GoalLayout::kGoalLineZ;
constexpr float kFarLine = kNearLine - kPitchLength;
constexpr float kHalfway = kNearLine - kPitchLength * 0.5f;

// The supporters' shirts while the stands keep their authored look.
const std::vector<Color>& NeutralCrowd() {
    static const std::vector<Color> colors{
        {0.85f, 0.85f, 0.85f, 1.f}, {0.2f, 0.3f, 0.6f, 1.f},  {0.7f, 0.15f, 0.15f, 1.f},
        {0.9f, 0.75f, 0.2f, 1.f},   {0.25f, 0.5f, 0.3f, 1.f}, {0.35f, 0.35f, 0.4f, 1.f},
        {0.55f, 0.3f, 0.55f, 1.f},  {0.9f, 0.5f, 0.2f, 1.f},
    };
    return colors;
}

// The pitch's own coordinates (m): across from the left touchline, along from our goal
// line toward the far one.
const sk::PitchPlacement kPitchPlacement{
    {-kPitchHalfWidth, 0.f, kNearLine}, sk::kRight, -sk::kForward};
Vector2 PitchPoint(Vector2 xz) {
    return {xz.x + kPitchHalfWidth, kNearLine - xz.y};
}

// A piece of grass whose mown look is laid when the match picks one.
struct GrassPiece {
    sk::Ref<sk::MeshRenderer> renderer;
    Vector2 from, to;  // pitch coordinates
    bool beyondLines;
};

sk::PitchLook GrassLook(const GrassPiece& piece, int look) {
    return piece.beyondLines ? SurroundLookFor(look) : PitchLookFor(look);
}

void BuildPitch(sk::GameObject& root, MatchMaterials& looks) {
    sk::GameObject& pitch = root.AddChild("Pitch");
    std::vector<GrassPiece> pieces;
    auto piece = [&](const char* name, Vector2 from, Vector2 to, bool beyondLines,
                     const std::shared_ptr<sk::Material>& material) -> sk::MeshRenderer& {
        GrassPiece p{nullptr, PitchPoint(from), PitchPoint(to), beyondLines};
        auto& r = GroundPiece(
            pitch, name,
            sk::MakeMownGrass(GrassLook(p, kLookMadeAhead), kPitchPlacement, p.from, p.to),
            material);
        p.renderer = &r;
        pieces.push_back(p);
        return r;
    };
    const float w = kPitchHalfWidth;
    // Group 1: the two halves of the playing surface.
    looks.grassGroup1.push_back(
        &piece("PitchNearHalf", {-w, kHalfway}, {w, kNearLine}, false, looks.grassMats[0]));
    looks.grassGroup1.push_back(
        &piece("PitchFarHalf", {-w, kFarLine}, {w, kHalfway}, false, looks.grassMats[0]));
    // Group 2: the grass beyond the lines, out to the stands.
    const float outX = BowlLayout::kHalfX + 1.f;
    const float outNear = BowlLayout::kCentreZ + BowlLayout::kHalfZ + 1.f;
    const float outFar = BowlLayout::kCentreZ - BowlLayout::kHalfZ - 1.f;
    struct Strip {
        const char* name;
        Vector2 from, to;
    };
    const Strip strips[] = {{"SurroundGoalEnd", {-outX, kNearLine}, {outX, outNear}},
                            {"SurroundFarEnd", {-outX, outFar}, {outX, kFarLine}},
                            {"SurroundLeft", {-outX, kFarLine}, {-w, kNearLine}},
                            {"SurroundRight", {w, kFarLine}, {outX, kNearLine}}};
    for (const Strip& s : strips)
        looks.grassGroup2.push_back(
            &piece(s.name, s.from, s.to, true, looks.grassMats[MatchMaterials::kPitchLooks]));
    looks.paintGrass = [pieces](int look) {
        for (const GrassPiece& p : pieces)
            if (p.renderer && p.renderer->mesh) {
                const auto mown =
                    sk::MakeMownGrass(GrassLook(p, look), kPitchPlacement, p.from, p.to);
                p.renderer->mesh->SetGeometry(mown->vertices(), mown->indices());
            }
    };
    // The markings, the same for every look, painted over the grass.
    auto lines = Matte("PitchLines");
    lines->paintedLines = true;
    lines->doubleSided = true;
    GroundPiece(pitch, "PitchLines",
                sk::MakePitchLines(PitchLookFor(kLookMadeAhead), kPitchPlacement), lines);
}

std::vector<std::shared_ptr<sk::Material>> StairLooks() {
    const std::pair<const char*, Color> looks[] = {
        {"StairsYellow", {0.86f, 0.7f, 0.16f, 1.f}},
        {"StairsWhite", {0.82f, 0.83f, 0.85f, 1.f}},
        {"StairsBlue", {0.35f, 0.55f, 0.8f, 1.f}},
        {"StairsRed", {0.72f, 0.16f, 0.14f, 1.f}},
    };
    std::vector<std::shared_ptr<sk::Material>> out;
    for (const auto& [name, color] : looks) out.push_back(Matte(name, nullptr, color));
    return out;
}

void BuildSun(sk::GameObject& root) {
    sk::GameObject& sun = root.AddChild("Sun");
    // Late afternoon from behind the kick view's left: the goal and the shooter's
    // back are lit, and the figures' shadows fall toward the goal.
    sun.transform().SetRotation(sk::Euler(50.f, 35.f, 0.f));
    auto& light = sun.AddComponent<sk::Light>();
    light.intensity = 0.85f;
    light.ambientSky = {0.4f, 0.44f, 0.52f, 1.f};
    light.ambientGround = {0.25f, 0.28f, 0.22f, 1.f};
    light.shadowDistance = 60.f;
    // A faint haze gives the far stands depth.
    light.fogDensity = 0.0016f;
    light.fogColor = {0.66f, 0.74f, 0.86f, 1.f};
}

}  // namespace

const std::shared_ptr<sk::Texture>& TexturesOnUse::Get(int index) {
    auto& t = made_.at(static_cast<size_t>(index));
    if (!t) t = make_(index);
    return t;
}

namespace {

// The software renderer pays for anisotropic filtering on every pixel it
// shades; the boards stay readable with plain mipmaps at broadcast angles.
// Nor is blending two mipmap levels worth its second set of texel reads on
// the crowd, the boards and the flags, much of the picture.
void Cheap(sk::Texture& t) {
    t.anisotropic = false;
    t.trilinear = false;
}

// Made once for the whole game and never edited: once uploaded the driver's copy is the
// only one kept, and `make` paints it again for another GL context.
void Repaints(sk::Texture& t, std::function<std::shared_ptr<sk::Texture>()> make) {
    t.SetRepaint([make = std::move(make)] { return std::move(make()->MutablePixels()); });
}

}  // namespace

// The textures in the making: each job fills its own field, read only once the work is finished.
struct StadiumAssetsInMaking {
    StadiumAssets assets;
    sk::SharedWork work;  // last: cancelled and joined first
};

namespace {

// Adds the flag templates to `content` and lists the textures' jobs, not started.
std::shared_ptr<StadiumAssetsInMaking> BeginStadiumAssets(GameContent& content) {
    auto making = std::make_shared<StadiumAssetsInMaking>();
    StadiumAssets& a = making->assets;
    a.balls = std::make_shared<TexturesOnUse>(sk::kBallDesigns, [](int design) {
        auto t = sk::MakeBallTexture(design);
        Repaints(*t, [design] { return sk::MakeBallTexture(design); });
        return t;
    });
    a.flags = std::make_shared<TexturesOnUse>(
        content.teams.records.size(), [&records = content.teams.records](int team) {
            auto t = records[static_cast<size_t>(team)].flagImage.MakeTexture();
            Cheap(*t);
            return t;
        });
    for (sk::Prefab& flag : MakeFlagTemplates())
        a.flagTemplates.push_back(&content.AddPrefab(std::move(flag)));

    sk::SharedWork& work = making->work;
    work.Add([&a] {
        sk::FlagPattern neutral;
        neutral.kind = sk::FlagPattern::Kind::VStripes;
        neutral.colors = {{0.12f, 0.2f, 0.45f, 1.f}, Color::White(), {0.12f, 0.2f, 0.45f, 1.f}};
        a.neutralFlag = neutral.MakeTexture();
        Cheap(*a.neutralFlag);
    });
    work.Add([&a] {
        a.supporters = MakeSupporterAtlas();
        Cheap(*a.supporters);
        // The near supporters are drawn about texel for texel, where the nearest texel looks
        // the same as four blended and costs a quarter of the reads: a few ms a frame in the
        // kick view, where the crowd is most of the picture above the goal.
        a.supporters->filter = sk::Texture::Filter::Nearest;
    });
    work.Add([&a] {
        a.adBoards = MakeAdBoardAtlas();
        Cheap(*a.adBoards);
        Repaints(*a.adBoards, MakeAdBoardAtlas);
    });
    work.Add([&a] {
        const auto make = [] {
            return MakeLetteredPanel("PENALTY", {0.04f, 0.1f, 0.3f, 1.f}, Color::White(), 512, 200);
        };
        a.screenKick = make();
        Cheap(*a.screenKick);
        Repaints(*a.screenKick, make);
    });
    work.Add([&a] {
        const auto make = [] {
            return MakeLetteredPanel("SPOTKICK", {0.05f, 0.05f, 0.07f, 1.f},
                                     {0.3f, 0.95f, 0.45f, 1.f}, 512, 200);
        };
        a.screenIdle = make();
        Cheap(*a.screenIdle);
        Repaints(*a.screenIdle, make);
    });
    return making;
}

StadiumAssets FinishStadiumAssets(StadiumAssetsInMaking& making) {
    making.work.Finish();
    return std::move(making.assets);
}

}  // namespace

StadiumAssets MakeStadiumAssets(GameContent& content) {
    return FinishStadiumAssets(*BeginStadiumAssets(content));
}

void StartStadiumAssets(GameContent& content) {
    if (content.stadiumAssets || content.stadiumInMaking) return;
    content.stadiumInMaking = BeginStadiumAssets(content);
    content.stadiumInMaking->work.Start();
}

std::shared_ptr<const StadiumAssets> SharedStadiumAssets(GameContent& content) {
    if (content.stadiumAssets) return content.stadiumAssets;
    content.stadiumAssets = std::make_shared<const StadiumAssets>(
        content.stadiumInMaking ? FinishStadiumAssets(*content.stadiumInMaking)
                                : MakeStadiumAssets(content));
    content.stadiumInMaking.reset();
    return content.stadiumAssets;
}

StadiumObjects BuildStadium(sk::World& world, const GameContent& content,
                            const StadiumAssets& assets,
                            std::shared_ptr<sk::Material> ballMaterial) {
    world.BeginBuild();
    sk::GameObject& root = world.Create("Stadium");
    auto& looks = root.AddComponent<MatchMaterials>();
    for (int k = 0; k < kPitchLookCount; ++k) {
        looks.grassMats[k] = Matte("Pitch" + std::to_string(k));
        looks.grassMats[k + MatchMaterials::kPitchLooks] = Matte("Surround" + std::to_string(k));
    }
    static_assert(MatchMaterials::kBallDesigns == sk::kBallDesigns);
    looks.ballTexture = [balls = assets.balls](int design) { return balls->Get(design); };
    looks.ballMat = std::move(ballMaterial);
    BuildPitch(root, looks);

    auto adLook = Glow("AdBoards", assets.adBoards);
    BuildAdBoards(root, adLook);
    const auto stairLooks = StairLooks();
    StandLooks standLooks{assets.supporters, stairLooks.front(), adLook, Glow("RoofLights"),
                          NeutralCrowd()};
    const StandObjects stands = BuildStands(root, standLooks);
    BuildFloodlights(root);
    BuildScreenFrame(root);

    auto& tribun = root.AddComponent<TribunManager>();
    for (int h = 0; h < 2; ++h) {
        auto flag = Matte("StandFlag" + std::to_string(h), assets.neutralFlag);
        flag->doubleSided = true;
        tribun.partMat[h] = flag;
        tribun.parts[h] = stands.halves[h].part;
        for (const auto& stair : stands.halves[h].stairs) tribun.stairs.push_back(stair);
    }
    tribun.flag = [flags = assets.flags](int team) {
        return team >= 0 && team < static_cast<int>(flags->size()) ? flags->Get(team) : nullptr;
    };
    tribun.flagSize = assets.flagTemplates;
    tribun.part1Points = stands.halves[0].flagPoints;
    tribun.part2Points = stands.halves[1].flagPoints;
    tribun.colors = content.teams.fanColors;
    tribun.stairColors = stairLooks;
    tribun.openObject = &BuildKickReady(root, assets.screenKick);
    tribun.closed = &BuildBetweenKicks(root, assets.screenIdle, tribun.partMat);

    BuildSun(root);
    world.EndBuild();
    return {&root, &tribun, &looks, stands.supporters};
}

std::shared_ptr<sk::Material> BallMaterialOf(const sk::Prefab& ballPrefab) {
    const auto* renderer = ballPrefab.Template().GetComponentInChildren<sk::MeshRenderer>(true);
    return renderer ? renderer->sharedMaterial() : nullptr;
}

}  // namespace scenes
