#include "app/Demo.hpp"
#include "ddd/Clock.hpp"
#include "ddd/GlslDialect.hpp"
#include "ddd/RenderWindow3D.hpp"
#include "ddd/Shader3D.hpp"
#include "main/PageOptions.hpp"
#include "scenes/Random.hpp"
#include "scenes/ResFolder.hpp"
#include "show/Schedule.hpp"
#include "show/Show.hpp"

#include <emscripten/emscripten.h>

#include <iomanip>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

// The show as a web page: the program's top in the browser. main() reads
// the page's options, has the page decode the music, opens the canvas and
// builds the show, readied for its start, then hands over to the page
// (index.html, page.js): a title card with its play button once the music
// is decoded, the show at once, or one still. The page calls zolke_play()
// within the viewer's click or tap, once it has resumed its audio context;
// the browser then runs one step of the timeline per frame.

namespace {

// The music the page plays: the build's Ogg Vorbis of Show::musicName,
// a tenth of its size (Res/ of the page's data holds it instead).
constexpr const char* pageMusicName = ZOLKE_WEB_MUSIC;
// A canvas's pixels: 8-bit RGBA.
constexpr unsigned bitsPerPixel = 32;

// The page's side of the conversation (page.js).
// The show is built: once the music is decoded, the play button, or with
// `autoplay` the show at once.
EM_JS(void, pageReady, (int autoplay), { Module.page.ready(autoplay); });
EM_JS(void, pagePlaying, (), { Module.page.playing(); });
EM_JS(void, pageEnded, (), { Module.page.ended(); });
EM_JS(void, pageStillDrawn, (), { Module.page.stillDrawn(); });
EM_JS(void, pageFailed, (const char* why), { Module.page.failed(UTF8ToString(why)); });
EM_JS(void, pageHasNoWebGl2, (), { Module.page.noWebGl2(); });
// For failures the show has reported on sf::err() already.
EM_JS(void, pageFailedAsReported, (), { Module.page.failedAsReported(); });
// Has the page decode the music file at `path` now, while the show is
// built: the show's sf::Music finds that sound when it opens the file.
EM_JS(void, pagePrepareMusic, (const char* path), { Module.page.audio.prepare(FS.readFile(UTF8ToString(path))); });

// The page's one show, alive as long as the page.
class Page {
public:
    explicit Page(const PageOptions& options) : options(options) {}

    // Opens the canvas and makes what the options ask for; false when the
    // page has been told why it cannot.
    bool open()
    {
        const bool still = options.stillSeconds.has_value();
        // A still is drawn in hand-driven time from the scenes' birth, as a
        // capture draws it.
        if (still)
            DDD::TimeSource::useManual();
        // A still's canvas has the still's size; the live show's fills the
        // page, whatever its mode says.
        window.create(sf::VideoMode(options.stillSize, bitsPerPixel), sf::String("ZOLKE"), sf::Style::Default,
                      still ? sf::State::Windowed : sf::State::Fullscreen, DDD::RenderWindow3D::contextSettings());
        if (!window.isOpen()) {
            pageHasNoWebGl2();
            return false;
        }
        if (still)
            return drawStill();
        pagePrepareMusic(ResFolder::file(pageMusicName).c_str());
        if (!build())
            return false;
        pageReady(options.autoplay ? 1 : 0);
        return true;
    }

    // Starts the show readied from the options' music time; the browser runs
    // it from the next frame on. Nothing while it plays, or when it could
    // not be built.
    void play()
    {
        if (playing || demo == nullptr)
            return;
        playing = true;
        // What the viewer did on the page before (the key or click that
        // ended the last show) is not for this one.
        while (window.pollEvent()) {
        }
        demo->start();
        pagePlaying();
        emscripten_set_main_loop_arg([](void* page) { static_cast<Page*>(page)->frame(); }, this, 0, 0);
    }

private:
    bool build()
    {
        // The tile field's rates start over, so a show built again is the same.
        resetRandom();
        demo = Demo::create(window, pageMusicName);
        if (demo == nullptr) {
            pageFailedAsReported();
            return false;
        }
        demo->prepare(options.startSeconds);
        return true;
    }

    bool drawStill()
    {
        show = Show::create(window);
        if (show == nullptr) {
            pageFailedAsReported();
            return false;
        }
        const sf::Time loopTime = frameTime(frameAt(*options.stillSeconds, standardFps), standardFps);
        show->runUndrawn(sf::Time::Zero, loopTime, standardFps);
        show->frameInVirtualTime(sf::Time::Zero, loopTime, FrameDrawing::Drawn);
        pageStillDrawn();
        return true;
    }

    void frame()
    {
        const Demo::Step step = demo->step();
        if (options.reportTimeline && step.sceneChanged)
            std::cout << "ZOLKE scene " << sceneName(step.scene) << " at " << std::fixed << std::setprecision(3)
                      << step.musicSeconds << " s" << std::endl;
        if (!step.outcome)
            return;
        emscripten_cancel_main_loop();
        playing = false;
        if (options.reportTimeline)
            std::cout << *step.outcome << std::endl;
        // Built again at once, so that playing again starts at the click.
        demo.reset();
        if (build())
            pageEnded();
    }

    PageOptions options;
    DDD::RenderWindow3D window;
    std::unique_ptr<Demo> demo;
    std::unique_ptr<Show> show;
    bool playing = false;
};

Page* page = nullptr;

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void zolke_play()
{
    if (page != nullptr)
        page->play();
}

// The arguments are the query string's fields, as the page passes them.
int main(int argc, char** argv)
{
    const std::vector<std::string> fields(argv + 1, argv + argc);
    PageOptions options;
    if (const std::optional<std::string> why = parsePageOptions(fields, options)) {
        pageFailed(why->c_str());
        return 2;
    }
    DDD::Shader3D::setStageFilter(DDD::GlslDialect::toEs300);
    DDD::Shader3D::setLinksPartialPrograms(false);
    // The page's life: never destroyed, as the browser keeps calling it.
    page = new Page(options);
    return page->open() ? 0 : 1;
}
