#include "platform/render/SceneRenderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>
#include <string>

#include "platform/core/GameObject.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/ColorUtil.hpp"
#include "platform/render/GpuCache.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/PanelCover.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/PositionArray.hpp"
#include "platform/render/RenderQuality.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/SceneShaders.hpp"
#include "platform/render/ShaderProgram.hpp"
#include "platform/render/SpriteBillboards.hpp"
#include "platform/render/TargetTexture.hpp"
#include "platform/render/Texture.hpp"

namespace sk {
namespace {
// Shader variant bits: each combination is compiled when first drawn, so a
// pixel runs only the work its material and the sun ask for (the software
// renderer pays for every instruction, even in branches not taken).
enum Feature : int {
    kUnlit = 1,
    kShadows = 2,
    kFog = 4,
    kTextured = 8,
    kCutout = 16,
    kSpecular = 32,
    kSkinned = 64,
    kOneShadowTap = 128,   // with kShadows: one tap of the map instead of four
    kThreads = 256,        // alpha from a grid of threads (Material::threadWidth)
    kCardStack = 512,      // corners slide up behind the card in front (Material::cardStack)
    kPaintedLines = 1024,  // lines on the ground widened to a pixel (Material::paintedLines)
};
constexpr int kFeatureCombinations = 2048;
// Keys of the other programs in the renderer's ProgramSet, after the surfaces' feature bits.
enum ProgramKey : int {
    kDepthProgram = kFeatureCombinations,
    kSkinnedDepthProgram,
    kGroundShadowProgram,
    kOneTapGroundShadowProgram,
    kBillboardProgram,
    kCutoutBillboardProgram,
    kParticleProgram,
};

Vector3 Rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

// A DrawItem's or a block's screen box without a cover: it may cover every pixel.
constexpr PanelCover::Area kEverywhere{0, 0, std::numeric_limits<int>::max(),
                                       std::numeric_limits<int>::max()};

// Where a sphere may cover pixels: only worked out while a cover splits the pass in parts.
PanelCover::Area ScreenBox(const PanelCover* cover, const Matrix4& viewProj, const Vector3& center,
                           float radius) {
    return cover && !cover->masked().empty() ? cover->ScreenBox(viewProj, center, radius)
                                             : kEverywhere;
}

// Planes (inward normals, xyz; distance, w) of a view-projection matrix.
std::array<Vector4, 6> FrustumPlanes(const Matrix4& m) {
    const Matrix4 t = glm::transpose(m);
    std::array<Vector4, 6> p = {t[3] + t[0], t[3] - t[0], t[3] + t[1],
                                t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    for (Vector4& plane : p) plane /= glm::length(Vector3(plane));
    return p;
}

float MaxScale(const Matrix4& m) {
    return std::max(
        {glm::length(Vector3(m[0])), glm::length(Vector3(m[1])), glm::length(Vector3(m[2]))});
}

bool SphereVisible(const std::array<Vector4, 6>& planes, const Vector3& c, float r) {
    for (const Vector4& p : planes)
        if (glm::dot(Vector3(p), c) + p.w < -r) return false;
    return true;
}

bool BoxVisible(const std::array<Vector4, 6>& planes, const Bounds& box) {
    for (const Vector4& p : planes) {
        // The corner farthest along the plane's inward normal.
        const Vector3 corner(p.x > 0.f ? box.max.x : box.min.x, p.y > 0.f ? box.max.y : box.min.y,
                             p.z > 0.f ? box.max.z : box.min.z);
        if (glm::dot(Vector3(p), corner) + p.w < 0.f) return false;
    }
    return true;
}

std::string SkinnedDefines() {
    return "#define SKINNED\n#define MAX_BONES " + std::to_string(SceneRenderer::kMaxBones) + "\n";
}

std::unique_ptr<Texture> MakeDot() {
    constexpr int kSize = 32;
    auto t = std::make_unique<Texture>(kSize, kSize, Color::White());
    t->wrap = Texture::Wrap::Clamp;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float dx = (x + 0.5f) / kSize * 2.f - 1.f, dy = (y + 0.5f) / kSize * 2.f - 1.f;
            const float fall = Clamp01(1.f - std::sqrt(dx * dx + dy * dy));
            t->SetPixel(x, y, {1.f, 1.f, 1.f, fall * fall * (3.f - 2.f * fall)});
        }
    return t;
}
}  // namespace

SceneRenderer::SceneRenderer(GpuCache& cache) : cache_(cache) {}

SceneRenderer::~SceneRenderer() {
    for (auto& [key, b] : instanceBuffers_) glDeleteBuffers(1, &b.vbo);
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
    if (shadowDepth_) glDeleteRenderbuffers(1, &shadowDepth_);
    if (quadVao_) glDeleteVertexArrays(1, &quadVao_);
    if (quadVbo_) glDeleteBuffers(1, &quadVbo_);
    if (streamVbo_) glDeleteBuffers(1, &streamVbo_);
    if (groundVao_) glDeleteVertexArrays(1, &groundVao_);
    if (groundVbo_) glDeleteBuffers(1, &groundVbo_);
}

void SceneRenderer::EnsureResources() {
    if (quadVao_) return;
    const float corners[8] = {0.f, 0.f, 1.f, 0.f, 0.f, 1.f, 1.f, 1.f};
    glGenVertexArrays(1, &quadVao_);
    glGenBuffers(1, &quadVbo_);
    glGenBuffers(1, &streamVbo_);
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    for (GLuint a = 1; a <= 3; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);

    dot_ = MakeDot();
    fallback_ = std::make_unique<Material>("fallback", Color{0.8f, 0.8f, 0.8f, 1.f});
}

void SceneRenderer::EnsureShadowMap(int size) {
    size = std::max(size, 0);
    if (size == shadowMapSize_) return;
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
    if (shadowDepth_) glDeleteRenderbuffers(1, &shadowDepth_);
    shadowFbo_ = shadowTexture_ = shadowDepth_ = 0;
    shadowMapSize_ = size;
    if (size == 0) return;
    // The sun's depth goes into a float colour texture compared in the shader:
    // Mesa's software renderer samples a depth texture rendered in the same
    // frame several times slower than a colour one.
    glGenTextures(1, &shadowTexture_);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    AllocateTargetTexture(GL_R32F, size, size, GL_RED, GL_FLOAT, GL_NEAREST);
    glGenRenderbuffers(1, &shadowDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, shadowDepth_);
    // Only orders the casters (the colour keeps the depth compared): 16 bits, half the memory.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, size, size);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, shadowTexture_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, shadowDepth_);
    // A fresh map holds nothing: its first frame clears only the casters' part.
    glClearColor(1.f, 1.f, 1.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

ShaderProgram& SceneRenderer::Program(int features) {
    return programs_.Get(features, [features] {
        std::string defines;
        if (features & kUnlit) defines += "#define UNLIT\n";
        if (features & kShadows) defines += "#define SHADOWS\n";
        if (features & kFog) defines += "#define FOG\n";
        if (features & kTextured) defines += "#define TEXTURED\n";
        if (features & kCutout) defines += "#define CUTOUT\n";
        if (features & kSpecular) defines += "#define SPECULAR\n";
        if (features & kSkinned) defines += SkinnedDefines();
        if (features & kOneShadowTap) defines += "#define SHADOW_ONE_TAP\n";
        if (features & kThreads) defines += "#define THREADS\n";
        if (features & kCardStack) defines += "#define CARD_STACK\n";
        if (features & kPaintedLines) defines += "#define PAINTED_LINES\n";
        return std::make_unique<ShaderProgram>("surface", shaders::kLitVertex,
                                               shaders::kLitFragment, defines);
    });
}

ShaderProgram& SceneRenderer::DepthProgram(bool skinned) {
    return programs_.Get(skinned ? kSkinnedDepthProgram : kDepthProgram, [skinned] {
        return std::make_unique<ShaderProgram>(skinned ? "skinned depth" : "depth",
                                               shaders::kDepthVertex, shaders::kDepthFragment,
                                               skinned ? SkinnedDefines() : "");
    });
}

ShaderProgram& SceneRenderer::BillboardProgram(bool cutout) {
    // Billboard sets never turn about the view axis: UPRIGHT.
    return programs_.Get(cutout ? kCutoutBillboardProgram : kBillboardProgram, [cutout] {
        return std::make_unique<ShaderProgram>(
            cutout ? "cut-out billboard" : "billboard", shaders::kBillboardVertex,
            shaders::kBillboardFragment,
            cutout ? "#define CUTOUT\n#define UPRIGHT\n" : "#define UPRIGHT\n");
    });
}

Vector3 SceneRenderer::FlatGroundLight(const Matrix4& model, const SunParams& sun) {
    const Vector3 n = glm::normalize(glm::transpose(glm::inverse(glm::mat3(model))) * kUp);
    const float ndl = std::max(glm::dot(n, -sun.direction), 0.f);
    return glm::mix(sun.ambientGround, sun.ambientSky, n.y * 0.5f + 0.5f) + sun.color * ndl;
}

SceneRenderer::SunParams SceneRenderer::Sun(const Light* light) const {
    if (!light) {
        // A default sun from behind the left shoulder, for scenes without a light.
        const Vector3 dir = glm::normalize(Vector3(0.35f, -0.8f, 0.45f));
        return {dir,
                {1.f, 0.96f, 0.9f},
                {0.42f, 0.47f, 0.55f},
                {0.22f, 0.24f, 0.2f},
                {0.f, 0.f, 0.f},
                0.f,
                false,
                0.f,
                0.f};
    }
    return {glm::normalize(light->direction()),
            Rgb(light->color) * light->intensity,
            Rgb(light->ambientSky),
            Rgb(light->ambientGround),
            Rgb(light->fogColor),
            light->fogDensity,
            light->shadows && light->shadowStrength > 0.f,
            light->shadowStrength,
            light->shadowDistance};
}

void SceneRenderer::Collect(const RenderSystem& system, const Camera& camera,
                            const Matrix4& viewProj, float lodDistanceScale,
                            const PanelCover* cover) {
    opaque_.clear();
    transparent_.clear();
    lines_.clear();
    casters_.clear();
    bones_.clear();
    groundInView_ = false;
    groundHeight_ = -std::numeric_limits<float>::infinity();
    const auto planes = FrustumPlanes(viewProj);
    const Vector3 eye = camera.transform().position();
    // How much nearer this lens makes things look than a 60-degree one.
    const float lensScale =
        std::tan(glm::radians(camera.fieldOfView) * 0.5f) / std::tan(glm::radians(30.f));
    seenPerMetre_ = lensScale / lodDistanceScale;
    for (const MeshRenderer* r : system.meshRenderers()) {
        if (!r->mesh || r->mesh->triangleCount() == 0) continue;
        const GameObject& obj = r->gameObject();
        if (!(camera.cullingMask & (1u << (obj.layer & 31)))) continue;
        Matrix4 model = obj.transform().localToWorldMatrix();
        const Mesh& mesh = *r->mesh;
        const auto& subs = mesh.subMeshes();
        const bool skinned = mesh.boneCount() > 0 && !r->bones.empty();
        // A bone the mesh names but the renderer lacks would leave parts at the origin.
        if (skinned && (r->bones.size() < mesh.boneCount() || r->bones.size() > kMaxBones))
            continue;
        Vector3 center;
        float radius;
        Bounds reach;
        uint32_t firstBone = 0, boneCount = 0;
        if (skinned) {
            firstBone = static_cast<uint32_t>(bones_.size());
            boneCount = static_cast<uint32_t>(r->bones.size());
            for (const Ref<GameObject>& bone : r->bones) {
                const GameObject* g = bone.get();
                bones_.push_back(g ? g->transform().localToWorldMatrix() : model);
            }
            // The box around every bone's reach as the pose places it.
            Vector3 lo(1e30f), hi(-1e30f);
            for (size_t i = 0; i < mesh.boneCount(); ++i) {
                const Matrix4& m = bones_[firstBone + i];
                const float reach = mesh.BoneReach(i) * MaxScale(m);
                lo = glm::min(lo, Vector3(m[3]) - reach);
                hi = glm::max(hi, Vector3(m[3]) + reach);
            }
            center = 0.5f * (lo + hi);
            radius = 0.5f * glm::length(hi - lo);
            reach = {lo, hi};
            model = Matrix4(1.f);
        } else {
            const Bounds& b = mesh.bounds();
            center = Vector3(model * Vector4(b.center(), 1.f));
            radius = glm::length(b.extents()) * MaxScale(model);
        }
        // Measured from the object, as the billboards that stand in nearer measure it.
        if (r->drawnBeyond > 0.f || r->drawnWithin < std::numeric_limits<float>::infinity()) {
            const float seen = glm::length(obj.transform().position() - eye) * seenPerMetre_;
            if (seen < r->drawnBeyond || seen >= r->drawnWithin) continue;
        }
        // The pixels its bounds may cover while a cover splits the pass; wholly behind a panel,
        // it would only fail the depth test there (it still casts: its shadow may fall in view).
        const bool split = cover && !cover->masked().empty();
        const PanelCover::Area screen =
            !split ? kEverywhere
                   : (skinned ? cover->ScreenBox(viewProj, reach)
                              : cover->ScreenBox(viewProj * model, mesh.bounds()));
        const bool visible =
            SphereVisible(planes, center, radius) && !(split && cover->Hides(screen));
        const Vector3 d = center - eye;
        // The farthest level reached draws; the shadow mesh or else the coarsest level that
        // matches casts.
        const float seen = glm::length(d) * seenPerMetre_;
        const float seenUnscaled = seen * lodDistanceScale;
        const auto matches = [&](const Mesh* m) {
            return m && m->subMeshes().size() == subs.size() && (m->boneCount() > 0) == skinned &&
                   m->boneCount() <= r->bones.size();
        };
        const Mesh* shown = &mesh;
        const Mesh* low = nullptr;
        for (const MeshRenderer::DetailLevel& level : r->coarserMeshes) {
            const Mesh* m = level.mesh.get();
            if (!matches(m)) continue;
            low = m;
            if (seen > level.distance && seenUnscaled >= level.nearest) shown = m;
        }
        if (matches(r->shadowMesh.get())) low = r->shadowMesh.get();
        for (size_t i = 0; i < subs.size(); ++i) {
            const Material* m = r->MaterialFor(i);
            if (!m) m = fallback_.get();
            const bool receives = !m->unlit && r->receiveShadows && !r->flatGround;
            // Painted lines' normals are their widths, not a facing: lit as the ground is.
            const bool folded =
                (r->flatGround || m->paintedLines) && !m->unlit && m->smoothness <= 0.f;
            DrawItem item{shown,
                          shown->subMeshes()[i],
                          m,
                          model,
                          center,
                          radius,
                          skinned ? reach : mesh.bounds(),
                          glm::dot(d, d),
                          glm::length(d) + radius,
                          firstBone,
                          boneCount,
                          (m->unlit || folded ? kUnlit : 0) | (m->mainTexture ? kTextured : 0) |
                              (m->alphaCutoff > 0.f ? kCutout : 0) |
                              (m->threadWidth > 0.f ? kThreads : 0) |
                              (m->unlit && m->cardStack.height > 0.f ? kCardStack : 0) |
                              (m->paintedLines ? kPaintedLines : 0) |
                              (!m->unlit && m->smoothness > 0.f ? kSpecular : 0) |
                              (receives ? kShadows : 0) | (skinned ? kSkinned : 0),
                          r->castShadows && !m->transparent && m->alphaCutoff <= 0.f,
                          r->closedMesh,
                          r->flatGround,
                          folded,
                          screen};
            if (item.castShadows) {
                // Shadow silhouettes are soft and small: the coarse mesh casts.
                DrawItem caster = item;
                if (low) {
                    caster.mesh = low;
                    caster.sub = low->subMeshes()[i];
                    if (!skinned) caster.box = low->bounds();
                }
                casters_.push_back(caster);
            }
            if (!visible) continue;
            if (r->flatGround && r->receiveShadows && !m->unlit && !m->transparent) {
                groundInView_ = true;
                groundHeight_ = std::max(groundHeight_, center.y);  // flat: its centre's height
            }
            (m->paintedLines ? lines_ : m->transparent ? transparent_ : opaque_).push_back(item);
        }
    }
    // Opaque: nearest first, so hidden pixels fail the depth test before they
    // are shaded (what a software renderer spends most on; a change of shader
    // costs it far less); materials of equal distance stay together. Flat ground
    // goes last: all that stands on it is nearer wherever both are seen (the
    // boards hide a band of it across the whole view), and its own centre, in
    // the middle of a pitch, says nothing of how near its pixels are.
    std::sort(opaque_.begin(), opaque_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.flatGround != b.flatGround) return b.flatGround;
        if (a.distance != b.distance) return a.distance < b.distance;
        if (a.program != b.program) return a.program < b.program;
        return a.material->id() < b.material->id();
    });
    std::sort(transparent_.begin(), transparent_.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
}

void SceneRenderer::DropUnseenCasters(const Matrix4& viewProj, const Vector3& sunDir) {
    // Below a sun this low the shadows reach too far to be worth bounding.
    if (sunDir.y > -0.1f) return;
    // Every receiver stands on the ground (or, with none in view, within this of a caster's
    // foot, m); a metre of margin for the ground's own unevenness.
    constexpr float kReachWithoutGround = 100.f, kGroundMargin = 1.f;
    const auto planes = FrustumPlanes(viewProj);
    std::erase_if(casters_, [&](const DrawItem& item) {
        // The world box: a skinned mesh's is already (its model is the identity).
        Bounds box{Vector3(1e30f), Vector3(-1e30f)};
        for (int k = 0; k < 8; ++k) {
            const Vector3 local((k & 1) ? item.box.max.x : item.box.min.x,
                                (k & 2) ? item.box.max.y : item.box.min.y,
                                (k & 4) ? item.box.max.z : item.box.min.z);
            const Vector3 world(item.model * Vector4(local, 1.f));
            box.min = glm::min(box.min, world);
            box.max = glm::max(box.max, world);
        }
        const float floor =
            groundInView_ ? groundHeight_ - kGroundMargin : box.min.y - kReachWithoutGround;
        const Vector3 drop = sunDir * (std::max(box.max.y - floor, 0.f) / -sunDir.y);
        const Bounds swept{glm::min(box.min, box.min + drop), glm::max(box.max, box.max + drop)};
        return !BoxVisible(planes, swept);
    });
}

Matrix4 SceneRenderer::FitShadow(const Camera& camera, const SunParams& sun) const {
    // Bounding sphere of the slice of the view frustum that receives shadows:
    // its size does not change as the camera turns, so shadows do not swim.
    const Transform& t = camera.transform();
    const float nearD = camera.nearClipPlane;
    const float farD = std::min(camera.farClipPlane, sun.shadowDistance);
    const float tanY = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    const float tanX = tanY * camera.aspect();
    Vector3 corners[8];
    int n = 0;
    for (float d : {nearD, farD})
        for (float sx : {-1.f, 1.f})
            for (float sy : {-1.f, 1.f})
                corners[n++] = t.position() + t.forward() * d + t.right() * (sx * tanX * d) +
                               t.up() * (sy * tanY * d);
    Vector3 center(0.f);
    for (const Vector3& c : corners) center += c / 8.f;
    float radius = 0.f;
    for (const Vector3& c : corners) radius = std::max(radius, glm::length(c - center));
    radius = std::ceil(radius);

    // Casters up to 100 m toward the sun from the sphere still shade it.
    constexpr float kBehind = 100.f;
    const Vector3 up = std::fabs(sun.direction.y) > 0.99f ? kForward : kUp;
    const Matrix4 view = glm::lookAtLH(center - sun.direction * (radius + kBehind), center, up);
    Matrix4 proj = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.f, 2.f * radius + kBehind);
    // Snap to whole shadow-map texels so edges do not crawl as the camera moves.
    Matrix4 lightViewProj = proj * view;
    const Vector4 origin = lightViewProj * Vector4(0.f, 0.f, 0.f, 1.f);
    const float half = shadowMapSize_ * 0.5f;
    const Vector2 texel(origin.x * half, origin.y * half);
    const Vector2 snapped = glm::round(texel);
    proj[3][0] += (snapped.x - texel.x) / half;
    proj[3][1] += (snapped.y - texel.y) / half;
    return proj * view;
}

ShadowRect SceneRenderer::ItemTexels(const DrawItem& item, const Matrix4& lightViewProj) const {
    CasterExtent extent;
    // A skinned mesh by the box its bones reach, not the cube around its
    // sphere: a standing figure's cube is several times its outline in the
    // map, whose part the casters cover is cleared and drawn each frame.
    extent.Add(item.box, item.model, lightViewProj);
    return extent.Texels(shadowMapSize_);
}

ShadowRect SceneRenderer::CasterTexels(const Matrix4& lightViewProj) {
    casterRects_.clear();
    ShadowRect all;
    for (const DrawItem& item : casters_) {
        const ShadowRect r = ItemTexels(item, lightViewProj);
        if (r.empty()) continue;
        casterRects_.push_back(r);
        all = all.Union(r);
    }
    return all;
}

void SceneRenderer::LimitReceivers(const Matrix4& lightViewProj,
                                   std::vector<DrawItem>& items) const {
    // The software renderer runs a shader's taps on every pixel, inside the
    // casters' part or not: a surface no caster's part reaches (a goal or a
    // figure away from every other caster) takes the variant without them.
    for (DrawItem& item : items) {
        if (!(item.program & kShadows)) continue;
        const ShadowRect r = ItemTexels(item, lightViewProj);
        const bool shaded = std::any_of(casterRects_.begin(), casterRects_.end(),
                                        [&](const ShadowRect& c) { return c.Overlaps(r); });
        if (!shaded) item.program &= ~kShadows;
    }
}

void SceneRenderer::RenderShadowMap(const Matrix4& lightViewProj, const ShadowRect& rect,
                                    GLuint target) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowMapSize_, shadowMapSize_);
    // Only the casters' part is cleared and drawn (a few thousand texels of
    // the map's million in the kick view); the receivers never read outside
    // it (see ShadowRect), so what earlier frames left there does no harm.
    glEnable(GL_SCISSOR_TEST);
    glScissor(rect.x0, rect.y0, rect.width(), rect.height());
    glClearColor(1.f, 1.f, 1.f, 1.f);  // the far plane: nothing casts there
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.f);
    ShaderProgram* current = nullptr;
    bool culling = false;
    const auto planes = FrustumPlanes(lightViewProj);
    for (const DrawItem& item : casters_) {
        if (!SphereVisible(planes, item.center, item.radius)) continue;
        ShaderProgram* p = &DepthProgram(item.boneCount > 0);
        if (p != current) {
            current = p;
            p->Use();
            p->Set("uViewProj", lightViewProj);
        }
        // The light's view is left-handed like the camera's: GL_BACK culls
        // the faces turned away from the sun.
        if (item.closed != culling) {
            culling = item.closed;
            culling ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
        }
        const GpuCache::GpuMesh& gpu = cache_.Get(*item.mesh);
        glBindVertexArray(gpu.vao);
        if (item.boneCount)
            p->Set("uBones", std::span<const Matrix4>(&bones_[item.firstBone], item.boneCount));
        else
            p->Set("uModel", item.model);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(item.sub.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(item.sub.firstIndex * sizeof(uint32_t)));
        ++stats_.drawCalls;
    }
    glDisable(GL_CULL_FACE);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
}

