/*
 * Writes BVMOVANT lines through PadFileBody, which calls prepare() on the cursor and then
 * accepts() and format() for each row of the chosen source. In table mode the rows come from
 * KOVAL_BVMOVANT with twelve signed movements. In the two journal routines, analytic accounts come
 * from the journal's rows and each chart level's synthetic accounts from ChartLevelTotals, read
 * once beforehand. m_level selects which of the two feeds amount(), while m_cutShort and m_leftOut
 * carry failures and gaps to the file's state.
 */
#include "BvmovAntFile.h"

#include "BvmovAntStatements.h"
#include "PreviousYearMessages.h"

#include "export/EntityGroup.h"
#include "pad/PadFileBody.h"
#include "pad/PadFileItems.h"
#include "pad/PadRegisterGaps.h"
#include "pad/PadRun.h"
#include "pad/expenditure/LineFields.h"

#include "pad/PadRow.h"
#include "platform/db/DatabaseError.h"
#include "platform/text/ConversionError.h"

namespace {

// The twelve work-table columns in file order: the debit and credit of bimester 1, then of
// bimester 2, up to bimester 6.
const QStringList tableColumns {QStringLiteral("MOVDEBPRIBIM"), QStringLiteral("MOVCREPRIBIM"),
                                QStringLiteral("MOVDEBSEGBIM"), QStringLiteral("MOVCRESEGBIM"),
                                QStringLiteral("MOVDEBTERBIM"), QStringLiteral("MOVCRETERBIM"),
                                QStringLiteral("MOVDEBQUABIM"), QStringLiteral("MOVCREQUABIM"),
                                QStringLiteral("MOVDEBQUIBIM"), QStringLiteral("MOVCREQUIBIM"),
                                QStringLiteral("MOVDEBSEXBIM"), QStringLiteral("MOVCRESEXBIM")};

QString routineText(BvmovAntFile::Routine routine)
{
    switch (routine) {
    case BvmovAntFile::Routine::GERA_BVMOVANT_CONEXAO:
        return QStringLiteral("PROCEDURE GERA_BVMOVANT_CONEXAO.");
    case BvmovAntFile::Routine::EXPORTA_BVMOVANT:
        return QStringLiteral("PROCEDURE EXPORTA_BVMOVANT;.");
    case BvmovAntFile::Routine::GERA_BVMOVANT_TABELA:
        break;
    }
    return QStringLiteral("PROCEDURE GERA_BVMOVANT_TABELA;.");
}

} // namespace

BvmovAntFile::BvmovAntFile(const PadRun &run, Connection &connection, PadFindingSink findings,
                           Routine routine, Connection *journal)
    : m_run(run)
    , m_connection(connection)
    , m_findings(std::move(findings))
    , m_routine(routine)
    , m_journal(journal)
{ }

PadItemFile BvmovAntFile::runFile()
{
    return {QStringLiteral("BVMOVANT.TXT"),
            QStringLiteral("4.5. BALANCETE DE MOVIMENTOS BIMESTRAIS - PERÍODO ANTERIOR ")};
}

PadItemFile BvmovAntFile::exportFile(const QString &year)
{
    return {QStringLiteral("BVMOVANT_") + year + QStringLiteral(".TXT"),
            QStringLiteral("4.5. BALANCETE DE MOVIMENTOS BIMESTRAIS - PERÍODO ATUAL ")};
}

QList<int> BvmovAntFile::entities(const PadRun &run, Connection &connection)
{
    // Without an entity filter no entity is named, so the journal statements get an empty list.
    if (run.entity.filter.isEmpty())
        return {};
    if (!run.entity.isGroup())
        return {run.entity.code};
    QList<int> members = EntityGroup::groupMembers(connection, run.entity.code);
    const QString &key = run.parameters.vMunicipio;
    // In group mode these two keys also count entity 4, added once even when the group lacks it.
    if ((key == u"VALDORA" || key == u"CANTAREL") && !members.contains(4))
        members.append(4);
    return members;
}

PadFileState BvmovAntFile::finishedState() const
{
    // Accounts left out for lack of a chart entry mark the file Incorrect even though it is
    // written.
    return m_leftOut ? PadFileState::Incorrect : PadFileState::Written;
}

// The owner's rows of the work table, ordered by account and unit.
NamedStatement BvmovAntFile::statement()
{
    return {QStringLiteral("SELECT CODRECEITA, CODORGAO, ")
                    + tableColumns.join(QStringLiteral(", "))
                    + QStringLiteral(" FROM KOVAL_BVMOVANT WHERE TIPO = :TIPO AND "
                                     "CODENTGRP = :CODENTGRP ORDER BY CODRECEITA, CODORGAO"),
            {{QStringLiteral("TIPO"), Value(m_run.entity.tipoEntidade())},
             {QStringLiteral("CODENTGRP"), Value(m_run.entity.code)}}};
}

// A source without rows still gives a complete file. Without the previous year's database the
// file is not written: a file of header and trailer would replace the older one as if that year
// had no movements.
void BvmovAntFile::writeBody(PadFileBody &body)
{
    // Only the journal routines need m_journal. Marking the file cut short before setHadRecords()
    // keeps it from being written at all.
    if (!readsTable() && m_journal == nullptr) {
        m_cutShort = true;
        return;
    }
    body.setHadRecords();
    try {
        if (readsTable())
            body.writeRows(statement(), *this);
        else
            writeJournal(body);
    } catch (const DatabaseError &error) {
        fail(error);
    } catch (const ConversionError &error) {
        fail(error);
    }
}

