#pragma once

#include <QString>

class ReportFiles;
class RunInterruption;
class Tdm;

// The RGF annex I part of the headless annex run: per entity scope, the calculation in memory
// and the layout of the dialog's summary (written as PDF/A and xlsx when a folder is given),
// timed against its statements alone (each expense line's statement of both years, fetched),
// then the summary's RCL and limit lines. A period reference reads the RS consortium accounts of
// that period, as the dialog's consortium box does.
class Rgf1Run
{
public:
    struct Options
    {
        // "01" to "12", or a period: "Q1" to "Q3" (four months), "S1" or "S2" (six months).
        QString referencia;
        // "C", "E", "L" or "UG"; empty runs the first three and, with an entity, "UG".
        QString escopo;
        QString entidade;
        // "N" the state's layout, as the dialog; "S" the standard one.
        QString layout = QStringLiteral("N");
    };

    Rgf1Run(Tdm &dm, const Options &options, ReportFiles &files,
            const RunInterruption &interruption);

    // Prints a line per scope; false when a calculation failed or the reference is not valid.
    // After a signal no further scope is begun.
    bool run();

private:
    bool runScope(const QString &escopo);
    QString mes() const;
    QString periodo() const;
    QString tipoUG();

    Tdm &m_dm;
    Options m_options;
    ReportFiles &m_files;
    const RunInterruption &m_interruption;
};
