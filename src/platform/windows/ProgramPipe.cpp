/*
 * Runs a program found on the PATH with its standard input joined to a pipe, feeds it bytes and
 * collects its exit status. start gathers every handle in local owners, so an early return closes
 * them, and passes on the pipe's writing end and the process handle once the program runs. write
 * blocks while the pipe is full; when it fails it closes that end and keeps the reason in m_unfed.
 * close ends the input, waits for the exit and joins that reason with the status, and the
 * destructor calls it if nobody has.
 */
#include "platform/ProgramPipe.hpp"

#include "platform/WindowsCommandLine.hpp"
#include "platform/windows/Utf16.hpp"

#include <windows.h>

#include <array>

struct ProgramPipe::Process {
    // Null once a write has failed; the process handle stays valid until close, which still needs
    // it for the exit status.
    HANDLE input = nullptr;
    HANDLE process = nullptr;
};

namespace {

// What the pipe holds: a frame of video goes over in few turns between the
// two processes.
constexpr DWORD pipeBytes = 1 << 20;

std::string systemMessage(DWORD code)
{
    wchar_t* text = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // A length of 0 means the system has no text for the code: the message is then "error " and
    // the number, and text is still null, which LocalFree accepts.
    std::string message = length > 0 ? toUtf8(std::wstring(text, length)) : "error " + std::to_string(code);
    LocalFree(text);
    // System messages usually end in a full stop and a line break, which would spoil the sentences
    // and parentheses they are put into.
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == '.'))
        message.pop_back();
    return message;
}

// Reads the calling thread's last error, so it must run before another system call replaces the
// code.
std::string lastError()
{
    return systemMessage(GetLastError());
}

// The program's full path, looked up on the PATH alone: CreateProcess would
// try the program's own folder and the working directory first, where
// anything could be lying under that name.
std::wstring findOnPath(const std::string& name)
{
    const DWORD pathLength = GetEnvironmentVariableW(L"PATH", nullptr, 0);
    if (pathLength == 0)
        return {};
    // The first call counts the terminating null and the second does not: a PATH of 10 characters
    // gives 11, then 10, and the resize drops the null.
    std::wstring path(pathLength, L'\0');
    path.resize(GetEnvironmentVariableW(L"PATH", path.data(), pathLength));
    for (const std::string& candidate : windowsPathCandidates(toUtf8(path), name)) {
        const std::wstring wide = toUtf16(candidate);
        const DWORD attributes = GetFileAttributesW(wide.c_str());
        // A folder of the program's name is passed over and the search goes on.
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            return wide;
    }
    return {};
}

// Owns one handle while it lives.
class Handle {
public:
    Handle() = default;
    ~Handle()
    {
        if (m_handle != nullptr)
            CloseHandle(m_handle);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    // For calls that fill in a handle. Whatever is held gets overwritten without being closed, so
    // use it on an empty Handle.
    HANDLE* receive() { return &m_handle; }
    HANDLE get() const { return m_handle; }
    // Gives up ownership: the caller must close the handle, and the destructor then does nothing.
    HANDLE release()
    {
        const HANDLE handle = m_handle;
        m_handle = nullptr;
        return handle;
    }

private:
    HANDLE m_handle = nullptr;
};

// The list of handles one CreateProcess call may hand on, and no other.
class InheritedHandles {
public:
    InheritedHandles() = default;
    ~InheritedHandles()
    {
        if (m_list != nullptr)
            DeleteProcThreadAttributeList(m_list);
    }
    InheritedHandles(const InheritedHandles&) = delete;
    InheritedHandles& operator=(const InheritedHandles&) = delete;

