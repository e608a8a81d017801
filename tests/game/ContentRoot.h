#pragma once
// Where the game tests find the generated content.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace testsupport {

/// SALON_RESOURCES_DIR, else "resources" in the build folder (the tests' working folder); ends in '/'.
inline std::string contentRoot() {
    if (const char* env = std::getenv("SALON_RESOURCES_DIR")) return std::string(env) + "/";
    return (std::filesystem::current_path() / "resources").string() + "/";
}

} // namespace testsupport
