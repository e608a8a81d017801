#pragma once
#include "framework/util/FileUtility.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace kids::test {

/// A fresh folder under the system's temporary folder, removed with its content.
class TempDir {
public:
    TempDir() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/salon-test-XXXXXX";
        if (mkdtemp(pattern.data())) {
            m_path = pattern;
        }
    }
    ~TempDir() {
        if (!m_path.empty()) {
            kids::FileUtility::removeDir(m_path);
            rmdir(m_path.c_str());
        }
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + "/" + name; }
    /// Writes bytes to a file in the folder and returns its path.
    std::string write(const std::string& name, const std::string& bytes) const {
        const std::string full = file(name);
        std::ofstream(full, std::ios::binary) << bytes;
        return full;
    }

private:
    std::string m_path;
};

} // namespace kids::test
