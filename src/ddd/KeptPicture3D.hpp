#pragma once

#include "ddd/Color3D.hpp"
#include "ddd/OffscreenTarget3D.hpp"
#include "ddd/RenderTarget3D.hpp"
#include "ddd/ScreenPass3D.hpp"

#include <glad/gl.h>

#include <SFML/System/Vector2.hpp>

#include <memory>

namespace DDD {

// How a kept picture comes back onto its target each frame.
enum class KeptCopy {
    // The target's own samples: copied out after each drawing into an
    // offscreen framebuffer of the target's samples, and back, sample for
    // sample, before the next frame. The target draws everything itself,
    // so its pixels are those of the whole drawing drawn into it, to the
    // bit, on any GL. A GL ES (the page's WebGL 2) cannot copy into a
    // multisampled framebuffer: it takes the resolved picture instead.
    Samples,
    // The resolved picture: drawn into an offscreen framebuffer of the
    // target's samples, resolved after each drawing, and written each frame
    // into every sample of each of the target's pixels, which the target's
    // resolve then gives back unchanged. The pixels are those of the whole
    // drawing drawn into the target where the GL rasterises the target as
    // it does an offscreen framebuffer: a browser's canvas, itself one, but
    // not Mesa's windows, which it draws upside down (their samples sit
    // mirrored).
    ResolvedPicture,
};

// A picture that lasts from frame to frame, for a drawing that only grows:
// a frame draws into it only what is new, on top of what it keeps, and
// every frame puts it whole on the target it is shown in, over every pixel
// the target has.
//
// A frame opens it for its target, draws what is new into what open()
// hands back, calls keep() if it drew, and then show(). What is new must
// set each sample, drawn over what is kept, as the whole drawing would: it
// lies in front of all that is kept, and is opaque. Only colours are kept:
// a frame that draws clears the depth of what open() hands back first.
class KeptPicture3D {
public:
    // Holds nothing until opened; `copy` is the way to take where the GL
    // offers both.
    explicit KeptPicture3D(KeptCopy copy = KeptCopy::Samples) : m_preferred(copy) {}
    KeptPicture3D(const KeptPicture3D&) = delete;
    KeptPicture3D& operator=(const KeptPicture3D&) = delete;

    // Opens the picture for `target`, whose framebuffer is bound, and
    // returns what to draw into, bound, holding the picture. When it was
    // kept for a framebuffer of the target's size and samples, `anew` is
    // false. Otherwise it starts anew, `background` with the depth cleared,
    // and `anew` is true. When the GL offers no offscreen framebuffer like
    // the target's, or refuses to copy samples between them (said once on
    // sf::err() for each size), nothing is kept:
    // it is `target` itself, cleared so, and `anew` is true every frame;
    // so too when the GL refuses the pass that shows a resolved picture
    // (its log on sf::err()).
    RenderTarget3D& open(RenderTarget3D& target, const Color3D& background, bool& anew);
    // Keeps what this frame drew into what open() handed back.
    void keep();
    // Puts the picture on the target that open() was given, and binds that
    // target's framebuffers again.
    void show();
    // Lets the picture go: the next frame starts anew.
    void forget();

private:
    // Drops the picture and makes one for a framebuffer of `size` and
    // `samples`, filled with `background`, and the pass that shows it if it
    // is resolved; none when the GL offers them not.
    void make(sf::Vector2u size, GLint samples, const Color3D& background);
    // Whether the GL copies samples from the target into `picture` and back:
    // it does so only between framebuffers of one format, and a window's is
    // the driver's own. A refused copy raises an error and copies nothing;
    // this one leaves the target's pixels undefined.
    bool copiesSamples(const OffscreenTarget3D& picture) const;
    // Copies the colours of the bound read framebuffer into the bound draw
    // framebuffer, sample for sample.
    void copySamples() const;
    // Binds the framebuffers that were bound when open() ran: making a
    // picture, or failing to, binds others.
    void bindTarget() const;

    KeptCopy m_preferred;
    // Built for the first resolved picture.
    std::unique_ptr<ScreenPass3D> m_copy;
    std::unique_ptr<OffscreenTarget3D> m_picture;
    // What the picture was made for, and how it comes back; none until the
    // first open() and after forget().
    bool m_made = false;
    sf::Vector2u m_size;
    GLint m_samples = 0;
    KeptCopy m_way = KeptCopy::Samples;
    // The target's framebuffers.
    GLint m_drawFramebuffer = 0;
    GLint m_readFramebuffer = 0;
};

} // namespace DDD
