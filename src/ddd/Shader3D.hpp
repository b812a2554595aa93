#pragma once

#include "ddd/Transform3D.hpp"

#include <glad/gl.h>

#include <SFML/System/InputStream.hpp>

#include <string>
#include <unordered_map>

namespace DDD {

// One GL program built stage by stage: each load compiles a stage, attaches
// it, then links and validates the program again. Failures are reported on
// sf::err() and leave the program as it was; nothing is thrown. A program
// that does not hold both a vertex and a fragment stage yet is not whole,
// so its link is not reported when it fails (WebGL refuses to link a vertex
// stage alone, where desktop GL links it), and where partial programs are
// not linked at all (setLinksPartialPrograms) it is linked only once whole.
class Shader3D {
public:
    Shader3D() = default;
    ~Shader3D();
    Shader3D(const Shader3D&) = delete;
    Shader3D& operator=(const Shader3D&) = delete;

    // Adds a stage (GL_VERTEX_SHADER, GL_FRAGMENT_SHADER) read from the stream.
    void loadFromStream(sf::InputStream& stream, GLenum type);
    void loadFromMemory(const std::string& source, GLenum type);
    // The same, but a stage the driver does not compile is not reported:
    // false, with the driver's log in `log`, so the caller can try another
    // form of it. Link and validation failures are reported as above.
    bool tryLoadFromMemory(const std::string& source, GLenum type, std::string& log);

    // Sees every stage before GL does: it may rewrite `source` into the
    // form the driver takes (the web's GLSL ES), or return false to refuse
    // it, which fails the stage's compile as on a stricter driver (the tests'
    // stand-in for one). Null, the default, lets every stage through as it is.
    using StageFilter = bool (*)(std::string& source, GLenum type);
    static void setStageFilter(StageFilter filter);
    // Whether a program is linked before it holds both stages: true, the
    // default, as desktop GL links a vertex stage alone; false for WebGL,
    // whose browsers warn on the console for every such link.
    static void setLinksPartialPrograms(bool links);

    // Cached location; a name the program lacks is reported once and cached
    // as -1, which GL ignores.
    GLint getUniformLocation(const std::string& name);
    // Act on the program in use: bind the shader first.
    void setUniform(const std::string& name, const Transform3D& matrix);
    void setUniform(const std::string& name, int value);

    // Uses the shader's program, or none for a null shader.
    static void bind(const Shader3D* shader);

    GLuint getNativeHandle() const { return m_program; }

private:
    // Compiles, attaches and links one stage; false with the driver's log
    // when it does not compile.
    bool addStage(const std::string& source, GLenum type, std::string& log);

    std::unordered_map<std::string, GLint> m_uniforms;
    GLuint m_program = 0;
    // Whether a vertex, and a fragment, stage has been attached.
    bool m_hasVertex = false;
    bool m_hasFragment = false;
};

} // namespace DDD
