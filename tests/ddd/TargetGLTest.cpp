#include "ddd/OffscreenTarget3D.hpp"
#include "support/GlTest.hpp"

using TargetGLTest = GlTest;

namespace {

TEST_F(TargetGLTest, CreationSetsAFullViewportAndA75DegreePerspective)
{
    DDD::OffscreenTarget3D& fullHd = makeTarget({1920, 1080});
    ASSERT_TRUE(fullHd.isComplete());
    EXPECT_EQ(fullHd.getProjection().getViewport(), (DDD::Viewport{0, 0, 1920, 1080}));
    const DDD::Transform3D expected = DDD::Transform3D::perspective(75, 1920.f / 1080.f, 0.01f, 1000000);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(fullHd.getProjection().getMatrix()[i], expected[i]) << "entry " << i;
}

} // namespace
