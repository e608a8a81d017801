// The make-up station: every pattern picture at its layer's size, the lenses,
// the popup icons, the shelf products and the six brush tools.
#include "Draw.h"
#include "Generator.h"
#include "Layout.h"
#include "Stations.h"
#include "dressup/Figure.h"
#include "dressup/Icons.h"
#include "makeup/Patterns.h"
#include "makeup/Products.h"

// Files for patterns and icons follow from the pattern's own kind and number: the third lip gives
// folder "makeup/lip/icon" and file "icon_lip_3.png", so patterns() decides the full set written
// here.
void generateMakeUp(Generator& gen) {
    gen.sheet("makeup");
    for (const makeup::Art& a : makeup::tools()) gen.png(layout::res("makeup", a.file), a.width, a.height, a.draw);
    for (const makeup::Art& a : makeup::shelf()) gen.png(layout::res("makeup", a.file), a.width, a.height, a.draw);

    gen.sheet("makeup-patterns");
    for (const makeup::Pattern& p : makeup::patterns()) {
        const makeup::Layer& l = *p.layer;
        // The canvas is only as big as the layer, while p.draw works in spa-screen coordinates.
        // The layer's rectangle therefore has to be entered before the drawing runs.
        gen.png(layout::res(p.folder, p.file), l.width, l.height, [&](cairo_t* cr) {
            dressup::enterPiece(cr, l.x, l.y, l.width, l.height);
            p.draw(cr);
        });
    }
    // drawLens takes its centre as arguments, so a lens needs no layer transform: half of the
    // 76-unit canvas puts it at (38, 38).
    for (int n = 1; n <= makeup::kLensCount; ++n)
        gen.png(layout::res("makeup/eye", "eye_" + std::to_string(n) + ".png"), makeup::kLensSize, makeup::kLensSize,
                [n](cairo_t* cr) { makeup::drawLens(cr, n, makeup::kLensSize / 2.0, makeup::kLensSize / 2.0); });

    gen.sheet("makeup-icons");
    for (const makeup::Pattern& p : makeup::patterns())
        gen.png(layout::res(p.folder + "/icon", "icon_" + p.name() + ".png"), icons::kIconSize, icons::kIconSize,
                [&](cairo_t* cr) {
                    icons::fitRecorded(cr, p.icon, icons::kIconSize / 2.0, icons::kIconSize / 2.0, icons::kIconBox,
                                       3.0);
                });
    for (int n = 1; n <= makeup::kLensCount; ++n)
        gen.png(layout::res("makeup/eye/icon", "icon_eye_" + std::to_string(n) + ".png"), icons::kIconSize,
                icons::kIconSize, [n](cairo_t* cr) {
                    // The centre (320, 480) is the one the shadow and blush icons use too. Lenses
                    // are fitted to 84 instead of kIconBox.
                    icons::fitRecorded(
                        cr, [n](cairo_t* rc) { makeup::drawLens(rc, n, 320, 480); }, icons::kIconSize / 2.0,
                        icons::kIconSize / 2.0, 84, 3.0);
                });
}
