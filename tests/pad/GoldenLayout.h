#pragma once

#include <QString>

#include <utility>
#include <vector>

// Helpers for detail lines written by hand from a file's layout: a line is listed field by
// field with the width the layout gives each.
namespace GoldenLayout {

using Fields = std::vector<std::pair<QString, int>>;

// The line of the fields in order; a field of the wrong width is a mistake in the expectation
// itself and fails the test.
QString layout(const Fields &fields);
QString blanks(int n);
QString zeros(int n);
// The text blank-padded on the right to width.
QString padded(const QString &text, int width);

} // namespace GoldenLayout
