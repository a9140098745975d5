#include "scenes/match/StadiumStands.hpp"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <utility>

#include "platform/render/Material.hpp"
#include "platform/render/MeshBuilder.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/SpriteBillboards.hpp"
#include "platform/render/Texture.hpp"
#include "scenes/match/CrowdCards.hpp"
#include "scenes/match/FacingQuad.hpp"
#include "scenes/match/StadiumMaterials.hpp"
#include "scenes/match/StadiumTextures.hpp"

namespace scenes {
namespace {

using L = BowlLayout;
using sk::Color;
using sk::Vector2;
using sk::Vector3;

constexpr Color kSeat{0.2f, 0.25f, 0.36f, 1.f};
constexpr Color kRiser{0.14f, 0.16f, 0.21f, 1.f};
constexpr Color kWall{0.3f, 0.31f, 0.33f, 1.f};
constexpr Color kFascia{0.1f, 0.11f, 0.14f, 1.f};
constexpr Color kRoofUnder{0.26f, 0.27f, 0.3f, 1.f};
constexpr Color kRoofEdge{0.88f, 0.89f, 0.9f, 1.f};
constexpr Color kRoofTop{0.6f, 0.62f, 0.65f, 1.f};

constexpr int kArcSteps = 8;        // segments per rounded corner
constexpr float kSeatBack = 0.32f;  // m from a row's front edge to where its supporters stand

// The inner edge of one stand half, (x, z) with the outward normal at each
// point, starting behind the goal on the centre line and running round to
// the centre line behind the far goal. Offsetting every point along its
// normal gives a row further out (the corners stay round).
struct Contour {
    std::vector<Vector2> p, n;
    std::vector<float> s;  // inner-edge arc length at each point

    float length() const { return s.back(); }

