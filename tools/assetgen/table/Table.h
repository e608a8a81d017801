// The rows of "componet.csv": one set per item the game asks for, built from
// the dress-up catalogue and the make-up patterns, so every row names a
// picture the generator writes and puts it where that picture was drawn for.
#pragma once

#include <string>
#include <vector>

namespace table {

struct Row {
    int id;
    std::string type, name, file;
    double x, y;  // design position (y up)
    int z;
};

/// Every row in file order: dress-up kinds in strip order, then the make-up kinds, then the lenses.
std::vector<Row> rows();
/// The file's text: ten cells per row, positions and colours in double quotes, LF line ends.
std::string csv(const std::vector<Row>& rows);

/// Pictures of the dressed and made-up model composed from the written files and the rows alone,
/// for review. Writes outfit-N.png and makeup-N.png into dir; returns false when a picture is missing.
bool writeReviews(const std::string& resourceRoot, const std::string& dir, const std::vector<Row>& rows);

}  // namespace table
