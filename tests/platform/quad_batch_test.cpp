// The quads' draws: every quad drawn once, in order, by a program holding its shape; round
// shapes beside text go with it unless they cover much of the frame.
#include <gtest/gtest.h>

#include "platform/quad_batch.h"

namespace {

using platform::QuadFamily;
using platform::QuadInstance;
using platform::QuadShape;

/// A quad in clip units (drawn by the identity): rHalf of the frame's half-width each way.
QuadInstance Quad(QuadShape rShape, float rHalf) {
    QuadInstance q;
    q.Shape(rShape);
    // The axes run from the centre to the edges and clip space spans -1 to 1, so an rHalf of 1
    // fills the frame and 0.5 covers 0.5 * 0.5 = 0.25 of it.
    q.axisX = {rHalf, 0, 0};
    q.axisY = {0, rHalf, 0};
    return q;
}

// One-way on purpose: the Shapes program may also draw Round quads, but a Round run may not
// contain a Shapes quad, and Plain quads need a Plain run.
bool Holds(QuadFamily rProgram, QuadFamily rQuad) {
    return rProgram == rQuad || (rProgram == QuadFamily::Shapes && rQuad == QuadFamily::Round);
}

TEST(QuadRuns, AQuadsShareOfTheFrameIsItsProjectedArea) {
    EXPECT_NEAR(platform::ScreenShare(Quad(QuadShape::Rect, 1.0f), engine::Mat4(1.0f)), 1.0f, 1e-5f);
    EXPECT_NEAR(platform::ScreenShare(Quad(QuadShape::Rect, 0.5f), engine::Mat4(1.0f)), 0.25f, 1e-5f);
    // Halving x alone halves the share, 0.25 to 0.125, which shows that the matrix is applied to
    // the quad's axes.
    const engine::Mat4 halfWide = glm::scale(engine::Mat4(1.0f), engine::Vec3(0.5f, 1.0f, 1.0f));
    EXPECT_NEAR(platform::ScreenShare(Quad(QuadShape::Rect, 0.5f), halfWide), 0.125f, 1e-5f);
}

TEST(QuadRuns, RoundShapesJoinTheTextBesideThemUnlessTheyCoverMuchOfTheFrame) {
    const QuadInstance glyph = Quad(QuadShape::Glyph, 0.05f), rect = Quad(QuadShape::Rect, 0.5f);
    // By the square of the half size, small covers 0.01 of the frame and big 0.64. Seven small
    // ones in a row reach 0.07 and must stay apart from the text, while small and dot together,
    // 0.02, still join it.
    const QuadInstance small = Quad(QuadShape::RoundedRect, 0.1f), big = Quad(QuadShape::RoundedRect, 0.8f);
    const QuadInstance dot = Quad(QuadShape::SoftDot, 0.1f);
    struct Case {
        const char* name;
        std::vector<QuadInstance> quads;
        std::vector<QuadFamily> runs;
    } cases[] = {
        {"a small panel between words", {glyph, small, dot, glyph}, {QuadFamily::Shapes}},
        {"a small panel before a word", {small, glyph, glyph}, {QuadFamily::Shapes}},
        {"a big panel between words", {glyph, big, glyph}, {QuadFamily::Shapes, QuadFamily::Round, QuadFamily::Shapes}},
        {"small shapes that add up to much", {glyph, small, small, small, small, small, small, small}, {QuadFamily::Shapes, QuadFamily::Round}},
        {"round shapes with no text", {rect, small, rect}, {QuadFamily::Plain, QuadFamily::Round, QuadFamily::Plain}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drawn from the second quad on: the first is another pass's.
        std::vector<QuadInstance> all{big};
        all.insert(all.end(), c.quads.begin(), c.quads.end());
        std::vector<QuadFamily> families;
        for (const QuadInstance& q : all) families.push_back(platform::FamilyOf(q));
        const auto shareOf = [&](size_t i) { return platform::ScreenShare(all[i], engine::Mat4(1.0f)); };
        const auto runs = platform::PlanQuadRuns(families, 1, c.quads.size(), shareOf);
        std::vector<QuadFamily> got;
        // Runs index into all, not c.quads, so the first must start at 1. Each later one must
        // start where the last ended, which rules out gaps, overlaps and reordering.
        size_t next = 1;
        for (const platform::QuadRun& r : runs) {
            got.push_back(r.family);
            EXPECT_EQ(r.first, next);
            ASSERT_GT(r.count, 0u);
            for (size_t i = r.first; i < r.first + r.count; ++i) EXPECT_TRUE(Holds(r.family, families[i])) << i;
            next = r.first + r.count;
        }
        EXPECT_EQ(next, all.size());
        // Compares whole lists, so neighbouring runs of one family left unmerged fail too: the
        // small panel between words must give one Shapes run, not three.
        EXPECT_EQ(got, c.runs);
    }
}

}  // namespace
