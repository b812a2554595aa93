#pragma once

#include <glad/gl.h>

namespace DDD {

// One GL vertex array object, generated with its owner and deleted with it.
// It is bound as soon as it exists: in a core context an index buffer
// uploaded while no vertex array is bound becomes nobody's element binding,
// so the show's one vertex array must be bound before any scene uploads its
// geometry.
class VertexArray3D {
public:
    VertexArray3D()
    {
        glGenVertexArrays(1, &m_name);
        bind();
    }
    ~VertexArray3D()
    {
        if (m_name != 0)
            glDeleteVertexArrays(1, &m_name);
    }
    VertexArray3D(const VertexArray3D&) = delete;
    VertexArray3D& operator=(const VertexArray3D&) = delete;

    void bind() const { glBindVertexArray(m_name); }
    GLuint getNativeHandle() const { return m_name; }

private:
    GLuint m_name = 0;
};

} // namespace DDD
