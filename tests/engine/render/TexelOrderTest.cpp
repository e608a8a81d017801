#include "engine/render/GLHelpers.h"

#include "RenderTestSupport.h"
#include "engine/render/GLLimits.h"

#include <GLES2/gl2.h>

namespace engine {
namespace {

using detail::TexelOrder;

// Every channel of every pixel different, so a swapped pair or a misplaced row shows.
Color4B texel(int x, int y, int salt) {
    return Color4B(uint8_t(x * 3 + salt), uint8_t(y * 5 + salt), uint8_t(x + y + 100 + salt), uint8_t(255 - y - salt));
}

std::vector<uint8_t> pixels(int w, int h, int salt) {
    std::vector<uint8_t> out;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Color4B c = texel(x, y, salt);
            out.insert(out.end(), {c.r, c.g, c.b, c.a});
        }
    return out;
}

// Pictures are given and read back as RGBA whatever order the GL stores them in, through a
// whole upload and a partial one; this one is tall enough to be swapped in several strips.
TEST(TexelOrder, PixelsGivenAsRgbaReadBackTheSameInEitherStoredOrder) {
    testing_support::glContext();
    std::vector<TexelOrder> orders{TexelOrder::Rgba};
    if (GLLimits::queryCurrentContext().bgraTextures) orders.push_back(TexelOrder::Bgra);
    constexpr int kW = 64, kH = 1500;
    // A partial write, rows of its own width.
    constexpr int kBoxX = 5, kBoxY = 900, kBoxW = 33, kBoxH = 400;
    for (TexelOrder order : orders) {
        SCOPED_TRACE(order == TexelOrder::Bgra ? "BGRA" : "RGBA");
        const std::vector<uint8_t> whole = pixels(kW, kH, 0);
        const uint32_t texture = detail::createTexture(kW, kH, whole.data(), false, order);
        ASSERT_NE(texture, 0u);
        const std::vector<uint8_t> box = pixels(kBoxW, kBoxH, 7);
        detail::writeTexels(kBoxX, kBoxY, kBoxW, kBoxH, box.data(), order);
        const uint32_t fbo = detail::createFramebuffer(texture);
        ASSERT_NE(fbo, 0u);
        Image* read = detail::readFramebuffer(fbo, kW, kH);
        int wrong = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const bool inBox = x >= kBoxX && x < kBoxX + kBoxW && y >= kBoxY && y < kBoxY + kBoxH;
                const Color4B want = inBox ? texel(x - kBoxX, y - kBoxY, 7) : texel(x, y, 0);
                // The read image's row 0 is the top; GL row y is the texture's row y.
                const Color4B got = read->getPixel(x, kH - 1 - y);
                if (got.r != want.r || got.g != want.g || got.b != want.b || got.a != want.a) {
                    if (++wrong <= 3) ADD_FAILURE() << "at " << x << "," << y << ": " << got << " for " << want;
                }
            }
        EXPECT_EQ(wrong, 0);
        read->release();
        detail::deleteFramebuffer(fbo);
        detail::deleteTexture(texture);
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

} // namespace
} // namespace engine
