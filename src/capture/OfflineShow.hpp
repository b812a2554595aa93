#pragma once

#include "ddd/OffscreenTarget3D.hpp"
#include "platform/HeadlessContext.hpp"
#include "show/Show.hpp"

#include <memory>

// The show without a window or a display: the Show drawing into an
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

    // Frames of the whole show (see frameCount).
    long getFrameCount() const { return m_frameCount; }
    // The frame on screen at music time `musicSeconds` (see ::frameAt).
    long frameAt(float musicSeconds) const { return ::frameAt(musicSeconds, m_fps); }
    // Sets time to frame `index` and runs that frame of the timeline, drawn
    // into the target or not. Frames must come in order, none skipped.
    void runFrame(long index, FrameDrawing drawing);

    DDD::OffscreenTarget3D& getTarget() { return *m_target; }
    // The show itself, for timing its halves (the frame benchmark).
    Show& getShow() { return *m_show; }

private:
    explicit OfflineShow(unsigned fps);

    unsigned m_fps;
    long m_frameCount;
    std::unique_ptr<HeadlessContext> m_context;
    std::unique_ptr<DDD::OffscreenTarget3D> m_target;
    std::unique_ptr<Show> m_show;
};
