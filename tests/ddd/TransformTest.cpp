#include "support/GlTest.hpp"

TEST(TransformTest, Nothing) {}
