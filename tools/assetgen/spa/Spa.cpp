// The spa station: background and desk, every tool (still and moving
// pictures of one size, working end where the tool's tip offset and working
// spot put it), their shadows, the skin problems and effects laid on the
// face, and the two particle files.
#include "Draw.h"
#include "Generator.h"
#include "Layout.h"
#include "Placed.h"
#include "Stations.h"
#include "model/ModelLook.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace draw;

namespace {

using DrawFn = std::function<void(cairo_t*)>;

std::string spa(const std::string& name) { return layout::res("spa", name); }

// The tool's silhouette in soft shadow colour, moved down-right (away from the light).
void silhouetteShadow(cairo_t* cr, const DrawFn& tool, double dx, double dy, double alpha = 0.22) {
    // The tool is drawn into a group of its own, and only its opacity is used as a stencil for the
    // shadow colour. The group also saves and restores the drawing state, so a tool that leaves a
    // scale behind, like drawDryer, does not distort the offset below.
    cairo_push_group(cr);
    tool(cr);
    cairo_pattern_t* p = cairo_pop_group(cr);
    cairo_save(cr);
    // The move must come after the group is taken and before the mask is painted; that is what
    // shifts the silhouette against the tool.
    cairo_translate(cr, dx, dy);
    cairo_set_source_rgba(cr, 0.35, 0.22, 0.35, alpha);
    cairo_mask(cr, p);
    cairo_restore(cr);
    // Popping the group handed this function a reference, which has to be released here.
    cairo_pattern_destroy(p);
}

// A flat oval shadow on the shelf under a standing tool.
void floorShadow(cairo_t* cr, double cx, double cy, double rx, double ry) {
    ellipse(cr, cx, cy, rx, ry);
    // The gradient is round with radius rx, so the oval fades to nothing at its left and right
    // ends, while its upper and lower edges stay faintly visible.
    fillRadial(cr, cx, cy, rx, rgb(0x5a3a5a, 0.32), rgb(0x5a3a5a, 0.0));
    // fillRadial leaves the path in place, as foamBlob relies on for its outline. Without this,
    // the oval would become part of the next shape drawn.
    cairo_new_path(cr);
}

void foamBlob(cairo_t* cr, double x, double y, double r, Color tint = palette::white) {
    circle(cr, x, y, r);
    // The bright centre sits up and to the left, matching the light that throws the tools' shadows
    // down-right. The radius of 1.2 r makes up for part of that offset.
    fillRadial(cr, x - r * 0.3, y - r * 0.3, r * 1.2, palette::white, mix(tint, rgb(0xdfe8f5), 0.4));
    outline(cr, 1.6, withAlpha(mix(tint, rgb(0x9ab0cf), 0.5), 0.8));
    gloss(cr, x - r * 0.35, y - r * 0.35, r * 0.25, r * 0.18, 0.9);
}

// The face region the problems may lie on: the head below the fringe.
void faceClip(cairo_t* cr) {
    // Clips intersect, so what remains is the part of the head below row 262. A clip cannot be
    // widened again, so callers wrap this in cairo_save and cairo_restore.
    look::headPath(cr);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 262, 640, 700);
    cairo_clip(cr);
}

// The head's outline as a mask: opaque inside, fading out over kSkinFeather units just
// inside the outline, so what lies on the skin has soft edges and never spills past the face.
// The mask is in spa-screen coordinates (640 x 960, y down).
constexpr int kSkinFeather = 14;

// Fills the head outline into an 8-bit opacity image, blurs it, then stretches the values so that
// the fade lies inside the outline. The caller owns the returned surface.
cairo_surface_t* makeSoftHeadMask() {
    const int w = static_cast<int>(kDesignWidth), h = static_cast<int>(kDesignHeight);
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    cairo_t* cr = cairo_create(mask);
    look::headPath(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    cairo_fill(cr);
    cairo_destroy(cr);
    // Drawing has to be finished and flushed before the bytes are read directly; the mark_dirty
    // call at the end tells cairo they were changed behind its back.
    cairo_surface_flush(mask);
    unsigned char* data = cairo_image_surface_get_data(mask);
    // Rows may be padded, so moving down one row means adding the stride, not the width.
    const int stride = cairo_image_surface_get_stride(mask);
    // Two box blurs each way of radius feather / 2 spread the edge over feather units on
    // each side; remapping so the outline itself is transparent keeps the fade inside.
    const int r = kSkinFeather / 2;
    std::vector<double> line(static_cast<size_t>(std::max(w, h)));
    // Blurs one line in place. A step of 1 walks along a row and a step of stride walks down a
    // column, so the same code serves both directions.
    auto blur = [&](int count, int step, unsigned char* start) {
        for (int pass = 0; pass < 2; ++pass) {
            // The line is copied first because results are written over the source, and the
            // running sum still needs the unblurred values.
            for (int k = 0; k < count; ++k) line[k] = start[k * step];
            double sum = 0;
            // The window for the first pixel. Positions outside the image count as transparent.
            for (int k = -r; k <= r; ++k) sum += (k >= 0 && k < count) ? line[k] : 0;
            for (int k = 0; k < count; ++k) {
                start[k * step] = static_cast<unsigned char>(std::lround(sum / (2 * r + 1)));
                // Sliding the window costs one subtraction and one addition per pixel, whatever
                // the radius. With r = 7, leaving pixel 0 would drop index -7, which is outside
                // and skipped, and takes in index 8.
                const int out = k - r, in = k + r + 1;
                if (out >= 0) sum -= line[out];
                if (in < count) sum += line[in];
            }
        }
    };
    // Blurring the rows first and then the columns of that result gives a blur in both directions.
    for (int y = 0; y < h; ++y) blur(w, 1, data + y * stride);
    for (int x = 0; x < w; ++x) blur(h, stride, data + x);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            unsigned char& a = data[y * stride + x];
            // On a straight stretch of outline the blur leaves about half opacity. Doubling and
            // subtracting 255 sends 127 and below to 0, 200 to 145, and keeps 255 at 255, so the
            // fade starts at the outline and runs inward.
            a = static_cast<unsigned char>(std::clamp(2 * int(a) - 255, 0, 255));
        }
    }
    cairo_surface_mark_dirty(mask);
    return mask;
}

// Draws `body` (spa-screen coordinates) through the soft head mask: the wet look, the masks and
// the soap lather lie on the skin only. The model puts them under the hair, which covers the rest.
void onSkin(cairo_t* cr, const DrawFn& body) {
    // Built on the first call and kept for the later ones, since blurring the whole screen for
    // each picture would be wasted work.
    static cairo_surface_t* const mask = makeSoftHeadMask();
    // The body is drawn complete before the mask is applied, so overlapping parts fade together as
    // one picture. State set by the body, such as a fill rule, ends with the group.
    cairo_push_group(cr);
    body(cr);
    cairo_pop_group_to_source(cr);
    // The mask is laid at the origin, so the context must be in spa-screen coordinates here, as it
    // is for the body.
    cairo_mask_surface(cr, mask, 0, 0);
}

