// Every sound of the game, synthesised: clicks and pops for buttons and tool
// pick-ups, noise textures for the tools in use (water, foam, brushes, the
// dryer's hum), sparkles, the theme "main.mp3" and the girls' sung voice lines.
#include "Draw.h"
#include "Generator.h"
#include "Layout.h"
#include "Stations.h"
#include "sound/Mp3.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Sample rate shared by the whole synthesis: helpers turn seconds into sample indexes with it and
// save() passes it to the encoder, so buffers can be mixed sample for sample without resampling.
constexpr int kRate = 44100;
constexpr double kTau = 2 * draw::kPi;

using Buffer = std::vector<float>;

// The sample count is cut down to a whole number, so a buffer can be a fraction of a sample
// shorter than asked.
Buffer silence(double seconds) { return Buffer(static_cast<size_t>(seconds * kRate), 0.0f); }

// Adds src into dst at time t (seconds), scaled by gain.
void mixAt(Buffer& dst, const Buffer& src, double t, double gain = 1.0) {
    // The start time must not be negative, as it becomes an unsigned index: 0.5 s is sample 22050.
    const size_t at = static_cast<size_t>(t * kRate);
    // The destination grows when the source runs past its end. arpeggio() and voice() build on
    // this from an empty buffer, while the loops cut themselves back to their exact length
    // afterwards.
    if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0f);
    for (size_t i = 0; i < src.size(); ++i) dst[at + i] += static_cast<float>(src[i] * gain);
}

// Scales the loudest sample to the given peak. The gains used while mixing therefore set only the
// balance inside one sound, and sums above 1 on the way do no harm.
void normalise(Buffer& b, double peak = 0.85) {
    float m = 0;
    for (float v : b) m = std::max(m, std::fabs(v));
    // A silent or empty buffer has no peak to scale by; going on would divide by zero and turn the
    // samples into NaN.
    if (m <= 0) return;
    const float k = static_cast<float>(peak / m);
    for (float& v : b) v *= k;
}

// Short fades at both ends so nothing clicks (and loops meet at silence-free zero crossings).
void fadeEnds(Buffer& b, double seconds = 0.005) {
    // Half the length is the limit, so the two fades cannot overlap in a very short sound. The
    // default 0.005 s gives 220 samples, and an empty buffer gives none.
    const size_t n = std::min(b.size() / 2, static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < n; ++i) {
        // The factor starts at 0, which makes the first and last samples exactly zero.
        const float k = static_cast<float>(i) / n;
        b[i] *= k;
        b[b.size() - 1 - i] *= k;
    }
}

// A tone whose frequency glides from f0 to f1, with an attack/decay envelope.
Buffer tone(double f0, double f1, double seconds, double attack, double decayRate, double harmonics = 0.0) {
    Buffer b(static_cast<size_t>(seconds * kRate));
    double phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = double(i) / kRate, u = t / seconds;
        // The glide moves by equal ratios, as pitch is heard, so both frequencies must be above
        // zero. From 880 to 1232 Hz the halfway point is about 1041 Hz, not 1056.
        const double f = f0 * std::pow(f1 / f0, u);
        // The phase is summed step by step because sin(2 pi f t) with a changing f would jump
        // ahead of the wanted pitch.
        phase += kTau * f / kRate;
        // The decay runs from t = 0, under the attack ramp as well. The attack must be above zero,
        // or the first sample would be 0 / 0.
        const double env = std::min(1.0, t / attack) * std::exp(-decayRate * t);
        // Overtones add up to 0.75 times harmonics on top of the base tone, so a value can exceed
        // 1 here; save() brings the level down later.
        double v = std::sin(phase) + harmonics * 0.5 * std::sin(2 * phase) + harmonics * 0.25 * std::sin(3 * phase);
        b[i] = static_cast<float>(v * env);
    }
    return b;
}

