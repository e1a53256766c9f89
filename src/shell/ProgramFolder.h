#pragma once

#include <QString>

// The program's folder, home of the program's own VESKA.INI: the executable's folder unless a
// test or a tool has set another one. The path ends with "/".
class ProgramFolder
{
public:
    static QString path();
    static void setPath(const QString &folder);
    static void reset();

private:
    static QString s_override;
};
