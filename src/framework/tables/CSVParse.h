#pragma once
#include "engine/base/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace kids {

/// A small comma-separated file read into rows of text cells.
///
/// One line is one row (the header line, if any, is row 0 like every other).
/// A cell may be wrapped in double quotes to carry separators; there is no
/// escape for a quote inside a quoted cell. Cells are kept byte for byte.
class CSVParse : public engine::Ref {
public:
    using Row = std::vector<std::string>;

    /// Returns an autoreleased parser over the file (separator ","), or null
    /// when the file cannot be read.
    static CSVParse* create(const std::string& fileName);

    /// Every character of `separators` ends a cell.
    explicit CSVParse(std::string separators = ",");

    /// Resolves the name through the search paths and appends the file's rows.
    /// False, rows untouched, when the file cannot be read.
    bool loadFile(const std::string& fileName);

    unsigned getRows() const { return static_cast<unsigned>(m_rows.size()); }
    std::vector<Row> getAllDatas() const { return m_rows; }
    /// The number of cells of one row; 0 outside the grid.
    unsigned getCols(unsigned row) const { return row < m_rows.size() ? static_cast<unsigned>(m_rows[row].size()) : 0; }
    /// "" outside the grid. The text belongs to the parser.
    const std::string& getData(unsigned row, unsigned col) const;
    /// The column of the first header cell (row 0) equal to name; -1 when
    /// there is none or row is not a row of the parser.
    int findColsData(unsigned row, const std::string& name) const;
    /// The cell of `row` under the header cell named `colName`; "" when absent.
    const std::string& getDatas(unsigned row, const std::string& colName) const;
    /// Hands every row of at least `cellCount` cells to `readRow` in file order; a shorter
    /// row gets one log line, prefixed with `reader`, and is skipped.
    void forEachRow(unsigned cellCount, const char* reader,
                    const std::function<void(unsigned row, const Row& cells)>& readRow) const;

    // --- cutting, exposed for the table readers' tests ---
    /// Cuts one line (without its line end) into cells; an empty line gives none.
    void split(const std::string& line, Row& cells) const;
    /// Reads a quoted cell whose text starts at `start` (just after the quote);
    /// returns the position just after the closing quote, or start - 1 when
    /// the quote is never closed (the cell is then empty).
    size_t advquoted(const std::string& line, std::string& cell, size_t start) const;
    /// Reads a plain cell from `start`; returns the index of the separator
    /// that ends it, or the line length.
    size_t advplain(const std::string& line, std::string& cell, size_t start) const;

    /// Appends the rows of a whole file's bytes, split at line feeds.
    void parseText(const std::string& text);

private:
    std::string m_separators;
    std::vector<Row> m_rows;
};

} // namespace kids
