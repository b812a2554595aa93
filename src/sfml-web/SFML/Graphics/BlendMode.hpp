#pragma once

namespace sf {

// How a drawn colour mixes with the one beneath: a source and a
// destination factor and an equation, for the colour and for alpha.
struct BlendMode {
    enum Factor {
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
    enum Equation { Add, Subtract, ReverseSubtract };

    // Alpha blending (BlendAlpha).
    constexpr BlendMode() = default;
    // The same factors and equation for the colour and for alpha.
    constexpr BlendMode(Factor sourceFactor, Factor destinationFactor, Equation blendEquation = Add)
        : colorSrcFactor(sourceFactor), colorDstFactor(destinationFactor), colorEquation(blendEquation),
          alphaSrcFactor(sourceFactor), alphaDstFactor(destinationFactor), alphaEquation(blendEquation)
    {
    }
    constexpr BlendMode(Factor colorSourceFactor, Factor colorDestinationFactor, Equation colorBlendEquation,
                        Factor alphaSourceFactor, Factor alphaDestinationFactor, Equation alphaBlendEquation)
        : colorSrcFactor(colorSourceFactor), colorDstFactor(colorDestinationFactor), colorEquation(colorBlendEquation),
          alphaSrcFactor(alphaSourceFactor), alphaDstFactor(alphaDestinationFactor), alphaEquation(alphaBlendEquation)
    {
    }

    Factor colorSrcFactor = SrcAlpha;
    Factor colorDstFactor = OneMinusSrcAlpha;
    Equation colorEquation = Add;
    Factor alphaSrcFactor = One;
    Factor alphaDstFactor = OneMinusSrcAlpha;
    Equation alphaEquation = Add;
};

inline constexpr BlendMode BlendAlpha(BlendMode::SrcAlpha, BlendMode::OneMinusSrcAlpha, BlendMode::Add, BlendMode::One,
                                      BlendMode::OneMinusSrcAlpha, BlendMode::Add);
inline constexpr BlendMode BlendNone(BlendMode::One, BlendMode::Zero);

} // namespace sf
