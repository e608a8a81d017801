// Shared screens and UI: loading, home, model select, the common navigation
// buttons, the dialog, the painting brushes, the share screen with its pen
// palette, the shelf's page dots.
#include "Draw.h"
#include "Generator.h"
#include "Layout.h"
#include "Stations.h"
#include "core/Lettered.h"
#include "lang/Words.h"
#include "model/ModelLook.h"
#include "model/Portrait.h"

#include <cairo-svg.h>
#include <cctype>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace draw;

namespace {

// --- icons (drawn centred on (0, 0) in a box of about 2r) ---

enum class Icon { Play, Back, Next, Home, List, More, Refresh, MusicOn, MusicOff, Pen, Camera, Eraser, Close, Bin };

// Builds only the path and leaves the filling to the caller. The tip is at the left, x = -0.6r, so
// dir 1 points left and dir -1 mirrors the arrow to the right. Cairo transforms points as they are
// added and cairo_restore does not touch the current path, so the outline outlives the flip. A dir
// of 0 would make the matrix singular and put the context into an error state.
void arrow(cairo_t* cr, double r, int dir) {
    cairo_save(cr);
    cairo_scale(cr, dir, 1);
    cairo_new_path(cr);
    cairo_move_to(cr, r * 0.55, -r * 0.22);
    cairo_line_to(cr, -r * 0.05, -r * 0.22);
    cairo_line_to(cr, -r * 0.05, -r * 0.55);
    cairo_line_to(cr, -r * 0.6, 0);
    cairo_line_to(cr, -r * 0.05, r * 0.55);
    cairo_line_to(cr, -r * 0.05, r * 0.22);
    cairo_line_to(cr, r * 0.55, r * 0.22);
    cairo_close_path(cr);
    cairo_restore(cr);
}

// Two heads, two stems and a slanting beam are overlapping sub-paths, which need the winding rule
// to fill as one shape. Each stem ends at the middle of its head: the left runs from -0.5r for
// 0.88r down to 0.38r, the right from -0.62r to 0.26r. Move a head and its stem together.
void note(cairo_t* cr, double r) {
    cairo_new_path(cr);
    ellipse(cr, -r * 0.28, r * 0.38, r * 0.22, r * 0.17);
    ellipse(cr, r * 0.32, r * 0.26, r * 0.22, r * 0.17);
    cairo_rectangle(cr, -r * 0.12, -r * 0.5, r * 0.1, r * 0.88);
    cairo_rectangle(cr, r * 0.48, -r * 0.62, r * 0.1, r * 0.88);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -r * 0.12, -r * 0.5);
    cairo_line_to(cr, r * 0.58, -r * 0.62);
    cairo_line_to(cr, r * 0.58, -r * 0.42);
    cairo_line_to(cr, -r * 0.12, -r * 0.3);
    cairo_close_path(cr);
}

void iconPath(cairo_t* cr, Icon icon, double r) {
    switch (icon) {
    case Icon::Play:
        cairo_new_path(cr);
        cairo_move_to(cr, -r * 0.35, -r * 0.55);
        cairo_line_to(cr, r * 0.6, 0);
        cairo_line_to(cr, -r * 0.35, r * 0.55);
        cairo_close_path(cr);
        break;
    case Icon::Back: arrow(cr, r, 1); break;
    case Icon::Next: arrow(cr, r, -1); break;
    case Icon::Home:
        cairo_new_path(cr);
        cairo_move_to(cr, 0, -r * 0.62);
        cairo_line_to(cr, r * 0.62, -r * 0.02);
        cairo_line_to(cr, r * 0.42, -r * 0.02);
        cairo_line_to(cr, r * 0.42, r * 0.55);
        cairo_line_to(cr, r * 0.12, r * 0.55);
        cairo_line_to(cr, r * 0.12, r * 0.18);
        cairo_line_to(cr, -r * 0.12, r * 0.18);
        cairo_line_to(cr, -r * 0.12, r * 0.55);
        cairo_line_to(cr, -r * 0.42, r * 0.55);
        cairo_line_to(cr, -r * 0.42, -r * 0.02);
        cairo_line_to(cr, -r * 0.62, -r * 0.02);
        cairo_close_path(cr);
        break;
    case Icon::List:
        cairo_new_path(cr);
        for (int k = -1; k <= 1; ++k) roundedRect(cr, -r * 0.5, k * r * 0.34 - r * 0.1, r, r * 0.2, r * 0.1);
        break;
    case Icon::More:
        cairo_new_path(cr);
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j)
                roundedRect(cr, -r * 0.5 + i * r * 0.56, -r * 0.5 + j * r * 0.56, r * 0.44, r * 0.44, r * 0.12);
        break;
    case Icon::Refresh:
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, r * 0.5, -kPi * 0.35, kPi * 1.35);
        cairo_arc_negative(cr, 0, 0, r * 0.28, kPi * 1.35, -kPi * 0.35);
        cairo_close_path(cr);
        cairo_new_sub_path(cr);
        cairo_move_to(cr, r * 0.18, -r * 0.62);
        cairo_line_to(cr, r * 0.62, -r * 0.5);
        cairo_line_to(cr, r * 0.3, -r * 0.12);
        cairo_close_path(cr);
        break;
    case Icon::MusicOn:
    case Icon::MusicOff: note(cr, r); break;
    case Icon::Pen:
        cairo_new_path(cr);
        cairo_move_to(cr, -r * 0.55, r * 0.55);
        cairo_line_to(cr, -r * 0.45, r * 0.2);
        cairo_line_to(cr, r * 0.3, -r * 0.55);
        cairo_line_to(cr, r * 0.55, -r * 0.3);
        cairo_line_to(cr, -r * 0.2, r * 0.45);
        cairo_close_path(cr);
        break;
    case Icon::Camera:
        cairo_new_path(cr);
        roundedRect(cr, -r * 0.62, -r * 0.34, r * 1.24, r * 0.86, r * 0.16);
        roundedRect(cr, -r * 0.25, -r * 0.52, r * 0.5, r * 0.3, r * 0.08);
        break;
    case Icon::Close:
        cairo_new_path(cr);
        for (int k = 0; k < 2; ++k) {
            cairo_save(cr);
            cairo_rotate(cr, kPi / 4 + k * kPi / 2);
            roundedRect(cr, -r * 0.6, -r * 0.13, r * 1.2, r * 0.26, r * 0.13);
            cairo_restore(cr);
        }
        break;
    case Icon::Bin:
        cairo_new_path(cr);
        roundedRect(cr, -r * 0.55, -r * 0.5, r * 1.1, r * 0.18, r * 0.08);
        roundedRect(cr, -r * 0.18, -r * 0.64, r * 0.36, r * 0.18, r * 0.06);
        cairo_new_sub_path(cr);
        cairo_move_to(cr, -r * 0.44, -r * 0.26);
        cairo_line_to(cr, r * 0.44, -r * 0.26);
        cairo_line_to(cr, r * 0.34, r * 0.6);
        cairo_line_to(cr, -r * 0.34, r * 0.6);
        cairo_close_path(cr);
        break;
    case Icon::Eraser:
        cairo_save(cr);
        cairo_rotate(cr, -0.6);
        cairo_new_path(cr);
        roundedRect(cr, -r * 0.6, -r * 0.3, r * 1.2, r * 0.6, r * 0.12);
        cairo_restore(cr);
        break;
    }
}

