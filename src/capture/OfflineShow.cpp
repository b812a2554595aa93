/*
 * Builds the show over a headless context and an offscreen target and runs it on hand-driven time.
 * The parts depend on one another: create() makes the context, then the target, then the show, and
 * stops at the first that fails. The destructor takes them down in reverse and copes with a show
 * only half built, as those early returns run it too.
 */
#include "capture/OfflineShow.hpp"

#include "ddd/Clock.hpp"
#include "ddd/DefaultShaders.hpp"
#include "facts/GlContextShape.hpp"
#include "show/Schedule.hpp"

#include <SFML/System/Err.hpp>

#include <algorithm>
#include <ostream>

OfflineShow::OfflineShow(unsigned fps) : m_fps(fps), m_frameCount(frameCount(fps))
{
    // Comes before anything of the show is built, so that clocks made in create() start on
    // hand-driven time.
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
    const int samples = show->m_target->getSamples();
    // Too few samples is no failure: it is said and rendering goes on, a count of 0 being reported
    // as 1.
    if (samples < static_cast<int>(GlContextShape::samples))
        sf::err() << "The GL offers no framebuffer of " << GlContextShape::samples
                  << " samples a pixel: rendering with " << std::max(samples, 1) << "." << std::endl;
    // A missing square picture has been reported by its scene.
    show->m_show = Show::create(*show->m_target);
    if (show->m_show == nullptr)
        return nullptr;
    return show;
}

OfflineShow::~OfflineShow()
{
    m_show.reset();
    m_target.reset();
    // The default shaders' programs must go while the context still exists.
    if (m_context != nullptr) {
        DDD::defaultColorShader(DDD::DefaultShader::Release);
        DDD::defaultTexturedShader(DDD::DefaultShader::Release);
    }
    DDD::TimeSource::useSteady();
}

void OfflineShow::runFrame(long index, FrameDrawing drawing)
{
    m_show->frameInVirtualTime(sf::Time::Zero, frameTime(index, m_fps), drawing);
}