// Noise through a resonant band-pass (state-variable filter), centre frequency gliding.
Buffer noise(double seconds, double fc0, double fc1, double q, std::uint64_t seed,
             const std::function<double(double)>& envelope) {
    // A generator of its own per call ties the noise to the seed, not to the sounds made before
    // it.
    draw::Rng rng(seed);
    Buffer b(static_cast<size_t>(seconds * kRate));
    double low = 0, band = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = double(i) / kRate, u = t / seconds;
        const double fc = fc0 * std::pow(fc1 / fc0, u);
        // The centre is capped at a sixth of the rate, 7350 Hz, where this coefficient reaches 1.
        // That keeps the filter stable; the theme's 8000 Hz hat runs at the cap.
        const double f = 2 * std::sin(draw::kPi * std::min(fc, kRate / 6.0) / kRate);
        const double in = rng.uniform(-1, 1);
        low += f * band;
        // The three updates depend on their order: high uses the new low but the old band. A
        // larger q damps the band less and gives a narrower, more ringing sound.
        const double high = in - low - band / q;
        band += f * high;
        b[i] = static_cast<float>(band * envelope(t));
    }
    return b;
}

// The returned function captures its settings by value, so it stays valid after this call. The
// attack must be above zero here too.
std::function<double(double)> decayEnv(double attack, double rate) {
    return [=](double t) { return std::min(1.0, t / attack) * std::exp(-rate * t); };
}
// Ramps of 20 ms at both ends bring a loop to silence where it restarts, so seconds must equal the
// length of the noise it shapes.
std::function<double(double)> steadyEnv(double seconds, double wobbleHz, double depth) {
    return [=](double t) {
        const double edge = std::min(1.0, std::min(t, seconds - t) / 0.02);
        // The wobble moves between 1 - depth and 1: rubbing's depth of 0.8 lets the level fall to
        // 0.2 between strokes.
        return edge * (1 - depth + depth * 0.5 * (1 + std::sin(kTau * wobbleHz * t)));
    };
}

// --- effects ---

Buffer click(double f, double seconds = 0.09) {
    // A short tone rising by 1.4 times, with a 20 ms noise burst on its front. The burst's seed is
    // fixed, so clicks differ in pitch and length but share the same tick.
    Buffer b = tone(f, f * 1.4, seconds, 0.002, 45, 0.3);
    mixAt(b, noise(0.02, 3000, 3000, 1.5, 7, decayEnv(0.001, 200)), 0, 0.3);
    return b;
}

Buffer pop(double f, std::uint64_t seed) {
    // The pitch drops from above the given frequency to below it: pop(420, 1) glides from 672 to
    // 294 Hz.
    Buffer b = tone(f * 1.6, f * 0.7, 0.14, 0.002, 28, 0.2);
    mixAt(b, noise(0.05, 1500, 800, 2, seed, decayEnv(0.001, 90)), 0, 0.25);
    return b;
}

Buffer twoTone(double f0, double f1) {
    Buffer b = click(f0, 0.1);
    // The second click enters 20 ms before the first one ends, and mixAt lengthens the result to
    // 0.22 s.
    mixAt(b, click(f1, 0.14), 0.08);
    return b;
}

Buffer arpeggio(const std::vector<double>& notes, double step, double each) {
    Buffer b;
    // Notes overlap when each is longer than step. The play button's four notes start 0.07 s apart
    // and ring for 0.35 s, 0.56 s in total.
    for (size_t i = 0; i < notes.size(); ++i) mixAt(b, tone(notes[i], notes[i], each, 0.004, 9, 0.35), i * step);
    return b;
}

Buffer whoosh(double f0, double f1, double seconds, std::uint64_t seed) {
    // Half a sine wave as envelope: silent at both ends and loudest in the middle.
    return noise(seconds, f0, f1, 1.2, seed, [=](double t) { return std::sin(draw::kPi * t / seconds); });
}