// A round pastel button with a white icon; the light comes from the top left.
void roundButton(cairo_t* cr, int size, Color c, Icon icon) {
    // The 4 units of margin are what the shadow needs. At size 100 the radius is 46, and the
    // shadow, moved down by 4, ends at 50 + 4 + 46 = 100, exactly the picture's edge. A larger
    // offset or radius would be cut off.
    const double r = size / 2.0 - 4, cx = size / 2.0, cy = size / 2.0;
    circle(cr, cx + 2, cy + 4, r);
    setColor(cr, palette::shadow);
    cairo_fill(cr);
    circle(cr, cx, cy, r);
    fillShaded(cr, c, 0.22);
    outline(cr, 3.5, mix(shade(c, -0.45), palette::outline, 0.4));
    // A thin translucent ring inside the rim, painted before the icon so that the icon lies over
    // it.
    circle(cr, cx, cy, r * 0.84);
    cairo_set_line_width(cr, 3);
    setColor(cr, rgb(0xffffff, 0.7));
    cairo_stroke(cr);
    gloss(cr, cx - r * 0.38, cy - r * 0.5, r * 0.3, r * 0.14, 0.55);
    cairo_save(cr);
    // iconPath draws about (0, 0), so the origin moves to the button's centre. The details below
    // use the same origin and must stay ahead of the matching restore.
    cairo_translate(cr, cx, cy);
    iconPath(cr, icon, r * 0.95);
    // Icons made of overlapping pieces, such as the note or the cross, would show holes where the
    // pieces meet under the even-odd rule. The setting ends with the restore below.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    setColor(cr, palette::white);
    // The path is kept because the outline is stroked along the same shape.
    cairo_fill_preserve(cr);
    outline(cr, 2.5, shade(c, -0.5));
    // The lens is a darker tone of the button's colour on top of the white body, so it has to come
    // after the icon's fill.
    if (icon == Icon::Camera) {
        circle(cr, 0, r * 0.08, r * 0.24);
        setColor(cr, shade(c, -0.3));
        cairo_fill(cr);
    }
    // The stroke runs from top left to bottom right over the finished note. Its width follows the
    // radius, so both music button sizes, 140 and 84, look alike.
    if (icon == Icon::MusicOff) {
        cairo_move_to(cr, -r * 0.6, -r * 0.6);
        cairo_line_to(cr, r * 0.6, r * 0.6);
        cairo_set_line_width(cr, r * 0.14);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColor(cr, rgb(0xff4f6f));
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// The picture and the drawing take the same size, so the button fills its file. The lambda copies
// its values and so does not depend on these parameters after the call returns.
void button(Generator& gen, const std::string& folder, const std::string& name, int size, Color c, Icon icon) {
    gen.png(layout::res(folder, name), size, size, [=](cairo_t* cr) { roundButton(cr, size, c, icon); });
}

// --- pictures with scenery ---

void sparkles(cairo_t* cr, int w, int h, std::uint64_t seed, int count) {
    // The generator starts afresh from the seed on each call, so a background is scattered the
    // same way on every run. Changing the order or number of the draws below moves everything that
    // follows.
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        // Separate declarators are evaluated from left to right, which fixes which random number
        // becomes x, y and r. As arguments of a single call their order would be unspecified.
        const double x = rng.uniform(0, w), y = rng.uniform(0, h), r = rng.uniform(6, 16);
        const int kind = rng.range(0, 2);
        if (kind == 0) star(cr, x, y, r, r * 0.45);
        else if (kind == 1) heart(cr, x, y, r * 0.8);
        else circle(cr, x, y, r * 0.5);
        // The same kind chooses shape and colour: 0 is a lemon star, 1 a pink heart and anything
        // else a white dot.
        setColor(cr, withAlpha(kind == 0 ? palette::lemon : kind == 1 ? palette::pink : palette::white, 0.8));
        cairo_fill(cr);
    }
}

// Lettering fits the box the English words were laid out for: the outline counts, and a
// longer translation gets a smaller size, never a second line.
void title(cairo_t* cr, const lang::Words& words, double cx, double cy, double size, double boxWidth,
           double boxHeight) {
    cairo_font_face_t* face = lang::faceFor(words);
    const std::string& t = words.title;
    size = fittedSize(cr, t, size, boxWidth, boxHeight, 0.28, face);
    label(cr, t, cx + 3, cy + 5, size, rgb(0x000000, 0.0), size * 0.28, withAlpha(palette::outline, 0.25), face);
    label(cr, t, cx, cy, size, palette::hotPink, size * 0.22, palette::white, face);
    label(cr, t, cx, cy, size, palette::hotPink, 0, palette::outline, face);
}

// One line of white lettering with a lavender outline, fitted into its box.
void caption(cairo_t* cr, const lang::Words& words, const std::string& text, double cx, double cy, double size,
             double outlineWidth, double boxWidth, double boxHeight) {
    cairo_font_face_t* face = lang::faceFor(words);
    // fittedSize takes the outline as a share of the size, and the label scales it back by the
    // same share. With size 44 and outline 8, a text shrunk to 33 gets an outline of 8 * 33 / 44 =
    // 6. The size must not be zero.
    const double fitted = fittedSize(cr, text, size, boxWidth, boxHeight, outlineWidth / size, face);
    label(cr, text, cx, cy, fitted, palette::white, outlineWidth * fitted / size, palette::lavender, face);
}

// A lipstick in a white disc as the salon's emblem, centred on (cx, cy), 180 * scale across.
void emblem(cairo_t* cr, double cx, double cy, double scale) {
    // Everything below is in the emblem's own units, line widths included, so a small emblem also
    // gets thinner lines.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, scale, scale);
    circle(cr, 0, 0, 90);
    shape(cr, palette::white, 4);
    roundedRect(cr, -18, -60, 36, 90, 12);
    shape(cr, palette::hotPink);
    // The lemon base starts at 20 while the pink stick runs to 30; painted second, it covers the
    // stick's lower end and leaves no gap.
    roundedRect(cr, -22, 20, 44, 40, 8);
    shape(cr, palette::lemon);
    cairo_restore(cr);
}

// The application's icon for menus, docks and the window: the emblem on the loading screen's
// colours, in a rounded square. Sizes are those of the desktop icon theme.
void drawAppIcon(cairo_t* cr, int size) {
    const double inset = size / 16.0;
    roundedRect(cr, inset, inset, size - 2 * inset, size - 2 * inset, size * 0.2);
    fillGradient(cr, 0, 0, 0, size, rgb(0xffd6e8), rgb(0xd9c8ff));
    roundedRect(cr, inset, inset, size - 2 * inset, size - 2 * inset, size * 0.2);
    // The line grows with the icon but stays at least one pixel wide: 48 / 64 would give 0.75,
    // while size 256 gives 4.
    outline(cr, std::fmax(1.0, size / 64.0), withAlpha(palette::outline, 0.6));
    // The emblem is 180 units across, so size / 240 makes it three quarters of the icon at each
    // size, 36 pixels at 48.
    emblem(cr, size / 2.0, size / 2.0, size / 240.0);
    // A star and a heart, as on the loading screen, where the disc leaves room at the corners.
    const double k = size / 256.0;
    // Star and heart are placed on a grid of 256 whatever the real size. Both centres lie about
    // 109 from the middle, just outside the disc's radius of 96, in opposite corners.
    star(cr, 206 * k, 52 * k, 26 * k, 11 * k);
    shape(cr, palette::lemon, 3 * k);
    heart(cr, 52 * k, 206 * k, 20 * k);
    shape(cr, palette::hotPink, 3 * k);
}

// The same icon for a home screen that cuts it to its own shape (a circle, a squircle): the
// background to every edge, the emblem inside the middle 80 %, the part no mask cuts.
void drawMaskableIcon(cairo_t* cr, int size) {
    cairo_rectangle(cr, 0, 0, size, size);
    fillGradient(cr, 0, 0, 0, size, rgb(0xffd6e8), rgb(0xd9c8ff));
    cairo_new_path(cr);
    emblem(cr, size / 2.0, size / 2.0, size / 240.0 * 0.8);
}

// The app's icon as the page's scalable one (its drawing is all paths, so it stays sharp).
void writeSvgIcon(Generator& gen, const std::string& relPath, int size) {
    std::vector<std::uint8_t> bytes;
    cairo_surface_t* surface = cairo_svg_surface_create_for_stream(
        [](void* closure, const unsigned char* data, unsigned int length) {
            auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
            out->insert(out->end(), data, data + length);
            return CAIRO_STATUS_SUCCESS;
        },
        &bytes, size, size);
    cairo_t* cr = cairo_create(surface);
    drawAppIcon(cr, size);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
    // Cairo names the drawing by how many surfaces the process made before it: the same
    // bytes every run need a name of its own.
    const std::string text(bytes.begin(), bytes.end());
    static const std::string kName = "surface";
    std::string named;
    for (size_t at = 0; at < text.size();) {
        const size_t found = text.find(kName, at);
        size_t digits = found == std::string::npos ? found : found + kName.size();
        while (digits != std::string::npos && digits < text.size() &&
               std::isdigit(static_cast<unsigned char>(text[digits]))) {
            ++digits;
        }
        if (found == std::string::npos || digits == found + kName.size()) {
            // No number after it (or no name at all): kept as it is.
            const size_t end = found == std::string::npos ? text.size() : found + kName.size();
            named.append(text, at, end - at);
            at = end;
            continue;
        }
        named.append(text, at, found - at).append("app-icon");
        at = digits;
    }
    gen.binary(relPath, std::vector<std::uint8_t>(named.begin(), named.end()));
}

void put16(std::vector<std::uint8_t>& out, unsigned value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// favicon.ico: one entry holding the written PNG of that size, as every browser reads it.
void writeIco(Generator& gen, const std::string& relPath, const std::string& pngRelPath, int size) {
    std::ifstream in(gen.resourceRoot() + "/" + pngRelPath, std::ios::binary);
    const std::vector<std::uint8_t> png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::uint8_t> ico;
    put16(ico, 0);  // reserved
    put16(ico, 1);  // an icon
    put16(ico, 1);  // one picture
    ico.push_back(static_cast<std::uint8_t>(size));
    ico.push_back(static_cast<std::uint8_t>(size));
    ico.push_back(0);  // no palette
    ico.push_back(0);
    put16(ico, 1);   // planes
    put16(ico, 32);  // bits per pixel
    put32(ico, static_cast<std::uint32_t>(png.size()));
    put32(ico, 22);  // the picture follows the directory
    ico.insert(ico.end(), png.begin(), png.end());
    gen.binary(relPath, ico);
}

}  // namespace

void drawLoading(cairo_t* cr, int w, int h, const lang::Words& words) {
    cairo_rectangle(cr, 0, 0, w, h);
    fillGradient(cr, 0, 0, 0, h, rgb(0xffd6e8), rgb(0xd9c8ff));
    // fillGradient keeps the path, which is how an outline can follow it elsewhere. Without this
    // the full-picture rectangle would still be there when the first sparkle is filled.
    cairo_new_path(cr);
    sparkles(cr, w, h, 3, 40);
    // The lettering follows the sparkles so that none of them lies over a word. Its box of 600
    // stays inside the 640 width.
    title(cr, words, w / 2.0, h * 0.36, 78, 600, 130);
    emblem(cr, w / 2.0, h * 0.55, 1.0);
    caption(cr, words, words.loading, w / 2.0, h * 0.75, 44, 8, 560, 80);
}

// Paints the whole picture, so it has to come before anything else on a background. The wall meets
// the floor at 0.7 of the height, y 896 of 1280, and callers place figures and rug to suit that
// line. The path is left empty for the next shape.
void drawSalonRoom(cairo_t* cr, int w, int h, Color wall, Color floor) {
    cairo_rectangle(cr, 0, 0, w, h);
    fillGradient(cr, 0, 0, 0, h * 0.7, shade(wall, 0.3), wall);
    cairo_new_path(cr);
    // Wallpaper stripes, the floor and a soft window light from the top left.
    for (int x = 0; x < w; x += 60) {
        cairo_rectangle(cr, x, 0, 26, h * 0.7);
        setColor(cr, rgb(0xffffff, 0.18));
        cairo_fill(cr);
    }
    cairo_rectangle(cr, 0, h * 0.7, w, h * 0.3);
    fillGradient(cr, 0, h * 0.7, 0, h, floor, shade(floor, -0.15));
    cairo_new_path(cr);
    // A broad white line over the seam between wall and floor. It is centred on the seam, 5 units
    // to either side, and so must follow both fills.
    cairo_move_to(cr, 0, h * 0.7);
    cairo_line_to(cr, w, h * 0.7);
    cairo_set_line_width(cr, 10);
    setColor(cr, rgb(0xffffff, 0.8));
    cairo_stroke(cr);
    // The light is a triangle in the top left corner whose white fades out by 0.3 of the width and
    // height, before it reaches the slanting edge's far ends.
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, w * 0.45, 0);
    cairo_line_to(cr, 0, h * 0.45);
    cairo_close_path(cr);
    fillGradient(cr, 0, 0, w * 0.3, h * 0.3, rgb(0xffffff, 0.45), rgb(0xffffff, 0.0));
    cairo_new_path(cr);
}

