/*
 * Feeds particle systems from property-list text, then checks the values read, the number of
 * living particles over time and a few drawn pixels. plistText wraps a body in the XML frame and
 * writeFile stores it in the picture folder, so that ParticleSystem::create can load it by its
 * relative name. Time moves only through explicit update calls, which makes the particle counts
 * predictable. The ParticleFiles tests turn to the reader: broken or randomly edited input must be
 * parsed or refused, with no partial result left behind.
 */
#include "engine/scene/ParticleSystem.h"

#include "../render/RenderTestSupport.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Plist.h"

#include <fstream>

namespace engine {
namespace {

using testing_support::FrameFixture;
using testing_support::LogCapture;
using testing_support::pictureFolder;

std::string plistText(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\"><dict>\n" +
           body + "</dict></plist>\n";
}

std::string writeFile(const std::string& name, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the file is read. Names such as broken.plist are written again and again, hence the purge
    // that follows.
    std::ofstream(pictureFolder() + name, std::ios::binary) << text;
    FileUtils::getInstance()->purgeCachedEntries();
    return name;
}

// Red squares of 4 units, living 1 s, 10 per second, straight up at 20 units/s.
const char* kRedRain =
    "<key>maxParticles</key><integer>50</integer>\n"
    "<key>duration</key><real>-1</real>\n"
    "<key>emitterType</key><integer>0</integer>\n"
    "<key>particleLifespan</key><real>1.0</real>\n"
    "<key>emissionRate</key><real>10</real>\n"
    "<key>angle</key><real>90</real>\n"
    "<key>speed</key><real>20</real>\n"
    "<key>gravityx</key><real>0</real><key>gravityy</key><real>-5.5</real>\n"
    "<key>radialAcceleration</key><real>1.5</real>\n"
    "<key>tangentialAcceleration</key><real>-2</real>\n"
    "<key>startParticleSize</key><real>4</real>\n"
    "<key>finishParticleSize</key><real>4</real>\n"
    "<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>0</real>\n"
    "<key>startColorBlue</key><real>0</real><key>startColorAlpha</key><real>1</real>\n"
    "<key>finishColorRed</key><real>1</real><key>finishColorGreen</key><real>0</real>\n"
    "<key>finishColorBlue</key><real>0</real><key>finishColorAlpha</key><real>1</real>\n"
    "<key>blendFuncSource</key><integer>1</integer>\n"
    "<key>blendFuncDestination</key><integer>771</integer>\n"
    "<key>textureFileName</key><string>no_particle_picture.png</string>\n";

class Particles : public FrameFixture {};

TEST_F(Particles, ReadsTheDesignerKeys) {
    const std::string radius = plistText(
        "<key>maxParticles</key><real>12</real><key>emitterType</key><integer>1</integer>"
        "<key>duration</key><real>2.5</real><key>particleLifespan</key><real>2</real>"
        "<key>maxRadius</key><real>80</real><key>minRadius</key><real>5</real>"
        "<key>rotatePerSecond</key><real>90</real><key>startColorVarianceGreen</key><real>0.25</real>"
        "<key>blendFuncSource</key><integer>770</integer><key>blendFuncDestination</key><integer>1</integer>"
        "<key>sourcePositionVariancex</key><real>7</real>");
    ParticleSystem* ps = ParticleSystem::create(writeFile("radius.plist", radius));
    ASSERT_NE(ps, nullptr);
    EXPECT_EQ(ps->getTotalParticles(), 12);
    EXPECT_EQ(ps->getEmitterMode(), ParticleSystem::Mode::RADIUS);
    EXPECT_FLOAT_EQ(ps->getDuration(), 2.5f);
    EXPECT_FLOAT_EQ(ps->getStartRadius(), 80);
    EXPECT_FLOAT_EQ(ps->getEndRadius(), 5);
    EXPECT_FLOAT_EQ(ps->getRotatePerSecond(), 90);
    EXPECT_FLOAT_EQ(ps->getStartColorVar().g, 0.25f);
    EXPECT_FLOAT_EQ(ps->getPosVar().x, 7);
    EXPECT_FLOAT_EQ(ps->getEmissionRate(), 6.0f) << "none given: the pool refills once per life";
    EXPECT_EQ(ps->getBlendFunc(), BlendFunc(blend::kOne, blend::kOne)) << "source alpha becomes one: premultiplied";

    // Starts after the first system was made, so only lines from loading rain.plist are counted.
    // The missing picture is no reason to refuse the system.
    LogCapture logs;
    ParticleSystem* rain = ParticleSystem::create(writeFile("rain.plist", plistText(kRedRain)));
    ASSERT_NE(rain, nullptr);
    EXPECT_EQ(logs.lines().size(), 1u) << "the missing texture picture is logged once";
    EXPECT_EQ(rain->getEmitterMode(), ParticleSystem::Mode::GRAVITY);
    EXPECT_EQ(rain->getGravity(), Vec2(0, -5.5f));
    EXPECT_FLOAT_EQ(rain->getSpeed(), 20);
    EXPECT_FLOAT_EQ(rain->getRadialAccel(), 1.5f);
    EXPECT_FLOAT_EQ(rain->getTangentialAccel(), -2);
    EXPECT_FLOAT_EQ(rain->getAngle(), 90);
}

TEST_F(Particles, EmitsDrawsAndStopsEmitting) {
    ParticleSystem* ps = ParticleSystem::create(writeFile("rain.plist", plistText(kRedRain)));
    ASSERT_NE(ps, nullptr);
    ps->setPosition(32, 20);
    // 11 steps of 0.05 s make 0.55 s; at 10 per second that is 5 particles, with half an interval
    // to spare against rounding.
    for (int frame = 0; frame < 11; ++frame) ps->update(0.05f);
    EXPECT_EQ(ps->getParticleCount(), 5);
    auto img = drawFrame([&](Renderer& r) { ps->visit(r, AffineTransform::identity()); });
    // The oldest particle rose about 9 units; the newest is near the emitter.
    EXPECT_EQ(worldPixel(*img, 32, 21), Color4B(255, 0, 0, 255));
    EXPECT_EQ(worldPixel(*img, 5, 5), Color4B(0, 0, 0, 255));

    ps->stopSystem();
    EXPECT_FALSE(ps->isActive());
    // Now at 1.05 s. The oldest particle, born at about 0.1 s, lives until about 1.1 s, so none
    // has died yet.
    ps->update(0.5f);
    EXPECT_EQ(ps->getParticleCount(), 5) << "living particles live on; no new ones";
    // At 1.65 s even the newest, born at about 0.5 s, is past its one second.
    ps->update(0.6f);
    EXPECT_EQ(ps->getParticleCount(), 0);
    for (int i = 0; i < 10; ++i) ps->update(0.1f);
    EXPECT_EQ(ps->getParticleCount(), 0);
    img = drawFrame([&](Renderer& r) { ps->visit(r, AffineTransform::identity()); });
    EXPECT_EQ(worldPixel(*img, 32, 21), Color4B(0, 0, 0, 255));

    ps->resetSystem();
    EXPECT_TRUE(ps->isActive());
    // One long step has to emit several particles: 0.35 s at 10 per second gives 3.
    ps->update(0.35f);
    EXPECT_EQ(ps->getParticleCount(), 3);
}

TEST_F(Particles, AFiniteDurationStopsByItself) {
    ParticleSystem* ps = ParticleSystem::createWithTotalParticles(100);
    ASSERT_NE(ps, nullptr);
    ps->setDuration(0.3f);
    ps->setEmissionRate(100);
    // A life far beyond the half second tested, and a pool of 100, let the count show emission
    // alone: nothing dies and the pool does not fill up.
    ps->setLife(10);
    for (int i = 0; i < 4; ++i) ps->update(0.1f);
    EXPECT_FALSE(ps->isActive());
    const int count = ps->getParticleCount();
    // 100 per second for 0.3 s, give or take the frame that crosses the end.
    EXPECT_GE(count, 29);
    // The upper limit is four whole steps of 10 particles, although the duration ends after three.
    EXPECT_LE(count, 40);
    ps->update(0.1f);
    EXPECT_EQ(ps->getParticleCount(), count);
}

TEST(ParticleFiles, GarbageNeverCrashesAndGivesNull) {
    testing_support::glContext();
    // The entries go from no XML at all through cut-off, wrongly closed and non-dictionary
    // documents to ones with an unusable particle count, a key without a value or an unknown
    // element, and end with long runs of one character.
    const std::vector<std::string> broken = {
        "",
        "not xml at all",
        "<plist><dict><key>maxParticles</key>",
        "<plist><dict><key>maxParticles</key><integer>5</integer></plist>",
        "<plist><array><integer>1</integer></array></plist>",
        plistText("<key>maxParticles</key><integer>0</integer>"),
        plistText("<key>maxParticles</key><string>lots</string>"),
        plistText("<key>maxParticles</key><integer>5</integer><key>angle</key>"),
        plistText("<key>maxParticles</key><integer>5</integer><bogus>1</bogus>"),
        std::string(2000, '<'),
        "<plist>" + std::string(500, 'x') + "<dict>" + std::string(200, '>'),
    };
    for (size_t i = 0; i < broken.size(); ++i) {
        LogCapture logs;
        EXPECT_EQ(ParticleSystem::create(writeFile("broken.plist", broken[i])), nullptr) << i;
        EXPECT_EQ(logs.lines().size(), 1u) << i;
    }
    LogCapture logs;
    EXPECT_EQ(ParticleSystem::create("no_such_file.plist"), nullptr);
    EXPECT_EQ(logs.lines().size(), 1u);
}

TEST(ParticleFiles, MutatedFilesNeverCrash) {
    // Byte flips, cuts and splices of a valid file; the reader either parses or refuses.
    const std::string valid = plistText(kRedRain);
    // A fixed seed gives the same edits in every run, so a failing round can be repeated.
    uint32_t seed = 12345;
    auto next = [&seed] {
        // A linear congruential step; unsigned overflow wraps modulo 2^32 by definition. The shift
        // drops the low bits, which repeat after short periods in such generators.
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    // Characters from plist syntax, numbers and element names, so that an edited file stays close
    // to a valid one. The -1 where it is used leaves out the string's closing zero.
    const char alphabet[] = "<>/&;\"= \n0123456789.-eEkeydictrealinteger";
    for (int round = 0; round < 3000; ++round) {
        std::string text = valid;
        const int edits = 1 + static_cast<int>(next() % 6);
        // An erase can empty the text, and the modulo by its size would then divide by zero.
        for (int e = 0; e < edits && !text.empty(); ++e) {
            const size_t at = next() % text.size();
            switch (next() % 3) {
            case 0: text[at] = alphabet[next() % (sizeof alphabet - 1)]; break;
            case 1: text.erase(at, 1 + next() % 20); break;
            default: text.insert(at, text.substr(next() % text.size(), next() % 30)); break;
            }
        }
        PlistDict dict;
        std::string error;
        // The contract of the reader: success leaves the error empty, failure leaves a message and
        // no values, so a caller does not get half a file.
        if (parsePlistDict(text, dict, &error)) {
            EXPECT_TRUE(error.empty());
        } else {
            EXPECT_TRUE(dict.values.empty());
            EXPECT_FALSE(error.empty());
        }
    }
    // Very deep nesting is refused rather than recursing without end.
    std::string deep = "<plist><dict>";
    for (int i = 0; i < 10000; ++i) deep += "<key>k</key><dict>";
    PlistDict dict;
    EXPECT_FALSE(parsePlistDict(deep, dict));
}

TEST(ParticleFiles, PlistValuesOfEveryKind) {
    PlistDict dict;
    ASSERT_TRUE(parsePlistDict(plistText("<key>s</key><string>a &amp; b</string>"
                                         "<key>t</key><true/><key>f</key><false/>"
                                         "<key>n</key><string>12.5</string>"
                                         "<key>arr</key><array><integer>1</integer><real>2.5</real></array>"
                                         "<!-- comment --><key>d</key><dict><key>x</key><real>3</real></dict>"
                                         "<key>empty</key><string/>"),
                               dict));
    EXPECT_EQ(dict.getString("s"), "a & b");
    EXPECT_EQ(dict.getNumber("t"), 1.0);
    // The default of 7 shows that a stored false reads as 0 and is not taken for a missing key.
    EXPECT_EQ(dict.getNumber("f", 7), 0.0);
    EXPECT_EQ(dict.getNumber("n"), 12.5) << "numeric strings read as numbers";
    ASSERT_NE(dict.find("arr"), nullptr);
    EXPECT_EQ(dict.find("arr")->array.size(), 2u);
    ASSERT_NE(dict.find("d"), nullptr);
    EXPECT_EQ(dict.find("d")->dict->getNumber("x"), 3.0);
    // A key with an empty value is still present, so the fallback is not used; the default is for
    // a key that is missing.
    EXPECT_EQ(dict.getString("empty", "fallback"), "");
    EXPECT_EQ(dict.getNumber("missing", 4), 4.0);
}

} // namespace
} // namespace engine
