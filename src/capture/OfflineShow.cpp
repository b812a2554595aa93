#include "capture/OfflineShow.hpp"

#include "app/Schedule.hpp"
#include "ddd/Clock.hpp"
#include "ddd/DefaultShaders.hpp"
#include "scenes/ShowTimes.hpp"

OfflineShow::OfflineShow(unsigned fps) : m_fps(fps)
{
    while (phaseAt(frameTime(m_frameCount, fps).asSeconds()) != ShowPhase::Over)
        ++m_frameCount;
    DDD::TimeSource::useManual();
}

std::unique_ptr<OfflineShow> OfflineShow::create(sf::Vector2u size, unsigned fps)
{
    std::unique_ptr<OfflineShow> show(new OfflineShow(fps));
    show->m_context = HeadlessContext::create();
    if (show->m_context == nullptr)
        return nullptr;
    show->m_target = DDD::OffscreenTarget3D::create(size);
    if (show->m_target == nullptr)
        return nullptr;
    // A missing square picture has been reported by its scene.
    std::unique_ptr<Demo> demo(new Demo(*show->m_target));
    if (!demo->isReady())
        return nullptr;
    show->m_demo = std::move(demo);
    show->m_demo->prepare();
    return show;
}

OfflineShow::~OfflineShow()
{
    m_demo.reset();
    m_target.reset();
    // The default shaders' programs must go while the context still exists.
    if (m_context != nullptr) {
        DDD::defaultColorShader(true);
        DDD::defaultTexturedShader(true);
    }
    DDD::TimeSource::useSteady();
}

long OfflineShow::frameAt(float musicSeconds) const
{
    const sf::Time loop = sf::seconds(musicSeconds + ShowTimes::leadIn);
    long index = static_cast<long>(static_cast<double>(loop.asMicroseconds()) * m_fps / 1e6);
    // The estimate may be one off either way after rounding.
    while (index > 0 && frameTime(index, m_fps) > loop)
        --index;
    while (frameTime(index + 1, m_fps) <= loop)
        ++index;
    return index;
}

void OfflineShow::runFrame(long index, bool draw)
{
    m_demo->frameInVirtualTime(sf::Time::Zero, frameTime(index, m_fps), draw);
}