namespace {
// Declared ahead because drawHome uses it before its definition. Both unnamed namespaces in a
// source file are the same one, so this and the later body are one function.
void drawStandingGirl(cairo_t* cr, int girl, int w, int h);
}  // namespace

void drawHome(cairo_t* cr, int w, int h, const lang::Words& words) {
    drawSalonRoom(cr, w, h, palette::pink, rgb(0xf6d8c0));
    // The height is cut to a whole number, 768 of 1280, which keeps the sparkles on the wall above
    // the floor line at 896.
    sparkles(cr, w, h * 0.6, 9, 30);
    // Two of the girls greet the player beside the Play button, standing on the floor.
    for (int k = 0; k < 2; ++k) {
        cairo_save(cr);
        // The figures are 240 wide, so 50 and w - 290 leave equal margins of 50. Vertically the
        // picture starts at about 492 of 1280 and the shoes end some 458 further down, near 950,
        // well below the wall's edge.
        cairo_translate(cr, k == 0 ? 50 : w - 290, h * 0.72 - 430);
        drawStandingGirl(cr, k == 0 ? 1 : 3, 240, 470);
        cairo_restore(cr);
    }
    // The panel spans y 250 to 420, so its middle is the 335 given to the title, and the title's
    // box of 540 by 140 fits inside its 560 by 170. Change these together.
    roundedRect(cr, 80, 250, w - 160, 170, 50);
    shape(cr, rgb(0xffffff, 0.85), 5);
    title(cr, words, w / 2.0, 335, 70, 540, 140);
}

