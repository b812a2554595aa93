#pragma once

#include "app/Demo.hpp"
#include "ddd/OffscreenTarget3D.hpp"
#include "platform/HeadlessContext.hpp"

#include <memory>

// The show without a window or a display: the Demo drawing into an
// offscreen target (4x multisampling) on a headless GL context, in
// hand-driven time that stands exactly at frame k / fps for frame k. The
// loop clock, the music time and every scene clock therefore follow the same
// schedule as live play, and two runs draw the same frames bit for bit.
// The music is not played: its time is the loop clock minus the lead-in.
class OfflineShow {
public:
    // Makes the context and the target and builds the show in them, ready
    // for its first frame; nothing when any of it fails, with the reason on
    // sf::err().
    static std::unique_ptr<OfflineShow> create(sf::Vector2u size, unsigned fps);
    // Deletes every GL object while the context lives, then hands time back
    // to the steady clock.
    ~OfflineShow();
    OfflineShow(const OfflineShow&) = delete;
    OfflineShow& operator=(const OfflineShow&) = delete;

    // Frames of the whole show: every frame whose loop-clock time is not
    // beyond the end.
    long getFrameCount() const { return m_frameCount; }
    // The frame on screen at music time `seconds`: the last one that starts
    // at or before it.
    long frameAt(float musicSeconds) const;
    // Sets time to frame `index` and runs that frame of the timeline, drawn
    // into the target when `draw`. Frames must come in order, none skipped.
    void runFrame(long index, bool draw);

    DDD::OffscreenTarget3D& getTarget() { return *m_target; }
    Demo& getDemo() { return *m_demo; }

private:
    explicit OfflineShow(unsigned fps);

    unsigned m_fps;
    long m_frameCount = 0;
    std::unique_ptr<HeadlessContext> m_context;
    std::unique_ptr<DDD::OffscreenTarget3D> m_target;
    std::unique_ptr<Demo> m_demo;
};
