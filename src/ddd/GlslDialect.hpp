#pragma once

#include <glad/gl.h>

#include <string>

// The show's shaders are written once, in GLSL 3.30 core; these rewrite a
// stage for a front end that takes another dialect of it, at load, so the
// sources stay as written.
namespace DDD::GlslDialect {

// The stage with its texture2D() calls, which GLSL 3.30 core and GLSL ES
// 3.00 do not have (a lenient driver accepts them), as texture() calls.
std::string withTextureCalls(std::string source);

// A stage filter (Shader3D::setStageFilter) for WebGL 2, whose shading
// language is GLSL ES 3.00: the "#version 330 core" line becomes
// "#version 300 es" followed by a default float precision, which an ES
// fragment stage lacks, and texture2D() calls become texture() calls. A
// stage without that version line is left as it is, for the driver to
// judge. Takes every stage.
bool toEs300(std::string& source, GLenum type);

} // namespace DDD::GlslDialect