void drawSelectBg(cairo_t* cr, int w, int h, const lang::Words& words) {
    drawSalonRoom(cr, w, h, palette::lilac, rgb(0xf2e2f7));
    // A stage rug where the girls stand, and the question.
    ellipse(cr, w / 2.0, h * 0.78, w * 0.46, 90);
    shape(cr, palette::hotPink, 5);
    ellipse(cr, w / 2.0, h * 0.78, w * 0.38, 64);
    outline(cr, 4, rgb(0xffffff, 0.8));
    sparkles(cr, w, h * 0.5, 12, 26);
    // The 640 units every frame shows of the 720-wide picture, less a margin.
    caption(cr, words, words.question, w / 2.0, 390, 40, 9, 580, 70);
}

namespace {

// A girl standing: a dress, arms, legs and shoes under the spa-stage portrait.
void drawStandingGirl(cairo_t* cr, int girl, int w, int h) {
    const look::Girl& g = look::girl(girl);
    static const Color dresses[5] = {palette::pink, palette::pink, palette::mint, palette::lilac, palette::lemon};
    const Color dress = dresses[girl];
    const double s = w / 660.0;  // portrait units to picture units
    cairo_save(cr);
    cairo_scale(cr, s, s);
    cairo_translate(cr, 0, 0);
    // Body in portrait units: shoulders at y 700, hem at 1030, feet at 1270.
    const double cx = 330;
    for (int side : {-1, 1}) {
        roundedRect(cr, cx + side * 50 - 20, 980, 40, 250, 20);  // legs
        fillFlat(cr, g.skin);
        outline(cr, 5, shade(g.skinShade, -0.25));
        ellipse(cr, cx + side * 58, 1236, 40, 24);  // shoes
        shape(cr, shade(dress, -0.2), 5);
        cairo_new_path(cr);  // arms
        cairo_move_to(cr, cx + side * 110, 700);
        cairo_curve_to(cr, cx + side * 160, 800, cx + side * 170, 880, cx + side * 160, 960);
        cairo_set_line_width(cr, 44);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColor(cr, shade(g.skinShade, -0.25));
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 36);
        setColor(cr, g.skin);
        cairo_stroke(cr);
    }
    // The head, a little smaller than the spa close-up, above the dress.
    cairo_save(cr);
    cairo_translate(cr, -50, 60);
    drawPortrait(cr, girl);
    cairo_restore(cr);
    // The dress goes on last: its neckline hides the bottom of the portrait's neck.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 110, 690);
    cairo_curve_to(cr, cx - 60, 660, cx + 60, 660, cx + 110, 690);
    cairo_curve_to(cr, cx + 140, 820, cx + 170, 940, cx + 200, 1040);
    cairo_curve_to(cr, cx + 80, 1070, cx - 80, 1070, cx - 200, 1040);
    cairo_curve_to(cr, cx - 170, 940, cx - 140, 820, cx - 110, 690);
    cairo_close_path(cr);
    shape(cr, dress, 6);
    for (int k = 0; k < 3; ++k) {
        heart(cr, cx - 80 + k * 80, 960, 16);
        setColor(cr, rgb(0xffffff, 0.8));
        cairo_fill(cr);
    }
    cairo_restore(cr);
    (void)h;
}

