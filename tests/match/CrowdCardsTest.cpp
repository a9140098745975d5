#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "match/StadiumFixture.hpp"
#include "match/TribunManager.hpp"
#include "platform/core/World.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/OffscreenGl.hpp"
#include "platform/render/SpriteBillboards.hpp"
#include "platform/render/Texture.hpp"
#include "scenes/match/CrowdCards.hpp"
#include "scenes/match/StadiumTextures.hpp"

namespace {

using sk::Color;
using Cards = scenes::CrowdCards;

// Every block of the stands paints its supporters on its cards where they stand, in their own
// colours, and paints them again when the crowd is dressed anew.
class CrowdCardsTest : public ::testing::Test, protected StadiumFixture {
  protected:
    void SetUp() override { Build(world); }

    std::vector<Cards*> AllCards() {
        std::vector<Cards*> out;
        for (int h = 0; h < 2; ++h)
            for (Cards* c : stadium.tribunManager->parts[static_cast<size_t>(h)]
                                ->GetComponentsInChildren<Cards>())
                out.push_back(c);
        return out;
    }
    // The texel on card `card` at a supporter's chest, a little below the middle of the
    // figure, where every pose shows the shirt.
    static Color Chest(const Cards& cards, size_t i, int card) {
        const auto& s = cards.billboards->GetComponent<sk::SpriteBillboards>()->instances()[i];
        const Cards::Seat& seat = cards.seats[i];
        const int j = seat.row - card;
        const float up = cards.rowHeights[static_cast<size_t>(seat.row)] -
                         cards.rowHeights[static_cast<size_t>(card)] + 0.42f * s.size.y;
        const auto x = static_cast<int>(seat.along[static_cast<size_t>(j)] *
                                        scenes::CardFrames::kTexelsPerMetre);
        const auto y =
            card * Cards::kCardTexels + static_cast<int>(up * scenes::CardFrames::kTexelsPerMetre);
        return cards.texture->GetPixel(x, y);
    }

    sk::World world;
};

TEST_F(CrowdCardsTest, EverySupporterShowsOnItsCardsInItsOwnColour) {
    world.Step(1.f / 60.f);  // the first frame paints the crowd as built
    const std::vector<Cards*> all = AllCards();
    ASSERT_GT(all.size(), 20u);
    size_t supporters = 0;
    for (Cards* cards : all) {
        auto* crowd = cards->billboards->GetComponent<sk::SpriteBillboards>();
        ASSERT_NE(crowd, nullptr);
        ASSERT_EQ(cards->seats.size(), crowd->size());
        // The far stand-in takes over exactly where the billboards stop.
        auto* renderer = cards->gameObject().GetComponent<sk::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->drawnBeyond, crowd->drawnWithin);
        EXPECT_EQ(cards->texture->height(),
                  static_cast<int>(cards->rowHeights.size()) * Cards::kCardTexels);
        supporters += crowd->size();
        // Red and blue by turns, as two teams' supporters might sit.
        auto& instances = crowd->MutableInstances();
        for (size_t i = 0; i < instances.size(); ++i)
            instances[i].color =
                i % 2 ? Color{0.1f, 0.2f, 0.95f, 1.f} : Color{0.95f, 0.1f, 0.1f, 1.f};
    }
    EXPECT_EQ(supporters, stadium.supporters);
    world.Step(1.f / 60.f);  // and the next paints it anew

    for (Cards* cards : all) {
        const size_t count = cards->seats.size();
        size_t wrong = 0;
        for (size_t i = 0; i < count; ++i) {
            // On its own row's card nobody stands in front of it.
            const Color c = Chest(*cards, i, cards->seats[i].row);
            if (i % 2 ? !(c.b > 2.f * c.r) : !(c.r > 2.f * c.b)) ++wrong;
        }
        EXPECT_EQ(wrong, 0u) << cards->gameObject().name << ": " << wrong << " of " << count;
    }
}

// The stadium's textures are shared by every stadium the game builds and may give up their
// pixels once drawn: a stadium built after one was drawn (the match after the menu) still
// paints its crowd on the cards.
TEST_F(CrowdCardsTest, AStadiumBuiltAfterOneWasDrawnStillPaintsItsCrowd) {
    OffscreenScreen screen;
    std::string error;
    if (!screen.Open(1280, 720, error)) GTEST_SKIP() << "no OpenGL context: " << error;
    world.Step(1.f / 60.f);
    screen.Frame(world);
    ASSERT_GT(screen.renderer().sceneStats().billboards, 0u) << "the first stadium drew no crowd";
    {
        sk::World next;
        StadiumFixture again;
        again.Build(next);
        for (int h = 0; h < 2; ++h)
            for (Cards* cards : again.stadium.tribunManager->parts[static_cast<size_t>(h)]
                                    ->GetComponentsInChildren<Cards>())
                for (auto& s :
                     cards->billboards->GetComponent<sk::SpriteBillboards>()->MutableInstances())
                    s.color = {0.95f, 0.1f, 0.1f, 1.f};
        next.Step(1.f / 60.f);
        size_t wrong = 0, count = 0;
        for (int h = 0; h < 2; ++h)
            for (Cards* cards : again.stadium.tribunManager->parts[static_cast<size_t>(h)]
                                    ->GetComponentsInChildren<Cards>())
                for (size_t i = 0; i < cards->seats.size(); ++i, ++count) {
                    const Color c = Chest(*cards, i, cards->seats[i].row);
                    if (!(c.r > 2.f * c.b)) ++wrong;
                }
        EXPECT_EQ(wrong, 0u) << wrong << " of " << count << " supporters missing from the cards";
    }
    screen.Close();
}

// Each pose's frame of the supporters' atlas holds its whole figure and little more: a frame
// cut too tight would crop a hand or a head, one too loose would rasterise empty texels on
// every supporter of that pose.
TEST(SupporterAtlasTest, EachPosesFrameHoldsItsWholeFigureAndLittleElse) {
    const auto atlas = scenes::MakeSupporterAtlas();
    const int w = atlas->width() / scenes::kSupporterFrames, h = atlas->height();
    float narrowest = 1.f;
    for (int f = 0; f < scenes::kSupporterFrames; ++f) {
        int left = w, right = -1, top = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (atlas->GetPixel(f * w + x, y).a >= 0.5f) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::max(top, y);
                }
        ASSERT_GE(right, 0) << "frame " << f << " is empty";
        const sk::Vector2 share = scenes::SupporterFrameShare(f);
        EXPECT_LE(share.x, scenes::kSupporterFrameShare);
        EXPECT_LE(share.y, 1.f);
        // Up to the widest frame and the figure's box, whatever the pose reaches shows.
        if (share.x < scenes::kSupporterFrameShare) {
            EXPECT_GE(left, 1) << "frame " << f << " cut at its left";
            EXPECT_LE(right, w - 2) << "frame " << f << " cut at its right";
        }
        if (share.y < 1.f) EXPECT_LE(top, h - 2) << "frame " << f << " cut at its top";
        EXPECT_LE(left + (w - 1 - right), 8) << "frame " << f << " wider than its figure";
        EXPECT_GE(top, h - 6) << "frame " << f << " taller than its figure";
        narrowest = std::min(narrowest, share.x);
    }
    // The clapping pose keeps its arms in: its billboard is far narrower than the widest.
    EXPECT_LT(narrowest, 0.75f * scenes::kSupporterFrameShare);
}

}  // namespace
