#pragma once

#include <QString>

class ReportFiles;
class Tdm;

// RGF annex I as its module prints it: one month is computed and stored for a scope, then the
// module prints the stored month (laid out, and written as PDF/A and xlsx when a folder is
// given), with its page count and time.
class Rgf1ModuloRun
{
public:
    struct Options
    {
        // "01" to "12", two digits.
        QString mes;
        // "C", "E", "L" or "UG" (with the entity).
        QString escopo = QStringLiteral("C");
        QString entidade;
        QString layout = QStringLiteral("S");
        bool rclDetalhada = false;
    };

    Rgf1ModuloRun(Tdm &dm, const Options &options, ReportFiles &files);

    // False when the calculation failed or a file could not be written.
    bool run();

private:
    Tdm &m_dm;
    Options m_options;
    ReportFiles &m_files;
};