Buffer sparkle(double seconds, std::uint64_t seed, int pings, double lo, double hi) {
    draw::Rng rng(seed);
    Buffer b = silence(seconds);
    for (int i = 0; i < pings; ++i) {
        // Pings start in the first 70 percent, yet each lasts 0.35 s, so the result can end up
        // longer than seconds.
        const double f = rng.uniform(lo, hi), t = rng.uniform(0, seconds * 0.7);
        mixAt(b, tone(f, f * 1.02, 0.35, 0.002, 12), t, rng.uniform(0.3, 0.8));
    }
    return b;
}

// Water: bright noise with droplets; a loop.
Buffer water(double seconds, std::uint64_t seed) {
    Buffer b = noise(seconds, 2500, 2500, 0.7, seed, steadyEnv(seconds, 3, 0.2));
    draw::Rng rng(seed + 1);
    for (int i = 0; i < int(seconds * 14); ++i) {
        const double f = rng.uniform(600, 1800);
        // A droplet lasts 0.05 s and starts at least 0.06 s before the end, so none is cut off
        // where the loop restarts.
        mixAt(b, tone(f, f * 1.8, 0.05, 0.002, 60), rng.uniform(0, seconds - 0.06), 0.25);
    }
    b.resize(static_cast<size_t>(seconds * kRate));
    return b;
}

// Foam or cream: bubbly blips over soft noise; a loop.
Buffer bubbly(double seconds, std::uint64_t seed, double lo, double hi) {
    Buffer b = noise(seconds, 900, 900, 1.0, seed, steadyEnv(seconds, 2, 0.4));
    draw::Rng rng(seed + 5);
    for (int i = 0; i < int(seconds * 10); ++i) {
        const double f = rng.uniform(lo, hi);
        // The same margin as in water(): a 0.07 s blip starts at least 0.08 s before the end.
        mixAt(b, tone(f, f * 1.5, 0.07, 0.003, 40), rng.uniform(0, seconds - 0.08), 0.5);
    }
    b.resize(static_cast<size_t>(seconds * kRate));
    return b;
}

// Rubbing and brushing: band-passed noise that swells with the stroke rate; a loop.
Buffer rubbing(double seconds, double fc, double strokesPerSecond, std::uint64_t seed) {
    return noise(seconds, fc, fc, 1.4, seed, steadyEnv(seconds, strokesPerSecond, 0.8));
}

// The dryer: motor hum with harmonics over rushing air; a loop.
Buffer dryer(double seconds) {
    Buffer b = noise(seconds, 1200, 1200, 0.6, 99, steadyEnv(seconds, 0.5, 0.05));
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = double(i) / kRate;
        // In the 2 s loop the three hum partials make 240, 480 and 720 whole cycles, so the hum
        // meets itself at the seam.
        const double hum =
            0.5 * std::sin(kTau * 120 * t) + 0.3 * std::sin(kTau * 240 * t) + 0.15 * std::sin(kTau * 360 * t);
        b[i] = static_cast<float>(b[i] * 0.8 + hum * 0.35);
    }
    // The hum is added outside steadyEnv's ramps, so the mix needs its own fade at the ends.
    fadeEnds(b, 0.01);
    return b;
}

Buffer ticks(double seconds, double rate, double f) {
    Buffer b = silence(seconds);
    // Stopping 0.05 s before the end leaves room for a 0.04 s click. One second at rate 5 gives
    // ticks at 0.02, 0.22, 0.42, 0.62 and 0.82.
    for (double t = 0.02; t < seconds - 0.05; t += 1.0 / rate) mixAt(b, click(f, 0.04), t, 0.8);
    return b;
}

Buffer suction() {
    // The noise is cut dead at 0.6 s, when the falling tone ends too; the short silence sets off
    // the pop at 0.62 s, which lengthens the sound to 0.76 s.
    Buffer b = noise(0.7, 2000, 300, 3, 61, [](double t) { return std::min(1.0, t / 0.05) * (t < 0.6 ? 1 : 0); });
    mixAt(b, tone(500, 150, 0.6, 0.02, 1.5), 0, 0.4);
    mixAt(b, pop(260, 62), 0.62);
    return b;
}

