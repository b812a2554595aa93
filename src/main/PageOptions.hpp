#pragma once

#include <SFML/System/Vector2.hpp>

#include <optional>
#include <string>
#include <vector>

// What a web page's query string asks of the show, with the program's
// option names and checks: "?start=57&report-timeline". Besides those, a
// page takes ?autoplay (start without waiting for the play button) and
// ?at=T&size=WxH (the one frame the show shows at music time T, as a still
// capture draws it, on a canvas of W x H pixels).
struct PageOptions {
    bool autoplay = false;
    // Music time the live show starts at.
    float startSeconds = 0.f;
    // Print the scene changes while playing, and the program's report of
    // the timeline at the end.
    bool reportTimeline = false;
    // The still's music time and size; nothing for the live show.
    std::optional<float> stillSeconds;
    sf::Vector2u stillSize;
};

// Reads the query string's fields, as the browser decodes them: "name" or
// "name=value". Nothing when they make options; else the program's one
// line on what is wrong ("zolke: --start: ...").
std::optional<std::string> parsePageOptions(const std::vector<std::string>& fields, PageOptions& options);
