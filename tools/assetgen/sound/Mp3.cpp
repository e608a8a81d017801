/*
 * Encodes mono float samples as a constant-bitrate MP3 in memory through LAME. Any failure closes
 * the encoder and gives an empty vector.
 */
#include "sound/Mp3.h"

#include <lame/lame.h>

#include <algorithm>
#include <cstdio>

std::vector<std::uint8_t> encodeMp3(const std::vector<float>& samples, int sampleRate, int kbps) {
    lame_global_flags* lame = lame_init();
    if (!lame) return {};
    lame_set_in_samplerate(lame, sampleRate);
    lame_set_out_samplerate(lame, sampleRate);
    lame_set_num_channels(lame, 1);
    lame_set_mode(lame, MONO);
    lame_set_VBR(lame, vbr_off);
    lame_set_brate(lame, kbps);
    lame_set_quality(lame, 5);
    lame_set_bWriteVbrTag(lame, 0);
    lame_set_write_id3tag_automatic(lame, 0);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        return {};
    }
    std::vector<short> pcm(samples.size());
    // Clamping comes first because converting an out-of-range float to short is undefined; full
    // scale becomes 32000.
    for (size_t i = 0; i < samples.size(); ++i)
        pcm[i] = static_cast<short>(std::clamp(samples[i], -1.0f, 1.0f) * 32000.0f);
    // 1.25 bytes per sample plus 7200 is LAME's worst case for one encode call; the rest leaves
    // room for the flush.
    std::vector<std::uint8_t> out(pcm.size() * 5 / 4 + 7200 + 16384);
    int n = lame_encode_buffer(lame, pcm.data(), pcm.data(), static_cast<int>(pcm.size()), out.data(),
                               static_cast<int>(out.size()));
    if (n < 0) {
        lame_close(lame);
        return {};
    }
    const int m = lame_encode_flush(lame, out.data() + n, static_cast<int>(out.size()) - n);
    lame_close(lame);
    if (m < 0) return {};
    out.resize(static_cast<size_t>(n) + static_cast<size_t>(m));
    return out;
}
