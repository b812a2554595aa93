#include "ddd/DefaultShaders.hpp"

#include <memory>

namespace DDD {

namespace {

const char* const colorVertexSource =
    "#version 330 core\nin vec3 position;in vec4 color;out vec4 sf_color;uniform mat4 sf_model;uniform mat4 "
    "sf_view;uniform mat4 sf_proj;void main(){    sf_color = color;    gl_Position = sf_proj * sf_view * sf_model "
    "* vec4(position.xyz, 1.0);}";

const char* const colorFragmentSource =
    "#version 330 core\nin vec4 sf_color;out vec4 out_color;void main(){    out_color = sf_color;}";

const char* const texturedVertexSource =
    "#version 330 core\nin vec3 position;in vec4 color;in vec2 texCoord;out vec4 sf_color;out vec2 "
    "sf_texCoord;uniform mat4 sf_model;uniform mat4 sf_view;uniform mat4 sf_proj;void main(){    sf_color = color;  "
    "  sf_texCoord = texCoord;    gl_Position = sf_proj * sf_view * sf_model * vec4(position.xyz, 1.0);}";

const char* const texturedFragmentSource =
    "#version 330 core\nin vec4 sf_color;in vec2 sf_texCoord;out vec4 out_color;uniform sampler2D "
    "sf_samplers[1];uniform mat4 sf_texture;void main(){    vec4 coord = sf_texture * vec4(sf_texCoord, 0.0, 1.0);  "
    "  vec4 col = texture2D(sf_samplers[0], coord.xy) * sf_color;    out_color = col;}";

struct Holder {
    std::unique_ptr<Shader3D> shader;
    bool built = false;
};

Shader3D* access(Holder& holder, const char* vertexSource, const char* fragmentSource, bool release)
{
    if (release) {
        holder.shader.reset();
        // Once released, never built again: the context may be gone.
        holder.built = true;
        return nullptr;
    }
    if (!holder.built) {
        holder.shader = std::make_unique<Shader3D>();
        holder.shader->loadFromMemory(vertexSource, GL_VERTEX_SHADER);
        holder.shader->loadFromMemory(fragmentSource, GL_FRAGMENT_SHADER);
        holder.built = true;
    }
    return holder.shader.get();
}

} // namespace

Shader3D* defaultColorShader(bool release)
{
    static Holder holder;
    return access(holder, colorVertexSource, colorFragmentSource, release);
}

Shader3D* defaultTexturedShader(bool release)
{
    static Holder holder;
    return access(holder, texturedVertexSource, texturedFragmentSource, release);
}

} // namespace DDD
