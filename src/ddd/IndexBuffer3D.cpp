/*
 * Sends the whole CPU index list to its GL element buffer.
 */
#include "ddd/IndexBuffer3D.hpp"

namespace DDD {

void IndexBuffer3D::update()
{
    m_buffer.upload(GL_ELEMENT_ARRAY_BUFFER, indices.data(), indices.size() * sizeof(std::uint16_t), indices.size(),
                    usage);
}

} // namespace DDD