    // False, with the reason, when the system would not take the list.
    bool set(const HANDLE* handles, std::size_t count, std::string& why)
    {
        SIZE_T bytes = 0;
        // This call is meant to fail; it only reports how many bytes the list needs.
        InitializeProcThreadAttributeList(nullptr, 1, 0, &bytes);
        m_storage.resize(bytes);
        auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(m_storage.data());
        if (!InitializeProcThreadAttributeList(list, 1, 0, &bytes)) {
            why = lastError();
            return false;
        }
        // Set only after the list is initialised, so the destructor never deletes a list that was
        // not.
        m_list = list;
        // The attribute list keeps a pointer to these handles, not a copy, so they must live as
        // long as the list does.
        m_handles.assign(handles, handles + count);
        if (!UpdateProcThreadAttribute(m_list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, m_handles.data(),
                                       m_handles.size() * sizeof(HANDLE), nullptr, nullptr)) {
            why = lastError();
            return false;
        }
        return true;
    }

    LPPROC_THREAD_ATTRIBUTE_LIST get() const { return m_list; }

private:
    std::vector<unsigned char> m_storage;
    std::vector<HANDLE> m_handles;
    LPPROC_THREAD_ATTRIBUTE_LIST m_list = nullptr;
};

// An inheritable copy of this process's standard error, so the program's
// messages reach the same place; none when this process has none (the GUI
// program started from Explorer).
bool inheritableStandardError(Handle& copy, std::string& why)
{
    const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    if (error == nullptr || error == INVALID_HANDLE_VALUE)
        return true;
    // The original handle may not be inheritable, so a copy that is (TRUE) gets made; with
    // DUPLICATE_SAME_ACCESS the access argument of 0 is ignored.
    if (!DuplicateHandle(GetCurrentProcess(), error, GetCurrentProcess(), copy.receive(), 0, TRUE,
                         DUPLICATE_SAME_ACCESS)) {
        why = "its error stream cannot be handed on (" + lastError() + ")";
        return false;
    }
    return true;
}

} // namespace

ProgramPipe::ProgramPipe(std::string name, std::unique_ptr<Process> process)
    : m_name(std::move(name)), m_process(std::move(process))
{
}

std::unique_ptr<ProgramPipe> ProgramPipe::start(const std::vector<std::string>& arguments, std::string& why)
{
    // An empty argument list throws std::out_of_range here, before anything is opened.
    const std::string& name = arguments.at(0);
    const std::wstring program = findOnPath(name);
    if (program.empty()) {
        why = name + " was not found on the PATH";
        return nullptr;
    }
    const std::string cannotStart = name + " cannot be started: ";
    // The reading end is made inheritable on its own, below; the writing end
    // never is, so the program cannot hold its own input open.
    Handle reading;
    Handle writing;
    if (!CreatePipe(reading.receive(), writing.receive(), nullptr, pipeBytes)) {
        why = cannotStart + "no pipe to it (" + lastError() + ")";
        return nullptr;
    }
    if (!SetHandleInformation(reading.get(), HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT)) {
        why = cannotStart + "its input cannot be handed on (" + lastError() + ")";
        return nullptr;
    }
    Handle error;
    std::string reason;
    if (!inheritableStandardError(error, reason)) {
        why = cannotStart + reason;
        return nullptr;
    }
    const std::array<HANDLE, 2> handed = {reading.get(), error.get()};
    InheritedHandles inherited;
    // Without an error stream the second entry is null, and a count of 1 leaves it out.
    if (!inherited.set(handed.data(), error.get() != nullptr ? 2 : 1, reason)) {
        why = cannotStart + "its handles cannot be listed (" + reason + ")";
        return nullptr;
    }

    // CreateProcessW may write into the command line, so it needs a buffer of its own that can be
    // changed.
    std::wstring commandLine = toUtf16(windowsCommandLine(arguments));
    STARTUPINFOEXW startup{};
    startup.StartupInfo.cb = sizeof(startup);
    startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    startup.StartupInfo.hStdInput = reading.get();
    // The encoder writes its file itself; what it says goes where this
    // process's errors go.
    startup.StartupInfo.hStdOutput = error.get();
    startup.StartupInfo.hStdError = error.get();
    // The list only narrows inheritance, so CreateProcessW must still be called with TRUE for
    // inheriting handles.
    startup.lpAttributeList = inherited.get();
    PROCESS_INFORMATION started{};
    // No console window of its own: the GUI program has none to lend it.
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                        CREATE_NO_WINDOW | EXTENDED_STARTUPINFO_PRESENT, nullptr, nullptr, &startup.StartupInfo,
                        &started)) {
        why = cannotStart + lastError();
        return nullptr;
    }
    // The process handle is kept for close. This process's copy of the reading end closes on
    // return, so once the program lets go of its own, a write fails instead of waiting on a pipe
    // nobody reads.
    CloseHandle(started.hThread);
    return std::unique_ptr<ProgramPipe>(
        new ProgramPipe(name, std::make_unique<Process>(Process{writing.release(), started.hProcess})));
}