    // Point i moved `offset` along its normal, at height y.
    Vector3 Point(size_t i, float offset, float y) const {
        const Vector2 q = p[i] + n[i] * offset;
        return {q.x, y, q.y};
    }
    // A fraction t along segment seg (points seg and seg + 1, so seg + 1 < p.size()): a
    // corner is Point, never At(i, 0, ...), which would read past the last point.
    Vector3 At(size_t seg, float t, float offset, float y) const {
        const Vector3 a = Point(seg, offset, y);
        return a + (Point(seg + 1, offset, y) - a) * t;
    }
    Vector3 Normal(size_t seg, float t) const {
        const Vector2 m = glm::normalize(n[seg] + (n[seg + 1] - n[seg]) * t);
        return {m.x, 0.f, m.y};
    }
    // The segment and fraction at inner-edge arc length `arc`.
    std::pair<size_t, float> Locate(float arc) const {
        for (size_t i = 0; i + 1 < s.size(); ++i)
            if (arc <= s[i + 1] || i + 2 == s.size()) {
                const float span = s[i + 1] - s[i];
                return {i, span > 0.f ? std::clamp((arc - s[i]) / span, 0.f, 1.f) : 0.f};
            }
        return {0, 0.f};
    }
    // Inner-edge arc length of the point a fraction t along segment seg.
    float Arc(size_t seg, float t) const { return s[seg] + (s[seg + 1] - s[seg]) * t; }
};

Contour HalfContour(int half) {
    const float nearZ = L::kCentreZ + L::kHalfZ, farZ = L::kCentreZ - L::kHalfZ;
    const float straightX = L::kHalfX - L::kCornerRadius;
    Contour c;
    auto add = [&](Vector2 point, Vector2 normal) {
        if (!c.p.empty() && glm::length(point - c.p.back()) < 1e-4f) return;
        c.p.push_back(point);
        c.n.push_back(normal);
    };
    auto arc = [&](Vector2 centre, float fromDeg, float toDeg) {
        for (int k = 0; k <= kArcSteps; ++k) {
            const float a = glm::radians(fromDeg + (toDeg - fromDeg) * k / kArcSteps);
            const Vector2 dir(std::cos(a), std::sin(a));
            add(centre + dir * L::kCornerRadius, dir);
        }
    };
    add({0.f, nearZ}, {0.f, 1.f});
    arc({straightX, nearZ - L::kCornerRadius}, 90.f, 0.f);
    arc({straightX, farZ + L::kCornerRadius}, 0.f, -90.f);
    add({0.f, farZ}, {0.f, -1.f});
    if (half == 0)
        for (size_t i = 0; i < c.p.size(); ++i) {
            c.p[i].x = -c.p[i].x;
            c.n[i].x = -c.n[i].x;
        }
    c.s.assign(c.p.size(), 0.f);
    for (size_t i = 1; i < c.p.size(); ++i) c.s[i] = c.s[i - 1] + glm::length(c.p[i] - c.p[i - 1]);
    return c;
}

enum class Facing { Up, Down, Inward };

Vector3 FacingVector(Facing f, const Vector3& outward) {
    switch (f) {
        case Facing::Up:
            return sk::kUp;
        case Facing::Down:
            return -sk::kUp;
        default:
            return -outward;
    }
}

// A band all along the half between two points of the stand's cross-section
// (offset from the inner edge, height), in pieces of at most kBandPiece metres
// along the inner edge: the renderer's fog is worked out at their corners.
void Band(sk::MeshBuilder& mb, const Contour& c, float dA, float yA, float dB, float yB,
          const Color& color, Facing facing) {
    constexpr float kBandPiece = 16.f;
    mb.SetColor(color);
    for (size_t i = 0; i + 1 < c.p.size(); ++i) {
        const Vector3 outward = c.Normal(i, 0.5f);
        const int pieces =
            std::max(1, static_cast<int>(std::ceil((c.s[i + 1] - c.s[i]) / kBandPiece)));
        for (int k = 0; k < pieces; ++k) {
            const float t0 = static_cast<float>(k) / pieces;
            const float t1 = static_cast<float>(k + 1) / pieces;
            AddFacingQuad(mb, c.At(i, t0, dA, yA), c.At(i, t1, dA, yA), c.At(i, t1, dB, yB),
                          c.At(i, t0, dB, yB), FacingVector(facing, outward));
        }
    }
}

// One row of steps: where its tread starts and ends, and its height.
struct Row {
    float front, back, height, rise;
};

std::vector<Row> LowerRows() {
    std::vector<Row> rows;
    for (int r = 0; r < L::kLowerRows; ++r)
        rows.push_back({r * L::kLowerTread, (r + 1) * L::kLowerTread,
                        L::kLowerFront + r * L::kLowerRise,
                        r == 0 ? L::kLowerFront : L::kLowerRise});
    return rows;
}

std::vector<Row> UpperRows() {
    std::vector<Row> rows;
    for (int r = 0; r < L::kUpperRows; ++r)
        rows.push_back({L::kUpperOffset + r * L::kUpperTread,
                        L::kUpperOffset + (r + 1) * L::kUpperTread,
                        L::kUpperFront + r * L::kUpperRise, r == 0 ? 0.f : L::kUpperRise});
    return rows;
}

// The bowl without the steps its supporters stand on (each block carries its own, see
// StepsMesh): each tier's first step and front wall, the concourse, the fascia, the back wall
// and the roof.
void AddStructure(sk::MeshBuilder& mb, const Contour& c) {
    for (const std::vector<Row>& tier : {LowerRows(), UpperRows()}) {
        const Row& first = tier.front();
        Band(mb, c, first.front, first.height, first.back, first.height, kSeat, Facing::Up);
        if (first.rise > 0.f)
            Band(mb, c, first.front, first.height - first.rise, first.front, first.height, kRiser,
                 Facing::Inward);
    }
    const Row lowerTop = LowerRows().back(), upperTop = UpperRows().back();
    // Concourse behind the lower tier, then the fascia up to the upper tier.
    Band(mb, c, lowerTop.back, lowerTop.height, L::kUpperOffset, lowerTop.height, kWall,
         Facing::Up);
    Band(mb, c, L::kUpperOffset, lowerTop.height, L::kUpperOffset, L::kUpperFront, kFascia,
         Facing::Inward);
    // Back wall up to the roof, and the roof reaching out over the stand.
    const float roofBack = L::kRoofHeight + 0.6f, edge = 1.3f;
    Band(mb, c, upperTop.back, upperTop.height, upperTop.back, roofBack + edge, kWall,
         Facing::Inward);
    Band(mb, c, L::kRoofReach, L::kRoofHeight, upperTop.back, roofBack, kRoofUnder, Facing::Down);
    Band(mb, c, L::kRoofReach, L::kRoofHeight, L::kRoofReach, L::kRoofHeight + edge, kRoofEdge,
         Facing::Inward);
    Band(mb, c, L::kRoofReach, L::kRoofHeight + edge, upperTop.back, roofBack + edge, kRoofTop,
         Facing::Up);
}

// The advertising ribbon along the fascia: panels kRibbonPanel long, one
// atlas row after another, in short pieces so it follows the corners.
void AddRibbon(sk::MeshBuilder& mb, const Contour& c) {
    constexpr float kRibbonPanel = 9.f, kPiece = 1.5f;  // m
    const float d = L::kUpperOffset - 0.03f;
    const float top = L::kUpperFront - 0.35f, bottom = top - 0.9f;
    mb.SetColor(Color::White());
    for (float s0 = 0.f; s0 < c.length(); s0 += kPiece) {
        const float s1 = std::min(c.length(), s0 + kPiece);
        const int panel = static_cast<int>(s0 / kRibbonPanel);
        const float u0 = s0 / kRibbonPanel - panel, u1 = std::min(1.f, s1 / kRibbonPanel - panel);
        const float rowTop = 1.f - static_cast<float>(panel % kAdPanels) / kAdPanels;
        const auto [sa, ta] = c.Locate(s0);
        const auto [sb, tb] = c.Locate(s1);
        const Vector3 a = c.At(sa, ta, d, bottom), b = c.At(sb, tb, d, bottom);
        // Read from the pitch, letters run to the viewer's right.
        const Vector3 outward = c.Normal(sa, ta);
        const Vector3 right(outward.z, 0.f, -outward.x);
        const bool reversed = glm::dot(b - a, right) < 0.f;
        AddFacingQuad(mb, a, c.At(sa, ta, d, top), c.At(sb, tb, d, top), b, -outward,
                      {reversed ? 1.f - u0 : u0, rowTop - 1.f / kAdPanels},
                      {reversed ? 1.f - u1 : u1, rowTop});
    }
}

// Inner-edge arc lengths of the aisles' centres: one at each end of the half
// (the centre line behind each goal) and every kAisleEvery metres between.
std::vector<float> Aisles(const Contour& c) {
    std::vector<float> at{0.f};
    for (float s = L::kAisleEvery; s < c.length() - L::kAisleEvery * 0.5f; s += L::kAisleEvery)
        at.push_back(s);
    at.push_back(c.length());
    return at;
}

bool InAisle(const std::vector<float>& aisles, float arc) {
    for (float a : aisles)
        if (std::fabs(arc - a) < L::kAisleWidth * 0.5f + 0.15f) return true;
    return false;
}

// The aisle stairs of one tier: a painted step and nosing on every row.
std::shared_ptr<sk::Mesh> StairMesh(const Contour& c, const std::vector<float>& aisles,
                                    const std::vector<Row>& rows) {
    sk::MeshBuilder mb;
    constexpr float kLift = 0.012f;  // m above the steps, clear of their depth
    for (float centre : aisles) {
        const float from = std::max(0.f, centre - L::kAisleWidth * 0.5f);
        const float to = std::min(c.length(), centre + L::kAisleWidth * 0.5f);
        const auto [sa, ta] = c.Locate(from);
        const auto [sb, tb] = c.Locate(to);
        const Vector3 outward = c.Normal(sa, ta);
        for (const Row& row : rows) {
            const float y = row.height + kLift;
            AddFacingQuad(mb, c.At(sa, ta, row.front, y), c.At(sb, tb, row.front, y),
                          c.At(sb, tb, row.back, y), c.At(sa, ta, row.back, y), sk::kUp);
            if (row.rise > 0.f) {
                const float d = row.front - kLift;
                AddFacingQuad(mb, c.At(sa, ta, d, row.height - row.rise),
                              c.At(sb, tb, d, row.height - row.rise), c.At(sb, tb, d, y),
                              c.At(sa, ta, d, y), -outward);
            }
        }
    }
    auto mesh = mb.Build();
    mesh->name = "Stairs";
    return mesh;
}

// A supporter where the builder placed it: its row of the tier and its inner-edge arc length.
struct Placed {
    sk::SpriteBillboards::Instance s;
    int row = 0;
    float arc = 0.f;
};

// One supporter on every seat of the tier outside the aisles.
std::vector<Placed> FillTier(const Contour& c, const std::vector<float>& aisles,
                             const std::vector<Row>& rows, const std::vector<Color>& colors,
                             std::mt19937& rng) {
    std::vector<Placed> out;
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    for (size_t r = 0; r < rows.size(); ++r) {
        const Row& row = rows[r];
        const float seat = row.front + kSeatBack;
        // Seats are counted on the row's own length: it grows round the corners.
        for (size_t i = 0; i + 1 < c.p.size(); ++i) {
            const Vector3 a = c.Point(i, seat, row.height), b = c.Point(i + 1, seat, row.height);
            const float span = glm::length(b - a);
            const int seats = std::max(1, static_cast<int>(span / L::kSeatSpacing));
            for (int k = 0; k < seats; ++k) {
                const float t =
                    std::clamp((k + 0.5f + (unit(rng) - 0.5f) * 0.3f) / seats, 0.f, 1.f);
                if (InAisle(aisles, c.Arc(i, t))) continue;
                Placed p;
                p.row = static_cast<int>(r);
                p.arc = c.Arc(i, t);
                sk::SpriteBillboards::Instance& s = p.s;
                const float depth = (unit(rng) - 0.5f) * 0.12f;
                s.position = c.At(i, t, seat + depth, row.height);
                const float build = 0.92f + 0.16f * unit(rng);
                s.color = colors.empty() ? Color::White() : colors[rng() % colors.size()];
                const float pose = unit(rng);
                s.frame = pose < 0.45f ? 0 : pose < 0.65f ? 1 : pose < 0.8f ? 2 : 3;
                const Vector2 share = SupporterFrameShare(s.frame);
                s.size = {0.5f * share.x * build, 0.98f * share.y * build};
                s.phase = unit(rng);
                out.push_back(p);
            }
        }
    }
    return out;
}

// Metres along the row `offset` out from the inner edge, from the contour's start to the
// point at inner-edge arc length `arc` (the row runs straight between the contour's points).
float RowArc(const Contour& c, float offset, float arc) {
    const auto [seg, t] = c.Locate(arc);
    float along = 0.f;
    for (size_t i = 0; i < seg; ++i)
        along += glm::length(c.Point(i + 1, offset, 0.f) - c.Point(i, offset, 0.f));
    return along + t * glm::length(c.Point(seg + 1, offset, 0.f) - c.Point(seg, offset, 0.f));
}

// m in from a block's ends (at most) within which no card slides up behind the one in front (see
// sk::Material::CardStack): seen askew, the card in front stops short of the next one's end.
constexpr float kStackSides = 1.5f;

// The cards of one block, from inner-edge arc `from` to `to`: one upright strip along each
// row's seat line, in pieces between the contour's points so it follows the corners, and a
// piece `sides` long at each end. Every card behind the first row is a card of a stack: its
// bottom corners away from the ends hold the way to the top edge of the card in front.
std::shared_ptr<sk::Mesh> CardMesh(const Contour& c, const std::vector<Row>& rows, float from,
                                   float to, float sides, float textureMetres,
                                   const Vector3& centre) {
    sk::MeshBuilder mb;
    mb.SetColor(Color::White());
    std::vector<float> cuts{from, from + sides};
    for (float s : c.s)
        if (s > from + sides + 0.01f && s < to - sides - 0.01f) cuts.push_back(s);
    cuts.push_back(to - sides);
    cuts.push_back(to);
    const float rowsTall = static_cast<float>(rows.size());
    // Bottom corners of the cards behind the first row, by vertex, and where each reaches.
    std::vector<std::pair<uint32_t, Vector3>> sliding;
    for (size_t r = 0; r < rows.size(); ++r) {
        const float seat = rows[r].front + kSeatBack, y0 = rows[r].height;
        const float y1 = y0 + CrowdCards::kCardHeight;
        const float start = RowArc(c, seat, from);
        for (size_t k = 0; k + 1 < cuts.size(); ++k) {
            const auto [sa, ta] = c.Locate(cuts[k]);
            const auto [sb, tb] = c.Locate(cuts[k + 1]);
            const float u0 = (RowArc(c, seat, cuts[k]) - start) / textureMetres;
            const float u1 = (RowArc(c, seat, cuts[k + 1]) - start) / textureMetres;
            const auto first = static_cast<uint32_t>(mb.vertexCount());
            // The bottom corners a and d, at the piece's two ends: AddFacingQuad adds them as
            // vertices first and first + 3.
            AddFacingQuad(mb, c.At(sa, ta, seat, y0) - centre, c.At(sa, ta, seat, y1) - centre,
                          c.At(sb, tb, seat, y1) - centre, c.At(sb, tb, seat, y0) - centre,
                          -c.Normal(sa, ta), {u0, r / rowsTall}, {u1, (r + 1) / rowsTall});
            if (r == 0 || k == 0 || k + 2 == cuts.size()) continue;
            const float frontSeat = rows[r - 1].front + kSeatBack;
            const float frontTop = rows[r - 1].height + CrowdCards::kCardHeight;
            sliding.emplace_back(first, c.At(sa, ta, frontSeat, frontTop) - c.At(sa, ta, seat, y0));
            sliding.emplace_back(first + 3,
                                 c.At(sb, tb, frontSeat, frontTop) - c.At(sb, tb, seat, y0));
        }
    }
    auto mesh = mb.Build();
    std::vector<sk::Vertex>& vertices = mesh->MutableVertices();
    for (const auto& [vertex, toTop] : sliding) vertices[vertex].normal = toTop;
    mesh->MarkChanged();
    mesh->name = "CrowdCards";
    return mesh;
}

// The steps of one block behind its first row's front edge, from inner-edge arc `from` to
// `to`: the treads and risers of the rows above the first, in pieces between the contour's
// points. Only the billboards need them: the cards hide every one of them.
std::shared_ptr<sk::Mesh> StepsMesh(const Contour& c, const std::vector<Row>& rows, float from,
                                    float to, const Vector3& centre) {
    sk::MeshBuilder mb;
    std::vector<float> cuts{from};
    for (float s : c.s)
        if (s > from + 0.01f && s < to - 0.01f) cuts.push_back(s);
    cuts.push_back(to);
    for (size_t r = 1; r < rows.size(); ++r) {
        const Row& row = rows[r];
        for (size_t k = 0; k + 1 < cuts.size(); ++k) {
            const auto [sa, ta] = c.Locate(cuts[k]);
            const auto [sb, tb] = c.Locate(cuts[k + 1]);
            mb.SetColor(kSeat);
            AddFacingQuad(mb, c.At(sa, ta, row.front, row.height) - centre,
                          c.At(sb, tb, row.front, row.height) - centre,
                          c.At(sb, tb, row.back, row.height) - centre,
                          c.At(sa, ta, row.back, row.height) - centre, sk::kUp);
            if (row.rise <= 0.f) continue;
            mb.SetColor(kRiser);
            const float low = row.height - row.rise;
            AddFacingQuad(mb, c.At(sa, ta, row.front, low) - centre,
                          c.At(sb, tb, row.front, low) - centre,
                          c.At(sb, tb, row.front, row.height) - centre,
                          c.At(sa, ta, row.front, row.height) - centre, -c.Normal(sa, ta));
        }
    }
    auto mesh = mb.Build();
    mesh->name = "Steps";
    return mesh;
}

// Lit as the stands' surfaces mostly are, for the unlit cards.
Color Lit(const Color& c) {
    constexpr float kLight = 0.6f;
    return {c.r * kLight, c.g * kLight, c.b * kLight, 1.f};
}

// The tier's supporters in blocks between its aisles: each block's billboards near the
// camera and its painted cards beyond kCardsBeyond.
void AddTierBlocks(sk::GameObject& tier, const Contour& c, const std::vector<float>& aisles,
                   const std::vector<Row>& rows, std::vector<Placed> placed,
                   const StandLooks& looks, const std::shared_ptr<const CardFrames>& frames,
                   const std::shared_ptr<sk::Material>& stepsLook, const Color& backdrop,
                   bool mirrored) {
    // Through a 60-degree lens a supporter is then about six pixels wide at 1280 x 720, as
    // wide as on the cards: the switch shows no step in sharpness.
    constexpr float kCardsBeyond = 45.f;             // m
    constexpr float kClear = L::kAisleWidth * 0.5f;  // the stairs' half width
    // Front rows first: the billboards are drawn in this order within a block, and a nearer
    // supporter drawn first lets the software renderer's early depth test skip the shading
    // of what it hides behind it (it tests depth before a cut-out shader runs, and writes it
    // after). The cards are painted row by row from the back whatever the order.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.row < b.row; });
    std::vector<float> heights;
    for (const Row& row : rows) heights.push_back(row.height);
    for (size_t a = 0; a + 1 < aisles.size(); ++a) {
        const float from = std::max(0.f, aisles[a] + kClear);
        const float to = std::min(c.length(), aisles[a + 1] - kClear);
        std::vector<const Placed*> in;
        for (const Placed& p : placed)
            if (p.arc > aisles[a] && p.arc < aisles[a + 1]) in.push_back(&p);
        if (to <= from) continue;

        const auto [ms, mt] = c.Locate((from + to) * 0.5f);
        const Row& mid = rows[rows.size() / 2];
        const Vector3 centre = c.At(ms, mt, mid.front + kSeatBack, mid.height);
        sk::GameObject& block = tier.AddChild("Block" + std::to_string(a));
        block.transform().SetLocalPosition(centre);
        // At the block's position: it gives way to the cards as the billboards do.
        auto& steps = block.AddChild("Steps").AddComponent<sk::MeshRenderer>(
            StepsMesh(c, rows, from, to, centre), stepsLook);
        steps.castShadows = false;
        steps.receiveShadows = false;
        if (in.empty()) continue;  // no cards to hide them
        steps.drawnWithin = kCardsBeyond;

        auto& crowd = block.AddComponent<sk::SpriteBillboards>();
        crowd.atlas = looks.supporterAtlas;
        crowd.atlasColumns = kSupporterFrames;
        crowd.bobHeight = 0.06f;
        crowd.bobFrequency = 1.3f;
        crowd.drawnWithin = kCardsBeyond;

        auto& cards = block.AddComponent<CrowdCards>();
        cards.billboards = &block;
        cards.frames = frames;
        cards.rowHeights = heights;
        cards.mirrored = mirrored;
        cards.riser = Lit(kRiser);
        cards.seat = Lit(kSeat);
        cards.backdrop = backdrop;
        float longest = 0.f;
        std::vector<float> starts;
        for (const Row& row : rows) {
            const float seat = row.front + kSeatBack;
            starts.push_back(RowArc(c, seat, from));
            longest = std::max(longest, RowArc(c, seat, to) - starts.back());
        }
        for (const Placed* p : in) {
            sk::SpriteBillboards::Instance s = p->s;
            s.position -= centre;
            crowd.Add(s);
            CrowdCards::Seat seat;
            seat.row = p->row;
            for (int j = 0; j < CrowdCards::kRowsSeen && p->row - j >= 0; ++j) {
                const Row& row = rows[static_cast<size_t>(p->row - j)];
                seat.along[static_cast<size_t>(j)] = RowArc(c, row.front + kSeatBack, p->arc) -
                                                     starts[static_cast<size_t>(p->row - j)];
            }
            cards.seats.push_back(seat);
        }
        const int texels =
            std::max(1, static_cast<int>(std::ceil(longest * CardFrames::kTexelsPerMetre)));
        cards.MakeTexture(texels);
        const float sides = std::min(kStackSides, (to - from) / 3.f);
        auto look = Glow("CrowdCards", cards.texture);
        look->cardStack = {CrowdCards::kCardHeight,
                           1.f / (static_cast<float>(rows.size()) * CrowdCards::kCardHeight),
                           sides};
        auto& r = block.AddComponent<sk::MeshRenderer>(
            CardMesh(c, rows, from, to, sides, texels / CardFrames::kTexelsPerMetre, centre), look);
        r.castShadows = false;
        r.receiveShadows = false;
        r.drawnBeyond = kCardsBeyond;
    }
}

// Flag places: banners over the fascia and flags held up over the lower tier.
void AddFlagPoints(StandHalf& half, sk::GameObject& holder, const Contour& c) {
    half.flagPoints.push_back(&holder);
    int index = 1;
    auto place = [&](const Vector3& at, const Vector3& forward, const Vector3& up) {
        sk::GameObject& point = holder.AddChild("FlagPoint" + std::to_string(index++));
        point.transform().SetPositionAndRotation(at, sk::LookRotation(forward, up));
        half.flagPoints.push_back(&point);
    };
    // Closer together at the goal end and along its half of the touchlines,
    // where the cameras look; a few along the far half.
    constexpr float kNearReach = 100.f;  // m of inner edge from behind the goal
    std::vector<float> fascia;
    for (float s = 4.f; s < kNearReach; s += 6.f) fascia.push_back(s);
    for (float s = kNearReach + 10.f; s < c.length() - 4.f; s += 16.f) fascia.push_back(s);
    for (const float s : fascia) {
        const auto [seg, t] = c.Locate(s);
        // Hung by its top edge just below the upper tier's first step.
        place(c.At(seg, t, L::kUpperOffset - 0.05f, L::kUpperFront - 0.25f), c.Normal(seg, t),
              sk::kUp);
    }
    const std::vector<Row> rows = LowerRows();
    int k = 0;
    for (float s = 3.f; s < kNearReach; s += 9.5f, ++k) {
        const auto [seg, t] = c.Locate(s);
        const Vector3 outward = c.Normal(seg, t);
        const Row& row = rows[static_cast<size_t>(4 + (k * 5) % 8)];
        // Held over the heads by its top edge, lying down the slope of the steps.
        const Vector3 upSlope = glm::normalize(outward * L::kLowerTread + sk::kUp * L::kLowerRise);
        const Vector3 front = glm::normalize(-outward * L::kLowerRise + sk::kUp * L::kLowerTread);
        place(c.At(seg, t, row.front + 1.2f, row.height + 1.6f), -front, upSlope);
    }
}

}  // namespace

StandObjects BuildStands(sk::GameObject& parent, const StandLooks& looks) {
    StandObjects out;
    std::mt19937 rng(20240611u);
    sk::MeshBuilder structure, ribbon, roofLights;
    auto concrete = Matte("Stands");
    const auto frames = MakeCardFrames(*looks.supporterAtlas);

    for (int h = 0; h < 2; ++h) {
        const Contour c = HalfContour(h);
        const std::vector<float> aisles = Aisles(c);
        AddStructure(structure, c);
        AddRibbon(ribbon, c);
        const float lamp = L::kRoofReach + 0.3f;
        Band(roofLights, c, lamp, L::kRoofHeight - 0.02f, lamp + 0.6f, L::kRoofHeight - 0.02f,
             Color::White(), Facing::Down);

        StandHalf& half = out.halves[static_cast<size_t>(h)];
        sk::GameObject& part = parent.AddChild("Supporters" + std::to_string(h));
        half.part = &part;
        const std::vector<Row> tiers[] = {LowerRows(), UpperRows()};
        const char* tierNames[] = {"LowerTier", "UpperTier"};
        // Over the lower tier's top row the fascia rises; over the upper tier's, the back wall.
        const Color backdrops[] = {Lit(kFascia), Lit(kWall)};
        // Half 0's rows run right to left as the pitch sees them.
        const bool mirrored = h == 0;
        for (int t = 0; t < 2; ++t) {
            std::vector<Placed> placed = FillTier(c, aisles, tiers[t], looks.crowdColors, rng);
            out.supporters += placed.size();
            AddTierBlocks(part.AddChild(tierNames[t]), c, aisles, tiers[t], std::move(placed),
                          looks, frames, concrete, backdrops[t], mirrored);

            sk::GameObject& stairs = parent.AddChild("Stairs" + std::to_string(h) + tierNames[t]);
            auto& r = stairs.AddComponent<sk::MeshRenderer>(StairMesh(c, aisles, tiers[t]),
                                                            looks.stairLook);
            r.castShadows = false;
            r.receiveShadows = false;
            half.stairs.push_back(&r);
        }
        AddFlagPoints(half, parent.AddChild("FlagPoints" + std::to_string(h)), c);
    }

    // The bowl is too big to be worth its triangles in the software renderer's
    // shadow map, and too far from the figures and the goal, the only casters,
    // to catch a shadow.
    auto add = [&](const char* name, sk::MeshBuilder& mb, std::shared_ptr<sk::Material> look) {
        auto mesh = mb.Build();
        mesh->name = name;
        auto& r = parent.AddChild(name).AddComponent<sk::MeshRenderer>(mesh, std::move(look));
        r.castShadows = false;
        r.receiveShadows = false;
    };
    add("Stands", structure, concrete);
    add("Ribbon", ribbon, looks.ribbon);
    add("RoofLights", roofLights, looks.roofLights);
    return out;
}

}  // namespace scenes