// --- the album of saved pictures ---

void drawAlbumBg(cairo_t* cr, int w, int h) {
    drawSalonRoom(cr, w, h, palette::sky, rgb(0xe8dcf5));
    sparkles(cr, w, h, 21, 36);
}

// A picture frame of wood-pink moulding; the inside is left clear for what it holds.
void pictureFrame(cairo_t* cr, double x, double y, double w, double h, double border, Color c) {
    // The shadow is the full rectangle, drawn first so that the moulding covers most of it.
    roundedRect(cr, x + 4, y + 8, w, h, border);
    setColor(cr, palette::shadow);
    cairo_fill(cr);
    // Outer and inner rectangle form one path, and the even-odd rule below turns the inner one
    // into an opening. With w 138, h 136 and border 20 the opening is 98 by 96. Twice the border
    // has to be less than either side.
    roundedRect(cr, x, y, w, h, border);
    roundedRect(cr, x + border, y + border, w - 2 * border, h - 2 * border, border * 0.4);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fillShaded(cr, c, 0.25);
    outline(cr, 4, mix(shade(c, -0.45), palette::outline, 0.4));
    // There is no save around this function, so the rule is set back by hand; otherwise callers
    // would go on filling with even-odd.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    for (int corner = 0; corner < 4; ++corner) {
        // The corner number holds two choices: its remainder by 2 picks the right side, its half
        // picks the bottom. So 1 is top right and 2 is bottom left.
        const double cx = corner % 2 ? x + w - border / 2 : x + border / 2;
        const double cy = corner / 2 ? y + h - border / 2 : y + border / 2;
        heart(cr, cx, cy, border * 0.3);
        setColor(cr, rgb(0xffffff, 0.85));
        cairo_fill(cr);
    }
}

