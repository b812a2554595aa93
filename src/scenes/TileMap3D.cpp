#include "scenes/TileMap3D.hpp"
