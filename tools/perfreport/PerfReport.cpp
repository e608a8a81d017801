// salon_perfreport: turns Google Benchmark JSON results into the README's performance
// table (every figure beside its baseline and their ratio) and a bar plot of the frame
// time per scene (PNG, drawn with Cairo).
//
//   salon_perfreport RESULT.json [MORE.json...] --table OUT.md --plot OUT.png
//
// The table also names the machine (CPUs, date, the rasteriser's LP_NUM_THREADS) and the
// GL renderer and version.
#include "engine/render/GLContext.h"
#include "engine/render/GLVersion.h"

#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// --- a small JSON reader: just what benchmark output needs ---

struct Json {
    // Null is the default, so a JSON null needs no field set. A number fills number, a string
    // text, an array items and an object members; true is stored as a Bool with number 1 and false
    // leaves number at 0.
    enum class Kind { Null, Bool, Number, String, Array, Object } kind = Kind::Null;
    double number = 0.0;
    std::string text;
    std::vector<Json> items;
    // A list, not a map: members keep the order of the file and duplicate keys are all kept.
    std::vector<std::pair<std::string, Json>> members;

    // A linear search that returns the first member of that name, or nullptr. On anything but an
    // object members is empty, so the answer is also nullptr. The pointer is into this value and
    // lasts only while members is unchanged.
    const Json* get(const std::string& key) const {
        for (const auto& m : members)
            if (m.first == key) return &m.second;
        return nullptr;
    }
    // The fallback covers a missing key as well as a value of another kind, so a counter that a
    // benchmark did not report turns into the caller's default instead of an error.
    double numberOr(const std::string& key, double fallback) const {
        const Json* j = get(key);
        return j && j->kind == Kind::Number ? j->number : fallback;
    }
    // Same rule as numberOr: a number or null under this key also gives the fallback, with no
    // conversion to text.
    std::string textOr(const std::string& key, const std::string& fallback) const {
        const Json* j = get(key);
        return j && j->kind == Kind::String ? j->text : fallback;
    }
};

