/*
 * Decides which tenders (CADLICITACAO rows) and contracts the run marks as sent to the court, and
 * then marks them. In run order, closedAmong() keeps the written keys that have a qualifying
 * closing event by the end date and no send date. byKey() turns records left out by process code,
 * contract number or commission into keys. withoutLeftOut() drops those keys and logs an ENV01 or
 * ENV02 finding for each one it holds back. MarcaEnviados() then updates the remaining keys in a
 * snapshot transaction that is retried as a whole.
 */
#include "LicitaconSentMarking.h"

#include "LicitaconLeftOutRecords.h"
#include "LicitaconRun.h"
#include "LicitaconSentCandidates.h"

#include "shell/HeldRowWait.h"
#include "shell/RecordNames.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionGuard.h"
#include "platform/db/TransactionRetry.h"

#include <map>

namespace {

// "exists" the row of table whose key column equals the marked row's, of the run's entity. An
// update takes no join, so a group's join of its members goes in this subquery.
QString ofTheEntity(const LicitaconRun &run, const QString &table, const QString &key)
{
    // For CADLIC and NUMLIC this reads " and exists ( select y.NUMLIC from CADLIC y<join> where
    // y.NUMLIC = a.NUMLIC<filter>)"; the outer alias a must carry the same key column.
    return QStringLiteral(" and exists ( select y.%2 from %1 y").arg(table, key)
           + run.entity.joinAs(QStringLiteral("y")) + QStringLiteral(" where y.%1 = a.%1 ").arg(key)
           + run.entity.filterAs(QStringLiteral("y")) + u')';
}

// Which rows the marking marks, one key at a time: the key, then the end date. Event codes are
// compared by their first three letters, the part the court knows.
QString tenderCondition(const LicitaconRun &run)
{
    // The key placeholder comes before the date placeholder, so a select binds {key, end}.
    return QStringLiteral(
                   " where a.NUMLIC = ? and a.DTENVIO_TCE is null "
                   " and exists ( select x.NUMLIC from KOVAL_EVENTO x where x.TIPO = 'L' and "
                   "X.NUMLIC = a.NLICITACAO and substring(x.TIPO_EVENTO from 1 for 3) in "
                   "('ANO','ENC','EFI','EFH','EFC','REO') and x.DT_EVENTO <= ? ) ")
           + ofTheEntity(run, QStringLiteral("CADLIC"), QStringLiteral("NUMLIC"));
}

QString contractCondition(const LicitaconRun &run)
{
    return QStringLiteral(" where a.CODIGO = ? and a.DTENVIO_TCE is null "
                          " and exists( select x.NUMLIC from KOVAL_EVENTO x where x.TIPO = 'C' and "
                          "X.CONTRATO = a.CODIGO and substring(x.TIPO_EVENTO from 1 for 3) in "
                          "('CON','RES') and x.DT_EVENTO <= ? ) ")
           + ofTheEntity(run, QStringLiteral("CONTRATOS"), QStringLiteral("CODIGO"));
}

// Each select is paired with its own condition, so that closedAmong() tests exactly the rows
// MarcaEnviados() later updates.
const QString tenderSelect = QStringLiteral(" select a.NUMLIC from CADLICITACAO a ");
const QString contractSelect = QStringLiteral(" select a.CODIGO from CONTRATOS a ");
// The send date comes first.
const QString tenderUpdate = QStringLiteral(
        " update CADLICITACAO a set a.CADLIC = 'S', a.ENVIOU_TCE = 'S', a.DTENVIO_TCE = ? ");
// Because the send date's placeholder comes first, an update binds {end, key, end}, where the last
// one is the event-date limit.
const QString contractUpdate
        = QStringLiteral(" update CONTRATOS a set a.ENVIOU_TCE = 'S', a.DTENVIO_TCE = ? ");

// The keys the selection finds.
template<typename Keys>
Keys selectEach(Connection &connection, const QString &sql, const QDate &end, const Keys &keys)
{
    // One statement is prepared and reused for every key; it is closed after each key so it can
    // run again.
    Query select(connection, sql);
    Keys found;
    for (const auto &key : keys) {
        select.bindAll({key, end});
        select.execute();
        // Only the existence of a row matters: a key is kept if its condition finds at least one
        // row.
        if (select.next())
            found.insert(key);
        select.close();
    }
    return found;
}

// The tenders' process numbers, as the clerk knows them, by their keys.
std::map<qint64, QString> processNumbers(Connection &connection, const std::set<qint64> &tenders)
{
    // One lookup is made per key; the result holds every key it was given.
    Query select(connection, QStringLiteral("select PROCLIC from CADLIC where NUMLIC = ?"));
    std::map<qint64, QString> numbers;
    for (const qint64 tender : tenders) {
        select.bind(0, tender);
        select.execute();
        // If a tender has no CADLIC row, its number is used as text, so that the findings and the
        // wait messages still name it.
        numbers[tender] = select.next() ? select.value(0).toString() : QString::number(tender);
        select.close();
    }
    return numbers;
}

// Runs the update once per key, a wait for a held row naming the record by recordOf(key); the
// rows it changed.
template<typename Keys, typename RecordOf>
qint64 markEach(Connection &connection, const QString &sql, const QDate &end, const Keys &keys,
                const RecordOf &recordOf)
{
    // The rows come from a count of rows changed, not of keys, so a key whose condition no longer
    // holds adds zero.
    Query update(connection, sql);
    qint64 marked = 0;
    for (const auto &key : keys) {
        // The subject is held for one key at a time, so that a wait on a row held by another user
        // names this record.
        const HeldRowWait::Subject subject(recordOf(key));
        update.bindAll({end, key, end});
        update.execute();
        marked += update.rowsAffected();
    }
    return marked;
}

// The ENV01 and ENV02 findings share this solution text.
const QString keptBackSolution = QStringLiteral(
        "CORRIJA OS ERROS APONTADOS NESTA LISTA PARA OS REGISTROS DELA E GERE OS ARQUIVOS "
        "NOVAMENTE: SERÁ MARCADA COMO ENVIADA QUANDO FOR GERADA COMPLETA.");

ExportFinding tenderKeptBack(const QString &processNumber)
{
    return {QStringLiteral("ENV01"), QStringLiteral("LICITACAO"),
            QStringLiteral("LICITAÇÃO: %1, ENVIO").arg(processNumber.trimmed()),
            QStringLiteral("A %1 não foi marcada como enviada ao TCE: um registro dela ficou "
                           "fora dos arquivos ou foi gerado sem um valor que falta.")
                    .arg(RecordNames::tender(processNumber)),
            keptBackSolution};
}

ExportFinding contractKeptBack(const QString &codigo)
{
    return {QStringLiteral("ENV02"), QStringLiteral("CONTRATO"),
            QStringLiteral("CONTRATO: %1, ENVIO").arg(codigo.trimmed()),
            QStringLiteral("O %1 não foi marcado como enviado ao TCE: um registro dele ficou "
                           "fora dos arquivos ou foi gerado sem um valor que falta.")
                    .arg(RecordNames::contract(codigo)),
            keptBackSolution};
}

} // namespace