// The findings of the accounts the chart lacks, the synthetic accounts level by level, then the
// analytic accounts.
void BvmovAntFile::writeJournal(PadFileBody &body)
{
    // The export reads the run year's journal, and the connection routine reads the year before
    // it. Only the export shows per-level status titles.
    const int year
            = m_routine == Routine::EXPORTA_BVMOVANT ? m_run.year.toInt() : m_run.year.toInt() - 1;
    const BvmovAntStatements statements(year, entities(m_run, m_connection));
    const bool showsLevels = m_routine == Routine::EXPORTA_BVMOVANT;
    // Gaps are reported before any row is read, and their result decides finishedState().
    m_leftOut = PadRegisterGaps(QStringLiteral("ANT_07"), QStringLiteral("BVMOVANT"),
                                QStringLiteral("o lançamento"))
                        .report(*m_journal, statements.accountsWithoutChart(), m_findings);
    m_levelTotals.read(*m_journal, statements.accountSums(), BvmovAntStatements::amountColumns);
    // m_level is a member because prepare(), accepts() and amount() read it while writeRows runs.
    // It must be back at 0 before the analytic rows, or their amounts would be looked up in the
    // level totals.
    for (m_level = 1; m_level <= ChartLevelTotals::levelCount; ++m_level) {
        if (showsLevels)
            body.setStatusTitle(QStringLiteral("Sintéticas Nível %1").arg(m_level));
        body.writeRows(*m_journal, statements.synthetic(m_level), *this);
    }
    m_level = 0;
    if (showsLevels)
        body.setStatusTitle(QStringLiteral("Analíticas Nível 11"));
    body.writeRows(*m_journal, statements.analytic(), *this);
}

void BvmovAntFile::prepare(const PadRow &cursor)
{
    m_account = cursor.column(readsTable() ? u"CODRECEITA" : u"BALCO");
    // An account moved outside the budget has no budget unit.
    m_unit = cursor.optionalColumn(readsTable() ? u"CODORGAO" : u"UNIORCAM");
    // The journal's 14 columns start with two opening amounts, so writing starts at index 2; the
    // table's 12 start at 0.
    const QStringList &columns = readsTable() ? tableColumns : BvmovAntStatements::amountColumns;
    m_firstWritten = readsTable() ? 0 : 2;
    // Synthetic levels take their amounts from m_levelTotals by account text, so no amount columns
    // are looked up.
    if (m_level > 0)
        return;
    for (int amount = 0; amount < columns.size(); ++amount)
        m_amounts.at(amount) = cursor.column(columns.at(amount));
}

// The journal's accounts without any opening or movement are left out; every row of the work
// table is written.
bool BvmovAntFile::accepts(const PadRow &row) const
{
    if (readsTable())
        return true;
    // All fourteen amounts count, the two opening ones too, so an account with only an opening
    // balance is written with zero movements.
    for (int index = 0; index < int(m_amounts.size()); ++index) {
        if (!(amount(row, index) == Decimal()))
            return true;
    }
    return false;
}

Decimal BvmovAntFile::amount(const PadRow &row, int index) const
{
    if (m_level == 0)
        return row.decimal(m_amounts.at(index));
    const ChartLevelTotals::Sums *sums = m_levelTotals.of(m_level, row.text(m_account));
    // A code the level totals lack is written as zero; a stored sum is read with scale 2.
    return sums ? Decimal(sums->at(index), 2) : Decimal();
}

// Only the work table's amounts carry their sign.
void BvmovAntFile::format(const PadRow &row, QString &line)
{
    const QString account = row.text(m_account);
    const QString unit = row.text(m_unit);
    LineFields fields(line);
    fields.code(u"CONTA", account, 20);
    fields.code(u"UNIDADE", unit, 4);
    // Exactly twelve amounts are written from m_firstWritten, so the journal's two opening amounts
    // never reach the line.
    for (int index = m_firstWritten; index < m_firstWritten + 12; ++index) {
        const Decimal value = amount(row, index);
        if (readsTable())
            fields.signedAmount(u"MOVIMENTO", value);
        else
            fields.amount(u"MOVIMENTO", value);
    }
    // A value cut to fit its field is reported under ANT_05 with the account and unit, and format
    // still returns normally.
    if (fields.hasCuts() && m_findings) {
        m_findings(fields.cutFinding(QStringLiteral("ANT_05"), QStringLiteral("BVMOVANT"),
                                     QStringLiteral("CODIGO: %1 %2").arg(account, unit)));
    }
}

void BvmovAntFile::fail(const std::exception &error)
{
    // The file is marked cut short even when there is no findings sink, so a failing source never
    // leaves a partial file in place.
    m_cutShort = true;
    if (!m_findings)
        return;
    m_findings({QStringLiteral("ANT_02"), QStringLiteral("BVMOVANT"), routineText(m_routine),
                QStringLiteral("Ocorreu um problema no procedimento ") + routineText(m_routine) + CR
                        + QString::fromUtf8(error.what()),
                QStringLiteral("Verifique a origem dos movimentos e gere o arquivo novamente.")});
}
