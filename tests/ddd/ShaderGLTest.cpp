#include "support/GlTest.hpp"

TEST(ShaderGLTest, Nothing) {}
