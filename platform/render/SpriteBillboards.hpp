#pragma once

#include <limits>
#include <memory>
#include <vector>

#include "platform/core/Color.hpp"
#include "platform/core/Component.hpp"
#include "platform/render/Texture.hpp"

namespace sk {

// Many small pictures that turn to the camera, drawn in one instanced call:
// the supporters of a stand, distant flags. Positions are in the object's
// local space. The texture is an atlas of columns x rows frames; each
// instance picks a frame, a tint and a phase for the crowd's bobbing.
class SpriteBillboards : public Component {
  public:
    struct Instance {
        Vector3 position{0.f};    // of the bottom centre, local space
        Vector2 size{0.5f, 1.f};  // metres
        Color color = Color::White();
        int frame = 0;
        float phase = 0.f;  // 0..1 of a bob cycle
    };
    enum class Facing { Upright, Camera };  // turn about y only (people), or fully (sparks)

    std::shared_ptr<Texture> atlas;  // none: plain tinted quads
    int atlasColumns = 1;
    int atlasRows = 1;
    Facing facing = Facing::Upright;
    float alphaCutoff = 0.5f;  // cut-out edges: no sorting needed
    float bobHeight = 0.f;     // metres of a jump
    float bobFrequency = 1.f;  // jumps per second (scaled time)
    // Drawn only while its object's position is nearer the camera than this, metres as seen
    // through a 60-degree lens and scaled like the meshes' detail levels: beyond it a
    // MeshRenderer on the same object with this as its drawnBeyond stands in (a painting of
    // the crowd, shaded once a pixel where thousands of small cut-out quads cost far more).
    float drawnWithin = std::numeric_limits<float>::infinity();

    void OnEnable() override;
    void OnDisable() override;

    size_t Add(const Instance& instance);
    void Clear();
    const std::vector<Instance>& instances() const { return instances_; }
    size_t size() const { return instances_.size(); }
    void SetColor(size_t index, const Color& c);
    // For bulk edits; bumps the version so the renderer re-uploads.
    std::vector<Instance>& MutableInstances();
    uint64_t version() const { return version_; }

  private:
    std::vector<Instance> instances_;
    uint64_t version_ = 1;
};

}  // namespace sk
