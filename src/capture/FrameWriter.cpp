#include "capture/FrameWriter.hpp"

FrameWriter::FrameWriter(const std::vector<std::string>& command, std::size_t frameBytes, std::size_t buffers)
    : m_pipe(command), m_buffers(buffers, std::vector<std::uint8_t>(frameBytes))
{
    for (std::vector<std::uint8_t>& buffer : m_buffers)
        m_free.push_back(&buffer);
    m_failed = !m_pipe.isRunning();
    if (!m_failed)
        m_thread = std::thread([this] { writeQueued(); });
}

FrameWriter::~FrameWriter()
{
    finish();
}

std::vector<std::uint8_t>* FrameWriter::acquire()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this] { return m_failed || !m_free.empty(); });
    if (m_failed)
        return nullptr;
    std::vector<std::uint8_t>* buffer = m_free.back();
    m_free.pop_back();
    return buffer;
}

void FrameWriter::submit(std::vector<std::uint8_t>* frame)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queued.push_back(frame);
    }
    m_changed.notify_all();
}

bool FrameWriter::finish()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_closing = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
    const bool exited = m_pipe.close();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_failed = m_failed || !exited;
    return !m_failed;
}

std::string FrameWriter::getError() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pipe.getError();
}

void FrameWriter::writeQueued()
{
    for (;;) {
        std::vector<std::uint8_t>* frame = nullptr;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_changed.wait(lock, [this] { return m_closing || !m_queued.empty(); });
            if (m_queued.empty())
                return;
            frame = m_queued.front();
            m_queued.pop_front();
        }
        // The pipe is this thread's alone until it returns.
        const bool written = m_pipe.write(frame->data(), frame->size());
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_free.push_back(frame);
            m_failed = m_failed || !written;
        }
        m_changed.notify_all();
        if (!written)
            return;
    }
}
