#pragma once

#include <QIcon>

// The pictures of the status list's states and of its legend: 0 incorrect data (red), 1
// generated with records (green), 2 being written (yellow), 3 nothing found (grey), 4 could not
// be finished (black).
class ExportStatusIcons
{
public:
    static constexpr int Count = 5;

    static QIcon icon(int image);
    static QPixmap pixmap(int image);
};
