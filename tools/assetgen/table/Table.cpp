/*
 * Gathers wardrobe items, make-up patterns and eye lenses into one list of rows and writes it as
 * CSV text. The same list feeds the review pictures, drawn only when the environment variable is
 * set, so they show what the table says. A failed review is only reported on stderr.
 */
#include "table/Table.h"

#include "Generator.h"
#include "Stations.h"
#include "dressup/Figure.h"
#include "dressup/Wardrobe.h"
#include "makeup/Patterns.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace table {

namespace {

// Two decimals at most, without trailing zeros: 318.50 becomes "318.5", 320.00 becomes "320", and
// -0.001, printed as "-0.00", ends as "0".
std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

}  // namespace

std::vector<Row> rows() {
    std::vector<Row> out;
    // Ids run on through all three groups, so an added row shifts every id after it.
    int id = 1;
    for (const dressup::Item& it : dressup::catalogue()) {
        // Runs parallel to the item's pictures, so r.picture indexes both.
        std::vector<dressup::Placement> at;
        for (const dressup::Picture& p : it.pictures) at.push_back(dressup::place(p));
        for (const dressup::Row& r : it.rows) {
            const dressup::Placement& a = at[static_cast<size_t>(r.picture)];
            const double x = r.mirrored ? dressup::mirrorX(a.cx) : a.cx;
            out.push_back(
                Row{id++, it.kind, it.name(), it.pictures[static_cast<size_t>(r.picture)].file, x, a.cy, r.z});
        }
    }
    for (const makeup::Pattern& p : makeup::patterns())
        out.push_back(Row{id++, p.kind, p.name(), p.file, p.layer->x, p.layer->y, p.layer->z});
    for (int n = 1; n <= makeup::kLensCount; ++n) {
        const std::string name = "eye_" + std::to_string(n), file = name + ".png";
        // Both eyes share one name and file, so a lookup by name finds the pair.
        out.push_back(Row{id++, "eye", name, file, makeup::kLeftEyeX, makeup::kEyeY, makeup::kEyeZ});
        out.push_back(Row{id++, "eye", name, file, makeup::kRightEyeX, makeup::kEyeY, makeup::kEyeZ});
    }
    return out;
}

std::string csv(const std::vector<Row>& rows) {
    std::string text;
    for (const Row& r : rows) {
        // Pictures keep their own colours: white tint in RGB mode leaves them as drawn.
        text += std::to_string(r.id) + "," + r.type + "," + r.name + "," + r.file + ",\"{" + number(r.x) + "," +
                number(r.y) + "}\"," + std::to_string(r.z) + ",1,0,\"{255,255,255}\",RGB\n";
    }
    return text;
}

}  // namespace table

void generateTable(Generator& gen) {
    const std::vector<table::Row> rows = table::rows();
    gen.text("componet.csv", table::csv(rows));
    // Review pictures only when asked for: they are for people, not for the game.
    if (const char* dir = std::getenv("SALON_ASSETGEN_REVIEW"))
        if (!table::writeReviews(gen.resourceRoot(), dir, rows)) std::fprintf(stderr, "assetgen: review incomplete\n");
}
