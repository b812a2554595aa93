#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

// Another program, found on the PATH, reading what this one writes into its
// standard input as raw bytes; its own output and errors go where this
// process's go. The pipe holds a megabyte, so the writer hands over a
// frame in few steps.
class ProgramPipe {
public:
    // Starts `arguments[0]` with the rest as its arguments; nothing, with
    // `error` saying why in a phrase that starts with the program's name,
    // when it cannot be started.
    static std::unique_ptr<ProgramPipe> start(const std::vector<std::string>& arguments, std::string& error);
    // Closes the pipe and waits for the program if close() was not called.
    ~ProgramPipe();
    ProgramPipe(const ProgramPipe&) = delete;
    ProgramPipe& operator=(const ProgramPipe&) = delete;

    // Why the program could not be fed, or how it failed, in a phrase that
    // starts with its name.
    const std::string& getError() const { return m_error; }

    // Writes all `bytes`; false once the program no longer reads (it ended),
    // with getError() saying so. Never raises a signal.
    bool write(const void* data, std::size_t bytes);
    // Ends the input and waits for the program; true when it exited with
    // status 0, else getError() says how it ended.
    bool close();

private:
    // The system's handles of the pipe's writing end and of the process.
    struct Process;
    ProgramPipe(std::string name, std::unique_ptr<Process> process);

    // The pipe is open: the program was started and has not stopped reading.
    bool isOpen() const;

    std::string m_name;
    std::unique_ptr<Process> m_process;
    std::string m_error;
};
