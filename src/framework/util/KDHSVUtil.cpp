/*
 * Shifts the hue, saturation and brightness of a picture pixel by pixel. HSVBlendFunction copies
 * the picture's bytes, runs HSVBlendPixel and then setBright on each pixel that isn't black, and
 * builds a new picture from the changed copy; alpha is read but not written. The pixel steps
 * change int references in place, so sums may leave 0..255 on the way, and checkRGB brings them
 * back before they are stored as bytes.
 */
#include "framework/util/KDHSVUtil.h"

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Image.h"

#include <utility>
#include <vector>

namespace kids {

void KDHSVUtil::swapRGB(int& a, int& b) {
    const int t = a;
    a = b;
    b = t;
}

int KDHSVUtil::checkRGB(int value) { return value < 0 ? 0 : (value > 255 ? 255 : value); }

void KDHSVUtil::assignRGB(int& red, int& green, int& blue, int r, int g, int b) {
    red = r;
    green = g;
    blue = b;
}

void KDHSVUtil::HSVBlendPixel(int& red, int& green, int& blue, int dh, int ds) {
    // Outside 0..255 the lightness sums below can reach 0 or 510 and divide by zero.
    const int R = checkRGB(red);
    const int G = checkRGB(green);
    const int B = checkRGB(blue);

    // Sorted so that a is the largest channel, m the middle one and c the smallest. Equal ends
    // mean grey, which has no hue to turn and is left as it is.
    int a = R, m = G, c = B;
    if (a < m) swapRGB(a, m);
    if (a < c) swapRGB(a, c);
    if (m < c) swapRGB(c, m);

    const int delta = a - c;
    if (delta == 0) {
        return;
    }
    const int sum = a + c;
    const int L = sum / 2;
    const int S = L < 128 ? delta * 255 / sum : delta * 255 / (510 - sum);

    // Undoes the sort, so the saturation step below meets the channels in red, green, blue order.
    if (dh == 0) {
        assignRGB(a, m, c, R, G, B);
    } else {
        // Pure red (255,0,0) turned by 120: H is 120, sector 2, f and m are 0, and case 2 puts the
        // largest value into green, giving (0,255,0).
        int H;
        if (R == a) {
            H = (G - B) * 60 / delta;
        } else if (G == a) {
            H = (B - R) * 60 / delta + 120;
        } else {
            H = (R - G) * 60 / delta + 240;
        }
        H += dh;
        if (H < 0) {
            H += 360;
        } else if (H > 360) {
            H -= 360;
        }
        const int sector = H / 60;
        int f = H % 60;
        if (sector % 2 != 0) {
            f = 60 - f;
        }
        // The middle channel is first set for full saturation, then pulled towards 128 as S falls,
        // and towards 255 or 0 as L leaves 128. The largest and smallest values stay, so a turn
        // keeps lightness and saturation.
        f = (f * 255 + 30) / 60;
        m = f - (255 - S) * (f - 128) / 255;
        const int t = L - 128;
        if (t > 0) {
            m = (t * (255 - m) + 64) / 128 + m;
        } else if (t < 0) {
            m = t * m / 128 + m;
        }
        m = checkRGB(m);
        switch (sector) {
        case 1: swapRGB(a, m); break;
        case 2:
            swapRGB(a, c);
            swapRGB(m, c);
            break;
        case 3: swapRGB(a, c); break;
        case 4:
            swapRGB(a, m);
            swapRGB(m, c);
            break;
        case 5: swapRGB(m, c); break;
        default: break; // 0 and 6 keep the order; a shift beyond one turn lands here too
        }
    }

    if (ds != 0) {
        if (ds > 0) {
            // Turns a rise into a stretch of the distances from L: with ds 100 and S 100, k is 155
            // and ds becomes 419 - 255 = 164. Once ds + S reaches 255, k = S stretches just to
            // full saturation. A negative ds shrinks the distances; -255 gives grey.
            const int k = ds + S < 255 ? 255 - ds : S;
            // An unsaturated pixel under a full change would make k zero; its
            // saturation is then left as it is rather than divided by zero.
            ds = k > 0 ? 65025 / k - 255 : 0;
        }
        a = checkRGB(ds * (a - L) / 255 + a);
        m = checkRGB(ds * (m - L) / 255 + m);
        c = checkRGB(ds * (c - L) / 255 + c);
    }
    assignRGB(red, green, blue, a, m, c);
}

void KDHSVUtil::setBright(int& red, int& green, int& blue, int alpha, int db) {
    int* channels[3] = {&red, &green, &blue};
    for (int* x : channels) {
        // At alpha 255, a channel of 100 becomes 131 for db 51 and 80 for db -51. Darkening
        // doesn't use alpha.
        if (db > 0) {
            *x = alpha * (db * (255 - *x) / 255 + *x) / 255;
        } else if (db < 0) {
            *x = db * *x / 255 + *x;
        }
        *x = checkRGB(*x);
    }
}

engine::Image* KDHSVUtil::HSVBlendFunction(engine::Image* image, HSV hsv) {
    if (hsv.h == 0 && hsv.s == 0 && hsv.v == 0) {
        return image;
    }
    const int sd = static_cast<int>(hsv.s * 2.0);
    const int vd = static_cast<int>(hsv.v * 2.0);
    if (!image || image->isEmpty()) {
        engine::log("KDHSVUtil::HSVBlendFunction-->create pixel data error");
        return nullptr;
    }
    std::vector<uint8_t> pixels(image->getData(), image->getData() + image->getDataLen());
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
        int r = pixels[i], g = pixels[i + 1], b = pixels[i + 2];
        // Black stays black; setBright would otherwise lift it towards white.
        if (r == 0 && g == 0 && b == 0) {
            continue;
        }
        HSVBlendPixel(r, g, b, hsv.h, sd);
        setBright(r, g, b, pixels[i + 3], vd);
        pixels[i] = static_cast<uint8_t>(r & 0xFF);
        pixels[i + 1] = static_cast<uint8_t>(g & 0xFF);
        pixels[i + 2] = static_cast<uint8_t>(b & 0xFF);
    }
    const int width = image->getWidth(), height = image->getHeight();
    engine::Image* result = engine::create<engine::Image>(
        [&](engine::Image* blended) { return blended->initWithRawData(std::move(pixels), width, height, false); });
    if (!result) engine::log("KDHSVUtil::HSVBlendFunction-->blend pixel data error");
    return result;
}

} // namespace kids
