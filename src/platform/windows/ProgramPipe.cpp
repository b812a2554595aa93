#include "platform/ProgramPipe.hpp"

#include <windows.h>

struct ProgramPipe::Process {
    HANDLE input = nullptr;
    HANDLE process = nullptr;
};

namespace {

// One argument as the C runtime's command-line parser reads it back: in
// quotes when it holds a space, a tab or a quote; a quote and the
// backslashes before it escaped, and the backslashes before the closing
// quote doubled.
std::string quoted(const std::string& argument)
{
    if (!argument.empty() && argument.find_first_of(" \t\"") == std::string::npos)
        return argument;
    std::string result = "\"";
    std::size_t backslashes = 0;
    for (const char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        result.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        backslashes = 0;
        result += c;
    }
    result.append(2 * backslashes, '\\');
    return result + "\"";
}

std::string systemMessage(DWORD code)
{
    char* text = nullptr;
    const DWORD length =
        FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string message = length > 0 ? std::string(text, length) : "error " + std::to_string(code);
    LocalFree(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == '.'))
        message.pop_back();
    return message;
}

// The program's full path, looked up on the PATH alone: CreateProcess would
// try the program's own folder and the working directory first, where
// anything could be lying under that name.
std::string findOnPath(const std::string& name)
{
    const DWORD pathLength = GetEnvironmentVariableA("PATH", nullptr, 0);
    if (pathLength == 0)
        return {};
    std::string path(pathLength, '\0');
    path.resize(GetEnvironmentVariableA("PATH", path.data(), pathLength));
    char found[MAX_PATH];
    const DWORD length = SearchPathA(path.c_str(), name.c_str(), ".exe", MAX_PATH, found, nullptr);
    return length > 0 && length < MAX_PATH ? std::string(found, length) : std::string();
}

} // namespace

ProgramPipe::ProgramPipe(const std::vector<std::string>& arguments) : m_name(arguments.at(0))
{
    const std::string program = findOnPath(m_name);
    if (program.empty()) {
        m_error = m_name + " was not found on the PATH";
        return;
    }
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE reading = nullptr;
    HANDLE writing = nullptr;
    if (!CreatePipe(&reading, &writing, &inheritable, 0)) {
        m_error = m_name + " cannot be started: no pipe to it (" + systemMessage(GetLastError()) + ")";
        return;
    }
    // Only the reading end goes to the program.
    SetHandleInformation(writing, HANDLE_FLAG_INHERIT, 0);

    std::string commandLine;
    for (const std::string& argument : arguments)
        commandLine += (commandLine.empty() ? "" : " ") + quoted(argument);
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = reading;
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION started{};
    const BOOL ok = CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                   &startup, &started);
    const DWORD failure = GetLastError();
    CloseHandle(reading);
    if (!ok) {
        CloseHandle(writing);
        m_error = m_name + " cannot be started: " + systemMessage(failure);
        return;
    }
    CloseHandle(started.hThread);
    m_process = std::make_unique<Process>(Process{writing, started.hProcess});
}

ProgramPipe::~ProgramPipe()
{
    close();
}

bool ProgramPipe::isRunning() const
{
    return m_process != nullptr && m_process->input != nullptr;
}

bool ProgramPipe::write(const void* data, std::size_t bytes)
{
    const char* next = static_cast<const char*>(data);
    while (bytes > 0 && isRunning()) {
        const DWORD chunk = bytes > 0x40000000 ? 0x40000000 : static_cast<DWORD>(bytes);
        DWORD written = 0;
        if (!WriteFile(m_process->input, next, chunk, &written, nullptr) || written == 0) {
            const DWORD failure = GetLastError();
            m_error = m_name + (failure == ERROR_BROKEN_PIPE || failure == ERROR_NO_DATA
                                    ? std::string(" stopped reading")
                                    : " cannot be fed: " + systemMessage(failure));
            CloseHandle(m_process->input);
            m_process->input = nullptr;
            return false;
        }
        next += written;
        bytes -= written;
    }
    return isRunning();
}

bool ProgramPipe::close()
{
    if (m_process == nullptr)
        return false;
    if (m_process->input != nullptr)
        CloseHandle(m_process->input);
    WaitForSingleObject(m_process->process, INFINITE);
    DWORD status = 1;
    GetExitCodeProcess(m_process->process, &status);
    CloseHandle(m_process->process);
    m_process.reset();
    if (status == 0)
        return m_error.empty();
    m_error = (m_error.empty() ? m_name : m_error + " and") + " ended with status " + std::to_string(status);
    return false;
}
