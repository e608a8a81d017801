/*
 * Turns a text file into a grid of string cells and answers lookups on it. loadFile fetches the
 * text, parseText cuts it into lines, and split passes each cell of a line to advquoted or
 * advplain, which return where that cell ended. Rows are appended, so a second load puts its rows
 * after the first one's, and references handed out earlier may then dangle.
 */
#include "framework/tables/CSVParse.h"

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/files/FileUtils.h"

#include <algorithm>

namespace kids {

namespace {

// Returned by reference for cells outside the grid, so it has to outlive the call.
const std::string kNoCell;

} // namespace

CSVParse* CSVParse::create(const std::string& fileName) {
    return engine::create<CSVParse>(&CSVParse::loadFile, fileName);
}

CSVParse::CSVParse(std::string separators) : m_separators(std::move(separators)) {}

bool CSVParse::loadFile(const std::string& fileName) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string fullPath = files->fullPathForFilename(fileName);
    if (fullPath.empty()) {
        return false;
    }
    const std::string text = files->getStringFromFile(fullPath);
    // An empty file fails like an unreadable one.
    if (text.empty()) {
        return false;
    }
    parseText(text);
    return true;
}

void CSVParse::parseText(const std::string& text) {
    size_t begin = 0;
    // A final line feed adds no row, but a blank line in between adds one without cells:
    // "a\n\nb\n" gives three rows.
    while (begin < text.size()) {
        size_t end = text.find('\n', begin);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string line = text.substr(begin, end - begin);
        // Cutting at the last carriage return makes CR LF files read like LF files.
        const size_t cr = line.rfind('\r');
        if (cr != std::string::npos) {
            line.erase(cr);
        }
        Row cells;
        split(line, cells);
        m_rows.push_back(std::move(cells));
        begin = end + 1;
    }
}

void CSVParse::split(const std::string& line, Row& cells) const {
    cells.clear();
    if (line.empty()) {
        return;
    }
    size_t p = 0;
    size_t end = 0;
    do {
        std::string cell;
        if (p < line.size() && line[p] == '"') {
            end = advquoted(line, cell, p + 1);
        } else {
            end = advplain(line, cell, p);
        }
        cells.push_back(std::move(cell));
        // Steps over the separator. In "a," the first pass ends at 1, below the length 2, so a
        // second pass adds the empty last cell.
        p = end + 1;
    } while (end < line.size());
}

size_t CSVParse::advquoted(const std::string& line, std::string& cell, size_t start) const {
    const size_t quote = line.find('"', start);
    if (quote == std::string::npos) {
        // Unclosed: the rest of the line is read again as plain cells.
        cell.clear();
        // The index of the opening quote, so split resumes just behind it: a line reading "ab,c
        // gives an empty cell, then ab, then c.
        return start - 1;
    }
    cell = line.substr(start, quote - start);
    return quote + 1;
}

size_t CSVParse::advplain(const std::string& line, std::string& cell, size_t start) const {
    // substr throws when its start lies beyond the end of the text.
    start = std::min(start, line.size());
    size_t end = line.find_first_of(m_separators, start);
    if (end == std::string::npos) {
        end = line.size();
    }
    cell = line.substr(start, end - start);
    return end;
}

const std::string& CSVParse::getData(unsigned row, unsigned col) const {
    if (row >= m_rows.size() || col >= m_rows[row].size()) {
        return kNoCell;
    }
    return m_rows[row][col];
}

int CSVParse::findColsData(unsigned row, const std::string& name) const {
    if (row >= m_rows.size()) {
        return -1;
    }
    const Row& header = m_rows[0];
    for (size_t i = 0; i < header.size(); ++i) {
        if (header[i] == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const std::string& CSVParse::getDatas(unsigned row, const std::string& colName) const {
    // A missing name gives -1, which becomes the largest unsigned value and fails getData's column
    // check.
    return getData(row, static_cast<unsigned>(findColsData(0, colName)));
}

void CSVParse::forEachRow(unsigned cellCount, const char* reader,
                          const std::function<void(unsigned row, const Row& cells)>& readRow) const {
    for (unsigned row = 0; row < getRows(); ++row) {
        const Row& cells = m_rows[row];
        if (cells.size() < cellCount) {
            engine::log("%s: row %u has %u cells instead of %u; skipped", reader, row,
                        static_cast<unsigned>(cells.size()), cellCount);
            continue;
        }
        readRow(row, cells);
    }
}

} // namespace kids
