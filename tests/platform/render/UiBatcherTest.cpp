#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

#include "platform/render/UiBatcher.hpp"

namespace {

using sk::UiBatcher;
using sk::UiVertex;
using sk::Vector2;

// A rectangle of pixels drawn with one texture; its index rides in the colour so the order
// of the batcher's output can be read back.
struct Piece {
    uint32_t texture;
    Vector2 min, max;
};

std::vector<UiVertex> Quad(const Piece& p, int index) {
    const sk::Color id{static_cast<float>(index), 0.f, 0.f, 1.f};
    const UiVertex a{p.min, {}, id}, b{{p.max.x, p.min.y}, {}, id}, c{p.max, {}, id},
        d{{p.min.x, p.max.y}, {}, id};
    return {a, b, c, a, c, d};
}

bool Overlap(const Piece& a, const Piece& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

struct Result {
    size_t draws = 0;
    std::vector<int> order;  // piece indices as drawn
    bool texturesMatch = true;
};

Result Batch(UiBatcher& batcher, const std::vector<Piece>& pieces) {
    batcher.Clear();
    for (size_t i = 0; i < pieces.size(); ++i) {
        const auto v = Quad(pieces[i], static_cast<int>(i));
        batcher.Add(pieces[i].texture, v.data(), v.size());
    }
    std::vector<UiVertex> vertices;
    Result r;
    const auto& batches = batcher.Finish(vertices);
    r.draws = batches.size();
    size_t expected = 0;
    for (const UiBatcher::Batch& b : batches) {
        EXPECT_EQ(b.first, expected);
        expected += b.count;
        for (size_t v = b.first; v < b.first + b.count; v += 6) {
            const int index = static_cast<int>(vertices[v].color.r);
            r.order.push_back(index);
            r.texturesMatch = r.texturesMatch && pieces[index].texture == b.texture;
        }
    }
    EXPECT_EQ(expected, vertices.size());
    return r;
}

// Every piece drawn exactly once with its own texture, and any two that share a pixel in the
// order they were added.
void ExpectSamePicture(const std::vector<Piece>& pieces, const Result& r) {
    ASSERT_EQ(r.order.size(), pieces.size());
    EXPECT_TRUE(r.texturesMatch);
    std::map<int, size_t> at;
    for (size_t k = 0; k < r.order.size(); ++k) at[r.order[k]] = k;
    ASSERT_EQ(at.size(), pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i)
        for (size_t j = i + 1; j < pieces.size(); ++j) {
            if (!Overlap(pieces[i], pieces[j])) continue;
            EXPECT_LT(at[static_cast<int>(i)], at[static_cast<int>(j)]) << i << " then " << j;
        }
}

// A screen as the game builds them: a dim, a card, then rows of a list, each a plate with a
// number and a name in two font atlases over it.
std::vector<Piece> ListScreen(int rows) {
    std::vector<Piece> p = {{0, {0, 0}, {1280, 720}}, {5, {60, 40}, {1220, 680}}};
    for (int r = 0; r < rows; ++r) {
        const float y = 600.f - 38.f * r;
        p.push_back({5, {90, y}, {630, y + 34}});        // plate: texture 5 (its rounded rim)
        p.push_back({0, {102, y + 12}, {618, y + 22}});  // the plate's plain middle
        p.push_back({7, {100, y + 8}, {140, y + 28}});   // number, atlas 7
        p.push_back({8, {160, y + 8}, {400, y + 28}});   // name, atlas 8
    }
    return p;
}

TEST(UiBatcherTest, ScreensKeepTheirPictureInFewDraws) {
    struct Case {
        const char* name;
        std::vector<Piece> pieces;
        size_t draws;
    };
    const std::vector<Case> cases = {
        {"nothing", {}, 0},
        // A list's draws do not grow with its rows: the dim, the card with the plates' rims,
        // the plates' middles, the numbers, the names.
        {"list of 2", ListScreen(2), 5},
        {"list of 10", ListScreen(10), 5},
        // Touching edges share no pixel: two plates side by side join.
        {"touching", {{1, {0, 0}, {10, 10}}, {2, {10, 0}, {20, 10}}, {1, {20, 0}, {30, 10}}}, 2},
        // A caption over its plate, then a second plate over that caption: the second plate
        // cannot join the first.
        {"stacked", {{1, {0, 0}, {10, 10}}, {2, {2, 2}, {8, 8}}, {1, {5, 5}, {15, 15}}}, 3},
        // The same texture again after something it does not overlap joins the first draw.
        {"interleaved",
         {{1, {0, 0}, {10, 10}},
          {2, {20, 0}, {30, 10}},
          {1, {40, 0}, {50, 10}},
          {2, {60, 0}, {70, 10}}},
         2},
    };
    UiBatcher batcher;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result r = Batch(batcher, c.pieces);
        ExpectSamePicture(c.pieces, r);
        EXPECT_EQ(r.draws, c.draws);
    }
}

// Random heaps of overlapping rectangles in three textures: whatever the draws, every pixel
// still sees its pieces in the order they came.
TEST(UiBatcherTest, OverlappingPiecesKeepTheirOrder) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> pos(0.f, 200.f), size(1.f, 60.f);
    std::uniform_int_distribution<int> texture(0, 2);
    UiBatcher batcher;
    for (int round = 0; round < 50; ++round) {
        std::vector<Piece> pieces;
        for (int i = 0; i < 40; ++i) {
            const Vector2 lo{pos(rng), pos(rng)};
            pieces.push_back(
                {static_cast<uint32_t>(texture(rng)), lo, lo + Vector2{size(rng), size(rng)}});
        }
        const Result r = Batch(batcher, pieces);
        ExpectSamePicture(pieces, r);
        EXPECT_LT(r.draws, pieces.size());
    }
}

}  // namespace
