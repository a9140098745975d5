#pragma once

#include <epoxy/gl.h>

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/Bounds.hpp"
#include "platform/core/Math.hpp"

namespace sk {

class ShaderProgram;

// The 3D view behind near-opaque UI panels (a line-up card, a menu column) shows through them
// at a few percent, yet costs as much to shade as the open parts of the view. Inside the
// areas a panel hides, the view is shaded one horizontal slice a frame and kept in a texture:
// the 3D pass keeps to the rest of the view by scissor rectangles (the software renderer
// spends nearly as much on a pixel that fails the depth test as on one it shades), and the
// rest of those areas is painted from the kept pixels, at most kSlices frames old. Hidden areas
// that change (a panel sliding in) are drawn in full until they have stood still for a frame. Needs
// a current GL context from the first Begin to destruction.
class PanelCover {
  public:
    // Whole pixels, x1 and y1 one past the last; y up from the bottom of the scene's target.
    struct Area {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
        bool operator==(const Area&) const = default;
        bool Overlaps(const Area& o) const {
            return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
        }
    };
    static constexpr int kSlices = 8;

    PanelCover();
    ~PanelCover();
    PanelCover(const PanelCover&) = delete;
    PanelCover& operator=(const PanelCover&) = delete;

    // This frame's hidden areas in the scene's pixels, before its 3D view is drawn.
    void Begin(std::vector<Area> areas, int width, int height);
    // Right after the 3D view's clear: the rectangles the 3D pass is to keep to this frame, one
    // scissor rectangle at a time (disjoint; the whole view when nothing is masked).
    const std::vector<Area>& Open();
    // After the 3D view, in its framebuffer: keeps the slice shaded this frame, paints the
    // rest of the hidden areas from what was kept. `over`, when not 0, is the UI's layer at the
    // view's own size (premultiplied colour, one texel a pixel): the painted areas then show it
    // over the kept view in the same unblended pass, and the UI is not to be laid over them
    // again (one pass over the panels instead of two).
    void Finish(GLuint over = 0);

    // What the 3D pass skips this frame (scene pixels); empty when it draws everything.
    const std::vector<Area>& masked() const { return masked_; }
    // The memory the kept pixels take; none while no area is hidden.
    size_t keptBytes() const {
        return 4 * static_cast<size_t>(textureWidth_) * static_cast<size_t>(textureHeight_);
    }
    // Whether `box` (pixels, as ScreenBox gives) meets none of the rectangles the pass keeps
    // to this frame, so drawing what lies in it would change no pixel. False when nothing is
    // masked.
    bool Hides(const Area& box) const;
    // The same for a sphere (world space).
    bool Hides(const Matrix4& viewProj, const Vector3& center, float radius) const;
    // The pixels a box (placed by `modelViewProj`) may cover, a pixel wider each side, within
    // the view; the whole view when it reaches behind the eye.
    Area ScreenBox(const Matrix4& modelViewProj, const Bounds& box) const;
    // The same for a sphere (world space): the box around it.
    Area ScreenBox(const Matrix4& viewProj, const Vector3& center, float radius) const;
    // `areas` with the rows of `band` taken out: each area gives up to two.
    static std::vector<Area> Without(const std::vector<Area>& areas, const Area& band);
    // The pixels of a width x height view outside every one of `areas`, as few disjoint
    // rectangles as bands of rows or of columns give.
    static std::vector<Area> Outside(const std::vector<Area>& areas, int width, int height);

  private:
    void EnsureResources();
    void DrawAreas(const std::vector<Area>& areas);

    std::vector<Area> areas_, masked_;
    std::vector<Area> open_;  // the view outside masked_, made by Begin
    Area bounds_, copy_;      // the areas' bounding box; this frame's pixels to keep
    int width_ = 0, height_ = 0;
    int stillFrames_ = 0;
    bool kept_ = false;   // the texture holds the whole bounding box
    bool drawn_ = false;  // Open was asked for: a 3D view was drawn this frame
    int slice_ = 0;
    std::unique_ptr<ShaderProgram> paint_, paintOver_;
    GLuint vao_ = 0, vbo_ = 0, texture_ = 0;
    int textureWidth_ = 0, textureHeight_ = 0;
    std::vector<float> corners_;
};

}  // namespace sk
