#pragma once

#include <SFML/System/Time.hpp>

#include <cstddef>
#include <string>
#include <vector>

// What the show needs of the operating system before SFML may touch it, and
// what SFML does not offer at all: a GL context without a display, a pipe
// into another program, the age of the process. Everything that depends on
// the platform lives in this file pair.

// True when a window can be opened. SFML aborts the process when it cannot
// reach an X display, so on X11 systems the display is tried first; `why`
// then says what is missing. Elsewhere always true.
bool canOpenWindow(std::string& why);

// Time since the operating system started this process (before any of its
// libraries were loaded), to the clock's resolution; zero where unknown.
sf::Time timeSinceProcessStart();

// A headless OpenGL 3.3 core context (EGL without a surface, so no display
// is needed), current on the creating thread with the GL entry points
// loaded. It has no default framebuffer: draw into a DDD::OffscreenTarget3D.
// Every GL object made in it must be deleted before it goes.
class HeadlessContext {
public:
    HeadlessContext();
    ~HeadlessContext();
    HeadlessContext(const HeadlessContext&) = delete;
    HeadlessContext& operator=(const HeadlessContext&) = delete;

    bool isValid() const { return m_context != nullptr; }
    // Why the context could not be made, when it could not.
    const std::string& getError() const { return m_error; }

private:
    void* m_display = nullptr;
    void* m_context = nullptr;
    std::string m_error;
};

// Another program, found on the PATH, reading what this one writes into its
// standard input; its own output and errors go where this process's go.
class ProgramPipe {
public:
    // Starts `arguments[0]` with the rest as its arguments.
    explicit ProgramPipe(const std::vector<std::string>& arguments);
    // Closes the pipe and waits for the program if close() was not called.
    ~ProgramPipe();
    ProgramPipe(const ProgramPipe&) = delete;
    ProgramPipe& operator=(const ProgramPipe&) = delete;

    bool isRunning() const { return m_input >= 0; }
    // Why the program could not be started or fed, or how it failed, in a
    // phrase that starts with its name.
    const std::string& getError() const { return m_error; }

    // Writes all `bytes`; false once the program no longer reads (it ended),
    // with getError() saying so. Never raises a signal.
    bool write(const void* data, std::size_t bytes);
    // Ends the input and waits for the program; true when it exited with
    // status 0, else getError() says how it ended.
    bool close();

private:
    std::string m_name;
    int m_input = -1;
    long m_process = -1;
    std::string m_error;
};
