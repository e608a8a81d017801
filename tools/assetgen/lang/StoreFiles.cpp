// The menu entry and the AppStream metadata in every language, written from the same words as
// the pictures and the dialogs: each template's "{{words}}" line becomes the translated keys.
#include "lang/StoreFiles.h"

#include "lang/Words.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace lang {

namespace {

constexpr const char* kMarker = "{{words}}";

// Makes a text fit for an element's content. It goes through the source once, so the "&" of an
// entity it has just added is not escaped again: "a<b&c" becomes "a&lt;b&amp;c".
std::string xmlEscaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else out += c;
    }
    return out;
}

// English has no suffix; every other language its locale.
std::string desktopKey(const char* key, const Words& w) {
    return w.store.locale.empty() ? std::string(key) : std::string(key) + "[" + w.store.locale + "]";
}

std::string xmlLang(const Words& w) {
    return w.store.locale.empty() ? std::string() : " xml:lang=\"" + w.store.locale + "\"";
}

// Groups the lines by key, then by language, so the plain English line leads each group:
// "Name=Beauty Salon", then "Name[fr]=Salon de beauté".
std::string desktopWords() {
    std::string out;
    for (const char* key : {"Name", "GenericName", "Comment", "Keywords"}) {
        for (const Words& w : all()) {
            // The key's first letter picks the text, which works while the letters differ; any
            // letter but N, G or C gets the keywords.
            const std::string& value = key[0] == 'N'   ? w.title
                                       : key[0] == 'G' ? w.store.genericName
                                       : key[0] == 'C' ? w.store.comment
                                                       : w.store.keywords;
            out += desktopKey(key, w) + "=" + value + "\n";
        }
    }
    return out;
}

std::string metainfoWords() {
    std::string out;
    for (const Words& w : all()) out += "  <name" + xmlLang(w) + ">" + xmlEscaped(w.title) + "</name>\n";
    for (const Words& w : all()) out += "  <summary" + xmlLang(w) + ">" + xmlEscaped(w.store.summary) + "</summary>\n";
    out += "  <description>\n";
    // The English text sets the number of paragraphs. Each paragraph is followed by its
    // translations, and a language with fewer is passed over for the rest.
    for (size_t p = 0; p < english().store.description.size(); ++p) {
        for (const Words& w : all()) {
            if (p < w.store.description.size())
                out += "    <p" + xmlLang(w) + ">" + xmlEscaped(w.store.description[p]) + "</p>\n";
        }
    }
    out += "  </description>\n";
    return out;
}

}  // namespace

// The output is opened only after the whole template has been read and its marker found, so a
// faulty template leaves an existing output file untouched.
bool writeStoreFile(const std::string& templatePath, const std::string& outPath, StoreFile kind) {
    std::ifstream in(templatePath);
    if (!in) {
        std::fprintf(stderr, "assetgen: cannot read %s\n", templatePath.c_str());
        return false;
    }
    std::string result, line;
    bool placed = false;
    while (std::getline(in, line)) {
        // The whole line must equal the marker; an indented one is copied as plain text.
        if (line == kMarker) {
            result += kind == StoreFile::DesktopEntry ? desktopWords() : metainfoWords();
            placed = true;
        } else {
            result += line + "\n";
        }
    }
    if (!placed) {
        std::fprintf(stderr, "assetgen: %s has no %s line\n", templatePath.c_str(), kMarker);
        return false;
    }
    std::ofstream out(outPath, std::ios::binary);
    out << result;
    // Flushing brings out write errors still waiting in the buffer, and a failed open shows up
    // here too.
    if (!out.flush()) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", outPath.c_str());
        return false;
    }
    return true;
}

}  // namespace lang
