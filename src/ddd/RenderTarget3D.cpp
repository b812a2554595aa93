/*
 * Turns a draw request into GL calls. Each draw sets the viewport, blending, buffers, shader,
 * uniforms and texture from the target's view and projection and the caller's states, then enables
 * the vertex attributes, draws and disables them again. A shader supplied by the caller takes its
 * attribute locations from the vertex buffer; a default shader has them looked up by name and
 * cached in the target. Changes of view or projection therefore show from the next draw on.
 */
#include "ddd/RenderTarget3D.hpp"

#include "ddd/DefaultShaders.hpp"
#include "ddd/Shader3D.hpp"
#include "ddd/Texture3D.hpp"

#include <glad/gl.h>

#include <algorithm>
#include <cstdint>

namespace DDD {

namespace {

// A type without a case of its own is drawn as points.
GLenum toGlMode(sf::PrimitiveType type)
{
    switch (type) {
    case sf::PrimitiveType::Lines: return GL_LINES;
    case sf::PrimitiveType::LineStrip: return GL_LINE_STRIP;
    case sf::PrimitiveType::Triangles: return GL_TRIANGLES;
    case sf::PrimitiveType::TriangleStrip: return GL_TRIANGLE_STRIP;
    case sf::PrimitiveType::TriangleFan: return GL_TRIANGLE_FAN;
    default: return GL_POINTS;
    }
}

GLenum toGlFactor(sf::BlendMode::Factor factor)
{
    switch (factor) {
    case sf::BlendMode::Factor::One: return GL_ONE;
    case sf::BlendMode::Factor::SrcColor: return GL_SRC_COLOR;
    case sf::BlendMode::Factor::OneMinusSrcColor: return GL_ONE_MINUS_SRC_COLOR;
    case sf::BlendMode::Factor::DstColor: return GL_DST_COLOR;
    case sf::BlendMode::Factor::OneMinusDstColor: return GL_ONE_MINUS_DST_COLOR;
    case sf::BlendMode::Factor::SrcAlpha: return GL_SRC_ALPHA;
    case sf::BlendMode::Factor::OneMinusSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    case sf::BlendMode::Factor::DstAlpha: return GL_DST_ALPHA;
    case sf::BlendMode::Factor::OneMinusDstAlpha: return GL_ONE_MINUS_DST_ALPHA;
    default: return GL_ZERO;
    }
}

GLenum toGlType(AttributeType type)
{
    switch (type) {
    case AttributeType::Byte: return GL_BYTE;
    case AttributeType::UnsignedByte: return GL_UNSIGNED_BYTE;
    case AttributeType::Short: return GL_SHORT;
    case AttributeType::UnsignedShort: return GL_UNSIGNED_SHORT;
    case AttributeType::Int: return GL_INT;
    case AttributeType::UnsignedInt: return GL_UNSIGNED_INT;
    default: return GL_FLOAT;
    }
}

GLenum toGlEquation(sf::BlendMode::Equation equation)
{
    switch (equation) {
    case sf::BlendMode::Equation::Subtract: return GL_FUNC_SUBTRACT;
    case sf::BlendMode::Equation::ReverseSubtract: return GL_FUNC_REVERSE_SUBTRACT;
    default: return GL_FUNC_ADD;
    }
}

// Looks the named attributes up once per target and keeps them.
void cacheLocations(GLuint program, std::int8_t* cache, const char* const* names, int count)
{
    // A first entry of 0 or more marks the list as filled. The lookup must therefore store
    // "position" first; if that has no location, the names are looked up again on the next call.
    if (cache[0] >= 0)
        return;
    for (int i = 0; i < count; ++i)
        cache[i] = static_cast<std::int8_t>(glGetAttribLocation(program, names[i]));
}

// Points attribute i of Vertex3D at location i of the list, as far as both
// go; returns how many attributes it enabled.
std::size_t enableAttributes(const std::array<std::uint8_t, 3>& locations, std::size_t locationCount)
{
    std::size_t attributes = 0;
    // A component count of 0 marks the end of the vertex's attributes, so surplus locations are
    // ignored.
    while (attributes < locationCount && Vertex3D::componentCount(static_cast<int>(attributes)) != 0)
        ++attributes;
    // The offset is the summed size of the attributes before, which is right only while Vertex3D
    // stores them in index order without padding.
    std::uintptr_t offset = 0;
    for (std::size_t i = 0; i < attributes; ++i) {
        const int components = Vertex3D::componentCount(static_cast<int>(i));
        const AttributeType componentType = Vertex3D::componentType(static_cast<int>(i));
        glEnableVertexAttribArray(locations[i]);
        // GL records the buffer bound to GL_ARRAY_BUFFER at this call, so the vertex buffer must
        // be bound before.
        glVertexAttribPointer(locations[i], components, toGlType(componentType), GL_FALSE, sizeof(Vertex3D),
                              reinterpret_cast<const void*>(offset));
        offset += static_cast<std::uintptr_t>(components * attributeTypeSize(componentType));
    }
    return attributes;
}

// Never ask the GPU for more than the buffer last received.
GLsizei drawCount(int count, std::size_t available)
{
    // Negative counts become 0 before the cast, which would otherwise make them huge. With 6
    // elements uploaded, a count of 10 draws 6 and a count of -1 draws none.
    return static_cast<GLsizei>(std::min<std::size_t>(static_cast<std::size_t>(std::max(count, 0)), available));
}

} // namespace

void RenderTarget3D::draw(Drawable3D& drawable, const RenderStates3D& states)
{
    drawable.draw(*this, states);
}

void RenderTarget3D::draw(const VertexBuffer3D<Vertex3D>* vertexBuffer, const IndexBuffer3D* indexBuffer, int count,
                          sf::PrimitiveType type, const RenderStates3D& states)
{
    if (vertexBuffer == nullptr)
        return;

    const Viewport viewport = m_projection.getViewport();
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    // One pair of factors serves colour and alpha alike, taken from the colour half of the blend
    // mode.
    glBlendFunc(toGlFactor(states.blendMode.colorSrcFactor), toGlFactor(states.blendMode.colorDstFactor));
    glBlendEquation(toGlEquation(states.blendMode.colorEquation));

    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer->getNativeHandle());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer != nullptr ? indexBuffer->getNativeHandle() : 0);

    // A small fixed list: the draw path allocates nothing.
    std::array<std::uint8_t, 3> locations{};
    std::size_t locationCount = 0;
    Shader3D* shader = useShader(states, *vertexBuffer, locations, locationCount);
    if (shader == nullptr)
        return; // released at shutdown: nothing may be drawn any more
    setUniformsAndTexture(*shader, states);

    const std::size_t attributes = enableAttributes(locations, locationCount);
    // With an index buffer the count is in indices, without one in vertices, so the limit comes
    // from the matching buffer.
    const std::size_t available =
        indexBuffer != nullptr ? indexBuffer->getUploadedCount() : vertexBuffer->getUploadedCount();
    // The null pointer means offset 0 in the bound element buffer.
    if (indexBuffer != nullptr)
        glDrawElements(toGlMode(type), drawCount(count, available), GL_UNSIGNED_SHORT, nullptr);
    else
        glDrawArrays(toGlMode(type), 0, drawCount(count, available));

    // An array left enabled would still be fetched by a later draw that uses fewer attributes.
    for (std::size_t i = 0; i < attributes; ++i)
        glDisableVertexAttribArray(locations[i]);
}