LicitaconSentCandidates LicitaconSentMarking::byKey(Connection &connection, const LicitaconRun &run,
                                                    const LicitaconSentCandidates &leftOut)
{
    // Keys that were already known pass through unchanged; only the tenders and contracts come
    // back filled, and the other sets stay empty.
    LicitaconSentCandidates keys;
    keys.tenders = leftOut.tenders;
    keys.contracts = leftOut.contracts;
    const QString a = QStringLiteral("a");
    // PROCLIC is trimmed so it matches the trimmed process code of tenderOfProcess(); one code can
    // match several tenders of the entity, and each of them is held back.
    Query tenders(connection, QStringLiteral("select a.NUMLIC from CADLIC a") + run.entity.joinAs(a)
                                      + QStringLiteral(" where trim(a.PROCLIC) = ?")
                                      + run.entity.filterAs(a));
    for (const QString &process : leftOut.tenderProcesses) {
        tenders.bind(0, process);
        tenders.execute();
        while (tenders.next())
            keys.tenders.insert(tenders.value(0).toInt64());
        tenders.close();
    }
    // A commission that was left out holds back every tender of the entity that cites it through
    // LICITCOMISS.
    Query citing(connection, QStringLiteral("select a.NUMLIC from LICITCOMISS d inner join CADLIC "
                                            "a on a.NUMLIC = d.NUMLIC")
                                     + run.entity.joinAs(a)
                                     + QStringLiteral(" where d.CODCOMISS = ?")
                                     + run.entity.filterAs(a));
    for (const qint64 commission : leftOut.commissions) {
        citing.bind(0, commission);
        citing.execute();
        while (citing.next())
            keys.tenders.insert(citing.value(0).toInt64());
        citing.close();
    }
    // The number is built from the same contractNumber() expression the contract files use and is
    // trimmed, so it matches the "NR_CONTRATO/ANO" key.
    Query contracts(connection, QStringLiteral("select a.CODIGO from CONTRATOS a")
                                        + run.entity.joinAs(a) + QStringLiteral(" where trim(")
                                        + LicitaconLeftOutRecords::contractNumber(run, a)
                                        + QStringLiteral(") = ?") + run.entity.filterAs(a));
    for (const QString &number : leftOut.contractNumbers) {
        contracts.bind(0, number);
        contracts.execute();
        while (contracts.next())
            keys.contracts.insert(contracts.value(0).toString());
        contracts.close();
    }
    return keys;
}

