// The dress-up station: bodies and default hair of the four girls, every
// clothing item with its icon, the kind strip's buttons and the popup frame
// shared with the make-up station.
#include "Draw.h"
#include "Generator.h"
#include "Layout.h"
#include "Stations.h"
#include "dressup/Icons.h"
#include "dressup/Wardrobe.h"

#include <cmath>

using draw::Color;
namespace pal = draw::palette;

namespace {

void writePicture(Generator& gen, const dressup::Picture& p) {
    const dressup::Placement at = dressup::place(p);
    gen.png(layout::res(p.folder, p.file), at.width, at.height, [&](cairo_t* cr) { dressup::paint(cr, p, at); });
}

// The popup panel: a 600 × 500 grid in the middle, a frame around it and
// room at the top right for the close button, 280 right and 270 up of the centre.
constexpr int kPopWidth = 628, kPopHeight = 584;

void drawPopBackground(cairo_t* cr) {
    const double w = kPopWidth, h = kPopHeight;
    draw::dropShadow(cr, w / 2 + 4, h / 2 + 6, w / 2 - 10, h / 2 - 10);
    draw::roundedRect(cr, 6, 8, w - 14, h - 16, 40);
    draw::fillShaded(cr, draw::rgb(0xffc8dc), 0.15);
    draw::outline(cr, 6, draw::mix(pal::hotPink, pal::outline, 0.5));
    // The grid's window, lighter, exactly 600 × 500 plus a small rim.
    const double gx = w / 2 - 304, gy = h / 2 - 254;
    draw::roundedRect(cr, gx, gy, 608, 508, 26);
    draw::setColor(cr, pal::cream);
    cairo_fill_preserve(cr);
    draw::outline(cr, 3, draw::shade(draw::rgb(0xffc8dc), -0.25));
    // Little hearts along the top rim.
    for (int k = 0; k < 5; ++k) {
        draw::heart(cr, 120 + k * 80, 17, 6);
        draw::setColor(cr, draw::withAlpha(pal::white, 0.8));
        cairo_fill(cr);
    }
}

void drawIconBackground(cairo_t* cr) {
    draw::roundedRect(cr, 4, 4, 112, 112, 22);
    draw::fillShaded(cr, draw::rgb(0xfff3f8), 0.1);
    draw::outline(cr, 3.5, draw::mix(pal::pink, pal::outline, 0.35));
    draw::roundedRect(cr, 11, 11, 98, 98, 16);
    draw::setColor(cr, draw::withAlpha(pal::lilac, 0.18));
    cairo_fill(cr);
}

void drawCloseButton(cairo_t* cr) {
    const double c = 36;
    draw::dropShadow(cr, c + 2, c + 3, 31, 31);
    draw::circle(cr, c, c, 30);
    draw::shape(cr, pal::hotPink, 4);
    draw::gloss(cr, c - 10, c - 13, 10, 6, 0.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 7);
    draw::setColor(cr, pal::white);
    cairo_move_to(cr, c - 11, c - 11);
    cairo_line_to(cr, c + 11, c + 11);
    cairo_move_to(cr, c + 11, c - 11);
    cairo_line_to(cr, c - 11, c + 11);
    cairo_stroke(cr);
}

}  // namespace

void generateDressUp(Generator& gen) {
    gen.sheet("dressup");
    for (int n = 1; n <= 4; ++n) {
        writePicture(gen, dressup::bodyPicture(n));
        writePicture(gen, dressup::defaultHairPicture(n));
    }
    for (const dressup::KindCount& k : dressup::kinds())
        gen.png(layout::res("dressup", std::string("tools_") + k.kind + ".png"), dressup::kButtonWidth,
                dressup::kButtonHeight, [&](cairo_t* cr) { dressup::drawKindButton(cr, k.kind); });
    gen.png(layout::res("dressup", "pop_bg.png"), kPopWidth, kPopHeight, drawPopBackground);
    gen.png(layout::res("dressup", "icon_bg.png"), 120, 120, drawIconBackground);
    gen.png(layout::res("dressup", "btn_close.png"), 72, 72, drawCloseButton);

    gen.sheet("dressup-items");
    for (const dressup::Item& it : dressup::catalogue())
        for (const dressup::Picture& p : it.pictures) writePicture(gen, p);

    gen.sheet("dressup-icons");
    for (const dressup::Item& it : dressup::catalogue()) {
        gen.png(layout::res("dressup/" + it.kind + "/icon", "icon_" + it.name() + ".png"), icons::kIconSize,
                icons::kIconSize, [&](cairo_t* cr) {
                    icons::fitRecorded(cr, [&](cairo_t* rc) {
                        if (it.iconUnderlay) it.iconUnderlay(rc);
                        it.pictures[0].draw(rc);
                    });
                });
    }
}
