#include "LicitaconBaseAccount.h"

#include "LicitaconRecordName.h"

#include "platform/db/RowCursor.h"

#include <algorithm>
#include <map>

namespace {

using Owners = std::map<std::pair<QString, QString>, ExportLeftOut>;

ExportFinding unaccounted(const QString &tipo, qint64 missing, qint64 base)
{
    return {QStringLiteral("BAS01"), tipo, QStringLiteral("ARQUIVO: %1, REGISTROS").arg(tipo),
            QStringLiteral("%1 de %2 registros da origem do arquivo %3 não foram gerados nem "
                           "informados como deixados fora do arquivo.")
                    .arg(missing)
                    .arg(base)
                    .arg(tipo),
            QStringLiteral("ENTRE EM CONTATO COM O SUPORTE DO SISTEMA: AS LICITAÇÕES E OS "
                           "CONTRATOS DESTE ARQUIVO NÃO SERÃO MARCADOS COMO ENVIADOS ATÉ QUE "
                           "TODOS OS SEUS REGISTROS SEJAM GERADOS.")};
}

} // namespace

void LicitaconBaseAccount::noteLeftOut(const ExportLeftOut &leftOut)
{
    m_leftOut.emplace(leftOut.table, leftOut.key);
}

// A record reported may also have been written without the value it lacks: its rows then count
// twice, so the account tells only of base rows beyond all that was written and reported.
void LicitaconBaseAccount::check(Connection &connection, const NamedStatement &baseRows,
                                 const QString &tipo, qint64 recordsWritten,
                                 const ExportFindingSink &findings) const
{
    RowCursor cursor(connection, baseRows);
    cursor.open();
    qint64 base = 0;
    qint64 reported = 0;
    Owners owners;
    while (cursor.next()) {
        ++base;
        const QList<ExportLeftOut> identities = LicitaconRecordName::identities(cursor);
        const bool leftOut
                = std::any_of(identities.begin(), identities.end(), [this](const auto &record) {
                      return m_leftOut.count({record.table, record.key}) > 0;
                  });
        reported += leftOut ? 1 : 0;
        for (const ExportLeftOut &record : identities)
            owners.emplace(std::pair(record.table, record.key), record);
    }
    cursor.close();
    if (base <= recordsWritten + reported)
        return;
    ExportFinding finding = unaccounted(tipo, base - recordsWritten - reported, base);
    findings(finding);
    // The log keeps the first; each further one only notes its tender or contract.
    for (const auto &[key, owner] : owners) {
        finding.leftOutOf = owner;
        findings(finding);
    }
}
