/*
 * Draws quads into an off-screen texture and checks the quads the painter recorded for it, with
 * their bounds and alpha, instead of comparing pixels.
 */
#include "display/RenderTexture.h"

#include "display/Quad.h"
#include "support/TestRuntime.h"

#include <gtest/gtest.h>

using namespace display;

namespace {

TEST(RenderTextureTest, DrawsObjectsAsTheirTransformationOrAGivenMatrixPlacesThem) {
    TestRuntime runtime;
    std::shared_ptr<RenderTexture> texture = RenderTexture::create(runtime.gpu(), 32, 16);
    ASSERT_NE(texture, nullptr);
    EXPECT_DOUBLE_EQ(texture->width(), 32);
    EXPECT_EQ(texture->kindName(), "RenderTexture");

    auto quad = std::make_shared<Quad>(4, 4, 0xFF0000);
    quad->setX(10);
    quad->setAlpha(0.5);
    texture->draw(*quad);
    texture->draw(*quad, Matrix::scaling(2, 2), 0.5);
    const RecordingPainter& drawn = runtime.gpu().drawnInto(*texture->source());
    ASSERT_EQ(drawn.drawn().size(), 2u);
    // No matrix was given, so the quad's own x of 10 places it.
    EXPECT_EQ(drawn.boundsOf(0), (Rectangle{10, 0, 4, 4}));
    EXPECT_DOUBLE_EQ(drawn.drawn()[0].quad.alpha, 0.5);
    // A given matrix replaces the quad's own transformation: the x of 10 is gone, and 4 by 4
    // doubles to 8 by 8 at the origin.
    EXPECT_EQ(drawn.boundsOf(1), (Rectangle{0, 0, 8, 8}));
    // The alpha argument multiplies the quad's own: 0.5 * 0.5 = 0.25.
    EXPECT_DOUBLE_EQ(drawn.drawn()[1].quad.alpha, 0.25);

    texture->clear();
    EXPECT_TRUE(runtime.gpu().drawnInto(*texture->source()).drawn().empty());
}

TEST(RenderTextureTest, ABackendThatCannotReadPixelsBackGivesNone) {
    TestRuntime runtime;
    std::shared_ptr<RenderTexture> texture = RenderTexture::create(runtime.gpu(), 8, 8);
    ASSERT_NE(texture, nullptr);
    EXPECT_FALSE(texture->readPixels());
}

TEST(RenderTextureTest, ASizeOfNothingIsReportedAndGivesNone) {
    TestRuntime runtime;
    EXPECT_EQ(RenderTexture::create(runtime.gpu(), 0, 10), nullptr);
    EXPECT_TRUE(runtime.logContains("render texture"));
}

} // namespace