void SceneRenderer::DrawGroundShadows(const Matrix4& viewProj, const Matrix4& lightViewProj,
                                      const SunParams& sun, const Matrix4& shadowMatrix) {
    // Each caster in the map, followed along the sun's rays to the ground. The
    // footprints grow by the texels a caster's outline is rounded out to and the
    // filter's reach, so the soft edge of a shadow is not cut off.
    const float texelMetres =
        2.f / (static_cast<float>(shadowMapSize_) *
               glm::length(Vector3(lightViewProj[0][0], lightViewProj[1][0], lightViewProj[2][0])));
    const float pad = static_cast<float>(ShadowRect::kMargin) * texelMetres;
    groundFootprints_.Clear();
    for (const DrawItem& item : casters_) {
        if (ItemTexels(item, lightViewProj).empty()) continue;
        casterBalls_.clear();
        if (item.boneCount) {
            // A figure's bones each with its reach: a strip from the feet, where the box round
            // the whole pose would lay a patch several times its size.
            const size_t bones = std::min<size_t>(item.boneCount, item.mesh->boneCount());
            for (size_t b = 0; b < bones; ++b) {
                if (item.mesh->BoneReach(b) <= 0.f) continue;  // no part of its own
                const Matrix4& m = bones_[item.firstBone + b];
                casterBalls_.emplace_back(Vector3(m[3]), item.mesh->BoneReach(b) * MaxScale(m));
            }
        } else {
            for (int k = 0; k < 8; ++k) {
                const Vector3 local((k & 1) ? item.box.max.x : item.box.min.x,
                                    (k & 2) ? item.box.max.y : item.box.min.y,
                                    (k & 4) ? item.box.max.z : item.box.min.z);
                casterBalls_.emplace_back(Vector3(item.model * Vector4(local, 1.f)), 0.f);
            }
        }
        groundFootprints_.Add(casterBalls_, sun.direction, groundHeight_, pad);
    }
    // Overlapping ones would darken their shared ground twice: joined first.
    groundFootprints_.Separate();
    groundTriangles_.clear();
    groundFootprints_.Triangles(groundHeight_, groundTriangles_);
    if (groundTriangles_.empty()) return;

    if (!groundVao_) MakePositionArray(3, groundVao_, groundVbo_);
    glBindVertexArray(groundVao_);
    glBindBuffer(GL_ARRAY_BUFFER, groundVbo_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(groundTriangles_.size() * sizeof(Vector3)),
                 groundTriangles_.data(), GL_STREAM_DRAW);

    const bool oneTap = sun.shadowTaps == 1;
    ShaderProgram& p =
        programs_.Get(oneTap ? kOneTapGroundShadowProgram : kGroundShadowProgram, [oneTap] {
            return std::make_unique<ShaderProgram>("ground shadow", shaders::kGroundShadowVertex,
                                                   shaders::kGroundShadowFragment,
                                                   oneTap ? "#define SHADOW_ONE_TAP\n" : "");
        });
    // The ground's light, as lit ground of either kind takes it for a face turned
    // up: the sky's ambient and the sun by n.l; a shadow takes the sun's share.
    const float ndl = std::max(-sun.direction.y, 0.f);
    const Vector3 lit = FlatGroundLight(Matrix4(1.f), sun);
    Vector3 tone(1.f);
    for (int c = 0; c < 3; ++c)
        if (lit[c] > 0.f) tone[c] = sun.ambientSky[c] / lit[c];
    p.Use();
    p.Set("uViewProj", viewProj);
    p.Set("uShadowMatrix", shadowMatrix);
    p.Set("uShadowMap", 1);
    p.Set("uShadowStrength", sun.shadowStrength);
    p.Set("uShadowTexel", 1.f / static_cast<float>(shadowMapSize_));
    p.Set("uShadowBias", 0.0008f + 0.002f * (1.f - ndl));
    p.Set("uShadowTone", tone);

    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_DST_COLOR, GL_ZERO);
    glDepthMask(GL_FALSE);
    // On the ground itself: pulled a little toward the camera so its own
    // depth passes; anything standing on the ground hides it.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.f, -2.f);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(groundTriangles_.size()));
    ++stats_.drawCalls;
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