// --- voices: sung syllables through vowel formants ---

struct Vowel {
    double f1, f2, f3;
};
// voice() draws an index from 0 to 4, so its bounds must change with the number of rows.
const Vowel kVowels[] = {{850, 1600, 2800}, {500, 2300, 3000}, {330, 2800, 3400}, {550, 1000, 2700}, {380, 950, 2600}};

// A bright child voice singing `count` syllables of vowels/pitches chosen by seed.
Buffer voice(int index) {
    draw::Rng rng(500 + index);
    // Index 1 sings two syllables, index 2 three and index 3 one, then the pattern repeats.
    const int count = 1 + index % 3;
    // Pentatonic notes around a child's singing pitch.
    const double scale[] = {392, 440, 523.25, 587.33, 659.25, 783.99};
    Buffer out;
    double t0 = 0;
    for (int s = 0; s < count; ++s) {
        const double len = count == 1 ? 0.55 : rng.uniform(0.22, 0.32);
        // The last syllable slides up by 5 to 25 percent; earlier ones hold their note.
        const double f0 = scale[rng.range(0, 5)], f1 = s == count - 1 ? f0 * rng.uniform(1.05, 1.25) : f0;
        const Vowel v = kVowels[rng.range(0, 4)];
        Buffer syl(static_cast<size_t>(len * kRate));
        double phase = 0;
        // Three formant resonators in cascade, each with unit gain at 0 Hz, as a vocal tract does.
        double y1[3] = {0, 0, 0}, y2[3] = {0, 0, 0};
        const double freqs[3] = {v.f1 * 1.15, v.f2 * 1.15, v.f3 * 1.1};  // a child's shorter vocal tract
        const double widths[3] = {90, 110, 160};
        double cs[3], rr[3], b0[3];
        for (int k = 0; k < 3; ++k) {
            // The bandwidth sets how fast a resonator rings out. The factor stays below 1, which
            // keeps the feedback stable: 90 Hz gives about 0.9936.
            rr[k] = std::exp(-draw::kPi * widths[k] / kRate);
            cs[k] = 2 * rr[k] * std::cos(kTau * freqs[k] / kRate);
            b0[k] = 1 - cs[k] + rr[k] * rr[k];
        }
        for (size_t i = 0; i < syl.size(); ++i) {
            const double t = double(i) / kRate, u = t / len;
            const double vib = 1 + 0.012 * std::sin(kTau * 5.5 * t);
            const double f = (f0 + (f1 - f0) * u) * vib;
            // Unlike in tone(), the phase counts cycles, not radians, and is wrapped to 0..1
            // because the saw is built directly from it.
            phase += f / kRate;
            phase -= std::floor(phase);
            double sum = (2 * phase - 1) * 0.8 + 0.2 * std::sin(kTau * phase);  // soft saw, the glottal source
            for (int k = 0; k < 3; ++k) {
                const double y = b0[k] * sum + cs[k] * y1[k] - rr[k] * rr[k] * y2[k];
                // The older output must be saved before y1 is overwritten; y then becomes the
                // input of the next resonator.
                y2[k] = y1[k];
                y1[k] = y;
                sum = y;
            }
            // A 30 ms rise and a 60 ms fall to zero let syllables join the 0.04 s gaps without a
            // click.
            const double env = std::min(1.0, t / 0.03) * std::min(1.0, (len - t) / 0.06);
            syl[i] = static_cast<float>(sum * env);
        }
        // A soft consonant at the start of each syllable ("l", "y", "w" colours).
        mixAt(syl, noise(0.03, 3000, 2000, 1, 700 + index * 7 + s, decayEnv(0.002, 60)), 0, 0.01);
        mixAt(out, syl, t0);
        t0 += len + 0.04;
    }
    return out;
}