// May block until the program exits; the reason for a failure is lost, so call close to learn it.
ProgramPipe::~ProgramPipe()
{
    std::string unsaid;
    if (m_process != nullptr)
        close(unsaid);
}

bool ProgramPipe::isOpen() const
{
    return m_process != nullptr && m_process->input != nullptr;
}

// True when all bytes went into the pipe, which does not mean the program has read them. With 0
// bytes it just tells whether the input is open.
bool ProgramPipe::write(const void* data, std::size_t bytes)
{
    const char* next = static_cast<const char*>(data);
    while (bytes > 0 && isOpen()) {
        // WriteFile takes a 32-bit count, so large data goes in pieces of at most 1 GiB: 2.5 GiB
        // takes at least three turns.
        const DWORD chunk = bytes > 0x40000000 ? 0x40000000 : static_cast<DWORD>(bytes);
        DWORD written = 0;
        if (!WriteFile(m_process->input, next, chunk, &written, nullptr) || written == 0) {
            // Taken at once, since later calls such as CloseHandle could replace it.
            const DWORD failure = GetLastError();
            m_unfed = m_name + (failure == ERROR_BROKEN_PIPE || failure == ERROR_NO_DATA
                                    ? std::string(" stopped reading")
                                    : " cannot be fed: " + systemMessage(failure));
            CloseHandle(m_process->input);
            // Makes later writes return false and keeps close from closing the handle twice.
            m_process->input = nullptr;
            return false;
        }
        next += written;
        bytes -= written;
    }
    return isOpen();
}

bool ProgramPipe::close(std::string& why)
{
    if (m_process == nullptr) {
        why = m_name + " was closed already";
        return false;
    }
    // The program sees the end of its input only now; one that reads to the end would otherwise
    // never exit, and the wait below has no time limit.
    if (m_process->input != nullptr)
        CloseHandle(m_process->input);
    std::string failure;
    DWORD status = 1;
    if (WaitForSingleObject(m_process->process, INFINITE) != WAIT_OBJECT_0)
        failure = m_name + " could not be waited for (" + lastError() + ")";
    else if (!GetExitCodeProcess(m_process->process, &status))
        failure = m_name + "'s exit status is unknown (" + lastError() + ")";
    CloseHandle(m_process->process);
    // Done before any result is returned, so a second close reports "was closed already" and the
    // destructor has nothing left to do.
    m_process.reset();
    if (!failure.empty()) {
        why = m_unfed.empty() ? failure : m_unfed + " and " + failure;
        return false;
    }
    // Status 0 alone is not success: a program that stopped reading early fails even if it exits
    // with 0.
    if (status == 0) {
        if (m_unfed.empty())
            return true;
        why = m_unfed;
        return false;
    }
    // Gives "NAME ended with status 3", or "NAME stopped reading and ended with status 3" after a
    // failed write.
    why = (m_unfed.empty() ? m_name : m_unfed + " and") + " ended with status " + std::to_string(status);
    return false;
}