template <class Draw>
void SceneRenderer::InClips(const PanelCover::Area& box, size_t triangles, Draw&& draw) {
    if (!scissored_) {
        draw();
        return;
    }
    // The parts of the box in each open rectangle: one draw scissored to their bounds, or one a
    // part where those bounds would take in many masked pixels for the triangles saved.
    constexpr int64_t kPixelsPerTriangle = 16;
    const auto part = [&](const PanelCover::Area& o) {
        return PanelCover::Area{std::max(box.x0, o.x0), std::max(box.y0, o.y0),
                                std::min(box.x1, o.x1), std::min(box.y1, o.y1)};
    };
    const auto size = [](const PanelCover::Area& a) {
        return static_cast<int64_t>(a.x1 - a.x0) * (a.y1 - a.y0);
    };
    PanelCover::Area bounds{};
    int64_t inside = 0;
    int parts = 0;
    for (const PanelCover::Area& o : *open_) {
        const PanelCover::Area p = part(o);
        if (p.empty()) continue;
        bounds = parts++ == 0
                     ? p
                     : PanelCover::Area{std::min(bounds.x0, p.x0), std::min(bounds.y0, p.y0),
                                        std::max(bounds.x1, p.x1), std::max(bounds.y1, p.y1)};
        inside += size(p);
    }
    if (parts == 0) return;
    const auto scissor = [](const PanelCover::Area& a) {
        glScissor(a.x0, a.y0, a.x1 - a.x0, a.y1 - a.y0);
    };
    if (parts == 1 || size(bounds) - inside <=
                          kPixelsPerTriangle * static_cast<int64_t>(triangles) * (parts - 1)) {
        scissor(bounds);
        draw();
        return;
    }
    for (const PanelCover::Area& o : *open_) {
        const PanelCover::Area p = part(o);
        if (p.empty()) continue;
        scissor(p);
        draw();
    }
}