// Tells whether a point falls in the ellipses kept free around the eyes, mouth and brows. It tests
// a single point, so callers that draw something large around it can still reach into a feature.
bool nearFeature(double x, double y) {
    auto near = [](double x, double y, double cx, double cy, double rx, double ry) {
        // Distances are measured in radii, which turns the ellipse into a unit circle. A point 35
        // right of and 25 below an eye zone's centre gives 0.25 + 0.25 = 0.5, which is inside.
        const double dx = (x - cx) / rx, dy = (y - cy) / ry;
        return dx * dx + dy * dy < 1;
    };
    return near(x, y, look::kLeftEyeX, look::kEyeY + 5, 70, 50) ||
           near(x, y, look::kRightEyeX, look::kEyeY + 5, 70, 50) || near(x, y, look::kMouthX, look::kMouthY, 60, 26) ||
           near(x, y, 320, look::kBrowY, 180, 22);
}

// --- background and desk ---

void drawBathroom(cairo_t* cr, int w, int h) {
    cairo_rectangle(cr, 0, 0, w, h);
    fillGradient(cr, 0, 0, 0, h, rgb(0xd8f1fb), rgb(0xb9e1f4));
    cairo_new_path(cr);
    // Tiles.
    cairo_set_line_width(cr, 3);
    setColor(cr, rgb(0xffffff, 0.55));
    // With 720 x 1280 the step of 80 divides both sides evenly, so grid lines fall on the
    // picture's edges too.
    for (int x = 0; x <= w; x += 80) {
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, h);
    }
    for (int y = 0; y <= h; y += 80) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
    }
    // The grid is stroked as one path. Separate strokes of half-transparent white would show
    // brighter dots where the lines cross.
    cairo_stroke(cr);
    // A round mirror with a lit rim and bubbles in the air. Nothing stands in the top
    // corners: the design frame crops 160 rows off the top, and a tall frame shows them
    // under the buttons.
    const double cx = w / 2.0;
    circle(cr, cx, 420, 300);
    fillRadial(cr, cx - 80, 340, 320, rgb(0xf4fbff), rgb(0xcdeaf7));
    outline(cr, 14, rgb(0xffc9dd));
    Rng rng(5);
    for (int i = 0; i < 14; ++i) {
        // Bubbles have their centres in the upper 60 percent of the picture, down to row 768 of
        // 1280.
        const double x = rng.uniform(0, w), y = rng.uniform(40, h * 0.6), r = rng.uniform(8, 22);
        circle(cr, x, y, r);
        setColor(cr, rgb(0xffffff, 0.35));
        cairo_fill_preserve(cr);
        outline(cr, 2, rgb(0xffffff, 0.8));
        gloss(cr, x - r * 0.35, y - r * 0.35, r * 0.25, r * 0.2, 0.8);
    }
}

void drawDesk(cairo_t* cr, int w, int h) {
    // The front panel starts at 18, so the 40 high table edge drawn afterwards covers its top. It
    // also reaches 18 below the picture, which cuts off most of its rounded lower corners.
    roundedRect(cr, 0, 18, w, h, 30);
    fillGradient(cr, 0, 18, 0, h, rgb(0xfff3e4), rgb(0xf3d2b8));
    outline(cr, 4, rgb(0xd9a987));
    roundedRect(cr, 0, 0, w, 40, 20);
    fillGradient(cr, 0, 0, 0, 40, rgb(0xffffff), rgb(0xfbe2cf));
    outline(cr, 4, rgb(0xd9a987));
    cairo_set_line_width(cr, 2);
    setColor(cr, rgb(0xe9bfa0, 0.7));
    // For the 425 high desk this gives six lines, from 80 to 380.
    for (int y = 80; y < h; y += 60) {
        cairo_move_to(cr, 20, y);
        cairo_line_to(cr, w - 20, y);
    }
    cairo_stroke(cr);
}

// --- tools (pixel coordinates of their own picture, y down) ---

void drawShowerHead(cairo_t* cr) {
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 64, 128);
    cairo_curve_to(cr, 90, 90, 110, 60, 128, 22);
    cairo_set_line_width(cr, 30);
    setColor(cr, shade(palette::sky, -0.35));
    // The path is kept so that a narrower, lighter stroke can run over it: 30 wide under 24 leaves
    // a dark rim of 3 on each side.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 24);
    setColor(cr, palette::sky);
    cairo_stroke(cr);
    cairo_move_to(cr, 66, 118);
    cairo_curve_to(cr, 88, 86, 104, 60, 120, 26);
    cairo_set_line_width(cr, 6);
    setColor(cr, rgb(0xffffff, 0.6));
    cairo_stroke(cr);
    cairo_restore(cr);
    // The head faces down-left, towards the model.
    cairo_save(cr);
    // Moving the origin to the head's centre first makes the rotation turn the head in place; its
    // holes are then laid out in unrotated coordinates.
    cairo_translate(cr, 44, 150);
    cairo_rotate(cr, 0.6);
    ellipse(cr, 0, 0, 42, 34);
    shape(cr, rgb(0xc8d9f5));
    ellipse(cr, -6, 14, 34, 18);
    shape(cr, rgb(0xeef5ff), 2.5);
    for (int i = -2; i <= 2; ++i)
        for (int j = 0; j < 2; ++j) {
            // Two rows of five holes, 11 apart and centred on the face plate at x = -6.
            circle(cr, -6 + i * 11, 10 + j * 9, 2.6);
            setColor(cr, rgb(0x6f8fc9));
            cairo_fill(cr);
        }
    cairo_restore(cr);
    gloss(cr, 30, 132, 10, 6);
}

void drawTowel(cairo_t* cr, bool open) {
    const Color c = palette::pink;
    if (!open) {
        // The lowest fold is drawn first. Folds are 40 high but only 26 apart, so each higher one
        // covers the top of the one below.
        for (int k = 2; k >= 0; --k) {
            roundedRect(cr, 20 + k * 4, 40 + k * 26, 160, 40, 18);
            shape(cr, shade(c, 0.08 * k));
            cairo_move_to(cr, 40 + k * 4, 56 + k * 26);
            cairo_line_to(cr, 160 + k * 4, 56 + k * 26);
            cairo_set_line_width(cr, 4);
            setColor(cr, rgb(0xffffff, 0.8));
            cairo_stroke(cr);
        }
    } else {
        cairo_new_path(cr);
        cairo_move_to(cr, 14, 30);
        cairo_curve_to(cr, 70, 10, 130, 46, 190, 24);
        cairo_line_to(cr, 186, 120);
        cairo_curve_to(cr, 130, 140, 70, 108, 12, 128);
        cairo_close_path(cr);
        shape(cr, c);
        // The stripes bend the same way as the towel's upper edge, which makes them seem to follow
        // the cloth.
        for (int y : {56, 96}) {
            cairo_move_to(cr, 20, y);
            cairo_curve_to(cr, 70, y - 18, 130, y + 18, 182, y - 4);
            cairo_set_line_width(cr, 5);
            setColor(cr, rgb(0xffffff, 0.8));
            cairo_stroke(cr);
        }
    }
}

