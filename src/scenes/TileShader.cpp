/*
 * Keeps the GLSL 3.30 core text of a vertex and a fragment stage and hands both to a shader; the
 * vertex stage forwards its colour unchanged, so the alpha test sees the colour interpolated
 * across the primitive.
 */
#include "scenes/TileShader.hpp"

const char* const TileShader::vertexSource =
    "#version 330 core\nlayout(location = 0) in vec3 position;layout(location = 1) in vec4 color;out vec4 "
    "sf_color;uniform mat4 sf_model;uniform mat4 sf_view;uniform mat4 sf_proj;void main(){    sf_color = color;    "
    "gl_Position = sf_proj * sf_view * sf_model * vec4(position.xyz, 1.0);}";

// The 0.5 is spelled out in the string and does not follow discardBelowAlpha, so the two have to
// be changed together.
const char* const TileShader::fragmentSource =
    "#version 330 core\nin vec4 sf_color;out vec4 out_color;void main(){    if (sf_color.a < 0.5) discard;    "
    "out_color = sf_color;}";

void TileShader::load(DDD::Shader3D& shader)
{
    shader.loadFromMemory(vertexSource, GL_VERTEX_SHADER);
    shader.loadFromMemory(fragmentSource, GL_FRAGMENT_SHADER);
}