void SceneRenderer::DrawMeshes(const std::vector<DrawItem>& items, const Matrix4& viewProj,
                               const Vector3& eye, const SunParams& sun,
                               const Matrix4& shadowMatrix, const Vector4& shadowBounds) {
    int current = -1;
    const Material* bound = nullptr;
    bool tinted = false;  // uBaseColor holds a folded light, not the bound material's colour
    ShaderProgram* p = nullptr;
    for (const DrawItem& item : items) {
        int program = item.program;
        if (!sun.shadows) program &= ~kShadows;
        if ((program & kShadows) && sun.shadowTaps == 1) program |= kOneShadowTap;
        if (sun.fogDensity > 0.f) program |= kFog;
        if (program != current) {
            current = program;
            bound = nullptr;
            p = &Program(program);
            p->Use();
            p->Set("uViewProj", viewProj);
            p->Set("uCameraPos", eye);
            p->Set("uLightDir", sun.direction);
            p->Set("uLightColor", sun.color);
            p->Set("uAmbientSky", sun.ambientSky);
            p->Set("uAmbientGround", sun.ambientGround);
            p->Set("uFogColor", sun.fogColor);
            p->Set("uFogDensity", sun.fogDensity);
            p->Set("uMainTex", 0);
            p->Set("uShadowMap", 1);
            p->Set("uShadowMatrix", shadowMatrix);
            p->Set("uShadowStrength", sun.shadowStrength);
            p->Set("uShadowTexel", 1.f / static_cast<float>(std::max(shadowMapSize_, 1)));
            p->Set("uShadowBounds", shadowBounds);
            if (program & kPaintedLines) p->Set("uViewport", viewport_);
        }
        const Material* m = item.material;
        if (m != bound) {
            bound = m;
            p->Set("uBaseColor", m->color());
            p->Set("uEmission", Rgb(m->emission()));
            p->Set("uAlphaCutoff", m->alphaCutoff);
            p->Set("uSmoothness", m->smoothness);
            p->Set("uTexTransform", Vector4(m->mainTextureScale, m->mainTextureOffset));
            p->Set("uThreadWidth", m->threadWidth);
            if (m->cardStack.height > 0.f)
                p->Set("uCardStack",
                       Vector3(m->cardStack.height, m->cardStack.vPerMetre, m->cardStack.sides));
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D,
                          m->mainTexture ? cache_.Get(*m->mainTexture) : cache_.White());
            if (m->doubleSided)
                glDisable(GL_CULL_FACE);
            else
                glEnable(GL_CULL_FACE);
            tinted = false;
        }
        if (item.lightFolded) {
            const Vector3 light = FlatGroundLight(item.model, sun);
            const Color& c = m->color();
            p->Set("uBaseColor", Color{c.r * light.r, c.g * light.g, c.b * light.b, c.a});
            tinted = true;
        } else if (tinted) {
            p->Set("uBaseColor", m->color());
            tinted = false;
        }
        const GpuCache::GpuMesh& gpu = cache_.Get(*item.mesh);
        glBindVertexArray(gpu.vao);
        if (item.boneCount) {
            p->Set("uBones", std::span<const Matrix4>(&bones_[item.firstBone], item.boneCount));
        } else {
            p->Set("uModel", item.model);
            p->Set("uNormalMatrix", glm::transpose(glm::inverse(glm::mat3(item.model))));
        }
        InClips(item.screen, item.sub.indexCount / 3, [&] {
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(item.sub.indexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(item.sub.firstIndex * sizeof(uint32_t)));
            ++stats_.drawCalls;
            stats_.triangles += item.sub.indexCount / 3;
        });
    }
}