// A recursive-descent parser over one string. m_i is the shared cursor: each successful step
// leaves it just past what it consumed, and a false result stops the whole parse, so nothing
// backtracks.
class Reader {
public:
    // Keeps a reference, not a copy, so the string must outlive the Reader.
    explicit Reader(const std::string& s) : m_s(s) {}
    // Succeeds only when one value takes up the whole text, apart from white space around it. On
    // failure out may be partly filled and should not be used.
    bool parse(Json& out) {
        const bool ok = value(out);
        skip();
        return ok && m_i == m_s.size();
    }

private:
    void skip() {
        while (m_i < m_s.size() && std::isspace(static_cast<unsigned char>(m_s[m_i]))) ++m_i;
    }
    // Moves the cursor only on a match, so value() can try one word after another from the same
    // place.
    bool literal(const char* word) {
        const std::string w(word);
        if (m_s.compare(m_i, w.size(), w) != 0) return false;
        m_i += w.size();
        return true;
    }
    // Expects the cursor on the opening quote and leaves it after the closing one. It appends to
    // out, so callers pass an empty string. Text that ends before the closing quote is a failure.
    bool string(std::string& out) {
        if (m_s[m_i] != '"') return false;
        for (++m_i; m_i < m_s.size(); ++m_i) {
            const char c = m_s[m_i];
            if (c == '"') {
                ++m_i;
                return true;
            }
            if (c == '\\' && m_i + 1 < m_s.size()) {
                const char e = m_s[++m_i];
                if (e == 'n') out += '\n';
                else if (e == 't') out += '\t';
                else if (e == 'u') m_i += 4, out += '?';
                else out += e;
            } else {
                out += c;
            }
        }
        return false;
    }
    // Chooses the kind from the first character that is not white space and calls itself for
    // nested values. out must be freshly constructed, since members, items and text are added to,
    // and null relies on the default kind.
    bool value(Json& out) {
        skip();
        if (m_i >= m_s.size()) return false;
        const char c = m_s[m_i];
        if (c == '{') {
            out.kind = Json::Kind::Object;
            ++m_i;
            skip();
            // The empty object is handled before the loop, because the loop insists on a key. For
            // the same reason a trailing comma, as in {"a":1,}, is rejected: after the comma
            // string() meets '}' instead of a quote.
            if (m_i < m_s.size() && m_s[m_i] == '}') return ++m_i, true;
            for (;;) {
                skip();
                std::string key;
                if (m_i >= m_s.size() || !string(key)) return false;
                skip();
                if (m_i >= m_s.size() || m_s[m_i] != ':') return false;
                ++m_i;
                Json v;
                if (!value(v)) return false;
                out.members.emplace_back(key, std::move(v));
                skip();
                if (m_i < m_s.size() && m_s[m_i] == ',') {
                    ++m_i;
                    continue;
                }
                if (m_i < m_s.size() && m_s[m_i] == '}') return ++m_i, true;
                return false;
            }
        }
        if (c == '[') {
            out.kind = Json::Kind::Array;
            ++m_i;
            skip();
            // As with objects, [] must be caught here; inside the loop value() would meet ']' and
            // fail, which is also what rejects [1,].
            if (m_i < m_s.size() && m_s[m_i] == ']') return ++m_i, true;
            for (;;) {
                Json v;
                if (!value(v)) return false;
                out.items.push_back(std::move(v));
                skip();
                if (m_i < m_s.size() && m_s[m_i] == ',') {
                    ++m_i;
                    continue;
                }
                if (m_i < m_s.size() && m_s[m_i] == ']') return ++m_i, true;
                return false;
            }
        }
        if (c == '"') {
            out.kind = Json::Kind::String;
            return string(out.text);
        }
        // The comma expression sets both fields and yields true. The number 1 is what lets main
        // test error_occurred with a plain != 0.
        if (literal("true")) return out.kind = Json::Kind::Bool, out.number = 1, true;
        if (literal("false")) return out.kind = Json::Kind::Bool, true;
        if (literal("null")) return true;
        char* end = nullptr;
        // strtod finds the end of the number itself, and c_str() is null-terminated, so it stops
        // at the end of the text at the latest. It also takes spellings such as NaN and Infinity,
        // which strict JSON lacks.
        out.number = std::strtod(m_s.c_str() + m_i, &end);
        // No character consumed means this was no number either, and with that no kind of value at
        // all.
        if (end == m_s.c_str() + m_i) return false;
        out.kind = Json::Kind::Number;
        m_i = size_t(end - m_s.c_str());
        return true;
    }

    const std::string& m_s;
    size_t m_i = 0;
};

// --- the figures ---

struct Row {
    // Lower ranks come first, and rows of equal rank stay in the order they were added.
    int rank = 50; ///< where the row goes: the figures the README names first
    std::string figure;
    // value and baseline are both in unit, so whoever fills a row converts first. A baseline of 0
    // means there is none to compare with.
    double value = 0.0;
    double baseline = 0.0;
    std::string unit;
    std::string baselineName;
    std::string note;
};

// Fewer decimals as the value grows, to keep about three significant digits: 250.4 gives "250",
// 12.34 gives "12.3", 1.234 gives "1.23" and 0.05 gives "0.0500". Zero and negative values fall to
// the last case, so a missing counter shows as "0.0000".
std::string format(double v, const std::string& unit) {
    char text[64];
    if (v >= 100.0) std::snprintf(text, sizeof(text), "%.0f %s", v, unit.c_str());
    else if (v >= 10.0) std::snprintf(text, sizeof(text), "%.1f %s", v, unit.c_str());
    else if (v >= 0.1) std::snprintf(text, sizeof(text), "%.2f %s", v, unit.c_str());
    else std::snprintf(text, sizeof(text), "%.4f %s", v, unit.c_str());
    return text;
}

// A zero or negative baseline gives "-", which avoids the division and marks rows without a usable
// baseline.
std::string ratio(double v, double b) {
    if (b <= 0.0) return "-";
    char text[32];
    // A ratio far below one (a still frame against a drawn one) keeps its digits.
    const double r = v / b;
    // 3 against 2 gives "1.50", while 0.02 against 5 gives "4.0e-03" where two decimals would show
    // "0.00". The r > 0.0 test keeps an exact zero as "0.00".
    std::snprintf(text, sizeof(text), r > 0.0 && r < 0.01 ? "%.1e" : "%.2f", r);
    return text;
}

