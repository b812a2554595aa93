#include "support/GlTest.hpp"

TEST(Placeholder, Nothing) {}
