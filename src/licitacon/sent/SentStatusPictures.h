#pragma once

#include <QPixmap>
#include <QString>

#include <optional>

// The 16 x 16 pictures of a sent mark: 0 an empty check box, 1 a blue tick, 2 a green tick.
class SentStatusPictures
{
public:
    static constexpr int Side = 16;

    static QPixmap pixmap(int image);
    // "S" picture 2, "X" picture 1, "N" or empty picture 0, any other mark none.
    static std::optional<int> imageOf(const QString &mark);
};
