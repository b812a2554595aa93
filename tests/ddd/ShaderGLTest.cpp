#include "ddd/DefaultShaders.hpp"
#include "ddd/Shader3D.hpp"
#include "scenes/TileShader.hpp"
#include "support/ErrCapture.hpp"
#include "support/GlTest.hpp"

#include <vector>

// This executable never draws with the default shaders, so it can see the
// first use and the release of them.
using ShaderGLTest = GlTest;

namespace {

const char* const brokenFragment = "#version 330 core\nout vec4 out_color;void main(){ out_color = nonsense; }";

TEST_F(ShaderGLTest, CompileFailureIsReportedOnceWithItsLogAndTheProgramGoesOn)
{
    ErrCapture err;
    DDD::Shader3D shader;
    shader.loadFromMemory(TileShader::vertexSource, GL_VERTEX_SHADER);
    shader.loadFromMemory(brokenFragment, GL_FRAGMENT_SHADER);
    EXPECT_EQ(err.count("Failed to compile shader!\n"), 1) << err.text();
    EXPECT_NE(err.text().find("nonsense"), std::string::npos) << "the GL log names the fault: " << err.text();
    // The length the GL gives for a log includes its terminating null, which must not reach the
    // output.
    EXPECT_EQ(err.text().find('\0'), std::string::npos);

    // The vertex stage alone stays linked and usable.
    GLint linked = 0;
    glGetProgramiv(shader.getNativeHandle(), GL_LINK_STATUS, &linked);
    EXPECT_EQ(linked, GL_TRUE);
    // The shader is bound around the uniform call, and unbound so that no later drawing inherits
    // it.
    DDD::Shader3D::bind(&shader);
    shader.setUniform("sf_model", DDD::Transform3D::Identity);
    DDD::Shader3D::bind(nullptr);
}

// A program with one stage is not whole yet: WebGL refuses to link a vertex
// stage alone, where desktop GL links it. Mesa refuses this one, whose
// vertex stage calls a function no stage defines, as WebGL refuses any.
TEST_F(ShaderGLTest, AProgramIsReportedFailingToLinkOnlyOnceItHoldsBothStages)
{
    const char* const unresolvedVertex =
        "#version 330 core\nvoid elsewhere();void main(){ elsewhere(); gl_Position = vec4(0.0); }";
    ErrCapture err;
    DDD::Shader3D shader;
    shader.loadFromMemory(unresolvedVertex, GL_VERTEX_SHADER);
    EXPECT_EQ(err.text(), "") << "a vertex stage alone";
    shader.loadFromMemory(TileShader::fragmentSource, GL_FRAGMENT_SHADER);
    EXPECT_EQ(err.count("Failed to link shader!\n"), 1) << err.text();
    EXPECT_NE(err.text().find("elsewhere"), std::string::npos) << "the GL log names the fault: " << err.text();
}

TEST_F(ShaderGLTest, MissingUniformIsReportedOncePerShader)
{
    ErrCapture err;
    DDD::Shader3D first, second;
    TileShader::load(first);
    TileShader::load(second);
    DDD::Shader3D::bind(&first);
    // The first shader is asked for the missing name three times, twice directly and once through
    // setUniform, yet it may report it once. The second shader reports it once more, which makes
    // two.
    EXPECT_EQ(first.getUniformLocation("sf_texture"), -1);
    EXPECT_EQ(first.getUniformLocation("sf_texture"), -1);
    first.setUniform("sf_texture", DDD::Transform3D::Identity);
    EXPECT_GE(first.getUniformLocation("sf_view"), 0);
    DDD::Shader3D::bind(&second);
    second.setUniform("sf_texture", DDD::Transform3D::Identity);
    DDD::Shader3D::bind(nullptr);
    EXPECT_EQ(err.count("Uniform sf_texture not found!\n"), 2) << err.text();
    // Counting line ends also catches any other message, such as one about sf_view, which does
    // exist.
    EXPECT_EQ(err.count("\n"), 2) << err.text();
}

TEST_F(ShaderGLTest, TileShaderBuildsWithoutComplaint)
{
    ErrCapture err;
    DDD::Shader3D shader;
    TileShader::load(shader);
    EXPECT_EQ(err.text(), "");
    // The GL keeps this status false until glValidateProgram has succeeded, so true shows that
    // building the shader also validated it.
    GLint validated = 0;
    glGetProgramiv(shader.getNativeHandle(), GL_VALIDATE_STATUS, &validated);
    EXPECT_EQ(validated, GL_TRUE);
}

// Links asked of GL while the loader's entry point is listened to, and
// whether the program held its fragment stage at each.
PFNGLLINKPROGRAMPROC realLinkProgram = nullptr;
std::vector<GLint> shadersAtLinks;

void GLAD_API_PTR recordLinkProgram(GLuint program)
{
    GLint attached = 0;
    glGetProgramiv(program, GL_ATTACHED_SHADERS, &attached);
    shadersAtLinks.push_back(attached);
    realLinkProgram(program);
}

// WebGL's browsers warn on the console at every link of a program without a
// fragment stage: there, a program is linked once, when it is whole.
TEST_F(ShaderGLTest, WithoutPartialLinksAProgramIsLinkedOnlyOnceWhole)
{
    realLinkProgram = glad_glLinkProgram;
    glad_glLinkProgram = recordLinkProgram;
    shadersAtLinks.clear();
    DDD::Shader3D::setLinksPartialPrograms(false);
    ErrCapture err;
    DDD::Shader3D shader;
    TileShader::load(shader);
    DDD::Shader3D::setLinksPartialPrograms(true);
    glad_glLinkProgram = realLinkProgram;

    EXPECT_EQ(shadersAtLinks, std::vector<GLint>{2});
    EXPECT_EQ(err.text(), "");
    GLint validated = 0;
    glGetProgramiv(shader.getNativeHandle(), GL_VALIDATE_STATUS, &validated);
    EXPECT_EQ(validated, GL_TRUE);
}

// Programs made through the loader's entry point while it is listened to.
PFNGLCREATEPROGRAMPROC realCreateProgram = nullptr;
int programsCreated = 0;

// Stands in for the loader's function pointer, so it needs the same calling convention and
// signature; it counts the call and passes it on to the real function.
GLuint GLAD_API_PTR countCreateProgram()
{
    ++programsCreated;
    return realCreateProgram();
}

TEST_F(ShaderGLTest, ReleasingADefaultShaderNeverBuiltBuildsNothing)
{
    realCreateProgram = glad_glCreateProgram;
    glad_glCreateProgram = countCreateProgram;
    programsCreated = 0;
    // The release comes before any use. It must not build a shader just to delete it, and the
    // later use must get null.
    DDD::Shader3D* const released = DDD::defaultColorShader(DDD::DefaultShader::Release);
    DDD::Shader3D* const askedAgain = DDD::defaultColorShader(DDD::DefaultShader::Use);
    // Put back before the checks, so the counter sees the two calls above and nothing after them.
    glad_glCreateProgram = realCreateProgram;

    EXPECT_EQ(released, nullptr);
    EXPECT_EQ(askedAgain, nullptr) << "a released shader is never built again";
    EXPECT_EQ(programsCreated, 0);
}

TEST_F(ShaderGLTest, DefaultShadersCompileOnThisDriverAndReleaseTheirPrograms)
{
    ErrCapture err;
    DDD::Shader3D* textured = DDD::defaultTexturedShader(DDD::DefaultShader::Use);
    ASSERT_NE(textured, nullptr);
    EXPECT_EQ(textured, DDD::defaultTexturedShader(DDD::DefaultShader::Use));
    // The program's name is kept because the shader may not be asked for it once released.
    const GLuint program = textured->getNativeHandle();
    EXPECT_EQ(glIsProgram(program), GL_TRUE);
    EXPECT_EQ(err.text(), "") << "texture2D in a 330 core shader must compile here";
    EXPECT_EQ(DDD::defaultTexturedShader(DDD::DefaultShader::Release), nullptr);
    // The GL keeps a deleted program alive while it is current, so false means that it is both
    // deleted and no longer in use.
    EXPECT_EQ(glIsProgram(program), GL_FALSE);
}

} // namespace
