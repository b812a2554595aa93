/*
 * Holds the GLSL of two built-in shaders and makes each on demand. Both public functions keep a
 * static Holder of their own and pass it with their sources to access(), which builds, hands out
 * or releases the shader. A Holder goes one way, from unbuilt to built to released, or straight to
 * released. The textured shader alone has a second form of its fragment stage to fall back on.
 */
#include "ddd/DefaultShaders.hpp"

#include "ddd/GlslDialect.hpp"

#include <SFML/System/Err.hpp>

#include <memory>
#include <ostream>

namespace DDD {

namespace {

// The product applies from right to left: model, then view, then projection. The fragment stage
// reads `sf_color` by name, so both sources must change together.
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

// The coordinate gets a w of 1 so that a translation in `sf_texture` takes effect. A white vertex
// colour leaves the texture as it is.
const char* const texturedFragmentSource =
    "#version 330 core\nin vec4 sf_color;in vec2 sf_texCoord;out vec4 out_color;uniform sampler2D "
    "sf_samplers[1];uniform mat4 sf_texture;void main(){    vec4 coord = sf_texture * vec4(sf_texCoord, 0.0, 1.0);  "
    "  vec4 col = texture2D(sf_samplers[0], coord.xy) * sf_color;    out_color = col;}";

// The first line of what the driver said about a stage it refused, without
// the NUL that GL counts in the log.
std::string firstLine(const std::string& log)
{
    // A log without a line break is kept whole, as the search then gives npos.
    const std::string line = log.substr(0, log.find_first_of("\r\n"));
    // Going through c_str() ends the text at the first NUL, which returning `line` itself would
    // keep.
    return line.c_str();
}

// The textured fragment stage as designed, or, on a driver that refuses
// it, the same stage with texture() instead.
void loadTexturedFragment(Shader3D& shader)
{
    std::string log;
    if (shader.tryLoadFromMemory(texturedFragmentSource, GL_FRAGMENT_SHADER, log))
        return;
    sf::err() << "The driver did not compile the textured fragment stage (" << firstLine(log)
              << "); building it again with texture() in place of texture2D()." << std::endl;
    // The text is derived from the first source, so a change to the stage is made in one place.
    shader.loadFromMemory(GlslDialect::withTextureCalls(texturedFragmentSource), GL_FRAGMENT_SHADER);
}

// `built` with a null `shader` means released, which the pointer alone could not tell from not yet
// built.
struct Holder {
    std::unique_ptr<Shader3D> shader;
    bool built = false;
};

Shader3D* access(Holder& holder, const char* vertexSource, void (*loadFragment)(Shader3D&), DefaultShader request)
{
    if (request == DefaultShader::Release) {
        holder.shader.reset();
        // Once released, never built again: the context may be gone.
        holder.built = true;
        return nullptr;
    }
    if (!holder.built) {
        holder.shader = std::make_unique<Shader3D>();
        holder.shader->loadFromMemory(vertexSource, GL_VERTEX_SHADER);
        loadFragment(*holder.shader);
        // Set whatever the loads report, so the sources are compiled once and not again at every
        // draw.
        holder.built = true;
    }
    return holder.shader.get();
}

} // namespace

Shader3D* defaultColorShader(DefaultShader request)
{
    static Holder holder;
    // The lambda captures nothing, so it converts to the plain function pointer that access()
    // takes.
    return access(
        holder, colorVertexSource,
        [](Shader3D& shader) { shader.loadFromMemory(colorFragmentSource, GL_FRAGMENT_SHADER); }, request);
}

Shader3D* defaultTexturedShader(DefaultShader request)
{
    static Holder holder;
    return access(holder, texturedVertexSource, loadTexturedFragment, request);
}

} // namespace DDD
