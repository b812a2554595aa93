#include "support/GlTest.hpp"

#include "support/ErrCapture.hpp"

#include <glad/gl.h>

#ifdef GLAD_OPTION_GL_DEBUG
namespace {

// The debug loader of a GL-count build asks glGetError after every call,
// which clears each error before a case, or the code it tests, can see it:
// these hooks ask nothing.
void askNothingBefore(const char*, GLADapiproc, int, ...) {}
void askNothingAfter(void*, const char*, GLADapiproc, int, ...) {}

} // namespace
#endif

HeadlessContext* GlTest::context = nullptr;
DDD::VertexArray3D* GlTest::vertexArray = nullptr;
std::string GlTest::contextError;

// One context for the whole process, made by the first suite and kept to
// the end: GL objects that outlive a suite (the default shaders are
// process-wide) stay valid for the next one.
void GlTest::SetUpTestSuite()
{
    static bool tried = false;
    if (tried)
        return;
    tried = true;
#ifdef GLAD_OPTION_GL_DEBUG
    gladSetGLPreCallback(askNothingBefore);
    gladSetGLPostCallback(askNothingAfter);
#endif
    const ErrCapture err;
    context = HeadlessContext::create().release();
    contextError = err.text();
    if (context != nullptr) {
        vertexArray = new DDD::VertexArray3D;
        vertexArray->bind();
        glEnable(GL_BLEND);
    }
}

void GlTest::SetUp()
{
    ASSERT_NE(context, nullptr) << contextError;
    ASSERT_TRUE(makeTarget({64, 64}));
}

void GlTest::TearDown()
{
    if (context != nullptr) {
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "GL reported an error in this case";
    }
    target.reset();
}

bool GlTest::makeTarget(sf::Vector2u size)
{
    target.reset();
    target = DDD::OffscreenTarget3D::create(size);
    EXPECT_NE(target, nullptr) << "the GL refused a " << size.x << " x " << size.y << " target";
    return target != nullptr;
}