void SceneRenderer::BindInstances(GLuint vbo, size_t first) {
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    const auto stride = static_cast<GLsizei>(sizeof(GpuBillboard));
    const size_t base = first * sizeof(GpuBillboard);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(GpuBillboard, positionPhase)));
    glVertexAttribPointer(
        2, 4, GL_FLOAT, GL_FALSE, stride,
        reinterpret_cast<void*>(base + offsetof(GpuBillboard, sizeRotationFrame)));
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(base + offsetof(GpuBillboard, color)));
}

void SceneRenderer::Upload(const SpriteBillboards& set, InstanceBuffer& buf) {
    if (!buf.vbo) glGenBuffers(1, &buf.vbo);
    if (buf.version == set.version()) return;
    const std::vector<SpriteBillboards::Instance>& instances = set.instances();
    const BillboardBlocks blocks =
        MakeBillboardBlocks(instances, set.bobHeight, kBillboardBlockSize);
    instanceData_.clear();
    for (uint32_t i : blocks.order) {
        const SpriteBillboards::Instance& in = instances[i];
        instanceData_.push_back({Vector4(in.position, in.phase),
                                 Vector4(in.size, 0.f, static_cast<float>(in.frame)),
                                 ColorToBytes(in.color)});
    }
    glBindBuffer(GL_ARRAY_BUFFER, buf.vbo);
    glBufferData(GL_ARRAY_BUFFER, instanceData_.size() * sizeof(GpuBillboard), instanceData_.data(),
                 GL_STATIC_DRAW);
    buf.blocks = blocks.blocks;
    buf.version = set.version();
}

