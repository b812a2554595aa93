#include "scenes/SquReader.hpp"

bool loadSquVertices(DDD::VertexBuffer3D<DDD::Vertex3D>&, sf::InputStream&)
{
    return false;
}

bool loadSquTransformables(sf::InputStream&, std::vector<sf::Transformable>&, std::vector<DDD::Color3D>&)
{
    return false;
}