void drawSponge(cairo_t* cr) {
    roundedRect(cr, 16, 26, 140, 92, 30);
    shape(cr, palette::lemon);
    Rng rng(11);
    for (int i = 0; i < 14; ++i) {
        // The ranges keep the holes inside the body: even the widest at either end stays between x
        // = 26 and 148, while the sponge spans 16 to 156.
        ellipse(cr, rng.uniform(34, 140), rng.uniform(42, 104), rng.uniform(4, 8), rng.uniform(3, 6));
        setColor(cr, shade(palette::lemon, -0.2));
        cairo_fill(cr);
    }
    gloss(cr, 50, 42, 22, 7);
}

// Indexed by bottle number from 0. generateSpa tints the foam pictures bubble_1 to bubble_3 from
// the same entries, so a bottle and its foam stay matched.
const Color kShampoo[3] = {palette::hotPink, rgb(0x5fd3a4), rgb(0x9b7be6)};

void drawShampoo(cairo_t* cr, int i) {
    const Color c = kShampoo[i];
    // Parts are drawn from the cap downwards, and later ones overlap earlier ones, which hides the
    // seams at the neck.
    roundedRect(cr, 38, 6, 24, 22, 5);
    shape(cr, shade(c, -0.15), 2.5);
    roundedRect(cr, 30, 24, 40, 24, 8);
    shape(cr, palette::white, 2.5);
    cairo_new_path(cr);
    cairo_move_to(cr, 30, 46);
    cairo_curve_to(cr, 6, 60, 8, 90, 10, 120);
    cairo_line_to(cr, 10, 168);
    cairo_curve_to(cr, 10, 182, 20, 186, 34, 186);
    cairo_line_to(cr, 66, 186);
    cairo_curve_to(cr, 80, 186, 90, 182, 90, 168);
    cairo_line_to(cr, 90, 120);
    cairo_curve_to(cr, 92, 90, 94, 60, 70, 46);
    cairo_close_path(cr);
    shape(cr, c);
    roundedRect(cr, 20, 100, 60, 56, 12);
    shape(cr, palette::cream, 2);
    for (int k = 0; k < 5; ++k) {
        // Five petals 72 degrees apart around (50, 128). The yellow centre follows the loop so
        // that it lies on top of them.
        const double a = k * 2 * kPi / 5;
        circle(cr, 50 + std::cos(a) * 10, 128 + std::sin(a) * 10, 7);
        setColor(cr, shade(c, 0.3));
        cairo_fill(cr);
    }
    circle(cr, 50, 128, 6);
    setColor(cr, palette::lemon);
    cairo_fill(cr);
    gloss(cr, 24, 76, 6, 18, 0.5);
}

// Drawn on a 230 x 200 grid and shrunk to the picture: the dryer stands near the page's left edge.
constexpr double kDryerScale = 0.74;
constexpr int kDryerW = 188, kDryerH = 148;

void drawDryer(cairo_t* cr, int frame) {
    const Color c = palette::lilac;
    // The scale comes first, so the following 24 is in grid units, about 18 pixels. Neither is
    // undone here, so the context stays scaled for whatever the caller draws next.
    cairo_scale(cr, kDryerScale, kDryerScale);
    cairo_translate(cr, 24, 0);  // room for the air leaving the nozzle
    // Handle.
    roundedRect(cr, 128, 96, 44, 96, 20);
    shape(cr, shade(c, -0.1));
    // Body with the nozzle to the left.
    roundedRect(cr, 40, 40, 80, 60, 14);
    shape(cr, c);
    circle(cr, 150, 70, 62);
    shape(cr, c);
    circle(cr, 150, 70, 38);
    shape(cr, rgb(0xf3ecff), 3);
    // Fan: turns a quarter of its blade angle per frame.
    for (int k = 0; k < 4; ++k) {
        // Four blades stand 90 degrees apart and turn 22.5 degrees per frame. Frame 4 has
        // therefore turned exactly one blade spacing and looks like frame 0, so going from 4 back
        // to 1 continues evenly.
        const double a = k * kPi / 2 + frame * kPi / 8;
        cairo_save(cr);
        cairo_translate(cr, 150, 70);
        cairo_rotate(cr, a);
        ellipse(cr, 16, 0, 16, 7);
        setColor(cr, shade(c, -0.3));
        cairo_fill(cr);
        cairo_restore(cr);
    }
    roundedRect(cr, 14, 34, 34, 72, 10);
    shape(cr, shade(c, -0.2));
    gloss(cr, 120, 28, 20, 8);
    // Frame 0 is the resting dryer, which also serves as the source of its shadow, so no air may
    // appear in it.
    if (frame > 0) {
        // Warm air leaving the nozzle.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, 5);
        for (int k = 0; k < 3; ++k) {
            // The shift steps through 0, 3, 6 and 9 as the frames advance, out of step between the
            // three streams. The farthest end lies at -17, inside the 24 units of room made at the
            // start.
            const double y = 46 + k * 24, shift = ((frame + k) % 4) * 3;
            cairo_move_to(cr, 10 - shift, y);
            cairo_curve_to(cr, 4 - shift, y - 8, -2 - shift, y + 8, -8 - shift, y);
            setColor(cr, rgb(0xff9fc4, 0.8));
            cairo_stroke(cr);
        }
    }
}

void drawBathTowel(cairo_t* cr, bool use) {
    const Color c = palette::aqua;
    if (!use) {
        // The folds are 52 high and 44 apart, drawn from the top down, so each lower one overlaps
        // the one above by 8.
        for (int k = 0; k < 3; ++k) {
            roundedRect(cr, 14, 30 + k * 44, 172, 52, 22);
            shape(cr, shade(c, 0.1 * (2 - k)));
            // Both stripes of a fold go into one path and are stroked together after the loop.
            for (int s = 0; s < 2; ++s) {
                cairo_move_to(cr, 30, 44 + k * 44 + s * 20);
                cairo_line_to(cr, 170, 44 + k * 44 + s * 20);
            }
            cairo_set_line_width(cr, 4);
            setColor(cr, rgb(0xffffff, 0.7));
            cairo_stroke(cr);
        }
    } else {
        cairo_new_path(cr);
        cairo_move_to(cr, 10, 20);
        cairo_curve_to(cr, 70, 4, 130, 30, 190, 14);
        cairo_line_to(cr, 180, 170);
        cairo_curve_to(cr, 120, 180, 70, 160, 18, 172);
        cairo_close_path(cr);
        shape(cr, c);
        for (int y : {50, 90, 130}) {
            cairo_move_to(cr, 20, y);
            cairo_curve_to(cr, 80, y - 14, 120, y + 14, 180, y);
            cairo_set_line_width(cr, 5);
            setColor(cr, rgb(0xffffff, 0.7));
            cairo_stroke(cr);
        }
    }
}

