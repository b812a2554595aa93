#include "platform/ProgramPipe.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

struct ProgramPipe::Process {
    int input = -1;
    pid_t id = -1;
};

namespace {

// What the pipe holds: a frame of video goes over in few turns between the
// two processes. The system's limit for unprivileged pipes is a megabyte by
// default; a refusal leaves the pipe as it was.
constexpr int pipeBytes = 1 << 20;

} // namespace

ProgramPipe::ProgramPipe(std::string name, std::unique_ptr<Process> process)
    : m_name(std::move(name)), m_process(std::move(process))
{
}

std::unique_ptr<ProgramPipe> ProgramPipe::start(const std::vector<std::string>& arguments, std::string& why)
{
    const std::string& name = arguments.at(0);
    // A program that stops reading must turn into a failed write here, not
    // a signal that ends this process without a word.
    signal(SIGPIPE, SIG_IGN);
    int ends[2];
    // O_CLOEXEC keeps the child from inheriting the writing end; holding a copy of it, the child
    // would never see the end of its own input.
    if (pipe2(ends, O_CLOEXEC) != 0) {
        why = name + " cannot be started: no pipe to it (" + std::strerror(errno) + ")";
        return nullptr;
    }
    fcntl(ends[1], F_SETPIPE_SZ, pipeBytes);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t process = -1;
    // The error comes back as the result, not in errno, hence the tests on result below.
    const int result = posix_spawnp(&process, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[0]);
    if (result != 0) {
        ::close(ends[1]);
        why = result == ENOENT ? name + " was not found on the PATH"
                               : name + " cannot be started: " + std::strerror(result);
        return nullptr;
    }
    return std::unique_ptr<ProgramPipe>(new ProgramPipe(name, std::make_unique<Process>(Process{ends[1], process})));
}

ProgramPipe::~ProgramPipe()
{
    std::string unsaid;
    if (m_process != nullptr)
        close(unsaid);
}

bool ProgramPipe::isOpen() const
{
    return m_process != nullptr && m_process->input >= 0;
}

bool ProgramPipe::write(const void* data, std::size_t bytes)
{
    const char* next = static_cast<const char*>(data);
    while (bytes > 0 && isOpen()) {
        const ssize_t written = ::write(m_process->input, next, bytes);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            m_unfed = m_name + (errno == EPIPE ? std::string(" stopped reading")
                                               : std::string(" cannot be fed: ") + std::strerror(errno));
            ::close(m_process->input);
            m_process->input = -1;
            return false;
        }
        // A write may take only a part: of 100 bytes with 60 taken, the next turn sends the other
        // 40.
        next += written;
        bytes -= static_cast<std::size_t>(written);
    }
    return isOpen();
}

bool ProgramPipe::close(std::string& why)
{
    if (m_process == nullptr) {
        why = m_name + " was closed already";
        return false;
    }
    if (m_process->input >= 0)
        ::close(m_process->input);
    int status = 0;
    pid_t waited = -1;
    while ((waited = waitpid(m_process->id, &status, 0)) < 0 && errno == EINTR) {
    }
    const int waitError = errno;
    m_process.reset();
    // A program that cannot be waited for (it was reaped elsewhere) ended
    // in a way no one can tell: that is no success.
    if (waited < 0) {
        const std::string failure = m_name + " could not be waited for (" + std::strerror(waitError) + ")";
        why = m_unfed.empty() ? failure : m_unfed + " and " + failure;
        return false;
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        if (m_unfed.empty())
            return true;
        why = m_unfed;
        return false;
    }
    const std::string ending = WIFSIGNALED(status) ? std::string("was killed (") + strsignal(WTERMSIG(status)) + ")"
                                                   : "ended with status " + std::to_string(WEXITSTATUS(status));
    why = (m_unfed.empty() ? m_name : m_unfed + " and") + " " + ending;
    return false;
}
