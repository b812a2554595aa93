#pragma once

#include <SFML/System/Time.hpp>

// How long after the position SFML reports for a playing music that moment
// of it is heard, and so how long after a music is played or sought it is
// heard from there. On the desktop SFML reports its mixer's position, which
// runs ahead of the loudspeaker by the sound output's buffer, and says
// nothing of that buffer's length; the page's own SFML hands its sound to
// the browser's audio context a fixed time ahead of being heard.
sf::Time soundOutputDelay();
