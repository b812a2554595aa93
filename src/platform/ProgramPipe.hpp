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
    // `why` saying why in a phrase that starts with the program's name,
    // when it cannot be started.
    static std::unique_ptr<ProgramPipe> start(const std::vector<std::string>& arguments, std::string& why);
    // Closes the pipe and waits for the program if close() was not called;
    // how it ended then goes unsaid, as its owner has given up on it.
    ~ProgramPipe();
    ProgramPipe(const ProgramPipe&) = delete;
    ProgramPipe& operator=(const ProgramPipe&) = delete;

    // Writes all `bytes`; false once the program no longer reads (it
    // ended), which close() then says. Never raises a signal.
    bool write(const void* data, std::size_t bytes);
    // Ends the input and waits for the program, once; true when every
    // write went in and it exited with status 0, else `why` says what
    // went wrong in a phrase that starts with its name.
    bool close(std::string& why);

private:
    // The system's handles of the pipe's writing end and of the process.
    struct Process;
    ProgramPipe(std::string name, std::unique_ptr<Process> process);

    // The pipe is open: the program was started and has not stopped reading.
    bool isOpen() const;

    std::string m_name;
    std::unique_ptr<Process> m_process;
    // Why the program stopped being fed; empty while every write went in.
    std::string m_unfed;
};