void drawSoap(cairo_t* cr) {
    roundedRect(cr, 14, 30, 132, 66, 30);
    shape(cr, palette::mint);
    roundedRect(cr, 34, 44, 92, 36, 18);
    shape(cr, shade(palette::mint, 0.35), 2);
    heart(cr, 80, 62, 10);
    setColor(cr, palette::hotPink);
    cairo_fill(cr);
    // Blobs sit along the soap's upper edge, alternating between radius 11 and 8, with the small
    // ones 6 lower.
    for (int i = 0; i < 4; ++i) foamBlob(cr, 40 + i * 26, 24 + (i % 2) * 6, 11 - (i % 2) * 3);
}

// Used for the loaded brush and for the paste on the face, so that both show the same mask. The
// index starts at 0.
const Color kMask[3] = {rgb(0x9fdc8a), rgb(0xffa9c8), rgb(0x9cc8f5)};

void drawMaskBrush(cairo_t* cr, int i, bool loaded) {
    // Handle, ferrule and bristles; the bristles' tip is 110 above the picture centre.
    roundedRect(cr, 34, 120, 22, 144, 11);
    shape(cr, i == 0 ? palette::peach : i == 1 ? palette::lilac : palette::lemon);
    roundedRect(cr, 28, 86, 34, 40, 6);
    shape(cr, palette::grey);
    cairo_new_path(cr);
    cairo_move_to(cr, 28, 90);
    cairo_curve_to(cr, 20, 60, 30, 30, 45, 18);
    cairo_curve_to(cr, 60, 30, 70, 60, 62, 90);
    cairo_close_path(cr);
    // A clean brush keeps a hint of its mask's colour, enough to tell the three apart; a loaded
    // one takes the full colour.
    shape(cr, loaded ? kMask[i] : mix(rgb(0xf6e6cc), kMask[i], 0.35));
    if (loaded) {
        for (int k = 0; k < 3; ++k) {
            circle(cr, 36 + k * 9, 30 + (k % 2) * 10, 6);
            setColor(cr, shade(kMask[i], 0.3));
            cairo_fill(cr);
        }
    }
    gloss(cr, 40, 130, 4, 40, 0.4);
}

void drawCucumber(cairo_t* cr, double cx, double cy, double r, int variant) {
    // Variants count from 1, and a value other than 1 or 2 gets the third green.
    const Color skin = variant == 1 ? rgb(0x3e9b4f) : variant == 2 ? rgb(0x57ad45) : rgb(0x2f8a5a);
    circle(cr, cx, cy, r);
    shape(cr, skin);
    circle(cr, cx, cy, r * 0.86);
    fillRadial(cr, cx - r * 0.2, cy - r * 0.2, r, rgb(0xeefbd4), rgb(0xbfe89a));
    cairo_new_path(cr);
    for (int k = 0; k < 6; ++k) {
        // Six seeds 60 degrees apart. The variant turns the ring by 0.3 radians, about 17 degrees,
        // so the slices do not look like copies.
        const double a = k * kPi / 3 + variant * 0.3;
        // Positions and sizes are fractions of r, so the slice on the dish and the larger one in
        // use come from the same drawing.
        ellipse(cr, cx + std::cos(a) * r * 0.42, cy + std::sin(a) * r * 0.42, r * 0.09, r * 0.14);
        setColor(cr, rgb(0xfdfbe4));
        cairo_fill(cr);
    }
    gloss(cr, cx - r * 0.4, cy - r * 0.45, r * 0.25, r * 0.14);
}

void drawDish(cairo_t* cr) {
    // The rim comes first and the smaller inner plate sits 6 higher on it, which leaves a thicker
    // front edge.
    ellipse(cr, 280, 84, 270, 56);
    shape(cr, rgb(0xe8f4ff));
    ellipse(cr, 280, 78, 230, 40);
    shape(cr, rgb(0xf7fbff), 2.5);
}

// Tweezers: the tips at (35, 18), the joint at the bottom right.
void drawTweezers(cairo_t* cr, bool open) {
    // Half the opening angle in radians. The arms are about 247 long, so 0.12 puts the tips some
    // 59 apart, and 0.015 leaves them about 7 apart.
    const double spread = open ? 0.12 : 0.015;
    const double jx = 252, jy = 136, tx = 35, ty = 18;
    // The angle points from the joint to the tip. After the rotation an arm runs along positive x,
    // from 0 at the joint to len at the tip.
    const double a = std::atan2(ty - jy, tx - jx), len = std::hypot(tx - jx, ty - jy);
    for (int s : {-1, 1}) {
        cairo_save(cr);
        cairo_translate(cr, jx, jy);
        cairo_rotate(cr, a + s * spread);
        cairo_new_path(cr);
        cairo_move_to(cr, 0, -8);
        cairo_line_to(cr, len * 0.98, -3);
        cairo_line_to(cr, len, 0);
        cairo_line_to(cr, len * 0.98, 3);
        cairo_line_to(cr, 0, 8);
        cairo_close_path(cr);
        shape(cr, s < 0 ? rgb(0xd6dbe8) : rgb(0xc3c9da), 2.5);
        roundedRect(cr, len * 0.35, -5, len * 0.25, 10, 4);
        setColor(cr, palette::pink);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // Drawn after both arms to cover the place where they meet.
    circle(cr, jx, jy, 10);
    shape(cr, rgb(0xb4bbcf), 2.5);
}

// Needle pen: the point at (17.5, 5.5), the end at the bottom right.
void drawNeedle(cairo_t* cr) {
    const double tx = 17.5, ty = 5.5, ex = 300, ey = 158;
    const double a = std::atan2(ey - ty, ex - tx), len = std::hypot(ex - tx, ey - ty);
    cairo_save(cr);
    // The origin sits on the point itself, so the needle's tip stays at (17.5, 5.5) whatever the
    // angle or length. Moving ex or ey changes only the slant and the handle.
    cairo_translate(cr, tx, ty);
    cairo_rotate(cr, a);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 70, -2.5);
    cairo_line_to(cr, 70, 2.5);
    cairo_close_path(cr);
    shape(cr, rgb(0xdfe3ee), 1.5);
    // The collar overlaps the needle's base by 4 and reaches 6 into the handle, so no gap shows
    // between the parts.
    roundedRect(cr, 66, -9, 40, 18, 6);
    shape(cr, palette::grey, 2.5);
    roundedRect(cr, 100, -14, len - 100, 28, 14);
    shape(cr, palette::mint);
    roundedRect(cr, len - 60, -14, 46, 28, 12);
    shape(cr, palette::hotPink);
    cairo_restore(cr);
}

