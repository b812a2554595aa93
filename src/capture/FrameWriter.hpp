#pragma once

#include "platform/ProgramPipe.hpp"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Feeds frames of a fixed size into a program's standard input on a thread
// of its own, so that the program's reading (an encoder's work) overlaps the
// drawing of the next frames. A few frame buffers go round between the
// caller, who fills them, and the thread, which writes them out in order.
class FrameWriter {
public:
    // Starts `command`; frames are `frameBytes` long, at most `buffers` of
    // them on their way at a time.
    FrameWriter(const std::vector<std::string>& command, std::size_t frameBytes, std::size_t buffers = 3);
    // Finishes if finish() was not called.
    ~FrameWriter();
    FrameWriter(const FrameWriter&) = delete;
    FrameWriter& operator=(const FrameWriter&) = delete;

    // A buffer of frameBytes for the next frame, once the thread has one
    // free; null when the program could not be started or stopped reading.
    std::vector<std::uint8_t>* acquire();
    // Queues a buffer from acquire(), filled, to be written.
    void submit(std::vector<std::uint8_t>* frame);
    // Writes what is queued, ends the program's input and waits for it.
    // True when every frame went in and the program exited with status 0.
    bool finish();
    // What went wrong, after a null acquire() or a false finish().
    std::string getError() const;

private:
    void writeQueued();

    ProgramPipe m_pipe;
    std::vector<std::vector<std::uint8_t>> m_buffers;
    std::vector<std::vector<std::uint8_t>*> m_free;
    std::deque<std::vector<std::uint8_t>*> m_queued;
    bool m_closing = false;
    bool m_failed = false;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::thread m_thread;
};
