#pragma once
#include <string>

namespace platform {

/// A private folder (mode 0700) for what one run keeps only while it runs, at
/// $TMPDIR/salon-runs-UID/PID-XXXXXX (TMPDIR defaulting to /tmp). A run killed
/// outright cannot remove its own folder, so the folders of runs whose process is
/// gone are removed first. The folder made, or empty and `why` says what is wrong
/// (the per-user parent must be this user's own folder, writable by no one else).
std::string makeRunFolder(std::string& why);

} // namespace platform