// Nine-sliced by the game (50-unit corners), so a small picture makes the whole frame.
void drawAlbumFrame(cairo_t* cr, int w, int h) {
    // The cream sheet goes under the moulding by 8 units on each side: at 150 it spans x 16 to 130
    // while the frame's opening spans 24 to 122. No gap can show along the inner edge.
    roundedRect(cr, 16, 16, w - 36, h - 38, 16);
    setColor(cr, rgb(0xfffbf2, 0.92));
    cairo_fill(cr);
    pictureFrame(cr, 4, 4, w - 12, h - 14, 20, palette::hotPink);
}

void drawAlbumCell(cairo_t* cr, int w, int h) {
    // The shadow ends at 177 by 259 in the 180 by 260 cell, so it is not cut off.
    roundedRect(cr, 3, 5, w - 6, h - 6, 14);
    setColor(cr, palette::shadow);
    cairo_fill(cr);
    roundedRect(cr, 2, 2, w - 6, h - 6, 14);
    fillFlat(cr, palette::white);
    outline(cr, 3, palette::pink);
    // The place of a thumbnail still coming: a soft grey hill and sun.
    roundedRect(cr, 12, 12, w - 24, h - 24, 8);
    fillFlat(cr, rgb(0xf1eef6));
    cairo_new_path(cr);
    circle(cr, w * 0.66, h * 0.36, w * 0.1);
    setColor(cr, rgb(0xe2dcec));
    cairo_fill(cr);
    // Filling the sun emptied the path but left the colour set, so the hill takes the same grey.
    cairo_move_to(cr, 12, h * 0.72);
    cairo_curve_to(cr, w * 0.3, h * 0.5, w * 0.6, h * 0.62, w - 12, h * 0.55);
    cairo_line_to(cr, w - 12, h - 12);
    cairo_line_to(cr, 12, h - 12);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// An empty frame on the wall and the camera beside it: nothing saved yet.
void drawAlbumEmpty(cairo_t* cr, int w, int h) {
    pictureFrame(cr, w * 0.12, 16, w * 0.62, h * 0.66, 30, palette::lavender);
    cairo_save(cr);
    // The camera has its own origin at the lens, tilted about 10 degrees anticlockwise. At a width
    // of 460 that origin is at x 340, the frame's right edge, so it is painted after the frame and
    // overlaps its lower corner.
    cairo_translate(cr, w * 0.74, h * 0.78);
    cairo_rotate(cr, -0.18);
    const double r = w * 0.2;
    roundedRect(cr, -r, -r * 0.62, 2 * r, r * 1.3, r * 0.22);
    shape(cr, palette::hotPink, 4);
    roundedRect(cr, -r * 0.4, -r * 0.86, r * 0.8, r * 0.32, r * 0.1);
    shape(cr, palette::pink, 3);
    circle(cr, 0, 0, r * 0.46);
    shape(cr, palette::white, 4);
    circle(cr, 0, 0, r * 0.28);
    shape(cr, palette::sky, 3);
    gloss(cr, -r * 0.1, -r * 0.1, r * 0.1, r * 0.06, 0.8);
    cairo_restore(cr);
    sparkles(cr, w, h / 2, 31, 6);
}

// --- brushes and pens ---

void hardDot(cairo_t* cr, int size) {
    // The dot reaches the picture's edges with no margin, so the stamp's size on screen is the
    // whole picture.
    circle(cr, size / 2.0, size / 2.0, size / 2.0);
    setColor(cr, palette::white);
    cairo_fill(cr);
}

void softDot(cairo_t* cr, int size) {
    circle(cr, size / 2.0, size / 2.0, size / 2.0);
    // White stays the colour throughout and only the alpha falls to zero at the rim, so a tint
    // does not gain a dark edge.
    fillRadial(cr, size / 2.0, size / 2.0, size / 2.0, rgb(0xffffff, 1.0), rgb(0xffffff, 0.0));
    cairo_new_path(cr);
}

void colourPen(cairo_t* cr, int size, Color c) {
    const double r = size / 2.0;
    circle(cr, r, r, r - 3);
    shape(cr, palette::white, 3);
    cairo_save(cr);
    cairo_translate(cr, r, r);
    // The pen is drawn upright with its point down; the turn of 45 degrees anticlockwise makes the
    // point face the lower right.
    cairo_rotate(cr, -kPi / 4);
    roundedRect(cr, -r * 0.18, -r * 0.55, r * 0.36, r * 0.8, r * 0.08);
    shape(cr, c, 2.5);
    cairo_new_path(cr);
    // The point's base lies on the barrel's lower end at 0.25r and has the same width of 0.36r, so
    // a change to the barrel needs the same change here.
    cairo_move_to(cr, -r * 0.18, r * 0.25);
    cairo_line_to(cr, r * 0.18, r * 0.25);
    cairo_line_to(cr, 0, r * 0.6);
    cairo_close_path(cr);
    shape(cr, palette::peach, 2);
    cairo_restore(cr);
}

}  // namespace

