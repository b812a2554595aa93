#pragma once

#include "capture/EncoderPlan.hpp"
#include "capture/FrameWriter.hpp"
#include "capture/OfflineShow.hpp"
#include "capture/YuvConverter.hpp"

#include <functional>
#include <string>
#include <vector>

// Offline captures of the show, made without a display (see OfflineShow):
// the whole show as an H.264/AAC video through the ffmpeg program, or PNG
// stills at chosen music times. Both write under a temporary name and
// rename only what is complete, so a failed capture leaves nothing that
// looks finished, and remove every file of their own that they made on the
// way. They return the process's exit status: 0, or 1 with the reason on
// sf::err(). A `size` of zero is 1920 x 1080.
int captureVideo(const std::string& path, sf::Vector2u size, unsigned fps, VideoFormat format);
// One still per music time in `times` (none beyond the show's end), into
// the existing or new directory `directory`, named by the time.
int captureStills(const std::string& directory, const std::vector<float>& times, sf::Vector2u size, unsigned fps);

// Draws frames [first, end) of `show`, turns each into a video frame with
// `converter` and hands it to `writer`, then finishes the writer, in order,
// each frame once. Drawing, read-back and writing run side by side: a frame
// is read back while the next one is drawn and converted, and written from
// where it was read back while the ones after it are; a few frames at most
// are between the GL and the writer. `show` must have run the frames before
// `first`. Calls `fed` with the number of frames fed so far. False, with
// `why` saying so, when the writer stopped taking frames, a read-back
// failed, or the writer's program did not end well.
bool encodeFrames(OfflineShow& show, YuvConverter& converter, FrameWriter& writer, long first, long end,
                  const std::function<void(long)>& fed, std::string& why);
