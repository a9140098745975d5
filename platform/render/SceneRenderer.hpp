#pragma once

#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Bounds.hpp"
#include "platform/core/Math.hpp"
#include "platform/render/BillboardBlocks.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/PanelCover.hpp"
#include "platform/render/ProgramSet.hpp"
#include "platform/render/ShadowFootprint.hpp"
#include "platform/render/ShadowRect.hpp"
#include "platform/render/SpriteBillboards.hpp"

namespace sk {

class Camera;
class GpuCache;
class Light;
class Material;
class ParticleSystem;
class RenderSystem;
struct RenderQuality;
class Texture;

// The 3D half of a frame: the sun's shadow map, opaque meshes nearest first
// with cut-out billboards by blocks (those in view, nearest first) after the
// meshes wholly in front of them, transparent meshes back to front, then
// particles. Draws through the RenderSystem's
// active camera into the current framebuffer. GL objects are made at the first frame.
class SceneRenderer {
  public:
    struct Stats {
        int drawCalls = 0;
        size_t triangles = 0;  // camera pass only
        size_t billboards = 0;
        size_t particles = 0;
        int shadowMapTexels = 0;  // a side of the sun's shadow map held; 0 for none
        size_t programs = 0;      // held once the frame is drawn
    };

    explicit SceneRenderer(GpuCache& cache);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Draws into `target` (0: the window's framebuffer) of `width` x `height` pixels with the
    // knobs of `quality`. Clears to black when no camera is on. With a `cover`, what it masks
    // right after the clear is left undrawn.
    void Render(const RenderSystem& system, int width, int height, float time,
                const RenderQuality& quality, GLuint target = 0, PanelCover* cover = nullptr);
    const Stats& stats() const { return stats_; }

    // Edge of the cubes billboard sets are culled by (a stand's crowd: a few
    // dozen blocks per tier), metres.
    static constexpr float kBillboardBlockSize = 8.f;
    // Bones a skinned renderer may have (a mat4 uniform each).
    static constexpr size_t kMaxBones = 32;

  private:
    struct DrawItem {
        const Mesh* mesh;
        SubMesh sub;
        const Material* material;
        Matrix4 model;   // identity for a skinned mesh: its bones place it
        Vector3 center;  // world bounding sphere
        float radius;
        // Placed by model: a rigid mesh's bounds; a skinned one's (its model the
        // identity), the world box its bones' parts reach.
        Bounds box;
        float distance;                 // squared, from the camera
        float farthest;                 // from the camera to the far side of the sphere, m
        uint32_t firstBone, boneCount;  // in bones_; no bones for a rigid mesh
        int program;                    // shader feature bits of the material and the renderer
        bool castShadows;
        bool closed;      // the renderer's closedMesh
        bool flatGround;  // the renderer's: its shadows are laid over it
        // Flat ground of a matte lit material: its light, the same all over, is worked out
        // once and folded into its colour, and it takes the unlit variant.
        bool lightFolded;
        PanelCover::Area screen;  // the pixels it may cover (everywhere without a cover)
    };
    struct SunParams {
        Vector3 direction;
        Vector3 color;
        Vector3 ambientSky, ambientGround;
        Vector3 fogColor;
        float fogDensity;
        bool shadows;
        float shadowStrength, shadowDistance;
        int shadowTaps = 4;  // of the map per shadowed pixel: 4 or 1
    };
    // One billboard as the vertex shader reads it (36 bytes).
    struct GpuBillboard {
        Vector4 positionPhase;
        Vector4 sizeRotationFrame;
        std::array<uint8_t, 4> color;
    };
    // A billboard set's instances on the GPU, in the order of its blocks.
    struct InstanceBuffer {
        GLuint vbo = 0;
        uint64_t version = 0;
        uint64_t lastUsed = 0;
        std::vector<BillboardBlocks::Block> blocks;
    };
    struct VisibleBlock {
        float distance;  // squared, from the camera
        const BillboardBlocks::Block* block;
        PanelCover::Area screen;  // as DrawItem::screen
    };

    // The light on flat ground placed by `model` (facing up before it), as the lit shader
    // works it out for a face turned toward its normal: ambient by the normal's height and the
    // sun by n.l, unshadowed.
    static Vector3 FlatGroundLight(const Matrix4& model, const SunParams& sun);
    void EnsureResources();
    // (Re)makes the shadow map at `size` texels a side when it has another size.
    void EnsureShadowMap(int size);
    // The programs, each made when first drawn with: a surface's by its feature bits, the
    // shadow map's for rigid or skinned casters, the billboard sets' with or without cut-out.
    ShaderProgram& Program(int features);
    ShaderProgram& DepthProgram(bool skinned);
    ShaderProgram& BillboardProgram(bool cutout);
    SunParams Sun(const Light* light) const;
    void Collect(const RenderSystem& system, const Camera& camera, const Matrix4& viewProj,
                 float lodDistanceScale, const PanelCover* cover);
    // Drops the casters whose shadows cannot fall in view: the box round each, followed along
    // the sun's rays `sunDir` down to the ground, lies wholly outside `viewProj`'s frustum.
    void DropUnseenCasters(const Matrix4& viewProj, const Vector3& sunDir);
    Matrix4 FitShadow(const Camera& camera, const SunParams& sun) const;
    // Where `item` lies in the map: the texels of its bounds as the sun sees them.
    ShadowRect ItemTexels(const DrawItem& item, const Matrix4& lightViewProj) const;
    // The part of the map the casters cover; empty when none is in reach.
    // Each caster's own part goes into casterRects_.
    ShadowRect CasterTexels(const Matrix4& lightViewProj);
    // Drops the shadow taps of the receivers under no caster's part of the map.
    void LimitReceivers(const Matrix4& lightViewProj, std::vector<DrawItem>& items) const;
    // Lays the shadows over the flat ground drawn this frame: on the highest
    // ground in view, over the footprints of the casters in the map.
    void DrawGroundShadows(const Matrix4& viewProj, const Matrix4& lightViewProj,
                           const SunParams& sun, const Matrix4& shadowMatrix);
    void RenderShadowMap(const Matrix4& lightViewProj, const ShadowRect& rect, GLuint target);
    void DrawMeshes(const std::vector<DrawItem>& items, const Matrix4& viewProj, const Vector3& eye,
                    const SunParams& sun, const Matrix4& shadowMatrix, const Vector4& shadowBounds);
    // Calls `draw` for a draw of `triangles` that may cover the pixels of `box`: once, or while
    // a cover masks part of the view, with the scissor set to the open parts of the box (none:
    // no call), once for all of them or once each.
    template <class Draw>
    void InClips(const PanelCover::Area& box, size_t triangles, Draw&& draw);
    // Uploads the billboard sets the camera shows and returns how far their
    // nearest visible block is (m; infinity for none).
    float PrepareBillboards(const RenderSystem& system, const Camera& camera,
                            const Matrix4& viewProj, const PanelCover* cover);
    // The blocks of one set in view and not wholly behind `cover`, nearest first, into
    // visibleBlocks_.
    void FindVisibleBlocks(const InstanceBuffer& buf, const Matrix4& model,
                           const std::array<Vector4, 6>& planes, const Matrix4& viewProj,
                           const Vector3& eye, const PanelCover* cover);
    // Whether the camera at `eye` is near enough to draw the set at all.
    bool Within(const SpriteBillboards& set, const Vector3& eye) const;
    // Draws the sets PrepareBillboards uploaded this frame.
    void DrawBillboards(const RenderSystem& system, const Camera& camera, const Matrix4& viewProj,
                        const SunParams& sun, float time, const PanelCover* cover);
    void DrawParticles(const RenderSystem& system, const Camera& camera, const Matrix4& viewProj,
                       const SunParams& sun);
    // Points the billboard vertex array's instance attributes at `vbo`, from
    // instance `first` on.
    void BindInstances(GLuint vbo, size_t first = 0);
    // Uploads the set's instances, block by block, if they changed.
    void Upload(const SpriteBillboards& set, InstanceBuffer& buf);
    // Uses the program and sets what all billboards of this frame share.
    void SetBillboardFrame(ShaderProgram& p, const Matrix4& viewProj, const Camera& camera,
                           const SunParams& sun, float time);

    GpuCache& cache_;
    Stats stats_;
    std::vector<ShadowRect> casterRects_;  // this frame's, one a caster in reach
    float groundHeight_ = 0.f;             // of the highest flat ground in view
    bool groundInView_ = false;
    ProgramSet programs_;
    GLuint shadowFbo_ = 0, shadowTexture_ = 0, shadowDepth_ = 0;
    int shadowMapSize_ = 0;  // texels a side of the map held; 0 for none
    GLuint quadVao_ = 0, quadVbo_ = 0, streamVbo_ = 0;
    GLuint groundVao_ = 0, groundVbo_ = 0;  // the ground shadows' quads, world positions
    ShadowFootprints groundFootprints_;
    std::vector<Vector4> casterBalls_;  // one caster's, for its footprint
    std::vector<Vector3> groundTriangles_;
    std::unique_ptr<Texture> dot_;  // the default particle
    std::unique_ptr<Material> fallback_;
    std::unordered_map<uint64_t, InstanceBuffer> instanceBuffers_;
    uint64_t frame_ = 0;
    // Kept between frames so drawing allocates nothing once warmed up.
    std::vector<DrawItem> opaque_, transparent_, casters_;
    std::vector<DrawItem> lines_;  // painted on the ground: after it, under its shadows
    Vector2 viewport_{1.f};        // pixels of the view being drawn
    std::vector<DrawItem> nearOpaque_, farOpaque_;  // opaque_ split by the crowd's distance
    std::vector<Matrix4> bones_;  // this frame's skinned renderers' bone matrices, world space
    std::vector<GpuBillboard> instanceData_;
    std::vector<VisibleBlock> visibleBlocks_;
    // This frame's open parts of the view while a cover masks some of it (InClips).
    const std::vector<PanelCover::Area>* open_ = nullptr;
    bool scissored_ = false;
    // This frame's metres seen through a 60-degree lens, at the quality's detail scale, per
    // metre from the camera: what drawnWithin and drawnBeyond compare with.
    float seenPerMetre_ = 1.f;
};

}  // namespace sk
