/*
 * Turns GLSL 3.30 core stage sources into GLSL ES 3.00 by swapping the version line and renaming
 * texture calls.
 */
#include "ddd/GlslDialect.hpp"

namespace DDD::GlslDialect {

namespace {

constexpr const char* coreVersionLine = "#version 330 core\n";
constexpr const char* esHeader = "#version 300 es\nprecision highp float;\n";

} // namespace

std::string withTextureCalls(std::string source)
{
    const std::string old = "texture2D(";
    // The search resumes where the replacement begins; "texture(" cannot match the old text again,
    // so the loop ends.
    for (std::size_t at = source.find(old); at != std::string::npos; at = source.find(old, at))
        source.replace(at, old.size(), "texture(");
    return source;
}

bool toEs300(std::string& source, GLenum)
{
    const std::string version = coreVersionLine;
    if (source.compare(0, version.size(), version) != 0)
        return true;
    source = esHeader + withTextureCalls(source.substr(version.size()));
    return true;
}

} // namespace DDD::GlslDialect
