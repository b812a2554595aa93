#pragma once

#include "ddd/OffscreenTarget3D.hpp"
#include "ddd/VertexArray3D.hpp"
#include "platform/HeadlessContext.hpp"

#include <gtest/gtest.h>

#include <memory>

// Fixture for tests that need GL: one headless context for the process, a
// vertex array bound as the show binds one, an offscreen target of
// `targetSize` made current, and after every case the check that GL
// reported no error.
class GlTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Replaces the target with one of another size.
    DDD::OffscreenTarget3D& makeTarget(sf::Vector2u size);

    std::unique_ptr<DDD::OffscreenTarget3D> target;

private:
    static HeadlessContext* context;
    static DDD::VertexArray3D* vertexArray;
};
