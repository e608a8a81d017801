// MP3 encoding with LAME, fixed settings so the bytes depend on the samples only.
#pragma once

#include <cstdint>
#include <vector>

/// Encodes mono float samples in [-1, 1] at sampleRate as constant-bitrate MP3
/// (no ID3 tag, no Xing header). Returns empty on failure.
std::vector<std::uint8_t> encodeMp3(const std::vector<float>& samples, int sampleRate, int kbps);