void SceneRenderer::SetBillboardFrame(ShaderProgram& p, const Matrix4& viewProj,
                                      const Camera& camera, const SunParams& sun, float time) {
    p.Use();
    p.Set("uViewProj", viewProj);
    p.Set("uMainTex", 0);
    p.Set("uCameraPos", camera.transform().position());
    p.Set("uFogColor", sun.fogColor);
    p.Set("uFogDensity", sun.fogDensity);
    p.Set("uTime", time);
}

bool SceneRenderer::Within(const SpriteBillboards& set, const Vector3& eye) const {
    return set.size() > 0 &&
           glm::length(set.transform().position() - eye) * seenPerMetre_ < set.drawnWithin;
}

float SceneRenderer::PrepareBillboards(const RenderSystem& system, const Camera& camera,
                                       const Matrix4& viewProj, const PanelCover* cover) {
    float nearest = std::numeric_limits<float>::infinity();
    const auto planes = FrustumPlanes(viewProj);
    const Vector3 eye = camera.transform().position();
    for (const SpriteBillboards* b : system.billboards()) {
        if (!Within(*b, eye)) continue;
        if (!(camera.cullingMask & (1u << (b->gameObject().layer & 31)))) continue;
        const uint64_t key =
            (static_cast<uint64_t>(b->handleIndex()) << 32) | b->handleGeneration();
        InstanceBuffer& buf = instanceBuffers_[key];
        Upload(*b, buf);
        buf.lastUsed = frame_;
        const Matrix4 model = b->transform().localToWorldMatrix();
        FindVisibleBlocks(buf, model, planes, viewProj, eye, cover);
        const float scale = MaxScale(model);
        if (!visibleBlocks_.empty())
            nearest = std::min(nearest, std::sqrt(visibleBlocks_.front().distance) -
                                            visibleBlocks_.front().block->radius * scale);
    }
    return nearest;
}