// Binds the caller's shader or a default one and fills `locations` in Vertex3D's attribute order.
// The vertex buffer's own locations count only with a caller's shader. A null result means no
// default shader was available, and the draw stops.
Shader3D* RenderTarget3D::useShader(const RenderStates3D& states, const VertexBuffer3D<Vertex3D>& vertexBuffer,
                                    std::array<std::uint8_t, 3>& locations, std::size_t& locationCount)
{
    Shader3D* shader = states.shader;
    if (shader != nullptr) {
        Shader3D::bind(shader);
        locationCount = std::min(vertexBuffer.attributeLocations.size(), locations.size());
        std::copy_n(vertexBuffer.attributeLocations.begin(), locationCount, locations.begin());
        return shader;
    }
    static const char* const names[] = {"position", "color", "texCoord"};
    const bool textured = states.texture != nullptr;
    shader = textured ? defaultTexturedShader(DefaultShader::Use) : defaultColorShader(DefaultShader::Use);
    if (shader == nullptr)
        return nullptr;
    Shader3D::bind(shader);
    // The cache holds both default shaders: entries 0 and 1 for the colour one, 2 to 4 for the
    // textured one. The colour shader uses just the first two names.
    std::int8_t* cache = m_defaultLocations.data() + (textured ? 2 : 0);
    const std::size_t named = textured ? 3 : 2;
    cacheLocations(shader->getNativeHandle(), cache, names, static_cast<int>(named));
    // An attribute the driver optimised away has no location: feed nothing.
    locationCount = 0;
    // Locations are matched to attributes by position in the list, so it ends at the first gap:
    // skipping one would feed the next name the wrong data.
    while (locationCount < named && cache[locationCount] >= 0) {
        locations[locationCount] = static_cast<std::uint8_t>(cache[locationCount]);
        ++locationCount;
    }
    return shader;
}

void RenderTarget3D::setUniformsAndTexture(Shader3D& shader, const RenderStates3D& states) const
{
    // The uniform setters write to the program in use, which is this one.
    shader.setUniform("sf_model", states.transform);
    shader.setUniform("sf_view", m_view.getMatrix());
    shader.setUniform("sf_proj", m_projection.getMatrix());
    shader.setUniform("sf_texture", Transform3D::Identity);

    glActiveTexture(GL_TEXTURE0);
    // Binding affects the active unit, so unit 0 is selected first; the sampler below is set to
    // that same unit.
    Texture3D::bind(states.texture);
    if (states.texture != nullptr)
        shader.setUniform("sf_samplers[0]", 0);
}

void RenderTarget3D::clear(Color3D color)
{
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

void RenderTarget3D::clearDepth()
{
    // GL's clear obeys the depth mask, so it changes nothing while depth writes are off.
    glClear(GL_DEPTH_BUFFER_BIT);
}

void RenderTarget3D::setDepthTest(bool enabled)
{
    if (enabled)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
}

void RenderTarget3D::setView(const View3D& view)
{
    m_view = view;
}

void RenderTarget3D::setProjection(const Projection3D& projection)
{
    m_projection = projection;
}

// Gives the target a 75-degree view shaped like its own size; 1280 x 720 has an aspect of about
// 1.78. It relies on the virtual getSize(), so a derived class calls it once its size is known.
void RenderTarget3D::initializeProjection()
{
    const sf::Vector2u size = getSize();
    m_projection.setWindowSize(size);
    m_projection.setMatrix(
        Transform3D::perspective(75.f, static_cast<float>(size.x) / static_cast<float>(size.y), 0.01f, 1000000.f));
}

} // namespace DDD