// --- the theme: eight cheerful bars at 128 bpm that loop ---

Buffer theme() {
    const double beat = 60.0 / 128;
    const int bars = 8;
    // 32 beats of 0.46875 s make a loop of exactly 15 s.
    Buffer b = silence(bars * 4 * beat);
    // C  Am  F  G, twice; bass on beats, chords on off-beats, melody on top.
    const double roots[4] = {130.81, 110.0, 87.31, 98.0};
    const double chords[4][3] = {
        {261.63, 329.63, 392.0}, {220.0, 261.63, 329.63}, {174.61, 220.0, 261.63}, {196.0, 246.94, 293.66}};
    // One row per bar and eight half-beat steps per row; 0 is a rest.
    const double melody[8][8] = {
        {523.25, 0, 659.25, 783.99, 659.25, 0, 587.33, 523.25},   {440, 0, 523.25, 659.25, 587.33, 523.25, 440, 0},
        {349.23, 440, 523.25, 0, 587.33, 523.25, 440, 349.23},    {392, 0, 493.88, 587.33, 783.99, 0, 587.33, 0},
        {659.25, 0, 783.99, 880, 783.99, 659.25, 587.33, 523.25}, {523.25, 0, 440, 523.25, 659.25, 0, 523.25, 0},
        {440, 523.25, 587.33, 0, 698.46, 659.25, 587.33, 523.25}, {587.33, 0, 493.88, 392, 523.25, 0, 0, 0}};
    for (int bar = 0; bar < bars; ++bar) {
        const int c = bar % 4;
        for (int q = 0; q < 4; ++q) {
            const double t = (bar * 4 + q) * beat;
            mixAt(b, tone(roots[c], roots[c], beat * 0.9, 0.005, 3.5, 0.6), t, 0.55);
            for (double f : chords[c]) mixAt(b, tone(f, f, beat * 0.4, 0.005, 8, 0.2), t + beat * 0.5, 0.12);
            // Kick on 1 and 3, a soft hat on every off-beat.
            if (q % 2 == 0) mixAt(b, tone(150, 45, 0.18, 0.002, 18), t, 0.7);
            mixAt(b, noise(0.05, 8000, 8000, 1, bar * 4 + q, decayEnv(0.001, 80)), t + beat * 0.5, 0.25);
        }
        for (int e = 0; e < 8; ++e) {
            const double f = melody[bar][e];
            // Rests must be skipped: tone() divides by the start frequency, and 0 / 0 would spread
            // NaN into the mix.
            if (f > 0) mixAt(b, tone(f, f, beat * 0.5, 0.006, 5, 0.5), (bar * 4 + e * 0.5) * beat, 0.32);
        }
    }
    // Holds the loop at 15 s even if an edited note rings past the last bar, since mixAt would
    // have lengthened it.
    b.resize(static_cast<size_t>(bars * 4 * beat * kRate));
    fadeEnds(b, 0.003);
    return b;
}

// Takes the buffer by value, so levelling and fading work on a copy of its own.
void save(Generator& gen, const std::string& name, Buffer b, int kbps = 64) {
    normalise(b);
    fadeEnds(b);
    const std::vector<std::uint8_t> mp3 = encodeMp3(b, kRate, kbps);
    // An empty result means the encoder failed. The sound is reported and skipped, and the
    // remaining ones are still made.
    if (mp3.empty()) {
        std::fprintf(stderr, "assetgen: encoding %s failed\n", name.c_str());
        return;
    }
    gen.binary(layout::audio(name), mp3);
}

}  // namespace

