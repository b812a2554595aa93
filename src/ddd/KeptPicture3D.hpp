#pragma once

#include "ddd/Color3D.hpp"
#include "ddd/OffscreenTarget3D.hpp"
#include "ddd/RenderTarget3D.hpp"
#include "ddd/ScreenPass3D.hpp"

#include <glad/gl.h>

#include <SFML/System/Vector2.hpp>

#include <memory>

namespace DDD {

// A picture that lasts from frame to frame, for a drawing that only grows:
// a frame draws into it only what is new, and every frame puts it whole on
// the target it is shown in, over every pixel the target has.
//
// A frame opens it for its target, draws what is new into what open()
// hands back, calls keep() if it drew, and then show(). The picture is an
// offscreen target with the samples and size of the target's framebuffer;
// keep() resolves it, and show() writes each resolved pixel into every
// sample of the target's pixel, so the target's own resolve gives that
// pixel back unchanged. The target thus ends up with the pixels of the
// whole drawing drawn into it directly, on the background, as long as what
// is new, drawn on top of what was, sets each sample as the whole drawing
// would.
class KeptPicture3D {
public:
    // Builds the copy onto the target; nothing, with the driver's log on
    // sf::err(), when the GL refuses its shader.
    static std::unique_ptr<KeptPicture3D> create();
    KeptPicture3D(const KeptPicture3D&) = delete;
    KeptPicture3D& operator=(const KeptPicture3D&) = delete;

    // Opens the picture for `target`, whose framebuffer is bound, and
    // returns what to draw into, bound. When the picture was kept for a
    // framebuffer of that size and samples, that is the picture, and
    // `anew` is false. Otherwise it is made anew, `background` with the
    // depth cleared, and `anew` is true; when the GL offers no offscreen
    // framebuffer like the target's (said once on sf::err() for each size),
    // nothing is kept: it is `target` itself, cleared so, and `anew` is true
    // every frame.
    RenderTarget3D& open(RenderTarget3D& target, const Color3D& background, bool& anew);
    // Keeps what this frame drew into the picture.
    void keep();
    // Puts the picture on the target that open() was given, and binds that
    // target's framebuffer again.
    void show();
    // Lets the picture go: the next frame draws it anew.
    void forget();

private:
    KeptPicture3D() = default;

    // Drops the picture and makes one for a framebuffer of `size` and
    // `samples`, filled with `background`; none when the GL offers none.
    void make(sf::Vector2u size, GLint samples, const Color3D& background);
    // Binds the framebuffers that were bound when open() ran: making a
    // picture, or failing to, binds others.
    void bindTarget() const;

    std::unique_ptr<ScreenPass3D> m_copy;
    std::unique_ptr<OffscreenTarget3D> m_picture;
    // What the picture was made for; none until the first open() and
    // after forget().
    bool m_made = false;
    sf::Vector2u m_size;
    GLint m_samples = 0;
    // The target's framebuffers, bound again by show().
    GLint m_drawFramebuffer = 0;
    GLint m_readFramebuffer = 0;
};

} // namespace DDD