LicitaconSentCandidates LicitaconSentMarking::withoutLeftOut(Connection &connection,
                                                             const LicitaconSentCandidates &closed,
                                                             const LicitaconSentCandidates &leftOut,
                                                             const ExportFindingSink &findings)
{
    // Example: if the closed tenders are {1,2,3} and the left-out tenders are {2,9}, complete is
    // {1,3} and keptBack is {2}; tender 9 was never closed, so it gets no finding.
    const LicitaconSentCandidates complete = closed.without(leftOut);
    const LicitaconSentCandidates keptBack = closed.without(complete);
    // Looking up the process numbers costs one query per kept-back tender, and it runs only for
    // those tenders.
    for (const auto &[tender, number] : processNumbers(connection, keptBack.tenders))
        findings(tenderKeptBack(number));
    for (const QString &contract : keptBack.contracts)
        findings(contractKeptBack(contract));
    return complete;
}

LicitaconSentCandidates LicitaconSentMarking::closedAmong(Connection &connection,
                                                          const LicitaconRun &run,
                                                          const LicitaconSentCandidates &written)
{
    LicitaconSentCandidates closed;
    // A written key that has no closing event by the end date, or that already has a send date, is
    // dropped without a finding.
    closed.tenders
            = selectEach(connection, tenderSelect + tenderCondition(run), run.end, written.tenders);
    closed.contracts = selectEach(connection, contractSelect + contractCondition(run), run.end,
                                  written.contracts);
    return closed;
}

LicitaconSentMarking::Marked
LicitaconSentMarking::MarcaEnviados(Connection &connection, const LicitaconRun &run,
                                    const LicitaconSentCandidates &closed)
{
    // A snapshot: a row another user changed and committed while the marking waited for it
    // stops that try, not only when the commit falls inside an engine wait; the next try reads
    // every row again and marks what still qualifies.
    Marked marked;
    TransactionRetry::run(
            connection, TransactionOptions().setIsolation(TransactionOptions::Isolation::Snapshot),
            [&](TransactionGuard &transaction) {
                // The numbers are read inside each try, so a retry names the tenders as they stand
                // then; at() always finds its key, because processNumbers() returns every closed
                // tender.
                const std::map<qint64, QString> tenderNumbers
                        = processNumbers(connection, closed.tenders);
                marked.tenders = markEach(connection, tenderUpdate + tenderCondition(run), run.end,
                                          closed.tenders, [&tenderNumbers](qint64 tender) {
                                              return RecordNames::tender(tenderNumbers.at(tender));
                                          });
                marked.contracts = markEach(connection, contractUpdate + contractCondition(run),
                                            run.end, closed.contracts, &RecordNames::contract);
                // The tenders and contracts are committed together: either both sets of marks stay
                // or neither does.
                transaction.commit();
            });
    return marked;
}
