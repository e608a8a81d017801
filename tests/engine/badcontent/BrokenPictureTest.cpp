// A picture cut short on disk (an interrupted copy, a full card) reaches the game through the
// texture cache: it must give null with one line naming the file, cache nothing, and load once
// the file is whole again.
#include "../render/RenderTestSupport.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

#include <fstream>
#include <sys/resource.h>
#include <vector>

namespace engine {
namespace {

using testing_support::LogCapture;

TEST(BrokenPicture, ACutShortPictureGivesNullOneLineAndLoadsOnceWhole) {
    testing_support::glContext();
    const std::string name = testing_support::writeSolidPicture("cut_short.png", 16, 16, Color4B(0, 0, 255, 255));
    const std::string path = testing_support::pictureFolder() + name;
    std::string whole;
    {
        std::ifstream in(path, std::ios::binary);
        whole.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_GT(whole.size(), 40u);
    for (size_t keep : {whole.size() / 2, size_t(33), size_t(8), size_t(0)}) {
        std::ofstream(path, std::ios::binary | std::ios::trunc).write(whole.data(), static_cast<std::streamsize>(keep));
        FileUtils::getInstance()->purgeCachedEntries();
        LogCapture logs;
        EXPECT_EQ(Sprite::create(name), nullptr) << keep << " bytes";
        ASSERT_EQ(logs.lines().size(), 1u) << keep << " bytes";
        EXPECT_NE(logs.lines()[0].find(name), std::string::npos) << logs.lines()[0];
        EXPECT_EQ(TextureCache::getInstance().getTextureForKey(name), nullptr) << "a failure was cached";
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc) << whole;
    FileUtils::getInstance()->purgeCachedEntries();
    Sprite* sprite = Sprite::create(name);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize().width, 16.0f);
}

uint32_t crc32(const uint8_t* bytes, size_t length) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < length; ++i) {
        crc ^= bytes[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void putBigEndian(std::vector<uint8_t>& bytes, size_t at, uint32_t value, int width) {
    for (int i = 0; i < width; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * (width - 1 - i)));
}

/// A small real picture whose header is changed to declare w x h.
std::vector<uint8_t> pictureDeclaring(bool jpeg, uint32_t w, uint32_t h) {
    Image tiny;
    const uint8_t pixel[4] = {10, 20, 30, 255};
    EXPECT_TRUE(tiny.initWithRawData(pixel, 1, 1));
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(tiny.encode(jpeg, bytes));
    if (!jpeg) {
        // Signature (8), IHDR length (4) and type (4), then width and height; the CRC covers type + data.
        putBigEndian(bytes, 16, w, 4);
        putBigEndian(bytes, 20, h, 4);
        putBigEndian(bytes, 29, crc32(&bytes[12], 17), 4);
        return bytes;
    }
    for (size_t i = 2; i + 9 < bytes.size(); ++i) {
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0) { // start of frame: length, precision, height, width
            putBigEndian(bytes, i + 5, h, 2);
            putBigEndian(bytes, i + 7, w, 2);
            return bytes;
        }
    }
    ADD_FAILURE() << "no start-of-frame marker";
    return bytes;
}

long peakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TEST(BrokenPicture, AHugeDeclaredSizeIsRefusedBeforeAnyPixelBufferIsMade) {
    testing_support::glContext();
    struct Case {
        bool jpeg;
        uint32_t w, h;
    };
    for (const Case& c : {Case{false, 16384, 16384}, Case{false, 16385, 1}, Case{false, 1, 100000},
                          Case{false, 5000, 4000}, Case{true, 65000, 65000}, Case{true, 20000, 1}}) {
        const std::string name =
            std::string("huge_") + std::to_string(c.w) + "x" + std::to_string(c.h) + (c.jpeg ? ".jpg" : ".png");
        const std::vector<uint8_t> bytes = pictureDeclaring(c.jpeg, c.w, c.h);
        std::ofstream(testing_support::pictureFolder() + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        FileUtils::getInstance()->purgeCachedEntries();
        LogCapture logs;
        const long before = peakKilobytes();
        EXPECT_EQ(Sprite::create(name), nullptr) << name;
        EXPECT_LT(peakKilobytes() - before, 64 * 1024) << name << " cost memory before it was refused";
        ASSERT_EQ(logs.lines().size(), 1u) << name;
        EXPECT_NE(logs.lines()[0].find(name), std::string::npos) << logs.lines()[0];
        EXPECT_NE(logs.lines()[0].find(std::to_string(c.w) + "x" + std::to_string(c.h) + " picture, larger than"),
                  std::string::npos)
            << logs.lines()[0];
    }
    // Within the bounds the same forged header is merely a broken picture, refused as before.
    Image image;
    const std::vector<uint8_t> modest = pictureDeclaring(false, 64, 64);
    EXPECT_FALSE(image.initWithImageData(modest.data(), modest.size()));
    EXPECT_EQ(image.getLoadError(), "not a PNG or JPEG picture I can decode");
}

} // namespace
} // namespace engine
