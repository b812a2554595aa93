/*
 * Compares the name, case and all, with each known one and calls the matching painter; a new
 * picture needs a branch here and its name in the error message.
 */
#include "painting/Painters.hpp"

#include <stdexcept>

namespace tools {

Raster paintByName(const std::string& name, int width, int height)
{
    if (name == "opening")
        return paintOpening(width, height);
    if (name == "planet")
        return paintPlanet(width, height);
    if (name == "logo-picture")
        return paintLogoPicture(width, height);
    if (name == "logo")
        return paintLogo();
    if (name == "font")
        return paintFont();
    if (name == "texture")
        return paintCubeTexture();
    throw std::invalid_argument("unknown picture '" + name + "' (opening, planet, logo-picture, logo, font, texture)");
}

} // namespace tools
