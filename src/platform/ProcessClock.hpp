#pragma once

#include <SFML/System/Time.hpp>

// Time since the operating system started this process (before any of its
// libraries were loaded), to the clock's resolution; zero where unknown.
sf::Time timeSinceProcessStart();
