#include "support/GlTest.hpp"

TEST(ClockTest, Nothing) {}
