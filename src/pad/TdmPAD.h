#pragma once

#include "platform/dataset/ClientDataSet.h"

#include <QObject>
#include <QString>

// The PAD data module: created at start after TdmLicitacon and living until the program ends;
// nothing opens when it is created. Its datasets and run state join it with the PAD export.
class TdmPAD : public QObject
{
    Q_OBJECT

public:
    explicit TdmPAD(QObject *parent = nullptr);

    // The members of entity group GRUPO as "(" TABELA "EMPRESA=3 OR " TABELA "EMPRESA=7)";
    // empty when the group has none. TABELA is a qualifier such as "TABEMPRESA." or empty.
    QString ACHA_GRUPO(const QString &TABELA, const QString &GRUPO);

    // The parameter row of KOVAL_PARAM.
    ClientDataSet cdsParam;
    // Scratch dataset on the current year; callers set its command text.
    ClientDataSet cdsAux;
    // The revenue code table; its command text is set by the screens that read it.
    ClientDataSet cdsRecTab;

    // True: the previous-year writers read the KOVAL_ work tables.
    bool ImpArqAntTabela = false;

private:
    void DataModuleCreate();
};

extern TdmPAD *dmPAD;