/// The album sizes the report compares with the same album of 10 pictures: benchmark argument, words.
const std::pair<const char*, const char*> kAlbumSizes[] = {{"100", "100"}, {"5000", "5,000"}};

// One benchmarked scene state, filled from the counters of a BM_SceneFrame/ entry. It feeds the
// bar plot as well as the frame and fill rows of the table.
struct SceneFrame {
    std::string state;
    double frameMs = 0.0;
    double rawMs = 0.0;      ///< bare GL calls drawing the same blended and opaque screens
    double fill = 0.0;       ///< blended screens per frame
    double opaqueFill = 0.0; ///< screens written unblended per frame
    double textureMb = 0.0;  ///< texture bytes resident in that state
};

/// Scene states in play order, as the plot shows them.
const std::vector<std::string>& sceneOrder() {
    static const std::vector<std::string> order = {"home",          "model_select",  "spa_page_1", "spa_page_2",
                                                   "spa_page_3",    "spa_page_4",    "spa_page_5", "spa_page_6",
                                                   "makeup_page_1", "makeup_page_2", "dressup",    "share"};
    return order;
}

// A state missing from the list gets the list's size, one past the last index, and so sorts after
// all known states.
size_t orderOf(const std::string& state) {
    const auto& order = sceneOrder();
    return size_t(std::find(order.begin(), order.end(), state) - order.begin());
}

// Draws one bar per scene, top to bottom in the order given, so the caller sorts first. Returns
// false when the PNG cannot be written.
bool plot(const std::vector<SceneFrame>& scenes, const std::string& path) {
    const int rowHeight = 34, left = 170, right = 90, top = 56, bottom = 44;
    const int width = 860;
    // The picture grows with the number of scenes: 12 of them give 56 + 44 + 12 * 34 = 508 pixels.
    const int height = top + bottom + rowHeight * int(scenes.size());
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);

    // Starting at 1.0 keeps the division below from dividing by zero when all times are 0.
    // Baselines count too, so that a blue mark beyond the longest bar still falls inside the chart
    // area.
    double longest = 1.0;
    for (const SceneFrame& s : scenes) longest = std::max({longest, s.frameMs, s.rawMs});
    // Pixels per millisecond. The bars have 860 - 170 - 90 = 600 pixels, so with a longest time of
    // 12 ms each millisecond takes 50. The right margin is left for the label after the longest
    // bar.
    const double scale = double(width - left - right) / longest;

    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 17);
    cairo_set_source_rgb(cr, 0.15, 0.15, 0.2);
    cairo_move_to(cr, 16, 30);
    cairo_show_text(cr, "CPU time per frame per scene (640x960, GL finished each frame)");
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 13);

    for (size_t i = 0; i < scenes.size(); ++i) {
        const SceneFrame& s = scenes[i];
        const double y = top + rowHeight * double(i);
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.25);
        cairo_text_extents_t ext;
        // The name's width is measured first so that it can be right-aligned, ending 10 pixels
        // before the bars begin.
        cairo_text_extents(cr, s.state.c_str(), &ext);
        cairo_move_to(cr, left - 10 - ext.width, y + rowHeight * 0.62);
        cairo_show_text(cr, s.state.c_str());

        cairo_set_source_rgb(cr, 0.91, 0.42, 0.62);
        cairo_rectangle(cr, left, y + 6, s.frameMs * scale, rowHeight - 12);
        cairo_fill(cr);
        // Bare GL's frame of the same fill, in the same run: the baseline.
        cairo_set_source_rgb(cr, 0.25, 0.35, 0.7);
        // Drawn after the bar, so the mark stays visible where it crosses it, and 3 pixels taller
        // than the bar at either end.
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, left + s.rawMs * scale, y + 3);
        cairo_line_to(cr, left + s.rawMs * scale, y + rowHeight - 3);
        cairo_stroke(cr);

        char label[32];
        std::snprintf(label, sizeof(label), "%.1f ms", s.frameMs);
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.25);
        cairo_move_to(cr, left + s.frameMs * scale + 6, y + rowHeight * 0.62);
        cairo_show_text(cr, label);
    }
    cairo_set_source_rgb(cr, 0.25, 0.35, 0.7);
    cairo_move_to(cr, left, height - 16);
    cairo_show_text(cr, "| blue mark: bare GL drawing the scene's blended and opaque screens, same run (the baseline)");

    cairo_destroy(cr);
    // Cairo keeps errors in its objects and turns later calls on them into no-ops, so this one
    // status also reports a surface that could not be created. The surface is released on success
    // and failure alike.
    const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