void SceneRenderer::FindVisibleBlocks(const InstanceBuffer& buf, const Matrix4& model,
                                      const std::array<Vector4, 6>& planes, const Matrix4& viewProj,
                                      const Vector3& eye, const PanelCover* cover) {
    const float scale = MaxScale(model);
    visibleBlocks_.clear();
    for (const BillboardBlocks::Block& block : buf.blocks) {
        const Vector3 center = Vector3(model * Vector4(block.center, 1.f));
        const float radius = block.radius * scale;
        if (!SphereVisible(planes, center, radius)) continue;
        // Its quads would only fail the depth test the cover laid there.
        if (cover && cover->Hides(viewProj, center, radius)) continue;
        const Vector3 d = center - eye;
        visibleBlocks_.push_back(
            {glm::dot(d, d), &block, ScreenBox(cover, viewProj, center, radius)});
    }
    std::sort(visibleBlocks_.begin(), visibleBlocks_.end(),
              [](const VisibleBlock& a, const VisibleBlock& c) { return a.distance < c.distance; });
}

void SceneRenderer::DrawBillboards(const RenderSystem& system, const Camera& camera,
                                   const Matrix4& viewProj, const SunParams& sun, float time,
                                   const PanelCover* cover) {
    if (system.billboards().empty()) return;
    glBindVertexArray(quadVao_);
    glDisable(GL_CULL_FACE);
    const Transform& eye = camera.transform();
    // Upright sprites turn about y only: their right is the camera's, kept level.
    Vector3 levelRight = Vector3(eye.right().x, 0.f, eye.right().z);
    levelRight = glm::length(levelRight) > 1e-4f ? glm::normalize(levelRight) : kRight;
    const auto planes = FrustumPlanes(viewProj);
    ShaderProgram* current = nullptr;
    for (const SpriteBillboards* b : system.billboards()) {
        if (!Within(*b, eye.position())) continue;
        if (!(camera.cullingMask & (1u << (b->gameObject().layer & 31)))) continue;
        // Uploaded by PrepareBillboards this frame.
        const uint64_t key =
            (static_cast<uint64_t>(b->handleIndex()) << 32) | b->handleGeneration();
        const InstanceBuffer& buf = instanceBuffers_[key];
        const Matrix4 model = b->transform().localToWorldMatrix();
        FindVisibleBlocks(buf, model, planes, viewProj, eye.position(), cover);
        if (visibleBlocks_.empty()) continue;
        // Plain quads need no discard, and keep the early depth test.
        ShaderProgram* p = &BillboardProgram(b->atlas && b->alphaCutoff > 0.f);
        if (p != current) {
            current = p;
            SetBillboardFrame(*p, viewProj, camera, sun, time);
        }
        const bool upright = b->facing == SpriteBillboards::Facing::Upright;
        p->Set("uModel", model);
        p->Set("uRight", upright ? levelRight : eye.right());
        p->Set("uUp", upright ? kUp : eye.up());
        p->Set("uAnchor", Vector2(0.5f, 0.f));
        p->Set("uBobHeight", b->bobHeight);
        p->Set("uBobFrequency", b->bobFrequency);
        p->Set("uAtlasGrid", Vector2(std::max(b->atlasColumns, 1), std::max(b->atlasRows, 1)));
        p->Set("uAlphaCutoff", b->alphaCutoff);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, b->atlas ? cache_.Get(*b->atlas) : cache_.White());
        for (const VisibleBlock& v : visibleBlocks_) {
            BindInstances(buf.vbo, v.block->first);
            InClips(v.screen, 2 * v.block->count, [&] {
                glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4,
                                      static_cast<GLsizei>(v.block->count));
                ++stats_.drawCalls;
                stats_.billboards += v.block->count;
            });
        }
    }
}

