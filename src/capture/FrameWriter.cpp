/*
 * Feeds frames to a program from a thread of its own, so that drawing need not wait for each
 * write. submit queues pointers, writeQueued sends them in order, and waitUntilWritten tells the
 * caller when a frame's memory may be reused. m_mutex guards the queue, the count and the flags,
 * while m_changed wakes both sides. finish comes after the last submit.
 */
#include "capture/FrameWriter.hpp"

std::unique_ptr<FrameWriter> FrameWriter::start(const std::vector<std::string>& command, std::string& why)
{
    std::unique_ptr<ProgramPipe> pipe = ProgramPipe::start(command, why);
    if (pipe == nullptr)
        return nullptr;
    return std::unique_ptr<FrameWriter>(new FrameWriter(std::move(pipe)));
}

FrameWriter::FrameWriter(std::unique_ptr<ProgramPipe> pipe) : m_pipe(std::move(pipe))
{
    // Started in the body, once every member is constructed, because the thread uses them at once.
    m_thread = std::thread([this] { writeQueued(); });
}

FrameWriter::~FrameWriter()
{
    std::string unsaid;
    // A joinable thread means finish has not run; destroying it in that state would terminate the
    // program.
    if (m_thread.joinable())
        finish(unsaid);
}

void FrameWriter::submit(const std::uint8_t* frame, std::size_t bytes)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queued.push_back({frame, bytes});
    }
    m_changed.notify_all();
}

bool FrameWriter::waitUntilWritten(long count)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // This sleeps until enough is written or a write fails, so count must not exceed the frames
    // submitted. If the sixth write fails, a count of 5 still gives true and 6 gives false.
    m_changed.wait(lock, [&] { return m_failed || m_written >= count; });
    return m_written >= count;
}

bool FrameWriter::finish(std::string& why)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_closing = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
    const bool exited = m_pipe->close(why);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_failed = m_failed || !exited;
    return !m_failed;
}

void FrameWriter::writeQueued()
{
    for (;;) {
        Frame frame{};
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_changed.wait(lock, [this] { return m_closing || !m_queued.empty(); });
            // Closing does not drop queued frames: an empty queue at this point means that closing
            // was asked for and nothing is left.
            if (m_queued.empty())
                return;
            frame = m_queued.front();
            m_queued.pop_front();
        }
        // The pipe is this thread's alone until it returns.
        const bool written = m_pipe->write(frame.bytes, frame.size);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_written += written ? 1 : 0;
            m_failed = m_failed || !written;
        }
        // Notified after a failure too, or a caller in waitUntilWritten would sleep on.
        m_changed.notify_all();
        if (!written)
            return;
    }
}
