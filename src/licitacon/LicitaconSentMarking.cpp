#include "LicitaconSentMarking.h"

#include "LicitaconRun.h"
#include "LicitaconSentCandidates.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionGuard.h"

namespace {

// Event codes are compared by their first three letters, the part the court knows.
const QString tenderStatement = QStringLiteral(
        " update CADLICITACAO a set a.CADLIC = 'S', a.ENVIOU_TCE = 'S', a.DTENVIO_TCE = ? "
        " where a.DTENVIO_TCE is null and a.NUMLIC = ? "
        " and exists ( select x.NUMLIC from KOVAL_EVENTO x where x.TIPO = 'L' and "
        "X.NUMLIC = a.NLICITACAO and substring(x.TIPO_EVENTO from 1 for 3) in "
        "('ANO','ENC','EFI','EFH','EFC','REO') and x.DT_EVENTO <= ? ) "
        " and exists ( select y.NUMLIC from CADLIC y where y.NUMLIC = a.NUMLIC ");

const QString contractStatement = QStringLiteral(
        " update CONTRATOS a set a.ENVIOU_TCE = 'S', a.DTENVIO_TCE = ? "
        " where a.DTENVIO_TCE is null and a.CODIGO = ? "
        " and exists( select x.NUMLIC from KOVAL_EVENTO x where x.TIPO = 'C' and "
        "X.CONTRATO = a.CODIGO and substring(x.TIPO_EVENTO from 1 for 3) in ('CON','RES') "
        "and x.DT_EVENTO <= ? ) ");

// Runs the statement once per key; the rows it changed.
template<typename Keys>
qint64 markEach(Connection &connection, const QString &sql, const QDate &end, const Keys &keys)
{
    Query update(connection, sql);
    qint64 marked = 0;
    for (const auto &key : keys) {
        update.bindAll({end, key, end});
        update.execute();
        marked += update.rowsAffected();
    }
    return marked;
}

} // namespace

LicitaconSentMarking::Marked
LicitaconSentMarking::MarcaEnviados(Connection &connection, const LicitaconRun &run,
                                    const LicitaconSentCandidates &written)
{
    TransactionGuard guard(connection);
    Marked marked;
    marked.tenders = markTenders(connection, run, written);
    marked.contracts = markContracts(connection, run, written);
    guard.commit();
    return marked;
}

qint64 LicitaconSentMarking::markTenders(Connection &connection, const LicitaconRun &run,
                                         const LicitaconSentCandidates &written)
{
    return markEach(connection, tenderStatement + run.entity.filterAs(QStringLiteral("y")) + u')',
                    run.end, written.tenders);
}

qint64 LicitaconSentMarking::markContracts(Connection &connection, const LicitaconRun &run,
                                           const LicitaconSentCandidates &written)
{
    return markEach(connection, contractStatement + run.entity.filterAs(QStringLiteral("a")),
                    run.end, written.contracts);
}
