/*
 * Finds bank accounts in DESCON that lack a ledger account or an entity and reports each as a
 * register gap. Both queries keep only accounts with a detail row whose court ledger account is
 * outside 11351 and has balance records in months 1 to the run's end month. The first takes
 * accounts of the run's entity with a null BALCO. The second takes accounts with a null EMPRESA
 * whose balance records belong to the run's entity. The two are joined by UNION ALL, sorted by key
 * and missing column, and handed to PadRegisterGaps.
 */
#include "BankAccountGaps.h"

#include "pad/PadRegisterGaps.h"
#include "pad/PadRun.h"

namespace {

// A court ledger account of the detail c, other than an application fund's, with balance
// records of the months up to the end; "%1" the balance record's condition on its entity.
const QString detailWithBalances = QStringLiteral(
        "EXISTS (SELECT 1 FROM DESCON_DETALHE c WHERE c.CONTA = a.CONTA AND c.BALCO_TCE NOT LIKE "
        "'11351%' AND EXISTS (SELECT 1 FROM CONPLA_TCE_MES z %1 WHERE z.BALCO = c.BALCO_TCE AND "
        "z.MES > 0 AND z.MES <= :MES_FIM %2)) ");

} // namespace

BankAccountGaps::BankAccountGaps(const PadRun &run)
    : m_run(run)
{ }

NamedStatement BankAccountGaps::statement() const
{
    return {withoutLedgerAccount() + QStringLiteral("UNION ALL ") + withoutEntity()
                    + QStringLiteral("ORDER BY 1, 2"),
            {{QStringLiteral("MES_FIM"), Value(m_run.end.month())}}};
}

QString BankAccountGaps::withoutLedgerAccount() const
{
    return QStringLiteral("SELECT 'CONTA: ' || a.CONTA AS ROW_KEY, 'DESCON.BALCO' AS MISSING FROM "
                          "DESCON a INNER JOIN TABEMPRESA b ON b.EMPRESA = a.EMPRESA ")
           + m_run.entity.joinAs(QStringLiteral("b")) + QStringLiteral("WHERE a.BALCO IS NULL AND ")
           + detailWithBalances.arg(QString(), QStringLiteral("AND z.UG = a.EMPRESA"))
           + m_run.entity.filterAs(QStringLiteral("b")) + u' ';
}

QString BankAccountGaps::withoutEntity() const
{
    return QStringLiteral("SELECT 'CONTA: ' || a.CONTA, 'DESCON.EMPRESA' FROM DESCON a WHERE "
                          "a.EMPRESA IS NULL AND ")
           + detailWithBalances.arg(m_run.entity.joinOn(QStringLiteral("z.UG")),
                                    m_run.entity.filterOn(QStringLiteral("z.UG")));
}

bool BankAccountGaps::report(Connection &connection, const PadFindingSink &findings) const
{
    return PadRegisterGaps(QStringLiteral("CTA_04"), QStringLiteral("CTA_DISP"),
                           QStringLiteral("a conta bancária"), PadRegisterGaps::Gap::Value)
            .report(connection, statement(), findings);
}
