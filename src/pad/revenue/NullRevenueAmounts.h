#pragma once

#include "pad/PadFinding.h"

#include "platform/db/NamedStatement.h"

#include <QStringList>

class Connection;
struct PadRun;

// The amounts of the run's entity's revenue lines that RECEITA and BAL_REC sum and that are
// null: a forecast (RECORC.TOTOR), its monthly schedule (PREREC.TOTAL), a collection up to the
// period's end (RECEIT.VAREC) or a forecast alteration (RECALP.VALOR). A sum skips them, so the
// lines of their code and every level above it would lack the amount unsaid: each is a finding
// of the file (PadRegisterGaps), naming the revenue line and the empty column. So is an empty
// resource of a revenue line with amounts up to the period's month on an analytic code: no line
// of the files holds them, and an empty value is not the layout's "no resource"
// (RevenueRowType).
class NullRevenueAmounts
{
public:
    // resourceColumns: the columns of RECDIS the file's resource is made of.
    NullRevenueAmounts(const PadRun &run, Connection &connection,
                       QStringList resourceColumns = {QStringLiteral("FONCODIGO")});

    // One row per amount, in PadRegisterGaps' columns, in revenue line order.
    NamedStatement statement() const;
    // Logs one finding per row under the finding code and file; true when there was any.
    bool report(const QString &findingCode, const QString &file,
                const PadFindingSink &findings) const;

private:
    QString emptyResources() const;

    const PadRun &m_run;
    Connection &m_connection;
    QStringList m_resourceColumns;
};
