#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/core/Rect.hpp"
#include "platform/render/PanelCover.hpp"
#include "platform/render/TextLayout.hpp"
#include "platform/render/UiBatcher.hpp"
#include "platform/ui/UiMesh.hpp"

namespace sk {

struct CanvasScaler;
class Font;
class GpuCache;
class Image;
class ShaderProgram;
class Text;
class Texture;
class TextureLibrary;
class World;

// The UI half of a frame: every enabled canvas of the world's EventSystem
// in sortingOrder, each graphic in hierarchy order, mapped to the window by
// the canvas scaler's letterbox fit. Images come from the UI's own meshes
// (fill, slices, aspect); text is laid out here with the DejaVu fonts, with
// its shadow or outline drawn first. One vertex upload per frame; graphics that
// share a texture are drawn together where nothing between them overlaps
// (UiBatcher). Parts of a sprite that are plain white (a sliced panel's
// middle) and untextured images are drawn without reading a texture: on the
// software renderer that is most of a pixel's cost.
// A UI that stands still is drawn once into a layer of the window's size (premultiplied
// colour) and laid over each frame with one draw; a frame that changes some of its triangles
// redraws the layer only within their old and new boxes, and one that changes which draws
// there are (a panel opening, a label of other length) is drawn directly. Over a 3D view
// stretched to the window the layer is laid in the stretch's own pass.
class UiRenderer {
  public:
    explicit UiRenderer(GpuCache& cache);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Lays out this frame's UI (meshes, text, draws) without drawing it.
    void Prepare(World& world);
    // Once a frame after Prepare, for a window of `width` x `height` pixels: when the UI stands
    // still, brings its layer up to date (the bound framebuffer stays bound) and returns true;
    // false when this frame's UI is to be drawn directly.
    bool Update(int width, int height);
    // The layer Update keeps: premultiplied colour, one texel a window pixel.
    GLuint layer() const { return layerTexture_; }
    // Draws what Prepare laid out over the bound framebuffer: the layer when Update kept it
    // (unless a pass of its own lays layer() over), else the UI itself. A kept layer is laid
    // over its footprint only, less `skip` (window pixels another pass has laid it over).
    void Draw(int width, int height, std::span<const PanelCover::Area> skip = {});
    // Where the layer Update keeps may colour a pixel: disjoint rectangles of window pixels
    // (y up) round the UI's triangles, a few tiles each; what lies outside shows no UI.
    const std::vector<PanelCover::Area>& footprint() const { return footprint_; }
    int drawCalls() const { return drawCalls_; }
    // Window pixels of the UI the last Draw drew afresh (directly or into its layer); 0 when
    // the whole UI came from the layer.
    long redrawnPixels() const { return redrawnPixels_; }
    // Upright untextured parts at least this opaque hide the 3D view behind them: what shows
    // through is at most a tenth of it.
    static constexpr float kHides = 0.9f;
    // Where the prepared UI hides the 3D view (window pixels, y up), none inside another.
    const std::vector<Rect>& hidden() const { return hidden_; }

    // Reads the two faces text is drawn with, once for the process, so that the first frame
    // need not: safe from any thread (the game reads them while its window opens). Every
    // renderer then draws with those two, on the game thread only.
    static void ReadFaces();
    // A text a coming screen shows: its size in window pixels and its face.
    struct TextSample {
        std::string_view text;
        int pixels = 0;
        bool bold = false;
    };
    // Reads the faces and bakes the glyph atlases `texts` are drawn from, ahead of the frame
    // that first draws them (the game does it for its first screen while the window opens:
    // that frame would otherwise wait for them). Any thread, but before any renderer draws.
    static void BakeGlyphs(std::span<const TextSample> texts);

  private:
    // The textured program at the first frame, the plain-colour one from the second: the
    // first frame (the game's first picture) draws plain colour with the textured program over
    // a white texel and waits for one compile, not two.
    void EnsureResources();
    void AddImage(const Image& image, const CanvasScaler& scaler, const TextureLibrary* library);
    void AddText(const Text& text, const CanvasScaler& scaler);
    void AddGlyphs(const Vector2& offset, const Color& color, float rotationDeg,
                   const Vector2& pivot);
    // Whether every texel a triangle with these texture coordinates can read (linear
    // filtering included) is opaque white, remembered per texture version and region.
    // Adds a plain-colour image's triangles, the wholly opaque ones to draws without blending.
    void AddPlain(const std::vector<UiVertex>& plain);
    // Collects the parts of `plain` (a plain-colour image's triangles) that hide the view.
    void AddHidden(const std::vector<UiVertex>& plain);
    bool PlainWhite(const Texture& texture, Vector2 uvMin, Vector2 uvMax);
    Font* FontFor(bool bold);
    // Remembers a texture this frame's UI reads, so that a change to its pixels redraws the UI.
    GLuint Use(const Texture& texture);
    // Pixels (x0, y0, x1, y1, y up) that differ from the last frame's UI: empty when none,
    // the whole window when its draws differ.
    struct Pixels {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
        long area() const { return empty() ? 0 : static_cast<long>(x1 - x0) * (y1 - y0); }
    };
    Pixels Changed(int width, int height, bool& draws) const;
    // The batches with the blending each asks for, over whatever framebuffer is bound.
    void DrawBatches(const Vector2& screen);
    // Draws the UI into the layer within `area`, made or resized for the window first.
    void RedrawLayer(int width, int height, const Pixels& area);
    // The footprint of this frame's triangles in a window of `width` x `height` pixels.
    void MakeFootprint(int width, int height);

    GpuCache& cache_;
    std::unique_ptr<ShaderProgram> textured_, plain_;
    GLuint vao_ = 0, vbo_ = 0;
    std::shared_ptr<Font> regular_, bold_;
    GLuint fontTexture_ = 0;  // atlas of the text being added
    // Kept between frames so drawing allocates nothing once warmed up.
    std::vector<UiVertex> vertices_, scratch_, plainPart_, texturedPart_, opaquePart_, blendedPart_;
    UiBatcher batcher_;
    const std::vector<UiBatcher::Batch>* batches_ = nullptr;
    std::vector<Rect> hidden_;
    int drawCalls_ = 0;
    long redrawnPixels_ = 0;
    // What the layer holds: the last frame's vertices, draws and textures read (id, version).
    using TextureVersion = std::pair<uint64_t, uint64_t>;
    std::vector<TextureVersion> textures_, layerTextures_;
    std::vector<UiVertex> layerVertices_;
    std::vector<UiBatcher::Batch> layerBatches_;
    bool layerValid_ = false;  // the layer holds the last frame's UI
    bool layered_ = false;     // this frame's UI is the layer
    GLuint layerFbo_ = 0, layerTexture_ = 0;
    std::vector<PanelCover::Area> footprint_, laid_;
    std::vector<uint8_t> tiles_;  // of the footprint, one byte a tile
    int layerWidth_ = 0, layerHeight_ = 0;
    std::vector<GlyphQuad> glyphs_;
    using PlainKey = std::tuple<uint64_t, uint64_t, int, int, int, int>;  // id, version, texels
    std::map<PlainKey, bool> plainWhite_;
};

}  // namespace sk
