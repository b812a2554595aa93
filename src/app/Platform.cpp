/*
 * On Linux this tries the X display, works out the age of the process from /proc, makes an EGL
 * context without a surface, and feeds a child program through a pipe. Elsewhere stubs stand in:
 * the window check passes, the age is zero, and the context and the pipe report an error. A system
 * call that fails in a constructor leaves its message in getError(), so isValid() or isRunning()
 * must be asked before the object is used.
 */
#include "app/Platform.hpp"

#if defined(__linux__)
#include <glad/gl.h>

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

extern char** environ;

namespace {

// The display connection of the check, closed when the program ends: if it
// were the display's only client, closing it at once would make an X server
// that resets when its last client leaves (Xvfb does by default) refuse
// SFML's own connection a moment later, and SFML aborts when it cannot
// connect.
struct KeptDisplay {
    Display* display = nullptr;
    ~KeptDisplay()
    {
        if (display != nullptr)
            XCloseDisplay(display);
    }
};

KeptDisplay kept;

} // namespace

bool canOpenWindow(std::string& why)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        const char* name = std::getenv("DISPLAY");
        why = name == nullptr || *name == '\0' ? "DISPLAY is not set"
                                               : std::string("the X display ") + name + " cannot be reached";
        return false;
    }
    kept.display = display;
    return true;
}

sf::Time timeSinceProcessStart()
{
    // Field 22 of /proc/self/stat: the start in clock ticks since boot. The
    // command name (field 2) may hold spaces, so count from its closing ')'.
    std::ifstream file("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The last ')' is sought because the command name may itself contain one.
    const std::size_t nameEnd = stat.rfind(')');
    if (nameEnd == std::string::npos)
        return sf::Time::Zero;
    // Skipping the ')' and the space after it makes field 3 the first one read.
    std::istringstream fields(stat.substr(nameEnd + 2));
    std::string field;
    // Each pass overwrites `field`, so after 20 reads it holds field 22.
    for (int i = 3; i <= 22 && fields >> field; ++i) {
    }
    timespec now{};
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    // The start is counted from boot with suspended time included, so the present must come from
    // CLOCK_BOOTTIME too; the stream test catches a line that ran out early.
    if (!fields || ticksPerSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0)
        return sf::Time::Zero;
    // At 100 ticks per second, a start of 12345 ticks is 123.45 s; if the clock now reads 125 s,
    // the age is 1.55 s. Only the difference is narrowed to float, which would lose hundredths on
    // a long uptime.
    const double started = std::strtod(field.c_str(), nullptr) / static_cast<double>(ticksPerSecond);
    const double current = static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    return sf::seconds(static_cast<float>(current - started));
}

namespace {

GLADapiproc loadFunction(const char* name)
{
    return reinterpret_cast<GLADapiproc>(eglGetProcAddress(name));
}

} // namespace

HeadlessContext::HeadlessContext()
{
    const auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr) {
        m_error = "EGL has no eglGetPlatformDisplayEXT";
        return;
    }
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
        m_error = "no surfaceless EGL display (is Mesa installed?)";
        return;
    }
    // Kept from here on, so that the destructor terminates the display even when a later step
    // fails.
    m_display = display;
    if (!eglBindAPI(EGL_OPENGL_API)) {
        m_error = "EGL cannot bind the OpenGL API";
        return;
    }
    const EGLint attributes[] = {
        EGL_CONTEXT_MAJOR_VERSION,           3,       EGL_CONTEXT_MINOR_VERSION, 3, EGL_CONTEXT_OPENGL_PROFILE_MASK,
        EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    // With no surface there is no pixel format to match, so the context is made without a config.
    EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT || !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        m_error = "EGL cannot make an OpenGL 3.3 core context current";
        return;
    }
    m_context = context;
    // Loading comes after eglMakeCurrent, since the loader queries the version of the current
    // context.
    if (gladLoadGL(loadFunction) == 0) {
        m_error = "cannot load the OpenGL entry points";
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display, context);
        // isValid() goes by this pointer, and the destructor would destroy the context a second
        // time if it stayed set.
        m_context = nullptr;
    }
}

