// A picture cut short on disk (an interrupted copy, a full card) reaches the game through the
// texture cache: it must give null with one line naming the file, cache nothing, and load once
// the file is whole again.
#include "../render/RenderTestSupport.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

#include <fstream>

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

} // namespace
} // namespace engine
