#pragma once

#include <filesystem>
#include <set>
#include <string>

namespace sk {
class Texture;
class World;
}  // namespace sk

namespace app {

// Pictures of every kind of screen a windowed run passes (`--screen-tour DIR`), for looking
// at the whole game as a player meets it. A screen's kind is the scene and the panels shown
// on its canvases. Each kind is pictured once, by the last frame it showed (its fades and
// slides are over by then), and only when it stayed up for a few frames. A match's views
// often end in a fade through black: a black frame is pictured only when its kind showed
// nothing else.
class ScreenTour {
  public:
    // A kind shown for fewer frames is passed over as a transition. Low, since the bots move on
    // as soon as a control answers, and a window under load draws few frames a second.
    static constexpr int kMinFrames = 3;

    explicit ScreenTour(std::filesystem::path dir) : dir_(std::move(dir)) {}

    // "scene <n>" and, for each enabled canvas in creation order, "<canvas>: <child> ..." with
    // its active children: what tells one screen from another.
    static std::string KindOf(const sk::World& world);

    // Nearly every pixel black, whatever text lies on it (a fade with its subtitles).
    static bool MostlyBlack(const sk::Texture& frame);

    // What to do with a frame just drawn (`black`: MostlyBlack of it): keep a copy of it (it
    // may be its kind's last), and first write the copy kept of the frame before to `write`
    // when that frame ended its kind.
    struct Step {
        std::filesystem::path write;
        bool keep = false;
    };
    Step AfterFrame(const sk::World& world, bool black);
    // At the end of the run: where the copy kept of the last frame goes, if anywhere.
    std::filesystem::path Finish();

  private:
    std::filesystem::path Close();

    std::filesystem::path dir_;
    std::set<std::string> pictured_;
    std::string showing_;  // the kind on screen, and for how many frames
    int frames_ = 0;
    bool keptSeen_ = false;  // a frame of this kind that was not black is kept
};

}  // namespace app
