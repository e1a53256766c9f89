#pragma once

#include <QDate>
#include <QString>

struct PadRunSettings;
struct PadRunState;

// What the expenditure-execution writers read from the run: the end of the period, the entity
// filter (built from integer codes, " AND (TABEMPRESA.EMPRESA ...)"), the parameter settings of
// the data module and, for the entity-type look-up of PAGAMENT, the screen's entity choice.
struct ExpenditureSettings
{
    QDate dtFim;
    QString FILTRO_EMPRESA;
    QString vSIAPC = QStringLiteral("V");
    QString vMunicipio;
    QString vCampoContrato;
    bool porGrupo = false;
    int empresa = 0;

    // The settings of a validated run: its state, the screen's choices and the parameter
    // settings of the data module.
    static ExpenditureSettings fromRun(const PadRunState &state, const PadRunSettings &settings);
};
