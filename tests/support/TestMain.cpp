// The main of every test program: headless defaults before anything opens a device.
#include "engine/base/AutoreleasePool.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("EGL_PLATFORM", "surfaceless", 0);
    ::testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    // Tests without a director leave autoreleased objects behind; the leak checker would call them leaks.
    engine::AutoreleasePool::getInstance().clear();
    return status;
}