// Laser pen: the emitter at (35, 33), the end at the bottom right.
void drawLaser(cairo_t* cr) {
    const double tx = 35, ty = 33, ex = 262, ey = 214;
    const double a = std::atan2(ey - ty, ex - tx), len = std::hypot(ex - tx, ey - ty);
    cairo_save(cr);
    cairo_translate(cr, tx, ty);
    // As with the needle, the working end is the origin and the pen extends along positive x,
    // about 290 long.
    cairo_rotate(cr, a);
    roundedRect(cr, 0, -10, 30, 20, 6);
    shape(cr, rgb(0xff7aa8), 2.5);
    roundedRect(cr, 26, -20, len - 26, 40, 18);
    shape(cr, palette::lavender);
    roundedRect(cr, 80, -20, 26, 40, 4);
    setColor(cr, palette::lemon);
    cairo_fill(cr);
    circle(cr, 160, 0, 8);
    shape(cr, palette::hotPink, 2);
    cairo_restore(cr);
    gloss(cr, 100, 80, 24, 6, 0.4);
}

void drawLaserGlow(cairo_t* cr) {
    // The centre repeats the emitter point of drawLaser. Both pictures are 280 x 228, so the glow
    // lines up when laid over the pen; moving one point means moving the other.
    circle(cr, 35, 33, 34);
    fillRadial(cr, 35, 33, 34, rgb(0xffffff, 0.95), rgb(0xff6fa8, 0.0));
    cairo_new_path(cr);
    star(cr, 35, 33, 26, 8, 4);
    setColor(cr, rgb(0xfff7b0, 0.9));
    cairo_fill(cr);
}