void generateCommon(Generator& gen) {
    gen.sheet("app-icon");
    for (int size : {48, 128, 192, 256, 512}) {
        gen.png("icon/salon_" + std::to_string(size) + ".png", size, size,
                [size](cairo_t* cr) { drawAppIcon(cr, size); });
    }
    // The web page's: the same icon scalable, as favicon.ico, and full-bleed for masking.
    writeSvgIcon(gen, "icon/salon.svg", 512);
    writeIco(gen, "icon/salon.ico", "icon/salon_48.png", 48);
    gen.png("icon/salon_maskable_512.png", 512, 512, [](cairo_t* cr) { drawMaskableIcon(cr, 512); });
    gen.sheet("loading-home-select");
    gen.png(layout::res("RXL_loading", "RXL_loading/RXL_loading.png"), 640, 960,
            [](cairo_t* cr) { drawLoading(cr, 640, 960, lang::english()); });
    gen.png(layout::res("ui/bg", "bg_home.jpg"), kBgW, kBgH,
            [](cairo_t* cr) { drawHome(cr, kBgW, kBgH, lang::english()); });
    gen.png(layout::res("ui/bg", "bg_select.jpg"), kBgW, kBgH,
            [](cairo_t* cr) { drawSelectBg(cr, kBgW, kBgH, lang::english()); });
    button(gen, "ui/home", "home_btn_play.png", 240, palette::hotPink, Icon::Play);
    button(gen, "ui/home", "home_btn_more.png", 140, palette::sky, Icon::More);
    button(gen, "ui/home", "home_btn_music_on.png", 140, palette::mint, Icon::MusicOn);
    button(gen, "ui/home", "home_btn_music_off.png", 140, palette::grey, Icon::MusicOff);
    // Model select: transparent around each girl, since taps test the picture's alpha.
    for (int p = 1; p <= 4; ++p) {
        const int girl = look::girlOfSelectPicture(p);
        gen.png(layout::res("ui/select", "model_" + std::to_string(p) + ".png"), 240, 470,
                [girl](cairo_t* cr) { drawStandingGirl(cr, girl, 240, 470); });
    }

    gen.sheet("common-ui");
    button(gen, "ui/public", "public_btn_back.png", 100, palette::sky, Icon::Back);
    button(gen, "ui/public", "public_btn_next.png", 100, palette::hotPink, Icon::Next);
    button(gen, "ui/public", "public_btn_more.png", 100, palette::lavender, Icon::More);
    button(gen, "ui/public", "public_btn_list.png", 100, palette::mint, Icon::List);
    button(gen, "ui/public", "public_btn_pen.png", 100, palette::coral, Icon::Pen);
    // The fold-out column is 88 wide; its buttons sit at x 44.
    button(gen, "ui/public", "public_btn_home.png", 84, palette::peach, Icon::Home);
    button(gen, "ui/public", "public_btn_refresh.png", 84, palette::lemon, Icon::Refresh);
    button(gen, "ui/public", "public_btn_music_on.png", 84, palette::mint, Icon::MusicOn);
    button(gen, "ui/public", "public_btn_music_off.png", 84, palette::grey, Icon::MusicOff);
    gen.png(layout::res("ui/public", "bg_dropdown.png"), 88, 330, [](cairo_t* cr) {
        roundedRect(cr, 4, 2, 80, 324, 36);
        fillShaded(cr, rgb(0xfff4fa, 0.95), 0.1);
        outline(cr, 4, palette::pink);
    });
    gen.png(layout::res("ui/public", "dialog_bg.png"), 150, 150, [](cairo_t* cr) {
        // 50-unit corners: the nine-slice keeps them, the middle stretches.
        roundedRect(cr, 4, 4, 142, 142, 44);
        fillGradient(cr, 0, 0, 0, 150, rgb(0xfffbfe), rgb(0xffe6f1));
        outline(cr, 6, palette::hotPink);
        roundedRect(cr, 14, 14, 122, 122, 36);
        cairo_set_line_width(cr, 3);
        setColor(cr, withAlpha(palette::pink, 0.8));
        cairo_stroke(cr);
    });
    gen.png(layout::res("ui/public", "dialog_btn.png"), 200, 84, [](cairo_t* cr) {
        roundedRect(cr, 5, 5, 190, 72, 36);
        shape(cr, palette::hotPink, 4);
        gloss(cr, 60, 22, 40, 9, 0.5);
    });
    // The answers' pictures, beside YES and NO on the dialog's button: a white tick and a
    // white cross outlined in the button's own deep pink, the same in every language.
    for (const bool yes : {true, false}) {
        gen.png(layout::res("ui/public", yes ? "dialog_yes.png" : "dialog_no.png"), 56, 56, [yes](cairo_t* cr) {
            cairo_new_path(cr);
            if (yes) {
                cairo_move_to(cr, 10, 29);
                cairo_line_to(cr, 23, 42);
                cairo_line_to(cr, 46, 14);
            } else {
                cairo_move_to(cr, 13, 13);
                cairo_line_to(cr, 43, 43);
                cairo_move_to(cr, 43, 13);
                cairo_line_to(cr, 13, 43);
            }
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_set_line_width(cr, 15);
            setColor(cr, shade(palette::hotPink, -0.5));
            cairo_stroke_preserve(cr);
            cairo_set_line_width(cr, 9);
            setColor(cr, palette::white);
            cairo_stroke(cr);
        });
    }
    gen.png(layout::res("ui/public", "dot_1.png"), 22, 22, [](cairo_t* cr) {
        circle(cr, 11, 11, 9);
        shape(cr, palette::hotPink, 2.5);
    });
    gen.png(layout::res("ui/public", "dot_2.png"), 22, 22, [](cairo_t* cr) {
        circle(cr, 11, 11, 8);
        shape(cr, rgb(0xffffff, 0.9), 2.5);
    });

    gen.sheet("brushes-pen");
    gen.png(layout::res("solid", "solid_32.png"), 32, 32, [](cairo_t* cr) { hardDot(cr, 32); });
    gen.png(layout::res("solid", "brush_96.png"), 96, 96, [](cairo_t* cr) { softDot(cr, 96); });
    gen.png(layout::res("solid", "solid_8.png"), 8, 8, [](cairo_t* cr) { hardDot(cr, 8); });
    // Pen stamps are white so the pen's tint gives them their colour.
    gen.png(layout::res("ui/show", "pen/pen_brush_1.png"), 12, 12, [](cairo_t* cr) { hardDot(cr, 12); });
    gen.png(layout::res("ui/show", "pen/pen_brush_2.png"), 16, 16, [](cairo_t* cr) { softDot(cr, 16); });
    gen.png(layout::res("ui/show", "pen/pen_brush_3.png"), 20, 20, [](cairo_t* cr) { hardDot(cr, 20); });
    gen.png(layout::res("ui/show", "pen/pen_brush_4.png"), 24, 24, [](cairo_t* cr) { softDot(cr, 24); });
    gen.png(layout::res("ui/show", "pen/magic_pen_1.png"), 48, 48, [](cairo_t* cr) {
        star(cr, 24, 24, 22, 10);
        setColor(cr, palette::white);
        cairo_fill(cr);
    });
    gen.png(layout::res("ui/show", "pen/earser_brush.png"), 40, 40, [](cairo_t* cr) { hardDot(cr, 40); });

    gen.sheet("share");
    button(gen, "ui/show", "show_btn_home.png", 150, palette::peach, Icon::Home);
    button(gen, "ui/show", "show_btn_more.png", 150, palette::lavender, Icon::More);
    button(gen, "ui/show", "show_btn_photo.png", 150, palette::hotPink, Icon::Camera);
    button(gen, "ui/show", "icon_eraser.png", 72, palette::pink, Icon::Eraser);
    gen.png(layout::res("ui/show", "icon_pen_black.png"), 72, 72,
            [](cairo_t* cr) { colourPen(cr, 72, rgb(0x3a3340)); });
    gen.png(layout::res("ui/show", "icon_pen_blue.png"), 72, 72, [](cairo_t* cr) { colourPen(cr, 72, rgb(0x4f8fe0)); });
    gen.png(layout::res("ui/show", "icon_pen_green.png"), 72, 72,
            [](cairo_t* cr) { colourPen(cr, 72, rgb(0x4fc27a)); });
    gen.png(layout::res("ui/show", "icon_pen_yellow.png"), 72, 72,
            [](cairo_t* cr) { colourPen(cr, 72, rgb(0xf5cf3a)); });
    // The palette's column: hangs from its top edge under the pen toggle and holds five buttons 80 apart.
    gen.png(layout::res("ui/show", "option.png"), 92, 420, [](cairo_t* cr) {
        roundedRect(cr, 4, 2, 84, 414, 40);
        fillShaded(cr, rgb(0xfff4fa, 0.95), 0.1);
        outline(cr, 4, palette::coral);
    });
}

