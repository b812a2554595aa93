#pragma once

#include "ddd/OffscreenTarget3D.hpp"
#include "ddd/VertexArray3D.hpp"
#include "platform/HeadlessContext.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// Fixture for tests that need GL: one headless context for the process, a
// vertex array bound as the show binds one, an offscreen target of
// `targetSize` made current, and after every case the check that GL
// reported no error.
class GlTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Replaces the target with one of another size; false, with the GL's
    // refusal recorded as a failure, when there is none.
    bool makeTarget(sf::Vector2u size);

    std::unique_ptr<DDD::OffscreenTarget3D> target;

private:
    // Null when the system gave no context, and why.
    static HeadlessContext* context;
    static std::string contextError;
    static DDD::VertexArray3D* vertexArray;
};
