#pragma once

#include "PreviousYearResult.h"

#include <QMap>
#include <QString>
#include <QStringList>

// The periods of the BVMOVANT builder's files: six bimesters (accounting years up to 2019, the
// last one's file a BVER_ENC) or twelve months (from 2020, December's a BVER_ENC), and the
// checks of the paths the user picked for them.
class BvmovAntPeriods
{
public:
    enum class Mode { Bimestral, Mensal };

    // PerIncorpBalVer of an accounting year ("2019").
    static Mode modeOf(const QString &accountingYear);
    // "Bimestral" or "Mensal".
    static QString PerIncorpBalVer(Mode mode);
    static int count(Mode mode) { return mode == Mode::Bimestral ? 6 : 12; }
    // The month names of the twelve period combos, "Janeiro" to "Dezembro".
    static const QStringList &monthNames();

    // Whether every period of the mode has a path (trimmed) whose file exists, and no path
    // serves two periods (without regard to letter case): the findings, each ending in CR.
    // paths: the twelve combos' texts, January first; year: the accounting year in force.
    static PreviousYearResult ValidaArquivosBAL_VER(const QStringList &paths, Mode mode,
                                                    const QString &accountingYear);

    // The paths accepted so far per period (ValidaArquivoPeriodo).
    using AcceptedPaths = QMap<int, QString>;
    // Refuses Arquivo when another period holds it (without regard to letter case); otherwise
    // records it as period's path, which gives up its former one. An empty path passes.
    static PreviousYearResult ValidaArquivosBAL_VER_II(const QString &Arquivo, int period,
                                                       AcceptedPaths &accepted);
    static QString duplicateMessage(const QString &path);
};