HeadlessContext::~HeadlessContext()
{
    // The context is released before it is destroyed, because EGL puts off destroying one that is
    // still current; the display goes last.
    if (m_context != nullptr) {
        eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(m_display, m_context);
    }
    if (m_display != nullptr)
        eglTerminate(m_display);
}

ProgramPipe::ProgramPipe(const std::vector<std::string>& arguments) : m_name(arguments.at(0))
{
    // A program that stops reading must turn into a failed write here, not
    // a signal that ends this process without a word.
    signal(SIGPIPE, SIG_IGN);
    int ends[2];
    // O_CLOEXEC keeps both ends out of the child, apart from the copy made on its standard input.
    // A child that inherited the write end would never see the end of its input.
    if (pipe2(ends, O_CLOEXEC) != 0) {
        m_error = m_name + " cannot be started: no pipe to it (" + std::strerror(errno) + ")";
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    // The argument list must end in a null pointer; the strings still belong to `arguments`, which
    // outlasts the call.
    argv.push_back(nullptr);
    pid_t process = -1;
    const int result = posix_spawnp(&process, argv[0], &actions, nullptr, argv.data(), environ);
    // Once this process closes its read end below, the child's copy is the one that counts: when
    // the child exits, writes fail with EPIPE.
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[0]);
    // posix_spawnp returns the error number itself, so errno is not consulted.
    if (result != 0) {
        ::close(ends[1]);
        m_error = result == ENOENT ? m_name + " was not found on the PATH"
                                   : m_name + " cannot be started: " + std::strerror(result);
        return;
    }
    m_input = ends[1];
    m_process = process;
}

ProgramPipe::~ProgramPipe()
{
    close();
}

// A pipe may take less than it is offered, so the loop goes on from where the last write stopped:
// 4096 of 10000 bytes taken leaves 5904. After a failure the input is closed and later calls
// return false, but the process is still there for close() to wait for.
bool ProgramPipe::write(const void* data, std::size_t bytes)
{
    const char* next = static_cast<const char*>(data);
    while (bytes > 0 && m_input >= 0) {
        const ssize_t written = ::write(m_input, next, bytes);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            m_error = m_name + (errno == EPIPE ? std::string(" stopped reading")
                                               : std::string(" cannot be fed: ") + std::strerror(errno));
            ::close(m_input);
            m_input = -1;
            return false;
        }
        next += written;
        bytes -= static_cast<std::size_t>(written);
    }
    return m_input >= 0;
}

bool ProgramPipe::close()
{
    // The input must be closed before the wait, or a program that reads to the end and this
    // process would wait for each other.
    if (m_input >= 0) {
        ::close(m_input);
        m_input = -1;
    }
    // No process to wait for: it never started, or an earlier close() collected it, which is why
    // the destructor can call close() again.
    if (m_process < 0)
        return false;
    int status = 0;
    while (waitpid(static_cast<pid_t>(m_process), &status, 0) < 0 && errno == EINTR) {
    }
    m_process = -1;
    // Even a clean exit counts as a failure when an earlier write failed.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return m_error.empty();
    const std::string ending = WIFSIGNALED(status) ? std::string("was killed (") + strsignal(WTERMSIG(status)) + ")"
                                                   : "ended with status " + std::to_string(WEXITSTATUS(status));
    // Joins both causes in one phrase, such as "ffmpeg stopped reading and ended with status 1".
    m_error = (m_error.empty() ? m_name : m_error + " and") + " " + ending;
    return false;
}

#else
bool canOpenWindow(std::string&)
{
    return true;
}

sf::Time timeSinceProcessStart()
{
    return sf::Time::Zero;
}

HeadlessContext::HeadlessContext() : m_error("no headless OpenGL context on this platform") {}

HeadlessContext::~HeadlessContext() = default;

// m_name is declared before m_error, so it is already set when the message is built from it.
ProgramPipe::ProgramPipe(const std::vector<std::string>& arguments)
    : m_name(arguments.at(0)), m_error(m_name + " cannot be started on this platform")
{
}

ProgramPipe::~ProgramPipe() = default;

bool ProgramPipe::write(const void*, std::size_t)
{
    return false;
}

bool ProgramPipe::close()
{
    return false;
}
#endif
