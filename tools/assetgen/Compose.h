// The review sheets' composer: pictures read back from the written content and drawn at
// the design positions and z-orders the game gives them, so misplaced parts show.
#pragma once

#include <cairo.h>

#include <map>
#include <string>
#include <vector>

namespace review {

/// A picture the game places: its name as the code asks for it, its centre in design
/// units (y up, on a 640 x 960 screen), its z-order and its scale.
struct Part {
    std::string name;
    double x, y;
    int z;
    double scale = 1;
};

class Composer {
public:
    /// Finds pictures under the resource root by the game's search (layout::find).
    explicit Composer(std::string root);
    ~Composer();
    Composer(const Composer&) = delete;
    Composer& operator=(const Composer&) = delete;

    /// Draws the parts in z order (their order among equals) onto cr; false when one is missing
    /// (said once per name on stderr).
    bool compose(cairo_t* cr, std::vector<Part> parts);
    /// No part was missing so far.
    bool ok() const { return ok_; }

private:
    cairo_surface_t* load(const std::string& name);

    std::string root_;
    std::map<std::string, cairo_surface_t*> cache_;
    bool ok_ = true;
};

}  // namespace review
