#include "support/GlTest.hpp"

TEST(ProjectionTest, Nothing) {}