void generateAlbum(Generator& gen) {
    gen.sheet("album");
    // Half size, shown doubled: a soft backdrop that loads at once when the album opens.
    gen.png(layout::res("ui/show", "album_bg.jpg"), kBgW / 2, kBgH / 2, [](cairo_t* cr) {
        // The room's stripes and lines have fixed widths, so it is drawn at full size under a
        // scale of 0.5. Passing half the dimensions instead would keep stripes 26 wide, twice too
        // broad once the picture is doubled.
        cairo_scale(cr, 0.5, 0.5);
        drawAlbumBg(cr, kBgW, kBgH);
    });
    gen.png(layout::res("ui/show", "album_frame.png"), 150, 150, [](cairo_t* cr) { drawAlbumFrame(cr, 150, 150); });
    gen.png(layout::res("ui/show", "album_cell.png"), 180, 260, [](cairo_t* cr) { drawAlbumCell(cr, 180, 260); });
    gen.png(layout::res("ui/show", "album_empty.png"), 460, 520, [](cairo_t* cr) { drawAlbumEmpty(cr, 460, 520); });
    button(gen, "ui/show", "album_btn_close.png", 100, palette::coral, Icon::Close);
    button(gen, "ui/show", "album_btn_previous.png", 90, palette::sky, Icon::Back);
    button(gen, "ui/show", "album_btn_next.png", 90, palette::sky, Icon::Next);
    button(gen, "ui/show", "album_btn_delete.png", 84, palette::grey, Icon::Bin);
}

// Pictures several stations share and nobody else drew (written last, only when missing).
void generateSharedFallbacks(Generator& gen) {
    // The order matters: called before the generators that might draw this name, the test would
    // find nothing and this plain room would be written.
    if (!gen.hasName("bg_makeup.jpg")) {
        gen.sheet("loading-home-select");
        gen.png(layout::res("ui/bg", "bg_makeup.jpg"), kBgW, kBgH, [](cairo_t* cr) {
            drawSalonRoom(cr, kBgW, kBgH, palette::peach, rgb(0xf7e0cf));
            sparkles(cr, kBgW, kBgH / 2, 15, 24);
        });
    }
}
