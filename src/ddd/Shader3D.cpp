/*
 * Builds a GL program from shader stages and sets its uniforms. The loaders all end in addStage(),
 * which passes the text through the stage filter, compiles it, attaches it and links. The filter
 * and the partial-link switch are shared by all Shader3D objects and affect only stages added
 * after they are set.
 */
#include "ddd/Shader3D.hpp"

#include <SFML/System/Err.hpp>
#include <SFML/System/MemoryInputStream.hpp>

#include <ostream>

namespace DDD {

namespace {

// GL counts the log's terminating NUL in its length; it is not printed.
void report(const char* message, const std::string& log)
{
    sf::err() << message << std::endl << log.c_str() << std::endl;
}

std::string programLog(GLuint program)
{
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    // A length of 0 means there is no log, and the result is an empty string.
    if (length > 0)
        glGetProgramInfoLog(program, length, nullptr, log.data());
    return log;
}

std::string shaderLog(GLuint shader)
{
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    if (length > 0)
        glGetShaderInfoLog(shader, length, nullptr, log.data());
    return log;
}

Shader3D::StageFilter stageFilter = nullptr;
bool linksPartialPrograms = true;

} // namespace

Shader3D::~Shader3D()
{
    if (m_program != 0)
        glDeleteProgram(m_program);
}

void Shader3D::loadFromStream(sf::InputStream& stream, GLenum type)
{
    // A stream of unknown size or one that fails to read becomes empty text, which still goes
    // through addStage().
    std::string text(stream.getSize().value_or(0), '\0');
    if (!text.empty() && !stream.read(text.data(), text.size()))
        text.clear();
    std::string log;
    if (!addStage(text, type, log))
        report("Failed to compile shader!", log);
}

bool Shader3D::tryLoadFromMemory(const std::string& source, GLenum type, std::string& log)
{
    return addStage(source, type, log);
}

void Shader3D::setStageFilter(StageFilter filter)
{
    stageFilter = filter;
}

void Shader3D::setLinksPartialPrograms(bool links)
{
    linksPartialPrograms = links;
}

bool Shader3D::addStage(const std::string& text, GLenum type, std::string& log)
{
    // Made with the first stage, so constructing a Shader3D needs no GL context.
    if (m_program == 0)
        m_program = glCreateProgram();

    const GLuint shader = glCreateShader(type);
    GLint status = 0;
    // A copy, because the filter may rewrite it while the caller's text is const.
    std::string stage = text;
    // A refusal leaves status at 0 and so takes the same way out as a failed compile, without GL
    // seeing the source.
    if (stageFilter != nullptr && !stageFilter(stage, type)) {
        log = "refused by the stage filter";
    } else {
        const char* source = stage.c_str();
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
        if (status == 0)
            log = shaderLog(shader);
    }
    // Nothing has been attached yet, so the program keeps the stages it had.
    if (status == 0) {
        glDeleteShader(shader);
        return false;
    }

    glAttachShader(m_program, shader);
    m_hasVertex = m_hasVertex || type == GL_VERTEX_SHADER;
    m_hasFragment = m_hasFragment || type == GL_FRAGMENT_SHADER;
    // With partial linking off, a vertex stage alone returns here, attached but unlinked; the
    // fragment stage that follows makes the program whole and goes on to the link.
    if (!linksPartialPrograms && !(m_hasVertex && m_hasFragment)) {
        // Deleting an attached shader only marks it; GL keeps it until the program lets go of it.
        glDeleteShader(shader);
        return true;
    }
    glLinkProgram(m_program);
    status = 0;
    glGetProgramiv(m_program, GL_LINK_STATUS, &status);
    if (status == 0) {
        if (m_hasVertex && m_hasFragment)
            report("Failed to link shader!", programLog(m_program));
        glDeleteShader(shader);
        // The result speaks for the compile alone, so a stage that compiled gives true even when
        // the link fails.
        return true;
    }

    // Validation judges the program against the GL state of the moment, so a failure is reported
    // but does not change the result.
    glValidateProgram(m_program);
    status = 0;
    glGetProgramiv(m_program, GL_VALIDATE_STATUS, &status);
    if (status == 0)
        report("Failed to validate program!", programLog(m_program));
    glDeleteShader(shader);
    return true;
}

void Shader3D::loadFromMemory(const std::string& source, GLenum type)
{
    // The stream reads the source in place; that holds because loading ends before this call
    // returns.
    sf::MemoryInputStream stream(source.data(), source.size());
    loadFromStream(stream, type);
}

GLint Shader3D::getUniformLocation(const std::string& name)
{
    const auto cached = m_uniforms.find(name);
    if (cached != m_uniforms.end())
        return cached->second;

    const GLint location = glGetUniformLocation(m_program, name.c_str());
    if (location == -1)
        sf::err() << "Uniform " << name << " not found!" << std::endl;
    m_uniforms.emplace(name, location);
    return location;
}

void Shader3D::setUniform(const std::string& name, const Transform3D& matrix)
{
    // GL_TRUE makes GL read the entries row by row; without it the translation in entries 3, 7 and
    // 11 would land in the bottom row.
    glUniformMatrix4fv(getUniformLocation(name), 1, GL_TRUE, matrix.getMatrix());
}

void Shader3D::setUniform(const std::string& name, int value)
{
    glUniform1i(getUniformLocation(name), value);
}

void Shader3D::bind(const Shader3D* shader)
{
    // A shader with no stage loaded yet has program 0, so binding it also leaves none in use.
    glUseProgram(shader != nullptr ? shader->m_program : 0);
}

} // namespace DDD
