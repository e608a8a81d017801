// The content generator's output side: every station draws its pictures and
// writes its tables through one Generator, which owns the resource root, keeps
// the output deterministic and collects the contact sheets.
//
// Sections: construction · output · contact sheets · bookkeeping
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class Generator {
public:
    /// resourceRoot receives the content; sheetDir the contact sheets (may be empty: no sheets).
    Generator(std::string resourceRoot, std::string sheetDir);
    ~Generator();
    Generator(const Generator&) = delete;
    Generator& operator=(const Generator&) = delete;

    // --- output ---

    /// relPath is relative to the resource root, e.g. "ui/bg/home_bg.jpg", "model_1/face.png".
    /// The extension picks the format (.png with alpha, .jpg flattened on white).
    /// draw gets a fresh transparent ARGB surface of width × height, origin top-left, y down.
    void png(const std::string& relPath, int width, int height, const std::function<void(cairo_t*)>& draw);
    /// Writes an already drawn ARGB32 surface (premultiplied, as Cairo keeps it).
    void image(const std::string& relPath, cairo_surface_t* surface);
    /// Text files: csv, plist, ...
    void text(const std::string& relPath, const std::string& content);
    /// Raw bytes (sounds, fonts).
    void binary(const std::string& relPath, const std::vector<std::uint8_t>& bytes);
    /// Copies a file from outside the tree (the font); false with a log line when it cannot.
    bool copyFile(const std::string& relPath, const std::string& sourcePath);

    // --- contact sheets ---

    /// Pictures written after this call belong to that station's sheet.
    void sheet(const std::string& station);
    /// Writes one PNG per station into the sheet folder. Called once at the end by main.
    void writeSheets();

    // --- bookkeeping ---

    /// True when relPath has been written in this run.
    bool written(const std::string& relPath) const;
    /// True when some file of that base name (no folder) has been written, wherever it went.
    bool hasName(const std::string& baseName) const;
    /// Every relPath written so far, in writing order.
    const std::vector<std::string>& files() const { return files_; }
    const std::string& resourceRoot() const { return root_; }
    /// Number of failed writes (the program exits non-zero when this is not 0).
    int failures() const { return failures_; }

private:
    struct Thumb {
        std::string name;
        cairo_surface_t* surface;  // owned
        int width, height;         // of the original picture
    };
    std::string fullPath(const std::string& relPath);
    void remember(const std::string& relPath);
    void addThumb(const std::string& relPath, cairo_surface_t* surface);

    std::string root_;
    std::string sheetDir_;
    std::string station_ = "misc";
    std::vector<std::string> stationOrder_;
    std::map<std::string, std::vector<Thumb>> thumbs_;
    std::vector<std::string> files_;
    std::map<std::string, int> seen_;
    int failures_ = 0;
};
