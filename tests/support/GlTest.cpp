#include "support/GlTest.hpp"

#include <glad/gl.h>

HeadlessContext* GlTest::context = nullptr;
DDD::VertexArray3D* GlTest::vertexArray = nullptr;

// One context for the whole process, made by the first suite and kept to
// the end: GL objects that outlive a suite (the default shaders are
// process-wide) stay valid for the next one.
void GlTest::SetUpTestSuite()
{
    if (context != nullptr)
        return;
    context = new HeadlessContext;
    if (context->isValid()) {
        vertexArray = new DDD::VertexArray3D;
        vertexArray->bind();
        glEnable(GL_BLEND);
    }
}

void GlTest::SetUp()
{
    ASSERT_TRUE(context->isValid()) << "no headless GL context: " << context->getError();
    makeTarget({64, 64});
}

void GlTest::TearDown()
{
    if (context->isValid()) {
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "GL reported an error in this case";
    }
    target.reset();
}

DDD::OffscreenTarget3D& GlTest::makeTarget(sf::Vector2u size)
{
    target.reset();
    target = std::make_unique<DDD::OffscreenTarget3D>(size);
    target->setActive(true);
    return *target;
}
