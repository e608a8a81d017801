/*
 * Holds the vector drawings of the wardrobe and turns item numbers into pictures that can be sized
 * and painted. catalogue() walks kinds() once and binds each number to a draw function, which
 * picks silhouette, fabric and print from the number by modular arithmetic, so a number gives the
 * same garment on each run. place() works out a picture's canvas and design centre, and paint()
 * replays the drawing shifted onto that canvas, so both must be given the same picture. Within a
 * drawing later parts cover earlier ones, which makes the order of the fabric and solid calls
 * matter.
 */
#include "dressup/Wardrobe.h"

#include "Layout.h"
#include "dressup/Body.h"
#include "dressup/Figure.h"
#include "dressup/Icons.h"
#include "dressup/Shapes.h"

#include <cmath>
#include <iterator>

namespace dressup {

using draw::Color;
using draw::rgb;
namespace pal = draw::palette;

// --- pictures ---

Placement place(const Picture& picture) {
    // With both a centre and a size given, nothing is drawn or measured. Pictures that share these
    // values therefore land on the same spot at the same size, whatever they show.
    if (picture.fixedCentre && picture.fixedWidth > 0) {
        return Placement{picture.fixedWidth, picture.fixedHeight, picture.fixedCentre->first,
                         picture.fixedCentre->second};
    }
    // The drawing runs once into a recording just to measure it, and the recording is thrown away.
    // paint() calls draw again later, so a draw function must produce the same shapes on each
    // call.
    cairo_surface_t* rec = icons::newRecording();
    cairo_t* cr = cairo_create(rec);
    picture.draw(cr);
    cairo_destroy(cr);
    double x, y, w, h;
    cairo_recording_surface_ink_extents(rec, &x, &y, &w, &h);
    cairo_surface_destroy(rec);
    Placement at;
    if (picture.fixedCentre) {
        const double cx = picture.fixedCentre->first, fy = figY(picture.fixedCentre->second);
        // The centre has to stay put, so the canvas grows equally on both sides to the farther
        // reach plus a margin of 2. Ink from x 250 to 380 around 318 reaches 68 and 62, so hw is
        // 70 and the width 140.
        const double hw = std::fmax(cx - x, x + w - cx) + 2, hh = std::fmax(fy - y, y + h - fy) + 2;
        at.width = 2 * static_cast<int>(std::ceil(hw));
        at.height = 2 * static_cast<int>(std::ceil(hh));
        at.cx = cx;
        at.cy = picture.fixedCentre->second;
        return at;
    }
    // Edges are rounded outwards to whole units, then widened by 2. Ink from 10.4 to 30.7 gives x0
    // = 8, x1 = 33, a width of 25 and a centre of 20.5; the shift in enterPiece is then 12.5 −
    // 20.5 = −8, a whole number, so figure units line up with pixels.
    const int x0 = static_cast<int>(std::floor(x)) - 2, x1 = static_cast<int>(std::ceil(x + w)) + 2;
    const int y0 = static_cast<int>(std::floor(y)) - 2, y1 = static_cast<int>(std::ceil(y + h)) + 2;
    at.width = x1 - x0;
    at.height = y1 - y0;
    at.cx = x0 + at.width / 2.0;
    // The measured box is in figure space, where y runs down, while a placement's cy is a design y
    // and runs up, hence the subtraction from the design height.
    at.cy = kDesignHeight - (y0 + at.height / 2.0);
    return at;
}

// The placement must belong to this picture: enterPiece centres the canvas on it, and whatever
// falls outside the canvas is lost. Save and restore keep the shift from reaching the caller's
// later drawing.
void paint(cairo_t* cr, const Picture& picture, const Placement& at) {
    cairo_save(cr);
    enterPiece(cr, at.cx, at.cy, at.width, at.height);
    picture.draw(cr);
    cairo_restore(cr);
}

namespace {

// Pastel fabrics, in an order where neighbours differ.
const Color kCloth[] = {rgb(0xffb3cf), rgb(0xa9cdfa), rgb(0xb5f0d3), rgb(0xfff1a1), rgb(0xd4bdf7),
                        rgb(0xff8f80), rgb(0x9fe3f5), rgb(0xffd1b3), rgb(0xff6fa8), rgb(0xbfa6f0),
                        rgb(0x86a8e0), rgb(0xfff8ec), rgb(0xff7a8a), rgb(0x7fd6c8), rgb(0xffb870),
                        rgb(0xc99ad8), rgb(0xf7a8e0), rgb(0x9ad08a), rgb(0xffe08a), rgb(0x8fb8ff)};
constexpr int kClothCount = sizeof(kCloth) / sizeof(kCloth[0]);
// Indexed with a literal % 7 by tops, bottoms and dresses, so a change in length needs a change
// there too. A new order gives existing items other prints.
const Print kPrints[] = {Print::Plain, Print::Dots,   Print::Stripes, Print::Hearts,
                         Print::Stars, Print::Checks, Print::Flowers};

// Takes any integer: −1 becomes (−1 + 20) % 20 = 19. Callers multiply the item number by a step of
// their own, so neighbouring items land on different fabrics. With a step of 3, 7 or 9, which
// share no factor with 20, twenty items in a row use twenty fabrics.
Color cloth(int i) { return kCloth[((i % kClothCount) + kClothCount) % kClothCount]; }
Color accentFor(Color c) {
    // White prints on darker fabrics, a deeper tone of the fabric on pale ones.
    const double lum = 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
    // The weights add up to 1. Cream (0xfff8ec) comes to about 0.98 and gets the deeper tone; the
    // first pink (0xffb3cf) comes to about 0.80 and gets white.
    return lum > 0.86 ? draw::shade(c, -0.3) : pal::white;
}

const Color kGold = rgb(0xffd66b), kSilver = rgb(0xdfe6f2), kPearl = rgb(0xfbf4ee);
// Jewellery and hair ties index this with a literal % 8, and some headwear uses fixed entries, so
// the table must keep eight colours. Moving an entry recolours items in several kinds.
const Color kGems[] = {rgb(0xff6fa8), rgb(0x6fb7ff), rgb(0x7fe0b0), rgb(0xc58cff),
                       rgb(0xff8f6b), rgb(0xffe066), rgb(0x9fe3f5), rgb(0xff9ec7)};

// --- tops ---

void sleeve(cairo_t* cr, int s, double t, double r0, double r1) {
    // t is the share of the upper arm that is covered. The sleeve starts at (282, 145) just inside
    // the shoulder; t = 1 ends it exactly on the elbow at (266, 218), and t = 0.42 ends it near
    // (275, 176). side() mirrors both ends for the right arm.
    const double ax = side(s, kShoulder.x + 1), ay = kShoulder.y + 4;
    const double bx = side(s, kShoulder.x + 1 + (kElbow.x - kShoulder.x - 1) * t), by = ay + (kElbow.y - ay) * t;
    taper(cr, ax, ay, r0, bx, by, r1);
}

// Four silhouettes take turns while fabric and print move on. Number 1 is a T-shirt in cloth 4
// with dots; number 5 is a T-shirt again, in cloth 16 with checks.
void drawTop(cairo_t* cr, int number) {
    const int shape = (number - 1) % 4;
    const Color c = cloth(number * 3 + 1);
    const Print pr = kPrints[(number + shape) % 7];
    const Color acc = accentFor(c);
    switch (shape) {
    case 0:  // T-shirt
        // Sleeves go first so that the body piece covers their inner ends and the shoulder seam
        // looks joined.
        for (int s : {-1, 1})
            fabric(
                cr, [&] { sleeve(cr, s, 0.42, 12, 11); }, c, pr, acc);
        fabric(
            cr,
            [&] {
                // The points keep a little outside the figure: at y 222 the cloth is at x 291
                // while kWaist is at 294, so no skin shows along the edge. The sharp point is the
                // hem's corner. Moving a body joint in Figure.h does not move these numbers.
                sym(cr, {{318, 141},
                         {308, 137},
                         {301, 130},
                         {288, 134},
                         {278, 142},
                         {282, 160},
                         {287, 172},
                         {290, 200},
                         {291, 222},
                         {288, 238, true},
                         {318, 240}});
            },
            c, pr, acc);
        // Angles run clockwise on screen because y points down, so this is the bottom quarter of
        // the circle. Its lowest point is 128 + 13 = 141, where the body outline crosses the
        // centre line, and it reads as the neckband.
        cairo_arc(cr, 318, 128, 13, 0.25 * draw::kPi, 0.75 * draw::kPi);
        draw::outline(cr, 1.4, lineFor(c));
        break;
    case 1:  // camisole with a bow
        fabric(
            cr,
            [&] {
                sym(cr, {{318, 152},
                         {306, 146},
                         {302, 131, true},
                         {298, 131, true},
                         {290, 150},
                         {288, 172},
                         {291, 200},
                         {292, 222},
                         {289, 236, true},
                         {318, 239}});
            },
            c, pr, acc);
        // The two loops meet at x 318 (312 + 6 and 324 − 6), and the knot painted next hides the
        // point where they touch.
        solid(
            cr,
            [&] {
                draw::ellipse(cr, 312, 152, 6, 3.5);
                draw::ellipse(cr, 324, 152, 6, 3.5);
            },
            draw::shade(c, -0.2));
        solid(
            cr, [&] { draw::circle(cr, 318, 152, 2.5); }, draw::shade(c, -0.3));
        break;
    case 2:  // long-sleeved sweater
        // Built from the wrist upwards: forearm, then the upper sleeve over it at the elbow, then
        // the cuff over the forearm's end. The radii exceed those of the arm (10 against 7.5 for
        // the forearm at the elbow), so the arm stays hidden.
        for (int s : {-1, 1}) {
            fabric(
                cr, [&] { taper(cr, side(s, kElbow.x), kElbow.y, 10, side(s, kWrist.x), kWrist.y - 4, 8.5); }, c, pr,
                acc);
            fabric(
                cr, [&] { sleeve(cr, s, 1.0, 12.5, 10.5); }, c, pr, acc);
            solid(
                cr,
                [&] { taper(cr, side(s, kWrist.x + 0.3), kWrist.y - 8, 8.6, side(s, kWrist.x), kWrist.y - 2, 8.2); },
                draw::shade(c, -0.12));
        }
        fabric(
            cr,
            [&] {
                sym(cr, {{318, 138},
                         {307, 135},
                         {301, 129},
                         {288, 133},
                         {277, 142},
                         {281, 160},
                         {286, 172},
                         {289, 200},
                         {290, 222},
                         {288, 236, true},
                         {318, 238}});
            },
            c, pr, acc);
        // The ribbed band starts at y 234, above the sweater's own hem at 236 to 238, and so
        // covers that outline. The collar below does the same for the neckline.
        solid(
            cr,
            [&] {
                sym(cr, {{318, 234}, {288, 234, true}, {287, 246, true}, {318, 247}});
            },
            draw::shade(c, -0.12));
        solid(
            cr,
            [&] {
                sym(cr, {{318, 133}, {305, 130, true}, {301, 127, true}, {308, 139}, {318, 141}});
            },
            draw::shade(c, -0.12));
        break;
    default:  // blouse with collar, puff sleeves and buttons
        for (int s : {-1, 1})
            fabric(
                cr, [&] { draw::ellipse(cr, side(s, 281), 152, 13, 15); }, c, pr, acc);
        fabric(
            cr,
            [&] {
                sym(cr, {{318, 136},
                         {308, 134},
                         {301, 130},
                         {288, 134},
                         {279, 142},
                         {283, 160},
                         {288, 172},
                         {291, 200},
                         {292, 222},
                         {286, 238, true},
                         {318, 241}});
            },
            c, pr, acc);
        // Each flap is a closed outline of its own, mirrored point by point through side(). sym
        // would join the halves into one shape; here they only meet at the sharp point (318, 136).
        for (int s : {-1, 1})
            solid(
                cr,
                [&] {
                    loop(cr, {{318, 136, true}, {side(s, 302), 129}, {side(s, 296), 136}, {side(s, 306), 148}});
                },
                pal::white);
        // Gives five buttons, at y 160, 178, 196, 214 and 232. The limit of 235 keeps the last one
        // above the hem at 238 to 241.
        for (double y = 160; y < 235; y += 18)
            solid(
                cr, [&] { draw::circle(cr, 318, y, 2.2); }, draw::shade(c, -0.25));
        break;
    }
}

// --- bottoms ---

void drawBottom(cairo_t* cr, int number) {
    // The same scheme as the tops with other steps: number 1 is an A-line skirt in cloth 10 with
    // stripes, number 5 the next A-line skirt, in cloth 18 with checks.
    const int shape = (number - 1) % 4;
    const Color c = cloth(number * 7 + 3);
    const Print pr = kPrints[(number * 2 + shape) % 7];
    const Color acc = accentFor(c);
    switch (shape) {
    case 0:  // A-line skirt
        fabric(
            cr,
            [&] {
                sym(cr, {{318, 214}, {293, 214, true}, {291, 228}, {284, 266}, {270, 320, true}, {318, 324}});
            },
            c, pr, acc);
        // The waistband spans y 213 to 224 and is painted last to cover the skirt's upper edge at
        // 214. The four bottoms use the same band, so a change to the waist has to be made in each
        // case.
        solid(
            cr,
            [&] {
                sym(cr, {{318, 213}, {293, 213, true}, {292, 223, true}, {318, 224}});
            },
            draw::shade(c, -0.15));
        break;
    case 1: {  // pleated skirt with a zigzag hem
        fabric(
            cr,
            [&] {
                std::vector<P> pts = {{318, 214}, {293, 214, true}, {290, 232}, {280, 270}};
                // Sets sharp hem corners at x 266, 279, 292, 305 and 318, alternately at y 336 and
                // 330. The point added afterwards closes the half on the centre line, as sym
                // requires, since it does not mirror the last point.
                for (int k = 0; k <= 4; ++k) pts.push_back(P{266.0 + k * 13, k % 2 ? 330.0 : 336.0, true});
                pts.push_back(P{318, 333, true});
                sym(cr, pts);
            },
            c, pr, acc);
        // Pleats fan out from the waist: the line that ends at x 290 on the hem starts at 318 − 28
        // × 0.45 = 305.4. They begin at y 226, just under the waistband, and the four are stroked
        // together.
        for (double x : {290.0, 304.0, 332.0, 346.0}) {
            cairo_move_to(cr, 318 + (x - 318) * 0.45, 226);
            cairo_line_to(cr, x, 330);
        }
        draw::outline(cr, 1.1, lineFor(c));
        solid(
            cr,
            [&] {
                sym(cr, {{318, 213}, {293, 213, true}, {292, 223, true}, {318, 224}});
            },
            draw::shade(c, -0.15));
        break;
    }
    case 2:  // shorts
        // One outline makes both legs: it runs down the outer side, across the hem from x 281 to
        // 306, and back up the inner side to y 292. Ending there, below kCrotch at 286, leaves the
        // gap between the legs after mirroring.
        fabric(
            cr,
            [&] {
                sym(cr, {{318, 214},
                         {293, 214, true},
                         {291, 230},
                         {283, 262},
                         {281, 305, true},
                         {306, 309, true},
                         {314, 294},
                         {318, 292}});
            },
            c, pr, acc);
        solid(
            cr,
            [&] {
                sym(cr, {{318, 213}, {293, 213, true}, {292, 223, true}, {318, 224}});
            },
            draw::shade(c, -0.15));
        break;
    default:  // trousers
        // As with the shorts, the half outline turns at the hem and climbs the inner leg, here to
        // y 294. The hem at 518 stops short of the ankle at 522, so the feet stay free for shoes.
        fabric(
            cr,
            [&] {
                sym(cr, {{318, 214},
                         {293, 214, true},
                         {291, 232},
                         {282, 262},
                         {286, 330},
                         {290, 398},
                         {292, 518, true},
                         {314, 518, true},
                         {314, 400},
                         {316, 320},
                         {318, 294}});
            },
            c, pr, acc);
        solid(
            cr,
            [&] {
                sym(cr, {{318, 213}, {293, 213, true}, {292, 223, true}, {318, 224}});
            },
            draw::shade(c, -0.15));
        // The turn-up is centred at x 303, midway between the leg's edges at 292 and 314, and its
        // half-width of 11.5 sticks out slightly on both sides.
        for (int s : {-1, 1})
            solid(
                cr, [&] { draw::ellipse(cr, side(s, 303), 512, 11.5, 5); }, draw::shade(c, -0.12));
        break;
    }
}

// --- dresses ---

void bodice(cairo_t* cr, bool straps) {
    // Only adds a path, so it has to be called inside a fabric callback. Both versions end at y
    // 222 to 224, while the skirts that join them begin at 220; this overlap and the sash hide the
    // seam. Changing the waist points means changing the skirts and the sash as well.
    if (straps)
        sym(cr, {{318, 150},
                 {306, 145},
                 {302, 131, true},
                 {298, 131, true},
                 {290, 150},
                 {288, 172},
                 {291, 200},
                 {293, 222},
                 {318, 224}});
    else
        sym(cr, {{318, 141},
                 {308, 137},
                 {301, 130},
                 {288, 134},
                 {278, 142},
                 {282, 160},
                 {287, 172},
                 {290, 200},
                 {293, 222},
                 {318, 224}});
}

// Five silhouettes take turns; number 1 is a sundress in cloth 14 with stars, number 6 the next
// sundress. The cases draw just skirt, bodice and sleeves, and the sash after the switch is shared
// by the five.
void drawDress(cairo_t* cr, int number) {
    const int shape = (number - 1) % 5;
    const Color c = cloth(number * 9 + 5);
    const Print pr = kPrints[(number * 3 + 1) % 7];
    const Color acc = accentFor(c);
    const Color sash = draw::shade(c, -0.18);
    switch (shape) {
    case 0:  // sundress
        // The skirt is painted before the bodice, so the bodice's lower edge lies on top.
        fabric(
            cr,
            [&] {
                sym(cr, {{318, 220}, {293, 220, true}, {286, 262}, {274, 310}, {256, 352, true}, {318, 358}});
            },
            c, pr, acc);
        fabric(
            cr, [&] { bodice(cr, true); }, c, pr, acc);
        break;
    case 1:  // ball gown
        for (int s : {-1, 1})
            fabric(
                cr, [&] { draw::ellipse(cr, side(s, 281), 151, 13, 15); }, c, pr, acc);
        fabric(
            cr,
            [&] {
                sym(cr,
                    {{318, 220}, {293, 220, true}, {287, 262}, {272, 310}, {236, 400}, {226, 418, true}, {318, 424}});
            },
            c, pr, acc);
        // Each fold starts close to the middle, bows out to x and ends wider still. For x = 266 it
        // runs from 299.8 at y 250 to 234.8 at y 418, inside the hem's corner at 226. They are
        // stroked before the bodice, which stays unmarked.
        for (double x : {266.0, 292.0, 344.0, 370.0}) {
            cairo_move_to(cr, 318 + (x - 318) * 0.35, 250);
            cairo_curve_to(cr, x, 330, x, 380, 318 + (x - 318) * 1.6, 418);
        }
        draw::outline(cr, 1.1, lineFor(c));
        fabric(
            cr, [&] { bodice(cr, false); }, c, pr, acc);
        break;
    case 2:  // skater dress
        for (int s : {-1, 1})
            fabric(
                cr, [&] { sleeve(cr, s, 0.35, 12, 11); }, c, pr, acc);
        fabric(
            cr,
            [&] {
                sym(cr, {{318, 220}, {293, 220, true}, {282, 262}, {264, 312, true}, {318, 318}});
            },
            c, pr, acc);
        fabric(
            cr, [&] { bodice(cr, false); }, c, pr, acc);
        break;
    case 3:  // maxi dress
        fabric(
            cr,
            [&] {
                sym(cr, {{318, 220}, {293, 220, true}, {287, 262}, {280, 360}, {262, 505, true}, {318, 510}});
            },
            c, pr, acc);
        fabric(
            cr, [&] { bodice(cr, true); }, c, pr, acc);
        break;
    default: {  // tutu
        fabric(
            cr, [&] { bodice(cr, true); }, c, pr, acc);
        // Unlike the other skirts, the tulle goes over the bodice. Layer 0 spans y 220 to about
        // 266 with half-width 46, layer 1 y 242 to about 288 with half-width 56. The lower layer
        // is painted second and a little darker, and the slight transparency lets the one beneath
        // show through.
        for (int layer = 0; layer < 2; ++layer) {
            const double y = 236 + layer * 22, w = 46 + layer * 10;
            solid(
                cr,
                [&] {
                    std::vector<P> pts = {{318, y - 16}, {318 - w * 0.6, y - 16}};
                    // Steps along the hem from the outer edge to the centre line, with odd points
                    // 4 lower, which loop smooths into a wave. In layer 0 the x values are 272,
                    // 281.2, 290.4 and so on up to 318.
                    for (int k = 0; k <= 5; ++k) pts.push_back(P{318 - w + k * w / 5, y + 26 + (k % 2 ? 4 : 0)});
                    pts.push_back(P{318, y + 28});
                    sym(cr, pts);
                },
                draw::withAlpha(draw::shade(c, 0.15 - 0.1 * layer), 0.92));
        }
        break;
    }
    }
    // A sash at the waist.
    solid(
        cr,
        [&] {
            sym(cr, {{318, 216}, {293, 216, true}, {293, 226, true}, {318, 227}});
        },
        sash);
    solid(
        cr, [&] { draw::circle(cr, 318, 221, 4); }, draw::shade(sash, -0.1));
}

// --- shoes (both feet in one picture) ---

void drawShoes(cairo_t* cr, int number) {
    // Five designs take turns. The cloth step of 5 visits four fabrics (entries 7, 12, 17 and 2,
    // then again), and since four and five share no factor, twenty numbers pass before a pair of
    // design and fabric repeats.
    const int shape = (number - 1) % 5;
    const Color c = cloth(number * 5 + 2);
    const Color dark = draw::shade(c, -0.2);
    for (int s : {-1, 1}) {
        // The foot's centre: 304 is midway between the ankle's edges at 297 and 311, and the right
        // foot comes out at 636 − 304 = 332. The shapes below are offsets from it.
        const double x = side(s, 304);
        switch (shape) {
        case 0:  // ballet flats
            solid(
                cr,
                [&] {
                    loop(cr, {{x - 9.5, 534}, {x, 530}, {x + 9.5, 534}, {x + 9, 546}, {x, 554}, {x - 9, 546}});
                },
                c);
            solid(
                cr, [&] { draw::ellipse(cr, x, 533, 4, 2.5); }, dark);
            break;
        case 1:  // sneakers
            solid(
                cr,
                [&] {
                    loop(cr, {{x - 10, 528}, {x, 522}, {x + 10, 528}, {x + 11, 546}, {x, 555}, {x - 11, 546}});
                },
                c);
            // The white sole overlaps the lower edge of the upper part, so it follows it; the
            // laces are bare lines and come last.
            solid(
                cr,
                [&] {
                    loop(cr, {{x - 11, 546}, {x, 550}, {x + 11, 546}, {x + 10, 553}, {x, 558}, {x - 10, 553}});
                },
                pal::white);
            for (double y : {530.0, 535.0, 540.0}) {
                cairo_move_to(cr, x - 4, y);
                cairo_line_to(cr, x + 4, y);
            }
            draw::outline(cr, 1.2, pal::white);
            break;
        case 2:  // boots
            solid(
                cr,
                [&] {
                    loop(cr, {{x - 12, 452, true},
                              {x + 8, 452, true},
                              {x + 8, 500},
                              {x + 10, 530},
                              {x + 10, 546},
                              {x, 555},
                              {x - 10, 546},
                              {x - 10, 520},
                              {x - 13, 490}});
                },
                c);
            // Starts 2 above the shaft and is a unit wider on each side, so it hides the shaft's
            // upper edge. Four sharp points give a plain rectangle.
            solid(
                cr,
                [&] {
                    loop(cr, {{x - 13, 450, true}, {x + 9, 450, true}, {x + 9, 458, true}, {x - 13, 458, true}});
                },
                pal::cream);
            break;
        case 3:  // sandals
            solid(
                cr,
                [&] {
                    loop(cr, {{x - 10, 548}, {x, 552}, {x + 10, 548}, {x + 9, 556}, {x, 559}, {x - 9, 556}});
                },
                dark);
            // Two separate bars rather than a closed upper, so the foot drawn on the body picture
            // shows between them.
            for (double y : {532.0, 542.0})
                solid(
                    cr,
                    [&] {
                        loop(cr, {{x - 9, y, true}, {x + 9, y, true}, {x + 9, y + 3.5, true}, {x - 9, y + 3.5, true}});
                    },
                    c);
            solid(
                cr, [&] { draw::circle(cr, x, 532, 3); }, pal::lemon);
            break;
        default:  // mary janes with a strap
            solid(
                cr,
                [&] {
                    loop(cr, {{x - 10, 532}, {x, 527}, {x + 10, 532}, {x + 10, 546}, {x, 555}, {x - 10, 546}});
                },
                c);
            solid(
                cr,
                [&] {
                    loop(cr, {{x - 10, 526, true}, {x + 10, 526, true}, {x + 10, 530, true}, {x - 10, 530, true}});
                },
                dark);
            // Multiplying by s puts the button on the outer side of each foot: x 298 on the left
            // and 338 on the right.
            solid(
                cr, [&] { draw::circle(cr, x + 6 * s, 528, 1.8); }, pal::lemon);
            draw::gloss(cr, x - 4, 538, 3, 2);
            break;
        }
    }
}

// --- hair items ---

struct HairTone {
    Color base;
};
const Color kHairTones[] = {rgb(0xf6c94c), rgb(0x92502d), rgb(0x2f2735), rgb(0xff9ec7), rgb(0xb79cf0),
                            rgb(0xe8935a), rgb(0x8fc3f5), rgb(0xf3e2b8), rgb(0x6a3c2a), rgb(0xa8e6cf)};

// The style repeats after seven numbers and the tone after ten, so seventy numbers pass before a
// pair repeats. Number 1 is style 0 in tone 3, number 8 is style 0 in tone 4. The shadow and
// highlight tones come from the base, so a new entry in kHairTones needs one colour; the literal
// 10 must match the table's length.
void drawHairItem(cairo_t* cr, int number) {
    const int style = (number - 1) % kHairStyleCount;
    const Color base = kHairTones[(number * 3) % 10];
    drawHair(cr, style, base, draw::shade(base, -0.35), draw::shade(base, 0.35), kGems[number % 8]);
}

// --- headwear ---

void drawHeadwear(cairo_t* cr, int number) {
    // Headwear is chosen by the number itself and does not cycle. Numbers beyond 10 fall through
    // to the star clips, so a larger count needs new cases to give new designs.
    const Color c = cloth(number * 4 + 1);
    switch (number) {
    case 1:  // crown
        solid(
            cr,
            [&] {
                // Seven sharp points make straight-sided spikes. The base at y 36 sits just above
                // kHeadTop, which is about 37.9.
                loop(cr, {{296, 36, true},
                          {294, 14, true},
                          {305, 25, true},
                          {318, 8, true},
                          {331, 25, true},
                          {342, 14, true},
                          {340, 36, true}});
            },
            kGold);
        // The x position doubles as the colour index: 305, 318 and 331 modulo 8 give gems 1, 6 and
        // 3. Moving a jewel therefore also recolours it.
        for (double x : {305.0, 318.0, 331.0})
            solid(
                cr, [&] { draw::circle(cr, x, 30, 2.6); }, kGems[int(x) % 8]);
        break;
    case 2:  // big bow
        solid(
            cr,
            [&] {
                loop(cr, {{318, 30, true}, {296, 16}, {290, 30}, {296, 44}});
                loop(cr, {{318, 30, true}, {340, 16}, {346, 30}, {340, 44}});
            },
            c);
        solid(
            cr, [&] { draw::ellipse(cr, 318, 30, 6, 7); }, draw::shade(c, -0.15));
        break;
    case 3:  // sun hat
        // The brim comes first, then the crown standing on it, then the ribbon around the crown.
        // Another order would show the brim's outline across the crown.
        solid(
            cr, [&] { draw::ellipse(cr, 318, 42, 66, 11); }, pal::lemon);
        solid(
            cr,
            [&] {
                sym(cr, {{318, 10}, {300, 12}, {290, 24}, {288, 42, true}, {318, 44}});
            },
            pal::lemon);
        solid(
            cr,
            [&] {
                sym(cr, {{318, 32}, {289, 32, true}, {288, 40, true}, {318, 41}});
            },
            c);
        solid(
            cr, [&] { draw::circle(cr, 344, 36, 5); }, kGems[0]);
        break;
    case 4:  // flower crown
        for (int k = 0; k < 7; ++k) {
            // The angles run from 1.08π to 1.92π, evenly about 1.5π, which is the top of an
            // ellipse round the head. The fourth flower sits at (318, 24), the outer two near y
            // 52.
            const double a = draw::kPi * (1.08 + k * 0.14);
            const double x = 318 + 42 * std::cos(a), y = 62 + 38 * std::sin(a);
            solid(
                cr,
                [&] {
                    // Five overlapping circles in one path form the petals; the lemon centre
                    // follows to cover the middle.
                    for (int p = 0; p < 5; ++p) {
                        const double b = p * 2 * draw::kPi / 5;
                        draw::circle(cr, x + 4 * std::cos(b), y + 4 * std::sin(b), 3.4);
                    }
                },
                kGems[k % 8]);
            solid(
                cr, [&] { draw::circle(cr, x, y, 2.2); }, pal::lemon);
        }
        break;
    case 5:  // beret
        solid(
            cr,
            [&] {
                loop(cr, {{280, 38}, {292, 20}, {318, 14}, {348, 20}, {358, 34}, {340, 42}, {300, 42}});
            },
            c);
        solid(
            cr, [&] { draw::circle(cr, 322, 12, 3); }, draw::shade(c, -0.2));
        break;
    case 6:  // tiara
        solid(
            cr,
            [&] {
                loop(cr, {{290, 40},
                          {300, 30},
                          {310, 27},
                          {318, 16, true},
                          {326, 27},
                          {336, 30},
                          {346, 40},
                          {336, 36},
                          {318, 33},
                          {300, 36}});
            },
            kSilver);
        solid(
            cr, [&] { draw::circle(cr, 318, 26, 3.4); }, kGems[1]);
        break;
    case 7:  // bunny-ear headband
        for (int s : {-1, 1}) {
            solid(
                cr, [&] { draw::ellipse(cr, side(s, 304), 14, 7, 18); }, pal::white);
            solid(
                cr, [&] { draw::ellipse(cr, side(s, 304), 15, 3.5, 13); }, pal::pink);
        }
        // The band is the upper part of a circle around the head with its top at y 66 − 38 = 28.
        // It is stroked after the ears so that it crosses their lower ends.
        cairo_arc(cr, 318, 66, 38, draw::kPi * 1.15, draw::kPi * 1.85);
        draw::outline(cr, 4, c);
        break;
    case 8:  // cat-ear headband
        for (int s : {-1, 1}) {
            solid(
                cr,
                [&] {
                    loop(cr, {{side(s, 292), 34, true}, {side(s, 294), 12, true}, {side(s, 310), 30, true}});
                },
                c);
            solid(
                cr,
                [&] {
                    loop(cr, {{side(s, 295), 30, true}, {side(s, 296), 19, true}, {side(s, 305), 29, true}});
                },
                pal::pink);
        }
        cairo_arc(cr, 318, 66, 38, draw::kPi * 1.15, draw::kPi * 1.85);
        draw::outline(cr, 4, c);
        break;
    case 9:  // alice band with a side bow
        // Slightly wider and thicker than the ear headbands. The bow is painted over it, with its
        // knot at (342, 34) on the band's right side.
        cairo_arc(cr, 318, 66, 39, draw::kPi * 1.12, draw::kPi * 1.88);
        draw::outline(cr, 5, c);
        solid(
            cr,
            [&] {
                loop(cr, {{342, 34, true}, {332, 22}, {330, 34}, {336, 44}});
                loop(cr, {{342, 34, true}, {354, 24}, {358, 36}, {350, 44}});
            },
            draw::shade(c, -0.1));
        solid(
            cr, [&] { draw::circle(cr, 342, 34, 3); }, draw::shade(c, -0.25));
        break;
    case 10:  // party hat
        solid(
            cr,
            [&] {
                // The tip lies above figure y 0, beyond the top of the design. That is allowed:
                // place() measures negative coordinates too, and icons::coveredBounds reads from
                // −100.
                loop(cr, {{302, 36, true}, {322, -6, true}, {336, 36, true}});
            },
            c);
        for (double y : {10.0, 22.0}) {
            // The factors follow the hat's sides: from the tip at y −6 the left side moves 20 in
            // 42 (about 0.47) and the right 14 in 42 (about 0.33). At y 10 the stripe runs from
            // 314.5 to 327.3, edge to edge.
            cairo_move_to(cr, 322 - (y + 6) * 0.47, y);
            cairo_line_to(cr, 322 + (y + 6) * 0.33, y);
        }
        draw::outline(cr, 2.2, pal::white);
        solid(
            cr, [&] { draw::circle(cr, 322, -6, 5); }, pal::white);
        break;
    default:  // star hair clips
        // Puts gem 5 at (294, 46) and gem 4 at (302, 34), a slanting pair on the left side of the
        // hair.
        for (int k = 0; k < 2; ++k)
            solid(
                cr, [&] { draw::star(cr, 294 + k * 8, 46 - k * 12, 7, 3); }, kGems[5 - k]);
        break;
    }
}

// --- jewellery ---

void drawEarring(cairo_t* cr, int number) {
    // Drawn at the left ear; the right ear's row shows the same picture mirrored in place.
    const double x = kEarX, y = kLobeY;
    // Eight designs take turns, and from number 9 the metal changes to silver: number 4 is a gold
    // hoop, number 12 a silver one. Positions are offsets from the lobe, so the earring follows
    // the face landmarks in Figure.h.
    const int shape = (number - 1) % 8;
    const Color gem = kGems[(number + 2) % 8];
    const Color metal = number > 8 ? kSilver : kGold;
    // The wire from just above the lobe down to the charm. It is stroked at once and the charm
    // painted afterwards, which hides the lower end where they meet.
    auto hook = [&](double len) {
        cairo_move_to(cr, x, y - 1);
        cairo_line_to(cr, x, y + len);
        draw::outline(cr, 1.4, draw::shade(metal, -0.3));
    };
    switch (shape) {
    case 0:
        solid(
            cr, [&] { draw::circle(cr, x, y + 1, 3.6); }, kPearl);
        break;
    case 1:
        hook(3);
        solid(
            cr, [&] { draw::heart(cr, x, y + 8, 4.5); }, gem);
        break;
    case 2:
        hook(3);
        solid(
            cr, [&] { draw::star(cr, x, y + 8, 6, 2.6); }, gem);
        break;
    case 3:
        // Centre and radius are both 6, so the ring's top touches the lobe. It is stroked without
        // a fill to leave the middle open.
        cairo_arc(cr, x, y + 6, 6, 0, 2 * draw::kPi);
        draw::outline(cr, 2.2, metal);
        break;
    case 4:
        hook(4);
        solid(
            cr,
            [&] {
                loop(cr, {{x, y + 3, true}, {x + 4, y + 10}, {x, y + 14}, {x - 4, y + 10}});
            },
            gem);
        break;
    case 5:  // cherries
        hook(2);
        for (int k : {-1, 1})
            solid(
                cr, [&] { draw::circle(cr, x + k * 3, y + 9, 3); }, rgb(0xff5a7a));
        break;
    case 6:  // flower
        solid(
            cr,
            [&] {
                for (int p = 0; p < 5; ++p) {
                    const double b = p * 2 * draw::kPi / 5;
                    draw::circle(cr, x + 3 * std::cos(b), y + 3 + 3 * std::sin(b), 2.6);
                }
            },
            gem);
        solid(
            cr, [&] { draw::circle(cr, x, y + 3, 1.6); }, pal::lemon);
        break;
    default:  // moon
        hook(3);
        solid(
            cr,
            [&] {
                cairo_new_sub_path(cr);
                // The outer arc goes round the left side, and the second arc returns the other way
                // on a smaller circle moved to the right. Together they bound a crescent with its
                // horns to the right; the inner arc must run backwards or the outline would cross
                // itself.
                cairo_arc(cr, x, y + 9, 5.5, 0.3 * draw::kPi, 1.7 * draw::kPi);
                cairo_arc_negative(cr, x + 3, y + 8, 4.2, 1.6 * draw::kPi, 0.4 * draw::kPi);
                cairo_close_path(cr);
            },
            metal);
        break;
    }
}

void drawNecklace(cairo_t* cr, int number) {
    const int shape = (number - 1) % 4;
    const Color gem = kGems[(number * 3) % 8];
    const Color metal = (number % 2) ? kGold : kSilver;
    // Adds the curve and leaves the stroke to the caller. With both handles at the same depth the
    // curve sags by three quarters of it: chain(22) reaches y 146.5, right above the heart at 150.
    auto chain = [&](double depth) {
        cairo_move_to(cr, 305, 130);
        cairo_curve_to(cr, 306, 130 + depth, 330, 130 + depth, 331, 130);
    };
    switch (shape) {
    case 0:  // pearls
        for (int k = 0; k <= 10; ++k) {
            // Eleven pearls from x 303 to 333 on a flattened half circle. The angle runs from π
            // down to 0, where the sine is positive and y grows downwards, so the middle pearl is
            // the lowest, at y 144.5.
            const double t = k / 10.0, a = draw::kPi * (1 - t);
            solid(
                cr, [&] { draw::circle(cr, 318 + 15 * std::cos(a), 131 + 15 * std::sin(a) * 0.9, 2.4); }, kPearl, 1.0);
        }
        break;
    case 1:  // heart pendant
        chain(22);
        draw::outline(cr, 1.4, metal);
        solid(
            cr, [&] { draw::heart(cr, 318, 150, 5); }, gem);
        break;
    case 2:  // choker with a gem
        cairo_move_to(cr, 309, 121);
        cairo_curve_to(cr, 310, 127, 326, 127, 327, 121);
        draw::outline(cr, 3.4, draw::shade(gem, -0.35));
        solid(
            cr, [&] { draw::circle(cr, 318, 127, 3); }, gem);
        break;
    default:  // star pendant on a bead string
        chain(20);
        draw::outline(cr, 1.2, metal);
        for (int k = 1; k < 6; ++k) {
            const double t = k / 6.0;
            // Places the beads close to the chain: 0.75 is the share of the depth that the curve
            // really sags, so bead 3 sits at y 145, the lowest point of chain(20). The 20 here has
            // to change along with that call.
            const double bx = 305 + 26 * t, by = 130 + 20 * 0.75 * std::sin(draw::kPi * t) * 1.0;
            solid(
                cr, [&] { draw::circle(cr, bx, by, 1.8); }, kGems[(number + k) % 8], 0.8);
        }
        solid(
            cr, [&] { draw::star(cr, 318, 150, 6.5, 2.8); }, metal);
        break;
    }
}

// Four designs take turns, with silver from number 9. The centre lies 4 above the wrist joint, at
// (261, 284), and the parts are offsets from it.
void drawBracelet(cairo_t* cr, int number) {
    // At the left wrist; the right wrist's row mirrors its place.
    const double x = kWrist.x, y = kWrist.y - 4;
    const int shape = (number - 1) % 4;
    const Color gem = kGems[(number * 5) % 8];
    const Color metal = number > 8 ? kSilver : kGold;
    switch (shape) {
    case 0:  // bangle
        solid(
            cr, [&] { draw::ellipse(cr, x, y, 9, 4); }, metal);
        cairo_new_path(cr);
        break;
    case 1:  // beads
        for (int k = 0; k < 7; ++k) {
            // The angles stay between 0.05π and 0.95π, the lower half of the ellipse, so beads
            // appear just on the front of the wrist.
            const double a = draw::kPi * (0.05 + k / 6.0 * 0.9);
            solid(
                cr, [&] { draw::circle(cr, x + 8 * std::cos(a), y + 3.2 * std::sin(a), 2.2); }, kGems[(number + k) % 8],
                0.8);
        }
        break;
    case 2:  // charm bracelet
        solid(
            cr, [&] { draw::ellipse(cr, x, y, 8.5, 3.2); }, metal);
        solid(
            cr, [&] { draw::heart(cr, x, y + 7, 3.2); }, gem);
        break;
    default:  // ribbon with a bow
        solid(
            cr, [&] { draw::ellipse(cr, x, y, 8.5, 3.4); }, gem);
        solid(
            cr,
            [&] {
                loop(cr, {{x, y + 2, true}, {x - 6, y - 2}, {x - 6, y + 6}});
                loop(cr, {{x, y + 2, true}, {x + 6, y - 2}, {x + 6, y + 6}});
            },
            draw::shade(gem, -0.1));
        break;
    }
}

// --- catalogue ---

constexpr int kZShoes = 15, kZBottom = 20, kZDress = 25, kZTop = 30, kZNecklace = 40, kZBracelet = 45, kZEarring = 155,
              kZHeadwear = 160, kZHair = 150;
// The centre of the canvas for default and wardrobe hair alike. As a design y, 841.5 is figure y
// 118.5. A new style that reaches beyond this canvas is cut off at its edge, because place() does
// not measure hair.
constexpr double kHairCx = 317.5, kHairCy = 841.5;
// Every hair style fits this canvas around the hair position (figure x 239 … 396, y −15 … 252).
constexpr int kHairWidth = 158, kHairHeight = 268;

// Builds the file name from kind and number: top number 3 becomes top_3.png in dressup/top. The
// fixed centre and size are not set here, so place() measures the drawing unless the caller adds
// them.
Picture picture(const std::string& kind, int number, FigureDraw d) {
    Picture p;
    p.file = kind + "_" + std::to_string(number) + ".png";
    p.folder = "dressup/" + kind;
    p.draw = std::move(d);
    return p;
}

// One picture and one row that shows it unmirrored at depth z. The row refers to the picture by
// its index, 0, so that picture has to stay first. The depths passed in run from shoes through
// bottoms, dresses, tops, necklaces and bracelets to hair, earrings and headwear.
Item simpleItem(const std::string& kind, int number, int z, FigureDraw d) {
    Item it;
    it.kind = kind;
    it.number = number;
    it.pictures.push_back(picture(kind, number, std::move(d)));
    it.rows.push_back(Row{0, false, z});
    return it;
}

}  // namespace

// Copied once from the shared count table. The order matters as well as the counts: drawKindButton
// takes a button's colour and sample from the kind's position in this list.
const std::vector<KindCount>& kinds() {
    static const std::vector<KindCount> list(std::begin(salon::item_counts::kDressUp),
                                             std::end(salon::item_counts::kDressUp));
    return list;
}

// Built on the first call and kept for the rest of the run, so references to its items stay valid.
// The order is by kind, then by number from 1. Building it only stores the draw functions; nothing
// is drawn yet.
const std::vector<Item>& catalogue() {
    static const std::vector<Item> items = [] {
        std::vector<Item> all;
        for (const KindCount& k : kinds()) {
            const std::string kind = k.kind;
            for (int n = 1; n <= k.count; ++n) {
                // The kind's name selects the draw function. A name without a branch adds no items
                // and raises no error, so a new kind in the count table needs its branch here. The
                // lambdas capture n by value because they outlive the loop.
                if (kind == "hair") {
                    Item it = simpleItem(kind, n, kZHair, [n](cairo_t* cr) { drawHairItem(cr, n); });
                    // Hair skips measuring, so changing styles moves neither the picture's centre
                    // nor its size. The underlay puts a simple head behind the hair in icons and
                    // kind buttons; it is no part of the hair picture itself.
                    it.pictures[0].fixedCentre = std::make_pair(kHairCx, kHairCy);
                    it.pictures[0].fixedWidth = kHairWidth;
                    it.pictures[0].fixedHeight = kHairHeight;
                    it.iconUnderlay = [](cairo_t* cr) { drawIconHead(cr); };
                    all.push_back(std::move(it));
                } else if (kind == "headwear") {
                    all.push_back(simpleItem(kind, n, kZHeadwear, [n](cairo_t* cr) { drawHeadwear(cr, n); }));
                } else if (kind == "top") {
                    all.push_back(simpleItem(kind, n, kZTop, [n](cairo_t* cr) { drawTop(cr, n); }));
                } else if (kind == "bottom") {
                    all.push_back(simpleItem(kind, n, kZBottom, [n](cairo_t* cr) { drawBottom(cr, n); }));
                } else if (kind == "dress") {
                    all.push_back(simpleItem(kind, n, kZDress, [n](cairo_t* cr) { drawDress(cr, n); }));
                } else if (kind == "shoes") {
                    all.push_back(simpleItem(kind, n, kZShoes, [n](cairo_t* cr) { drawShoes(cr, n); }));
                } else if (kind == "necklace") {
                    all.push_back(simpleItem(kind, n, kZNecklace, [n](cairo_t* cr) { drawNecklace(cr, n); }));
                } else if (kind == "earring" || kind == "bracelet") {
                    // One picture worn twice: at the left ear (wrist) and mirrored at the right.
                    const int z = kind == "earring" ? kZEarring : kZBracelet;
                    Item it = simpleItem(kind, n, z,
                                         kind == "earring" ? FigureDraw([n](cairo_t* cr) { drawEarring(cr, n); })
                                                           : FigureDraw([n](cairo_t* cr) { drawBracelet(cr, n); }));
                    // The second row uses picture 0 again, so the pair needs one image file. Both
                    // rows carry the same z.
                    it.rows.push_back(Row{0, true, z});
                    all.push_back(std::move(it));
                }
            }
        }
        return all;
    }();
    return items;
}

// Sets a centre but no size: place() measures the body and pads the shorter side so that the
// picture stays centred at (318, 557), which is figure y 403.
Picture bodyPicture(int girlNumber) {
    Picture p;
    p.file = "model/model_" + std::to_string(girlNumber) + ".png";
    p.folder = "dressup";
    p.draw = [girlNumber](cairo_t* cr) { drawBody(cr, girlNumber); };
    p.fixedCentre = std::make_pair(318.0, 557.0);
    return p;
}

// Uses the same centre and canvas as the hair items, so a wardrobe style can take the place of the
// girl's own hair without any shift.
Picture defaultHairPicture(int girlNumber) {
    Picture p;
    p.file = "model/hair_default_" + std::to_string(girlNumber) + ".png";
    p.folder = "dressup";
    p.draw = [girlNumber](cairo_t* cr) { drawDefaultHair(cr, girlNumber); };
    p.fixedCentre = std::make_pair(kHairCx, kHairCy);
    p.fixedWidth = kHairWidth;
    p.fixedHeight = kHairHeight;
    return p;
}

// --- kind buttons ---

void drawKindButton(cairo_t* cr, const std::string& kind) {
    const double w = kButtonWidth, h = kButtonHeight;
    // The kind's position in the list selects the tag colour below: positions 0, 1 and 2 use cloth
    // 1, 3 and 5. A name that is not in the list keeps position 0.
    int index = 0;
    for (size_t i = 0; i < kinds().size(); ++i)
        if (kind == kinds()[i].kind) index = static_cast<int>(i);
    const Color tag = cloth(index * 2 + 1);
    cairo_save(cr);
    draw::dropShadow(cr, w / 2 + 3, h / 2 + 5, w / 2 - 8, h / 2 - 10);
    draw::roundedRect(cr, 6, 6, w - 12, h - 14, 26);
    draw::fillShaded(cr, draw::shade(tag, 0.35), 0.2);
    draw::outline(cr, 4, lineFor(tag));
    draw::roundedRect(cr, 16, 16, w - 32, h - 34, 18);
    draw::setColor(cr, draw::withAlpha(pal::white, 0.75));
    cairo_fill(cr);
    cairo_restore(cr);
    // The kind's first item, fitted into the inner window.
    for (const Item& it : catalogue()) {
        // The sample's number follows the button's position: positions 0, 1 and 2 show items 1, 2
        // and 3, then it starts again, so position 4 shows item 2. The kind must have at least
        // that many items, or the window stays empty.
        if (it.kind != kind || it.number != 1 + (index % 3)) continue;
        // Works like the popup icons, with the underlay first, but fits the drawing into an
        // 84-unit square and allows a zoom of 6 instead of 5, which matters for small things such
        // as earrings.
        icons::fitRecorded(
            cr,
            [&](cairo_t* rc) {
                if (it.iconUnderlay) it.iconUnderlay(rc);
                it.pictures[0].draw(rc);
            },
            w / 2, (h - 8) / 2, 84, 6.0);
        break;
    }
}

}  // namespace dressup