void generateSound(Generator& gen) {
    // Buttons.
    save(gen, "button_common1.mp3", click(880));
    save(gen, "button_next.mp3", twoTone(660, 990));
    save(gen, "button_previous.mp3", twoTone(990, 660));
    save(gen, "button_play.mp3", arpeggio({523.25, 659.25, 783.99, 1046.5}, 0.07, 0.35));
    Buffer shutter = noise(0.12, 4000, 1500, 1.2, 3, decayEnv(0.001, 40));
    mixAt(shutter, click(1400, 0.05), 0.0, 0.6);
    mixAt(shutter, click(900, 0.05), 0.09, 0.6);
    save(gen, "button_camera.mp3", shutter);
    save(gen, "button_setting_in.mp3", whoosh(600, 2600, 0.25, 11));
    save(gen, "button_setting_out.mp3", whoosh(2600, 600, 0.25, 12));
    save(gen, "bigstars.mp3", sparkle(1.0, 21, 14, 1500, 3200));
    // One ping per kind button, climbing the pentatonic scale.
    const double pent[10] = {523.25, 587.33, 659.25, 783.99, 880, 1046.5, 1174.66, 1318.5, 1568, 1760};
    for (int i = 0; i < 10; ++i) {
        Buffer p = tone(pent[i], pent[i], 0.3, 0.003, 12, 0.3);
        // Three quiet pings at two to three times the button's note, starting just after it, with
        // a different seed per button.
        mixAt(p, sparkle(0.3, 40 + i, 3, pent[i] * 2, pent[i] * 3), 0.03, 0.3);
        save(gen, "select_filtericon" + std::to_string(i + 1) + ".mp3", p);
    }

    // Spa tools: a pop to pick up, a texture while in use.
    save(gen, "showerhead_pick.mp3", pop(420, 1));
    save(gen, "showerhead_use.mp3", water(2.0, 31));
    save(gen, "shampoo_pick.mp3", pop(520, 2));
    save(gen, "shampoo_use.mp3", bubbly(1.6, 32, 500, 1100));
    save(gen, "mask_pick.mp3", pop(470, 3));
    save(gen, "mask_use.mp3", bubbly(1.6, 33, 250, 500));
    save(gen, "towel_pick.mp3", whoosh(500, 1500, 0.2, 13));
    save(gen, "towel_use.mp3", rubbing(1.5, 1100, 4, 34));
    save(gen, "hairdry_use_loop.mp3", dryer(2.0));
    save(gen, "tweezers_pick.mp3", click(1800, 0.06));
    save(gen, "tweezers_use.mp3", ticks(1.0, 5, 2200));
    save(gen, "acnecream_pick.mp3", pop(640, 4));
    save(gen, "cucumber_pick.mp3", pop(380, 5));
    Buffer pat = tone(220, 90, 0.18, 0.002, 20);
    mixAt(pat, noise(0.12, 1200, 500, 1.5, 14, decayEnv(0.002, 30)), 0, 0.5);
    save(gen, "cucumber_use.mp3", pat);
    save(gen, "nosemask_pick.mp3", pop(560, 6));
    save(gen, "nosecleaner_suction_booger.mp3", suction());

    // Make-up tools.
    save(gen, "blusher_pick.mp3", pop(600, 7));
    save(gen, "blusher_use.mp3", rubbing(1.5, 2600, 3, 35));
    save(gen, "eyeshadow_pick.mp3", pop(660, 8));
    save(gen, "eyeshadow_use.mp3", rubbing(1.5, 3200, 5, 36));
    save(gen, "eyelash_pick.mp3", pop(700, 9));
    save(gen, "eyelash_use.mp3", rubbing(1.2, 4200, 7, 37));
    save(gen, "eyeliner_pick.mp3", pop(740, 10));
    save(gen, "eyeliner_use.mp3", rubbing(1.2, 3800, 9, 38));
    save(gen, "lip_pick.mp3", pop(500, 11));
    save(gen, "lip_use.mp3", rubbing(1.2, 1800, 6, 39));

    // The girls and the theme.
    for (int i = 1; i <= 22; ++i) save(gen, "model_voice_" + std::to_string(i) + ".mp3", voice(i));
    // The theme gets twice the default bitrate of the short effects.
    save(gen, "main.mp3", theme(), 128);
}
