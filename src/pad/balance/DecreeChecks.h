#pragma once

#include "pad/PadFinding.h"

#include "platform/db/Decimal.h"

#include <QDate>
#include <QString>

#include <vector>

// The values of one budget alteration's decree line that the checks read, as the decree
// statement returns them.
struct DecreeLine
{
    QString lei;
    QDate dtLei;
    QString decreto;
    QDate dtLan;
    QString ie;
    QString ficha;
    QString recurso;
    Decimal debito;
};

// The checks of a decree line before it is written, in order "DEC_04" to "DEC_10": each failed
// check is one finding for the run's error log, of type "DECRETO", identified by the decree
// and, for the origin of the resource and the negative additional credit, the allocation.
class DecreeChecks
{
public:
    static std::vector<PadFinding> findingsOf(const DecreeLine &line);
};
