#pragma once

#include <SFML/System/Time.hpp>

// How long after the position SFML reports for a playing music that moment
// of it is heard. On the desktop SFML reports its mixer's position, which
// runs ahead of the loudspeaker by the sound output's buffer, and says
// nothing of that buffer's length; the page's own SFML reports the position
// heard already.
sf::Time soundOutputDelay();