// Blackhead strip; stage 1 flat, 2..4 peeling off from the left.
void drawStrip(cairo_t* cr, int stage) {
    cairo_save(cr);
    if (stage > 1) {
        // Turning and narrowing happen around (98, 63), the middle of the 196 x 126 picture.
        // Without the two moves the strip would swing around the corner.
        cairo_translate(cr, 98, 63);
        // Each stage turns 0.12 radians further and loses 8 percent of the width: stage 4 stands
        // at -0.36 radians and 76 percent.
        cairo_rotate(cr, -0.12 * (stage - 1));
        cairo_scale(cr, 1.0 - 0.08 * (stage - 1), 1.0);
        cairo_translate(cr, -98, -63);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 14, 30);
    cairo_curve_to(cr, 60, 10, 80, 40, 98, 40);
    cairo_curve_to(cr, 116, 40, 136, 10, 182, 30);
    cairo_curve_to(cr, 196, 60, 190, 90, 176, 104);
    cairo_curve_to(cr, 140, 118, 120, 88, 98, 88);
    cairo_curve_to(cr, 76, 88, 56, 118, 20, 104);
    cairo_curve_to(cr, 6, 90, 0, 60, 14, 30);
    cairo_close_path(cr);
    shape(cr, rgb(0xfff1e2));
    cairo_new_path(cr);
    ellipse(cr, 98, 64, 30, 22);
    setColor(cr, rgb(0xffd9c2));
    cairo_fill(cr);
    if (stage > 1) {
        // The seed depends on the stage, so the dots are laid out anew in each picture. Their
        // number grows too: 10, 12 and 14 for stages 2 to 4.
        Rng rng(40 + stage);
        for (int i = 0; i < 6 + stage * 2; ++i) {
            circle(cr, 98 + rng.uniform(-24, 24), 64 + rng.uniform(-16, 16), 2.4);
            setColor(cr, rgb(0x4a3a3a));
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

// --- skin problems and effects (spa-screen coordinates) ---

void drawPimples(cairo_t* cr) {
    cairo_save(cr);
    faceClip(cr);
    Rng rng(21);
    int placedCount = 0;
    // Rejected places are drawn again until exactly 14 pimples lie on the skin. The range must
    // leave free space between the features, or the loop would not end.
    while (placedCount < 14) {
        const double x = rng.uniform(180, 460), y = rng.uniform(270, 585);
        if (nearFeature(x, y)) continue;
        const double r = rng.uniform(6, 10);
        circle(cr, x, y, r * 1.9);
        fillRadial(cr, x, y, r * 1.9, rgb(0xff6f6f, 0.45), rgb(0xff6f6f, 0.0));
        // The halo's circle has to be dropped first, or the pimple's fill and outline would take
        // it in as well.
        cairo_new_path(cr);
        circle(cr, x, y, r);
        fillRadial(cr, x - r * 0.3, y - r * 0.3, r, rgb(0xffb3a8), rgb(0xe8505a));
        outline(cr, 1.5, rgb(0xc23b4a));
        circle(cr, x - r * 0.2, y - r * 0.25, r * 0.32);
        setColor(cr, rgb(0xfff5c8));
        cairo_fill(cr);
        ++placedCount;
    }
    cairo_restore(cr);
}

void drawSpots(cairo_t* cr) {
    cairo_save(cr);
    faceClip(cr);
    Rng rng(33);
    // Sun spots across the nose and cheeks.
    for (int i = 0; i < 26; ++i) {
        // Odd and even spots go to opposite sides of the middle line at 320, from 30 to 140 away,
        // so both cheeks are covered.
        const double side = (i % 2) ? 1 : -1;
        const double x = 320 + side * rng.uniform(30, 140), y = rng.uniform(420, 500);
        // A spot on a feature is dropped, not replaced, so 26 is an upper limit. It also skips its
        // radius draw, so changing the feature zones rearranges the spots that follow.
        if (nearFeature(x, y)) continue;
        const double r = rng.uniform(4, 9);
        ellipse(cr, x, y, r, r * 0.8);
        setColor(cr, rgb(0x9a5a3a, 0.7));
        cairo_fill(cr);
    }
    // A second, tighter group lies across the middle, which the first loop leaves free within 30
    // of the centre line.
    for (int i = 0; i < 8; ++i) {
        const double x = rng.uniform(250, 390), y = rng.uniform(420, 470);
        if (nearFeature(x, y)) continue;
        circle(cr, x, y, rng.uniform(3, 6));
        setColor(cr, rgb(0x8a4a2a, 0.65));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void drawDirt(cairo_t* cr) {
    cairo_save(cr);
    faceClip(cr);
    Rng rng(44);
    for (int i = 0; i < 12; ++i) {
        const double x = rng.uniform(170, 470), y = rng.uniform(275, 590);
        if (nearFeature(x, y)) continue;
        cairo_new_path(cr);
        const double r = rng.uniform(20, 36);
        for (int k = 0; k < 9; ++k) {
            // Nine corners 40 degrees apart, each at 70 to 115 percent of the patch's radius, give
            // a ragged outline.
            const double a = k * 2 * kPi / 9, rr = r * rng.uniform(0.7, 1.15);
            if (k == 0) cairo_move_to(cr, x + std::cos(a) * rr, y + std::sin(a) * rr);
            else cairo_line_to(cr, x + std::cos(a) * rr, y + std::sin(a) * rr);
        }
        cairo_close_path(cr);
        setColor(cr, rgb(0x8a6a4a, 0.55));
        cairo_fill_preserve(cr);
        outline(cr, 2, rgb(0x6a4a2a, 0.4));
        for (int k = 0; k < 4; ++k) {
            // Flecks are spread over a square around the patch, so some land just outside its
            // edge.
            circle(cr, x + rng.uniform(-r, r), y + rng.uniform(-r, r), rng.uniform(2, 4));
            setColor(cr, rgb(0x5a3a22, 0.6));
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

// Soap lather over the whole face (the coverage reference of the dirt layer).
void drawLather(cairo_t* cr) {
    // The plain fill under the blobs keeps the lather free of gaps however they fall. Eyes and
    // mouth are covered too, as no feature test is made here.
    onSkin(cr, [](cairo_t* cr) {
        look::headPath(cr);
        setColor(cr, rgb(0xffffff, 0.82));
        cairo_fill(cr);
        Rng rng(55);
        for (int i = 0; i < 70; ++i) foamBlob(cr, rng.uniform(140, 500), rng.uniform(262, 610), rng.uniform(10, 22));
    });
}

void drawMaskPaste(cairo_t* cr, int i) {
    onSkin(cr, [i](cairo_t* cr) {
        // With this rule the ellipses added inside the head become holes, leaving eyes and mouth
        // free of paste. The holes must not overlap, since a doubly covered area would be filled
        // again.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        look::headPath(cr);
        for (int side : {-1, 1}) ellipse(cr, look::eyeX(side), look::kEyeY + 4, 62, 46);
        ellipse(cr, look::kMouthX, look::kMouthY, 56, 28);
        fillShaded(cr, kMask[i], 0.15);
        // Clears the head and its holes before the texture, or the first dot would fill them
        // again.
        cairo_new_path(cr);
        // A texture of its own per mask: cucumber dots, rose petals, sea bubbles.
        Rng rng(60 + i);
        for (int k = 0; k < 30; ++k) {
            const double x = rng.uniform(150, 490), y = rng.uniform(260, 600);
            // The texture keeps clear of the features as well; 30 is therefore the most marks a
            // mask can get.
            if (nearFeature(x, y)) continue;
            if (i == 0) {
                circle(cr, x, y, rng.uniform(4, 8));
                setColor(cr, rgb(0x6fbf5a, 0.6));
            } else if (i == 1) {
                heart(cr, x, y, rng.uniform(5, 8));
                setColor(cr, rgb(0xff7fa8, 0.6));
            } else {
                circle(cr, x, y, rng.uniform(4, 9));
                setColor(cr, rgb(0xffffff, 0.6));
            }
            cairo_fill(cr);
        }
    });
}

void drawBlackheads(cairo_t* cr, int w, int h) {
    Rng rng(70);
    for (int i = 0; i < 16; ++i) {
        // Coordinates belong to the small picture itself, not to the spa screen. In 100 x 60 the
        // offsets leave at least 12 pixels to each border, even for the largest dot.
        const double x = w / 2.0 + rng.uniform(-34, 34), y = h / 2.0 + rng.uniform(-18, 18);
        circle(cr, x, y, rng.uniform(1.8, 3.2));
        setColor(cr, rgb(0x3a2a2a, 0.85));
        cairo_fill(cr);
    }
}

void drawWater(cairo_t* cr) {
    onSkin(cr, [](cairo_t* cr) {
        look::headPath(cr);
        // A thin film covers the whole head, and the drops are then drawn on it away from the
        // features.
        setColor(cr, rgb(0xcdefff, 0.28));
        cairo_fill(cr);
        Rng rng(80);
        for (int i = 0; i < 26; ++i) {
            const double x = rng.uniform(160, 480), y = rng.uniform(270, 600), r = rng.uniform(5, 10);
            if (nearFeature(x, y)) continue;
            cairo_new_path(cr);
            // A drop's point lies 1.8 r above its centre, and two mirrored curves join it to the
            // round bottom r below.
            cairo_move_to(cr, x, y - r * 1.8);
            cairo_curve_to(cr, x + r, y - r * 0.3, x + r, y + r, x, y + r);
            cairo_curve_to(cr, x - r, y + r, x - r, y - r * 0.3, x, y - r * 1.8);
            cairo_close_path(cr);
            setColor(cr, rgb(0xbfeaff, 0.85));
            cairo_fill_preserve(cr);
            outline(cr, 1.5, rgb(0x6fb8e0, 0.8));
            gloss(cr, x - r * 0.3, y, r * 0.25, r * 0.35, 0.9);
        }
    });
}

void drawTurban(cairo_t* cr) {
    const Color c = palette::aqua;
    cairo_new_path(cr);
    cairo_move_to(cr, 112, 250);
    cairo_curve_to(cr, 90, 120, 200, 40, 320, 42);
    cairo_curve_to(cr, 440, 40, 550, 120, 528, 250);
    // The lower hem arches up from 250 at the sides to 216 in the middle, which leaves the
    // forehead open.
    cairo_curve_to(cr, 450, 222, 380, 214, 320, 216);
    cairo_curve_to(cr, 260, 214, 190, 222, 112, 250);
    cairo_close_path(cr);
    shape(cr, c, 4);
    // Three fold lines, each starting 40 higher than the last, follow the dome of the wrap.
    for (int k = 0; k < 3; ++k) {
        cairo_move_to(cr, 130 + k * 30, 220 - k * 40);
        cairo_curve_to(cr, 240, 140 - k * 30, 380, 120 - k * 20, 500 - k * 20, 200 - k * 40);
        cairo_set_line_width(cr, 5);
        setColor(cr, shade(c, -0.2));
        cairo_stroke(cr);
    }
    // The tucked-in end on top.
    cairo_new_path(cr);
    cairo_move_to(cr, 360, 60);
    cairo_curve_to(cr, 420, 20, 470, 40, 480, 90);
    cairo_curve_to(cr, 440, 80, 400, 90, 360, 60);
    cairo_close_path(cr);
    shape(cr, shade(c, 0.15), 3);
    gloss(cr, 230, 100, 50, 14, 0.4);
}

// --- particle files (the common particle-designer property list) ---

std::string plistReal(const char* key, double v) {
    char buf[96];
    // Prints up to six significant digits without trailing zeros, so 0.9 stays 0.9 and 260 stays
    // 260. The longest key used, 26 characters, and 28 of markup leave ample room in the 96 bytes;
    // a longer entry would be cut off.
    std::snprintf(buf, sizeof buf, "\t<key>%s</key>\n\t<real>%g</real>\n", key, v);
    return buf;
}
std::string plistInt(const char* key, int v) {
    return std::string("\t<key>") + key + "</key>\n\t<integer>" + std::to_string(v) + "</integer>\n";
}
std::string plistString(const char* key, const std::string& v) {
    // The text goes in unchanged, so it must not contain characters that XML treats as markup.
    return std::string("\t<key>") + key + "</key>\n\t<string>" + v + "</string>\n";
}

// The settings in which the two particle files differ. generateSpa fills it by position, so adding
// or moving a field means changing both lists there.
struct Emitter {
    int maxParticles;
    // Angles are in degrees with y pointing up, unlike in the drawings: the water's 225 aims
    // down-left, give or take 14. Each Var value is the spread around the one before it.
    double angle, angleVar, speed, speedVar, life, lifeVar;
    double gravityX, gravityY;
    double startSize, startSizeVar, endSize;
    Color start, end;
    double posVarX, posVarY;
    std::string texture;
};

// Writes an emitter as a property list. What Emitter does not hold is written as a constant, so
// both files carry the same full set of keys.
std::string particlePlist(const Emitter& e) {
    std::string s =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\">\n<dict>\n";
    s += plistReal("angle", e.angle) + plistReal("angleVariance", e.angleVar);
    s += plistInt("blendFuncDestination", 771) + plistInt("blendFuncSource", 1);
    s += plistReal("duration", -1);
    s += plistInt("emitterType", 0);
    s += plistReal("finishColorAlpha", e.end.a) + plistReal("finishColorBlue", e.end.b) +
         plistReal("finishColorGreen", e.end.g) + plistReal("finishColorRed", e.end.r);
    // No spread in the end colour, so particles finish alike; the start colour gets a spread of
    // 0.05 in red, green and blue, but none in opacity.
    s += plistReal("finishColorVarianceAlpha", 0) + plistReal("finishColorVarianceBlue", 0) +
         plistReal("finishColorVarianceGreen", 0) + plistReal("finishColorVarianceRed", 0);
    s += plistReal("finishParticleSize", e.endSize) + plistReal("finishParticleSizeVariance", 0);
    s += plistReal("gravityx", e.gravityX) + plistReal("gravityy", e.gravityY);
    s += plistInt("maxParticles", e.maxParticles);
    s += plistReal("maxRadius", 0) + plistReal("maxRadiusVariance", 0) + plistReal("minRadius", 0);
    s += plistReal("particleLifespan", e.life) + plistReal("particleLifespanVariance", e.lifeVar);
    s += plistReal("radialAccelVariance", 0) + plistReal("radialAcceleration", 0);
    s += plistReal("rotatePerSecond", 0) + plistReal("rotatePerSecondVariance", 0);
    s += plistReal("rotationEnd", 0) + plistReal("rotationEndVariance", 0);
    s += plistReal("rotationStart", 0) + plistReal("rotationStartVariance", 0);
    s += plistReal("sourcePositionVariancex", e.posVarX) + plistReal("sourcePositionVariancey", e.posVarY);
    // The emitter's own position stays at zero; only posVarX and posVarY spread the particles
    // around it.
    s += plistReal("sourcePositionx", 0) + plistReal("sourcePositiony", 0);
    s += plistReal("speed", e.speed) + plistReal("speedVariance", e.speedVar);
    s += plistReal("startColorAlpha", e.start.a) + plistReal("startColorBlue", e.start.b) +
         plistReal("startColorGreen", e.start.g) + plistReal("startColorRed", e.start.r);
    s += plistReal("startColorVarianceAlpha", 0) + plistReal("startColorVarianceBlue", 0.05) +
         plistReal("startColorVarianceGreen", 0.05) + plistReal("startColorVarianceRed", 0.05);
    s += plistReal("startParticleSize", e.startSize) + plistReal("startParticleSizeVariance", e.startSizeVar);
    s += plistReal("tangentialAccelVariance", 0) + plistReal("tangentialAcceleration", 0);
    s += plistString("textureFileName", e.texture);
    s += "</dict>\n</plist>\n";
    return s;
}

void drawDropTexture(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 16, 2);
    cairo_curve_to(cr, 26, 14, 28, 22, 28, 24);
    cairo_curve_to(cr, 28, 31, 22, 34, 16, 34);
    cairo_curve_to(cr, 10, 34, 4, 31, 4, 24);
    cairo_curve_to(cr, 4, 22, 6, 14, 16, 2);
    cairo_close_path(cr);
    // The gradient centre is left of and below the middle of the 32 x 36 picture, in the round
    // part of the drop.
    fillRadial(cr, 13, 22, 16, rgb(0xffffff), rgb(0x8fd3ff));
    cairo_new_path(cr);
}

void drawSparkleTexture(cairo_t* cr) {
    // A round glow fading out at the picture's edge, with a solid four-pointed star on top.
    circle(cr, 16, 16, 16);
    fillRadial(cr, 16, 16, 16, rgb(0xffffff, 0.9), rgb(0xffffff, 0.0));
    cairo_new_path(cr);
    star(cr, 16, 16, 15, 3.5, 4);
    setColor(cr, rgb(0xffffff));
    cairo_fill(cr);
}

}  // namespace

// Hands each drawing to the generator with its file name and pixel size. The drawing functions use
// fixed coordinates, so a size changed here alone would crop the picture or leave it off-centre.
void generateSpa(Generator& gen) {
    gen.sheet("spa-scene");
    gen.png(layout::res("ui/bg", "bg_spa.jpg"), 720, 1280, [](cairo_t* cr) { drawBathroom(cr, 720, 1280); });
    gen.png(spa("desk.png"), 720, 425, [](cairo_t* cr) { drawDesk(cr, 720, 425); });

    gen.sheet("spa-tools");
    // Shower head: its shadow child sits at (10, 10) from its corner, so it is drawn lower to fall down-right.
    gen.png(spa("showerhead.png"), 150, 220, drawShowerHead);
    gen.png(spa("showerhead_shadow.png"), 150, 220, [](cairo_t* cr) { silhouetteShadow(cr, drawShowerHead, -4, 22); });
    gen.png(spa("towel.png"), 200, 150, [](cairo_t* cr) { drawTowel(cr, false); });
    gen.png(spa("towel_open.png"), 200, 150, [](cairo_t* cr) { drawTowel(cr, true); });
    gen.png(spa("sponge.png"), 170, 140, drawSponge);
    gen.png(spa("sponge_shadow.png"), 170, 140, [](cairo_t* cr) { floorShadow(cr, 92, 118, 80, 22); });
    // File names count from 1, while the drawing and the colour tables count from 0.
    for (int i = 0; i < 3; ++i)
        gen.png(spa("shampoo_" + std::to_string(i + 1) + ".png"), 100, 190, [i](cairo_t* cr) { drawShampoo(cr, i); });
    gen.png(spa("shampoo_shadow.png"), 100, 190, [](cairo_t* cr) { floorShadow(cr, 56, 180, 50, 14); });
    gen.png(spa("blower.png"), kDryerW, kDryerH, [](cairo_t* cr) { drawDryer(cr, 0); });
    // The four moving frames share the size of the still picture, so swapping them does not shift
    // the dryer.
    for (int f = 1; f <= 4; ++f)
        gen.png(spa("animation/blower_use_" + std::to_string(f) + ".png"), kDryerW, kDryerH,
                [f](cairo_t* cr) { drawDryer(cr, f); });
    // The offset of 8 and 12 is in picture pixels, because drawDryer's own scale ends with the
    // shadow's group.
    gen.png(spa("blower_shadow.png"), kDryerW, kDryerH, [](cairo_t* cr) {
        silhouetteShadow(
            cr, [](cairo_t* c) { drawDryer(c, 0); }, 8, 12);
    });
    gen.png(spa("bathtowel.png"), 200, 180, [](cairo_t* cr) { drawBathTowel(cr, false); });
    gen.png(spa("bathtowel_use.png"), 200, 180, [](cairo_t* cr) { drawBathTowel(cr, true); });
    gen.png(spa("bathtowel_shadow.png"), 200, 180, [](cairo_t* cr) {
        silhouetteShadow(
            cr, [](cairo_t* c) { drawBathTowel(c, false); }, 8, 10);
    });
    gen.png(spa("soap.png"), 160, 110, drawSoap);
    gen.png(spa("soap_shadow.png"), 160, 110, [](cairo_t* cr) { floorShadow(cr, 86, 96, 74, 16); });
    for (int i = 0; i < 3; ++i) {
        const std::string k = std::to_string(i + 1);
        gen.png(spa("mask_" + k + ".png"), 90, 270, [i](cairo_t* cr) { drawMaskBrush(cr, i, false); });
        // Same size and position as the clean brush, so loading it changes only the bristles.
        gen.png(spa("maskbrash_use_" + k + ".png"), 90, 270, [i](cairo_t* cr) { drawMaskBrush(cr, i, true); });
    }
    gen.png(spa("mask_shadow.png"), 90, 270, [](cairo_t* cr) { floorShadow(cr, 50, 258, 36, 10); });
    gen.png(spa("eyepad_dish.png"), 560, 150, drawDish);
    // Here the loop counts from 1, since drawCucumber takes the variant number directly, unlike
    // the masks above.
    for (int i = 1; i <= 3; ++i) {
        gen.png(spa("eyepad_" + std::to_string(i) + ".png"), 110, 110,
                [i](cairo_t* cr) { drawCucumber(cr, 55, 55, 50, i); });
        gen.png(spa("eyepad_use_" + std::to_string(i) + ".png"), 120, 120,
                [i](cairo_t* cr) { drawCucumber(cr, 60, 60, 56, i); });
    }
    gen.png(spa("tweezer_open.png"), 272, 152, [](cairo_t* cr) { drawTweezers(cr, true); });
    gen.png(spa("tweezer_close.png"), 272, 152, [](cairo_t* cr) { drawTweezers(cr, false); });
    gen.png(spa("needle.png"), 320, 170, drawNeedle);
    gen.png(spa("needle_shadow.png"), 320, 170, [](cairo_t* cr) {
        // This picture holds the needle as well as its shadow. The shadow has to be drawn first so
        // that the needle lies over it; laser_shadow.png works the same way.
        silhouetteShadow(cr, drawNeedle, 6, 8);
        drawNeedle(cr);
    });
    gen.png(spa("laser_use_1.png"), 280, 228, drawLaser);
    gen.png(spa("laser_use_2.png"), 280, 228, drawLaserGlow);
    gen.png(spa("laser_shadow.png"), 280, 228, [](cairo_t* cr) {
        silhouetteShadow(cr, drawLaser, 6, 8);
        drawLaser(cr);
    });
    gen.png(spa("nasalpaste.png"), 196, 126, [](cairo_t* cr) { drawStrip(cr, 1); });
    // Stage 1 draws the same flat strip as nasalpaste.png, so the sequence starts from the resting
    // picture without a jump.
    for (int s = 1; s <= 4; ++s)
        gen.png(spa("nasalpaste_use_" + std::to_string(s) + ".png"), 196, 126, [s](cairo_t* cr) { drawStrip(cr, s); });
    gen.png(spa("particle_water.png"), 32, 36, drawDropTexture);
    gen.png(spa("particle_sparkle.png"), 32, 32, drawSparkleTexture);

    gen.sheet("spa-effects");
    namespace ml = salon::model_layers;
    placed(gen, spa("pimple.png"), ml::kAcne, drawPimples);
    placed(gen, spa("aestates.png"), ml::kSpots, drawSpots);
    placed(gen, spa("dirty.png"), ml::kDirt, drawDirt);
    // The lather is placed with the same layer value as the dirt, so the two pictures lie over
    // each other.
    placed(gen, spa("bubble.png"), ml::kDirt, drawLather);
    for (int i = 0; i < 3; ++i)
        placed(gen, spa("mask_use_" + std::to_string(i + 1) + ".png"), ml::kMask,
               [i](cairo_t* cr) { drawMaskPaste(cr, i); });
    // Uses gen.png, not placed(), because drawBlackheads works in the picture's own coordinates.
    gen.png(spa("blackhead.png"), 100, 60, [](cairo_t* cr) { drawBlackheads(cr, 100, 60); });
    // Wide and tall enough for the whole head around the place the shower puts it.
    placed(gen, spa("water.png"), 300, 590, 420, 480, drawWater);
    placed(gen, spa("hat.png"), 310, 800, 460, 280, drawTurban);
    for (int i = 0; i < 3; ++i)
        gen.png(spa("bubble_" + std::to_string(i + 1) + ".png"), 80, 80, [i](cairo_t* cr) {
            const Color tint = mix(kShampoo[i], palette::white, 0.55);
            // The largest blob is drawn first so that the two smaller ones sit in front. Together
            // they stay within the 80 x 80 picture.
            foamBlob(cr, 34, 44, 24, tint);
            foamBlob(cr, 56, 30, 16, tint);
            foamBlob(cr, 58, 58, 13, tint);
        });

    // The shower's water falls down and to the left from the shower head's corner;
    // the laser sparkles where its emitter is.
    gen.text(spa("bath_water.plist"),
             particlePlist({120, 225, 14, 260, 40, 0.9, 0.2, 0, -300, 18, 6, 10, rgb(0xcfeeff, 0.95),
                            rgb(0x9fd8ff, 0.2), 16, 10, "particle_water.png"}));
    // A spread of 180 around 90 degrees sends sparks in every direction, and without gravity they
    // fly straight. At a speed of 60 for 0.6 s a typical spark travels 36 units while its colour
    // fades to transparent.
    gen.text(spa("lazer.plist"), particlePlist({60, 90, 180, 60, 30, 0.6, 0.2, 0, 0, 22, 10, 4, rgb(0xfff4a8, 1.0),
                                                rgb(0xff7ab0, 0.0), 6, 6, "particle_sparkle.png"}));
}
