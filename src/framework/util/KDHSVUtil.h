#pragma once

namespace engine {
class Image;
}

namespace kids {

/// A shift of hue (degrees), saturation and brightness.
struct HSV {
    int h = 0;
    int s = 0;
    int v = 0;

    constexpr HSV() = default;
    constexpr HSV(int hue, int saturation, int value) : h(hue), s(saturation), v(value) {}
};

/// Recolours pictures the way a paint program's hue/saturation dialog does,
/// in integer arithmetic on 8-bit RGBA.
class KDHSVUtil {
public:
    /// A new autoreleased picture (the given one itself for a zero shift); null
    /// when the picture has no pixels. The input is never changed.
    static engine::Image* HSVBlendFunction(engine::Image* image, HSV hsv);

    /// Hue and saturation step of one pixel; channels are 0 to 255.
    static void HSVBlendPixel(int& red, int& green, int& blue, int hueShift, int saturationChange);
    /// Brightness step of one pixel; brightening is weighted by alpha.
    static void setBright(int& red, int& green, int& blue, int alpha, int brightnessChange);

    static void swapRGB(int& a, int& b);
    static int checkRGB(int value);
    static void assignRGB(int& red, int& green, int& blue, int r, int g, int b);
};

} // namespace kids
