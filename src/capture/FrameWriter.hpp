#pragma once

#include "platform/ProgramPipe.hpp"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Feeds frames into a program's standard input on a thread of its own, so
// that the program's reading (an encoder's work) overlaps the drawing of
// the next frames. The frames are written from where the caller keeps them
// (read-back buffers mapped in place): nothing is copied on the way but
// into the pipe.
class FrameWriter {
public:
    // Starts `command`; nothing, with `why` saying why, when it cannot be
    // started.
    static std::unique_ptr<FrameWriter> start(const std::vector<std::string>& command, std::string& why);
    // Finishes if finish() was not called, leaving how it went unsaid: its
    // owner has given up on it.
    ~FrameWriter();
    FrameWriter(const FrameWriter&) = delete;
    FrameWriter& operator=(const FrameWriter&) = delete;

    // Queues the `bytes` at `frame` to be written after those queued before.
    // They must stay where they are, untouched, until written() counts them.
    void submit(const std::uint8_t* frame, std::size_t bytes);
    // Waits until `count` frames in all are written, or until writing
    // failed; true when they are written. After a failure no frame is read
    // any more, and finish() says why.
    bool waitUntilWritten(long count);
    // Writes what is queued, ends the program's input and waits for it,
    // once. True when every frame went in and the program exited with
    // status 0; else `why` says what went wrong.
    bool finish(std::string& why);

private:
    struct Frame {
        const std::uint8_t* bytes;
        std::size_t size;
    };

    explicit FrameWriter(std::unique_ptr<ProgramPipe> pipe);
    void writeQueued();

    std::unique_ptr<ProgramPipe> m_pipe;
    std::deque<Frame> m_queued;
    long m_written = 0;
    bool m_closing = false;
    bool m_failed = false;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::thread m_thread;
};