// Opens a context of its own just for this query and holds it until both strings are built.
// Without one the report is still written, with a phrase in place of the renderer.
std::string glDescription() {
    std::unique_ptr<engine::GLContext> context = engine::GLContext::createSurfaceless();
    if (!context) return "no GL context";
    return context->getRendererName() + ", " + engine::getGLVersionString();
}

} // namespace

// Reads all inputs, adds the rows that need several benchmarks, sorts, then writes the table and
// the plot. Returns 2 for wrong arguments, and 1 when a file cannot be read, parsed or written,
// when there are no scenes, or when a benchmark reported an error.
int main(int argc, char** argv) {
    std::vector<std::string> inputs;
    std::string tablePath, plotPath;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option given last, without its value, falls through to inputs; its path then stays
        // empty and the usage text is shown.
        if (arg == "--table" && i + 1 < argc) tablePath = argv[++i];
        else if (arg == "--plot" && i + 1 < argc) plotPath = argv[++i];
        else inputs.push_back(arg);
    }
    if (inputs.empty() || tablePath.empty() || plotPath.empty()) {
        std::fprintf(stderr, "usage: salon_perfreport RESULT.json [MORE.json...] --table OUT.md --plot OUT.png\n");
        return 2;
    }

    std::vector<Row> rows;
    std::vector<SceneFrame> scenes;
    /// Per state: frame ms with the pictures fitted and loaded whole and blended, measured in turns.
    std::map<std::string, std::pair<double, double>> unfitted;
    /// Per device frame size (WxH): the busiest spa page's frame ms and the process's peak MB.
    std::map<std::string, std::pair<double, double>> frameSizes;
    // Keyed by the size as written in the benchmark's name, such as "10" or "5000", which is why
    // kAlbumSizes holds its sizes as text.
    std::map<std::string, double> albumMemory; ///< resident MB with the album of N pictures open
    std::string machine;
    std::vector<std::string> problems;
    for (const std::string& input : inputs) {
        std::ifstream in(input);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Json root;
        // One unreadable or malformed input ends the run before any output is written, so a table
        // is not built from only some of the files.
        if (text.empty() || !Reader(text).parse(root)) {
            std::fprintf(stderr, "salon_perfreport: %s is not benchmark JSON\n", input.c_str());
            return 1;
        }
        // Only the first file with a context describes the machine; the text is never empty after
        // that, so later files are passed over.
        if (const Json* context = root.get("context"); context && machine.empty()) {
            char line[200];
            std::snprintf(line, sizeof(line), "%d CPUs at %.0f MHz, %s", int(context->numberOr("num_cpus", 0)),
                          context->numberOr("mhz_per_cpu", 0), context->textOr("date", "").c_str());
            machine = line;
            // Taken from this tool's own environment, not from the JSON, so it describes the
            // benchmarks only if both were run with the same setting.
            const char* threads = std::getenv("LP_NUM_THREADS");
            machine += std::string(", LP_NUM_THREADS=") + (threads && *threads ? threads : "unset");
        }
        const Json* list = root.get("benchmarks");
        if (!list) continue;
        for (const Json& b : list->items) {
            const std::string name = b.textOr("name", "?");
            // A failed benchmark adds no row. It is kept for the "Not measured" lines and for the
            // exit code.
            if (b.get("error_occurred") && b.get("error_occurred")->number != 0) {
                problems.push_back(name + ": " + b.textOr("error_message", "failed"));
                continue;
            }
            // rfind(prefix, 0) == 0 is a starts-with test, used because names may carry further
            // parts after a slash. The first matching branch wins, so the catch-all branches must
            // stay last.
            if (name.rfind("BM_StartupToFirstFrame", 0) == 0) {
                rows.push_back({10, "Start-up: launch to the first drawn frame", b.numberOr("startup_ms", 0),
                                b.numberOr("empty_first_frame_ms", 0), "ms", "an empty scene's first frame", ""});
            } else if (name.rfind("BM_SceneFrame/", 0) == 0) {
                // 14 is the length of "BM_SceneFrame/", and the state runs to the next slash:
                // "BM_SceneFrame/home/x" gives "home". With no further slash the count is huge and
                // substr clamps it to the end of the name. The offsets in the branches below work
                // the same way and must change with their prefixes.
                const std::string state = name.substr(14, name.find('/', 14) - 14);
                scenes.push_back({state, b.numberOr("frame_ms", 0), b.numberOr("raw_gl_ms", 0),
                                  b.numberOr("fill_screens", 0), b.numberOr("opaque_screens", 0),
                                  b.numberOr("texture_mb", 0)});
            } else if (name.rfind("BM_RawFill", 0) == 0) {
                char note[128];
                std::snprintf(note, sizeof(note), "fixed %.2f ms per frame; an opaque screen %.2f ms",
                              b.numberOr("fixed_ms", 0), b.numberOr("opaque_screen_ms", 0));
                rows.push_back({19, "Bare GL: a blended full screen (the yardstick of the scene rows)",
                                b.numberOr("blended_screen_ms", 0), b.numberOr("opaque_screen_ms", 0), "ms",
                                "an opaque full screen", note});
            } else if (name.rfind("BM_SpaFrameAtSize/", 0) == 0) {
                // The rows for these sizes compare two benchmarks, so the figures are only stored
                // here and paired after all inputs are read. A repeated size overwrites the
                // earlier one.
                frameSizes[name.substr(18, name.find('/', 18) - 18)] = {b.numberOr("frame_ms", 0),
                                                                        b.numberOr("peak_mb", 0)};
            } else if (name.rfind("BM_SceneFrameUnfitted/", 0) == 0) {
                // The order matters: first is the fitted time, which becomes the value, and second
                // the unfitted time, which becomes the baseline.
                unfitted[name.substr(22, name.find('/', 22) - 22)] = {b.numberOr("fitted_frame_ms", 0),
                                                                      b.numberOr("frame_ms", 0)};
            } else if (name.rfind("BM_PlayThroughResidentMemory", 0) == 0) {
                char note[64];
                std::snprintf(note, sizeof(note), "after it: %.0f MB; goal: peak <= 160 MB",
                              b.numberOr("resident_mb", 0));
                rows.push_back({40, "Peak resident memory of a play-through to the share screen, headless",
                                b.numberOr("peak_mb", 0), b.numberOr("before_launch_mb", 0), "MB",
                                "the process before launch", note});
                rows.push_back({42, "Texture bytes resident: the most at any frame of the play-through",
                                b.numberOr("texture_peak_mb", 0), b.numberOr("texture_at_share_mb", 0), "MB",
                                "the share screen's", "goal: <= 40 MB"});
            } else if (name.rfind("DesktopPlayThroughPeakMemory", 0) == 0) {
                rows.push_back({41, "Peak resident memory of a play-through to the share screen, window under Xvfb",
                                b.numberOr("peak_mb", 0), b.numberOr("first_frame_mb", 0), "MB",
                                "the window at its first frames", "goal: <= 150 MB"});
            } else if (name.rfind("DesktopScriptPeakMemory/spa_tour", 0) == 0) {
                rows.push_back({41, "Peak resident memory of a long spa visit (every tool), window under Xvfb",
                                b.numberOr("peak_mb", 0), b.numberOr("first_frame_mb", 0), "MB",
                                "the window at its first frames", "goal: <= 140 MB"});
            } else if (name.rfind("DesktopIdleHome", 0) == 0) {
                const double seconds = b.numberOr("seconds", 30);
                char figure[120];
                std::snprintf(figure, sizeof(figure),
                              "Untouched home screen in the window, music on: CPU seconds per %.0f s", seconds);
                rows.push_back({56, figure, b.numberOr("music_cpu_s", 0), b.numberOr("bare_music_cpu_s", 0), "s",
                                "a bare SDL window playing the same music", "goal: <= 0.15 s and ratio <= 2"});
                std::snprintf(figure, sizeof(figure),
                              "Untouched home screen in the window, music off: CPU seconds per %.0f s", seconds);
                rows.push_back({57, figure, b.numberOr("silent_cpu_s", 0), b.numberOr("bare_silent_cpu_s", 0), "s",
                                "a bare SDL window, its audio open and silent", "goal: <= 0.15 s and ratio <= 2"});
            } else if (name.rfind("BM_StrokePerStampFlushVersusOneBatch", 0) == 0) {
                rows.push_back({30, "Painting: a 200-stamp stroke, flushed per stamp",
                                b.numberOr("per_stamp_flush_us", 0), b.numberOr("one_batch_us", 0), "us",
                                "the same quads as one batch", "goal: ratio <= 3"});
            } else if (name.rfind("BM_PaintPercentVersusMemcpy", 0) == 0) {
                rows.push_back({31, "Painting: coverage (paintPercent) of a 366x459 canvas",
                                b.numberOr("paint_percent_us", 0), b.numberOr("memcpy_us", 0), "us",
                                "memcpy of the same bytes", "goal: ratio <= 4"});
            } else if (name.rfind("BM_AlbumOpening", 0) == 0) {
                char note[160];
                std::snprintf(note, sizeof(note), "goal: <= 50 ms; warm cache %.1f ms",
                              b.numberOr("first_frame_warm_ms", 0));
                rows.push_back({45, "Album of 1,000 pictures: first frame (cold cache)",
                                b.numberOr("first_frame_cold_ms", 0), b.numberOr("plain_frame_ms", 0), "ms",
                                "a drawn frame of the scene below", note});
                // The buffer can be reused because the row just added holds its own std::string
                // copy of the note.
                std::snprintf(note, sizeof(note), "goal: <= 2 s; warm %.0f ms; longest after a jump %.0f ms",
                              b.numberOr("visible_warm_ms", 0), b.numberOr("jump_visible_max_ms", 0));
                rows.push_back({46, "Album: every visible thumbnail shown (cold cache)",
                                b.numberOr("visible_cold_ms", 0), b.numberOr("plain_frame_ms", 0), "ms",
                                "a drawn frame of the scene below", note});
                std::snprintf(note, sizeof(note), "in %.0f frames; textures at most %.0f (limit %.0f)",
                              b.numberOr("all_cached_frames", 0), b.numberOr("most_textures", 0),
                              b.numberOr("texture_limit", 0));
                rows.push_back({47, "Album: all 1,000 thumbnails made and cached", b.numberOr("all_cached_ms", 0),
                                b.numberOr("plain_frame_ms", 0), "ms", "a drawn frame of the scene below", note});
            } else if (name.rfind("BM_AlbumSizes", 0) == 0) {
                for (const auto& [size, shown] : kAlbumSizes) {
                    // The counter's name is put together from the size, so "5000" reads
                    // first_frame_cold_cpu_ms_5000 and is set against the counter ending in _10.
                    rows.push_back(
                        {49, std::string("Album of ") + shown + " pictures: first frame (cold cache), CPU, in turns",
                         b.numberOr(std::string("first_frame_cold_cpu_ms_") + size, 0),
                         b.numberOr("first_frame_cold_cpu_ms_10", 0), "ms", "the same album of 10 pictures",
                         "goal: 5,000 within 10 % of 100"});
                }
                // The game reads the listing ahead; this is the opening that finds none.
                rows.push_back({49, "Album of 5,000 pictures: first opening, its listing not yet read, CPU, in turns",
                                b.numberOr("first_opening_cold_cpu_ms_5000", 0),
                                b.numberOr("first_opening_cold_cpu_ms_10", 0), "ms", "the same album of 10 pictures",
                                "no goal: read ahead on the loading screen"});
            } else if (name.rfind("BM_AlbumAtSize/", 0) == 0) {
                albumMemory[name.substr(15, name.find('/', 15) - 15)] = b.numberOr("album_mb", 0);
            } else if (name.rfind("BM_AlbumResidentMemory", 0) == 0) {
                char note[64];
                std::snprintf(note, sizeof(note), "goal: <= 20 MB above; %.1f MB above",
                              b.numberOr("above_plain_mb", 0));
                rows.push_back({48, "Resident memory with the album of 1,000 pictures open", b.numberOr("album_mb", 0),
                                b.numberOr("plain_mb", 0), "MB", "the same scene without the album", note});
            } else if (name.rfind("BM_IdleFrame/", 0) == 0) {
                const std::string state = name.substr(13, name.find('/', 13) - 13);
                // The counters are in milliseconds but the row is in microseconds: 0.02 ms is
                // shown as 20.0 us.
                rows.push_back({55, "Frame on a still screen (" + state + "), CPU",
                                b.numberOr("idle_cpu_ms", 0) * 1000.0, b.numberOr("drawn_cpu_ms", 0) * 1000.0, "us",
                                "a drawn frame of the same screen", "goal: ratio <= 0.05"});
            } else if (b.get("engine_ms")) {
                // This benchmark and the next are recognised by a counter they report, not by
                // name, so they are tested only after all the name prefixes.
                rows.push_back({50, "10,000 sprites of one texture, one frame", b.numberOr("engine_ms", 0),
                                b.numberOr("raw_ms", 0), "ms", "a raw GL loop of the same quads",
                                "draw calls: " + std::to_string(long(b.numberOr("draw_calls", 0)))});
            } else if (b.get("ratio_vs_empty_loop")) {
                // Nanoseconds become microseconds, and the loop's own time is recovered from the
                // ratio: 5000 ns empty at a ratio of 3 gives 5 us and 15 us.
                const double empty = b.numberOr("empty_loop_ns", 0) / 1000.0;
                rows.push_back({51, "Frame loop with 2,000 acting nodes", empty * b.numberOr("ratio_vs_empty_loop", 0),
                                empty, "us", "an empty frame loop", ""});
            } else {
                // Any other benchmark keeps its own name and unit. With a ratio counter the
                // baseline is worked back from it, 30 at a ratio of 1.5 giving 20, so the table
                // prints that ratio again; without one it is 0 and the column shows "-".
                rows.push_back({60, name, b.numberOr("real_time", 0),
                                b.numberOr("ratio", 0) > 0 ? b.numberOr("real_time", 0) / b.numberOr("ratio", 0) : 0,
                                b.textOr("time_unit", ""), "", ""});
            }
        }
    }

    // Has to come before the pointers into scenes are taken below, since sorting moves the
    // elements. Stable, so repeated entries of one state keep their input order.
    std::stable_sort(scenes.begin(), scenes.end(),
                     [](const SceneFrame& a, const SceneFrame& b) { return orderOf(a.state) < orderOf(b.state); });
    // Points into scenes, or stays null when no spa page was measured. On a tie the earlier page
    // wins, because only a strictly longer frame replaces it.
    const SceneFrame* busiestSpa = nullptr;
    for (const SceneFrame& s : scenes) {
        if (s.state.rfind("spa_page_", 0) == 0 && (!busiestSpa || s.frameMs > busiestSpa->frameMs)) busiestSpa = &s;
    }

    std::ostringstream table;
    table << "| Figure | Value | Baseline | Ratio | Notes |\n|---|---:|---|---:|---|\n";
    // Rows go into a string stream so that the same text can be written to the file and printed at
    // the end.
    auto line = [&table](const Row& r) {
        table << "| " << r.figure << " | " << format(r.value, r.unit) << " | " << format(r.baseline, r.unit) << " ("
              << r.baselineName << ") | " << ratio(r.value, r.baseline) << " | " << r.note << " |\n";
    };
    std::vector<Row> sceneRows;
    if (busiestSpa) {
        char note[96];
        std::snprintf(note, sizeof(note), "fill %.2f blended + %.2f opaque screens; goal: ratio <= 1.2",
                      busiestSpa->fill, busiestSpa->opaqueFill);
        rows.push_back(Row{20, "Frame: busiest spa page (" + busiestSpa->state + "), CPU", busiestSpa->frameMs,
                           busiestSpa->rawMs, "ms", "bare GL drawing the same fill", note});
    }
    for (const auto& [size, shown] : kAlbumSizes) {
        // Both the size and the album of 10 are needed. If either was not benchmarked the row is
        // left out instead of showing a zero.
        const auto at = albumMemory.find(size), ten = albumMemory.find("10");
        if (at == albumMemory.end() || ten == albumMemory.end()) continue;
        rows.push_back(Row{49, std::string("Resident memory with the album of ") + shown + " pictures open", at->second,
                           ten->second, "MB", "the same album of 10 pictures", "goal: 5,000 within 10 % of 100"});
    }
    const auto small = frameSizes.find("1080x1920"), large = frameSizes.find("2160x3840");
    // The larger frame has four times the pixels of the smaller, which serves as its baseline;
    // both must have been measured.
    if (small != frameSizes.end() && large != frameSizes.end()) {
        rows.push_back(Row{23, "Frame: busiest spa page at 2160x3840, CPU", large->second.first, small->second.first,
                           "ms", "the same at 1080x1920", "goal: ratio <= 1.2"});
        rows.push_back(Row{24, "Peak resident memory: busiest spa page at 2160x3840", large->second.second,
                           small->second.second, "MB", "the same at 1080x1920", "goal: ratio <= 1.1"});
    }
    // The map yields the states in alphabetical order, and the stable sort below keeps it, since
    // these rows share one rank.
    for (const auto& [state, frames] : unfitted) {
        rows.push_back(Row{21, "Frame: " + state + ", CPU, in turns", frames.first, frames.second, "ms",
                           "the same with the pictures loaded whole and blended", "goal: ratio <= 0.65"});
    }
    const SceneFrame* mostFill = nullptr;
    for (const SceneFrame& s : scenes)
        if (!mostFill || s.fill > mostFill->fill) mostFill = &s;
    if (mostFill) {
        // With a baseline of exactly one screen, the ratio column repeats the fill itself.
        rows.push_back(Row{22, "Blended fill per frame: the most of any scene state (" + mostFill->state + ")",
                           mostFill->fill, 1.0, "screens", "one full screen", "goal: <= 2.5 screens"});
    }
    // Every scene gets a row at the highest rank, so the full list closes the table. The busiest
    // spa page appears here again besides its own row near the top.
    for (const SceneFrame& s : scenes) {
        char note[96];
        std::snprintf(note, sizeof(note), "fill %.2f blended + %.2f opaque screens, textures %.1f MB", s.fill,
                      s.opaqueFill, s.textureMb);
        rows.push_back(
            Row{70, "Frame: " + s.state + ", CPU", s.frameMs, s.rawMs, "ms", "bare GL drawing the same fill", note});
    }
    // Must follow the last push_back. Stability matters because several figures share a rank: at
    // 49, for instance, the album timings stay ahead of the memory rows added later.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.rank < b.rank; });
    for (const Row& r : rows) line(r);
    table << "\nMachine: " << machine << "; GL: " << glDescription() << ".\n";
    for (const std::string& p : problems) table << "\nNot measured: " << p << "\n";

    std::ofstream out(tablePath);
    out << table.str();
    if (!out) {
        std::fprintf(stderr, "salon_perfreport: cannot write %s\n", tablePath.c_str());
        return 1;
    }
    // Checked only after the table is written, so inputs without scene benchmarks still leave a
    // table behind, though the run counts as failed.
    if (scenes.empty()) {
        std::fprintf(stderr, "salon_perfreport: no scene frames to plot\n");
        return 1;
    }
    if (!plot(scenes, plotPath)) {
        std::fprintf(stderr, "salon_perfreport: cannot write %s\n", plotPath.c_str());
        return 1;
    }
    std::fputs(table.str().c_str(), stdout);
    // Table and plot are complete at this point, but a benchmark that reported an error still
    // makes the exit code 1, so a calling script can notice the gap.
    return problems.empty() ? 0 : 1;
}
