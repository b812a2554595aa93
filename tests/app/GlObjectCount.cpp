// Linked into zolke_gl_count, the program of a ZOLKE_GL_COUNT build: counts
// every GL object the program's own code generates and deletes, through the
// hook the debug loader calls after each GL function, and at exit writes
// on stderr which are still alive. Every object must be deleted while its
// context exists, so at exit the count of each kind must be zero. Objects
// SFML makes for itself go through SFML's own loader and are not counted.
#include <glad/gl.h>

#include <cstdarg>
#include <cstdio>
#include <map>
#include <set>
#include <string>

namespace {

struct Kind {
    std::set<GLuint> alive;
    unsigned long generated = 0;
    unsigned long deleted = 0;
};

class Count {
public:
    Count()
    {
        // The debug loader's own hooks query glGetError around every call;
        // these replace them and leave GL errors to MESA_DEBUG.
        gladSetGLPreCallback(&beforeCall);
        gladSetGLPostCallback(&afterCall);
    }
    ~Count()
    {
        std::string left;
        for (const auto& [name, kind] : kinds) {
            std::fprintf(stderr, "GL %s: %lu generated, %lu deleted\n", name.c_str(), kind.generated, kind.deleted);
            if (!kind.alive.empty())
                left += " " + std::to_string(kind.alive.size()) + " " + name;
        }
        std::fprintf(stderr, "GL objects left at exit:%s\n", left.empty() ? " none" : left.c_str());
    }

    void generated(const char* kind, GLuint name)
    {
        Kind& k = kinds[kind];
        ++k.generated;
        k.alive.insert(name);
    }
    void deleted(const char* kind, GLuint name)
    {
        Kind& k = kinds[kind];
        if (k.alive.erase(name) != 0)
            ++k.deleted;
    }

private:
    static void beforeCall(const char*, GLADapiproc, int, ...) {}
    static void afterCall(void* ret, const char* function, GLADapiproc, int argumentCount, ...);

    std::map<std::string, Kind> kinds;
};

Count count;

struct NamesCall {
    const char* function;
    const char* kind;
    bool generates;
};

// Functions that generate or delete n names through an array.
const NamesCall namesCalls[] = {
    {"glGenBuffers", "buffers", true},
    {"glDeleteBuffers", "buffers", false},
    {"glGenVertexArrays", "vertex arrays", true},
    {"glDeleteVertexArrays", "vertex arrays", false},
    {"glGenTextures", "textures", true},
    {"glDeleteTextures", "textures", false},
    {"glGenFramebuffers", "framebuffers", true},
    {"glDeleteFramebuffers", "framebuffers", false},
    {"glGenRenderbuffers", "renderbuffers", true},
    {"glDeleteRenderbuffers", "renderbuffers", false},
};

void Count::afterCall(void* ret, const char* function, GLADapiproc, int argumentCount, ...)
{
    const std::string name = function;
    std::va_list args;
    va_start(args, argumentCount);
    if (name == "glCreateProgram" || name == "glCreateShader") {
        count.generated(name == "glCreateProgram" ? "programs" : "shaders", *static_cast<GLuint*>(ret));
    } else if (name == "glDeleteProgram" || name == "glDeleteShader") {
        const GLuint object = va_arg(args, GLuint);
        if (object != 0)
            count.deleted(name == "glDeleteProgram" ? "programs" : "shaders", object);
    } else {
        for (const NamesCall& call : namesCalls) {
            if (name != call.function)
                continue;
            const GLsizei n = va_arg(args, GLsizei);
            const GLuint* names = va_arg(args, const GLuint*);
            for (GLsizei i = 0; i < n; ++i) {
                if (names[i] == 0)
                    continue;
                if (call.generates)
                    count.generated(call.kind, names[i]);
                else
                    count.deleted(call.kind, names[i]);
            }
        }
    }
    va_end(args);
}

} // namespace
