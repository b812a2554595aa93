#pragma once

namespace sf {

// How a drawn colour mixes with the one beneath: a source and a
// destination factor and an equation, for the colour and for alpha.
struct BlendMode {
    enum class Factor {
        Zero,
        One,
        SrcColor,
        OneMinusSrcColor,
        DstColor,
        OneMinusDstColor,
        SrcAlpha,
        OneMinusSrcAlpha,
        DstAlpha,
        OneMinusDstAlpha,
    };
    enum class Equation { Add, Subtract, ReverseSubtract, Min, Max };

    // Alpha blending (BlendAlpha).
    BlendMode() = default;
    // The same factors and equation for the colour and for alpha.
    BlendMode(Factor sourceFactor, Factor destinationFactor, Equation blendEquation = Equation::Add)
        : colorSrcFactor(sourceFactor), colorDstFactor(destinationFactor), colorEquation(blendEquation),
          alphaSrcFactor(sourceFactor), alphaDstFactor(destinationFactor), alphaEquation(blendEquation)
    {
    }
    BlendMode(Factor colorSourceFactor, Factor colorDestinationFactor, Equation colorBlendEquation,
              Factor alphaSourceFactor, Factor alphaDestinationFactor, Equation alphaBlendEquation)
        : colorSrcFactor(colorSourceFactor), colorDstFactor(colorDestinationFactor), colorEquation(colorBlendEquation),
          alphaSrcFactor(alphaSourceFactor), alphaDstFactor(alphaDestinationFactor), alphaEquation(alphaBlendEquation)
    {
    }

    Factor colorSrcFactor{Factor::SrcAlpha};
    Factor colorDstFactor{Factor::OneMinusSrcAlpha};
    Equation colorEquation{Equation::Add};
    Factor alphaSrcFactor{Factor::One};
    Factor alphaDstFactor{Factor::OneMinusSrcAlpha};
    Equation alphaEquation{Equation::Add};
};

extern const BlendMode BlendAlpha;
extern const BlendMode BlendNone;

} // namespace sf
