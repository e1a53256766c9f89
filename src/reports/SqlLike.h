#pragma once

#include <QStringView>

// The engine's LIKE on a text already read: '%' stands for any run of characters, '_' for
// exactly one; every other character matches only itself, case and trailing blanks included.
namespace SqlLike {

bool matches(QStringView text, QStringView pattern);

} // namespace SqlLike