void SceneRenderer::DrawParticles(const RenderSystem& system, const Camera& camera,
                                  const Matrix4& viewProj, const SunParams& sun) {
    bool any = false;
    for (const ParticleSystem* p : system.particleSystems()) any |= !p->particles().empty();
    if (!any) return;
    // Blended without depth writes: no discard needed.
    ShaderProgram& p = programs_.Get(kParticleProgram, [] {
        return std::make_unique<ShaderProgram>("particle", shaders::kBillboardVertex,
                                               shaders::kBillboardFragment);
    });
    glBindVertexArray(quadVao_);
    glDisable(GL_CULL_FACE);
    SetBillboardFrame(p, viewProj, camera, sun, 0.f);
    const Transform& eye = camera.transform();
    p.Set("uModel", Matrix4(1.f));
    p.Set("uRight", eye.right());
    p.Set("uUp", eye.up());
    p.Set("uAnchor", Vector2(0.5f, 0.5f));
    p.Set("uBobHeight", 0.f);
    p.Set("uAtlasGrid", Vector2(1.f, 1.f));
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    for (const ParticleSystem* p : system.particleSystems()) {
        if (p->particles().empty()) continue;
        if (!(camera.cullingMask & (1u << (p->gameObject().layer & 31)))) continue;
        instanceData_.clear();
        for (const auto& q : p->particles()) {
            const float size = p->CurrentSize(q);
            instanceData_.push_back({Vector4(q.position, 0.f), Vector4(size, size, q.rotation, 0.f),
                                     ColorToBytes(p->CurrentColor(q))});
        }
        glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
        glBufferData(GL_ARRAY_BUFFER, instanceData_.size() * sizeof(GpuBillboard),
                     instanceData_.data(), GL_STREAM_DRAW);
        BindInstances(streamVbo_);
        glBlendFunc(GL_SRC_ALPHA, p->additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, cache_.Get(p->texture ? *p->texture : *dot_));
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(instanceData_.size()));
        ++stats_.drawCalls;
        stats_.particles += instanceData_.size();
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void SceneRenderer::Render(const RenderSystem& system, int width, int height, float time,
                           const RenderQuality& quality, GLuint target, PanelCover* cover) {
    ++frame_;
    programs_.NewFrame();
    stats_ = {};
    const Camera* camera = system.ActiveCamera();
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    if (!camera) {
        glClearColor(0.f, 0.f, 0.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        stats_.programs = programs_.size();
        return;
    }
    // Only once there is a scene to draw: a screen of panels alone compiles none of it.
    EnsureResources();
    const Matrix4 viewProj = camera->viewProjectionMatrix();
    SunParams sun = Sun(system.MainLight());
    if (quality.shadowMapSize <= 0) {
        sun.shadows = false;
        // A map made at a higher level goes: the high level's is 6 MB, held for nothing.
        EnsureShadowMap(0);
    }
    sun.shadowTaps = quality.shadowTaps <= 1 ? 1 : 4;
    Collect(system, *camera, viewProj, quality.lodDistanceScale, cover);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Front faces are those whose cross(b - a, c - a) points outward, which a
    // left-handed view shows clockwise.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);

    Matrix4 shadowMatrix(1.f), lightViewProj(1.f);
    Vector4 shadowBounds(1.f, 1.f, 0.f, 0.f);
    if (sun.shadows) {
        EnsureShadowMap(quality.shadowMapSize);
        DropUnseenCasters(viewProj, sun.direction);
        lightViewProj = FitShadow(*camera, sun);
        const ShadowRect rect = CasterTexels(lightViewProj);
        if (rect.empty()) {
            // No shadow to draw: the receivers take the variant without taps.
            sun.shadows = false;
        } else {
            RenderShadowMap(lightViewProj, rect, target);
            LimitReceivers(lightViewProj, opaque_);
            LimitReceivers(lightViewProj, transparent_);
            shadowBounds = rect.SampleBounds(shadowMapSize_);
            // Clip space -1..1 to texture space 0..1.
            const Matrix4 bias = glm::translate(Matrix4(1.f), Vector3(0.5f)) *
                                 glm::scale(Matrix4(1.f), Vector3(0.5f));
            shadowMatrix = bias * lightViewProj;
        }
    }
    glViewport(0, 0, width, height);
    viewport_ = Vector2(static_cast<float>(width), static_cast<float>(height));
    const Color& bg = camera->backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // What a cover masks is painted over once the view is drawn: meshes and billboards keep
    // to the rest by scissor rectangles (see InClips); what little else there is need not.
    open_ = cover ? &cover->Open() : nullptr;
    scissored_ =
        open_ && !(open_->size() == 1 && open_->front() == PanelCover::Area{0, 0, width, height});
    stats_.shadowMapTexels = shadowMapSize_;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);

    const Vector3 eye = camera->transform().position();
    // What stands wholly in front of the crowd (figures, the goal, the boards)
    // first, then the crowd, then the rest: the stands behind it, and the
    // supporters behind a figure, are shaded only where nothing hides them.
    const float crowd = PrepareBillboards(system, *camera, viewProj, cover);
    nearOpaque_.clear();
    farOpaque_.clear();
    for (const DrawItem& item : opaque_)
        (item.farthest < crowd ? nearOpaque_ : farOpaque_).push_back(item);
    if (scissored_) glEnable(GL_SCISSOR_TEST);
    DrawMeshes(nearOpaque_, viewProj, eye, sun, shadowMatrix, shadowBounds);
    DrawBillboards(system, *camera, viewProj, sun, time, cover);
    DrawMeshes(farOpaque_, viewProj, eye, sun, shadowMatrix, shadowBounds);
    if (!lines_.empty()) {
        // On the ground already drawn, pulled toward the camera so its depth passes; the
        // ground's shadows are laid over them next.
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.f, -2.f);
        DrawMeshes(lines_, viewProj, eye, sun, shadowMatrix, shadowBounds);
        glDisable(GL_POLYGON_OFFSET_FILL);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glDisable(GL_SCISSOR_TEST);
    scissored_ = false;
    open_ = nullptr;
    if (sun.shadows && groundInView_) DrawGroundShadows(viewProj, lightViewProj, sun, shadowMatrix);
    if (!transparent_.empty()) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        DrawMeshes(transparent_, viewProj, eye, sun, shadowMatrix, shadowBounds);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    DrawParticles(system, *camera, viewProj, sun);

    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
    glEnable(GL_CULL_FACE);

    stats_.programs = programs_.size();

    // Free the instance buffers of billboard sets that have gone, by the programs' idle rule.
    for (auto it = instanceBuffers_.begin(); it != instanceBuffers_.end();) {
        if (frame_ - it->second.lastUsed > ProgramSet::kIdleFrames) {
            glDeleteBuffers(1, &it->second.vbo);
            it = instanceBuffers_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace sk
