/*
 * Writes the previous year's expenditure by classification in one of two ways. It either reads the
 * owner's KOVAL_BRUB_ANT sums, or reads the three previous-year files into a BrubAntTable. In the
 * file path, the rows are stored under owner ("E", 0) and the sums are written from memory. Both
 * paths end in formatLine, so the lines look the same whichever source gave them. A failure in the
 * file path reports through fail or a refusal and writes no line.
 */
#include "BrubAntFile.h"

#include "PreviousYearMessages.h"
#include "pad/PadFileBody.h"
#include "pad/PadRun.h"
#include "pad/expenditure/LineFields.h"

#include "pad/PadRow.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "shell/HeldRowWait.h"

namespace {

const QString importError = QStringLiteral("Erro ao importar arquivo.");

// The order matches BrubAntTable::Classification, whose entries formatLine reads as text[0] to
// text[7].
constexpr std::array<const char16_t *, 8> classificationColumns {
        u"ORGAO",    u"UNIDADE",  u"FUNCAO", u"SUBFUNCAO",
        u"PROGRAMA", u"PROJATIV", u"CATEC",  u"RECURSO"};

QString errorText(const std::exception &error)
{
    return QString::fromUtf8(error.what());
}

// Another run stores its rows of the same owner at the same time, or stored them since this
// run's snapshot began.
bool rowsOfAnotherRun(const DatabaseError &error)
{
    // Each of these codes means another run holds, has changed, or has already inserted the same
    // owner's rows.
    return error.hasGdsCode(DatabaseError::LockConflictCode)
           || error.hasGdsCode(DatabaseError::DeadlockCode)
           || error.hasGdsCode(DatabaseError::UpdateConflictCode)
           || error.hasGdsCode(DatabaseError::LockTimeoutCode)
           || error.hasGdsCode(DatabaseError::UniqueKeyViolationCode);
}

} // namespace

BrubAntFile::BrubAntFile(const PadRun &run, Connection &connection, PadFindingSink findings)
    : PreviousYearFile(run, connection, std::move(findings),
                       {QStringLiteral("EMPENHO.TXT"),
                        BrubAntSource::detailWidth(BrubAntSource::Stage::Empenho),
                        PreviousYearCounts::BrubAnt, QStringLiteral("GERA_BRUB_ANT_TABELA"),
                        QStringLiteral("BRUB_ANT"), QStringLiteral("Arquivo ")})
    , m_run(run)
    , m_connection(connection)
{ }

NamedStatement BrubAntFile::summary(const PadOwner &owner)
{
    QString select = QStringLiteral("SELECT ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, "
                                    "PROJATIV, CATEC, RECURSO");
    // There is one SUM per amount column, cast to two decimals. Each sum keeps its column's name
    // as its alias, so prepare finds it through amountColumn again.
    for (int amount = 0; amount < BrubAntTable::AmountCount; ++amount) {
        const QString column = BrubAntTable::amountColumn(amount);
        select += QStringLiteral(", COALESCE(SUM(CAST(%1 AS NUMERIC(18,2))), 0) AS %1").arg(column);
    }
    // Grouping and ordering by position over the eight classification columns gives one line per
    // classification, in classification order.
    select += QStringLiteral(" FROM KOVAL_BRUB_ANT WHERE TIPO = :TIPO AND CODENTGRP = :CODENTGRP "
                             "GROUP BY 1, 2, 3, 4, 5, 6, 7, 8 ORDER BY 1, 2, 3, 4, 5, 6, 7, 8");
    return {select,
            {{QStringLiteral("TIPO"), Value(owner.TipoEntidade)},
             {QStringLiteral("CODENTGRP"), Value(owner.CodGrpEnt)}}};
}

NamedStatement BrubAntFile::statement()
{
    // The owner is the run entity's type and code.
    return summary({m_run.entity.tipoEntidade(), m_run.entity.code});
}

void BrubAntFile::prepare(const PadRow &cursor)
{
    for (std::size_t column = 0; column < classificationColumns.size(); ++column)
        m_classification.at(column) = cursor.column(QStringView(classificationColumns.at(column)));
    // Amount columns are found by the same amountColumn names that summary gives its sums.
    for (int amount = 0; amount < BrubAntTable::AmountCount; ++amount)
        m_amounts.at(amount) = cursor.column(BrubAntTable::amountColumn(amount));
}

void BrubAntFile::format(const PadRow &row, QString &line)
{
    BrubAntTable::Classification text;
    for (std::size_t column = 0; column < text.size(); ++column)
        text.at(column) = row.text(m_classification.at(column));
    std::array<Decimal, BrubAntTable::AmountCount> amounts;
    for (int amount = 0; amount < BrubAntTable::AmountCount; ++amount)
        amounts.at(amount) = row.decimal(m_amounts.at(amount)).rescaled(2);
    formatLine(text, amounts, line);
}

void BrubAntFile::formatLine(const BrubAntTable::Classification &text,
                             const std::array<Decimal, BrubAntTable::AmountCount> &amounts,
                             QString &line)
{
    LineFields fields(line);
    fields.code(u"ORGAO", text[0], 2);
    fields.code(u"UNIDADE", text[1], 2);
    fields.code(u"FUNCAO", text[2], 2);
    fields.code(u"SUBFUNCAO", text[3], 3);
    fields.code(u"PROGRAMA", text[4], 4);
    fields.literal(u"000");
    fields.code(u"PROJATIV", text[5], 5);
    // The element gets a leading '0' ahead of its first 14 characters, which keeps it within the
    // 15-character field.
    fields.code(u"CATEC", u'0' + text[6].left(14), 15);
    fields.code(u"RECURSO", text[7], 4);
    for (int amount = 0; amount < BrubAntTable::AmountCount; ++amount)
        fields.signedAmount(BrubAntTable::amountColumn(amount), amounts.at(amount), 11);
    // The first 36 characters (21 from organ to action, plus 15 for the element) and the resource
    // name the row in a finding about cut fields.
    reportCuts(fields, line.left(36), text[7]);
}

void BrubAntFile::writeBody(PadFileBody &body)
{
    // readsTable() chooses between the base class's table path and reading the previous-year
    // files.
    if (readsTable())
        PreviousYearFile::writeBody(body);
    else
        writeFromFiles(body);
}

// A failure leaves the rows of ("E", 0) as they were and fails the file.
void BrubAntFile::writeFromFiles(PadFileBody &body)
{
    const BrubAntRules rules(m_run.parameters, m_run.year);
    BrubAntTable table(rules);
    // The && stops at the first failure. Rows are stored only after all three files are read, and
    // sums are written only when storing succeeded or was left to another run.
    if (readFiles(table) && storeRows(table))
        writeSums(table, body);
}

bool BrubAntFile::readFiles(BrubAntTable &table)
{
    const BrubAntSource source(m_run.previousYearFolder);
    // The stages are read in this order: commitments, settlements, payments. The first stage that
    // fails stops the rest.
    for (const auto stage : {BrubAntSource::Stage::Empenho, BrubAntSource::Stage::Liquidac,
                             BrubAntSource::Stage::Pagament}) {
        if (!readStage(source, stage, table))
            return false;
    }
    return true;
}

// Each of the three files is needed: without the settlements or the payments the sums would
// read as if nothing had been settled or paid.
bool BrubAntFile::readStage(const BrubAntSource &source, BrubAntSource::Stage stage,
                            BrubAntTable &table)
{
    using Outcome = BrubAntSource::Outcome;
    const Outcome outcome
            = source.read(stage, table, [this](const QString &header, const QString &named) {
                  return checkHeader(header, named);
              });
    const QString named = source.named(stage);
    switch (outcome.kind) {
    case Outcome::Read:
        return true;
    case Outcome::Missing:
        refuseMissing(named, QStringLiteral("Arquivo %1 não encontrado no diretório dos Arquivos "
                                            "Auxiliares")
                                     .arg(BrubAntSource::fileName(stage)));
        return false;
    case Outcome::BadLine:
        fail(named + QStringLiteral(" LINHA: %1").arg(outcome.line), importError);
        return false;
    case Outcome::Refused:
        refuseOtherOwner(named, outcome.message);
        return false;
    // A read error falls through to the shared fail below, which adds the reader's message after a
    // line break.
    case Outcome::ReadError:
        break;
    }
    fail(named, importError + CR + outcome.message);
    return false;
}

// The rows of another run stand in place of these: the file's sums need no stored row. For the
// same reason a row another user or run holds is not waited for.
bool BrubAntFile::storeRows(const BrubAntTable &table)
{
    // The NoWait object lasts for the whole try block, so store raises on a held row at once
    // instead of waiting.
    const HeldRowWait::NoWait noWait;
    try {
        table.store(m_connection, fileOwner());
    } catch (const DatabaseError &error) {
        // The conflict still returns true, so the sums are written from memory even though another
        // run's rows stay in the table.
        if (rowsOfAnotherRun(error))
            return true;
        fail(QStringLiteral("KOVAL_BRUB_ANT"), importError + CR + errorText(error));
        return false;
    }
    return true;
}

// The file has data when the sums have rows.
void BrubAntFile::writeSums(const BrubAntTable &table, PadFileBody &body)
{
    const std::vector<BrubAntTable::Sum> sums = table.summed();
    // An empty table leaves the file without records.
    if (!sums.empty())
        body.setHadRecords();
    std::array<Decimal, BrubAntTable::AmountCount> amounts;
    QString line;
    for (const BrubAntTable::Sum &sum : sums) {
        for (int amount = 0; amount < BrubAntTable::AmountCount; ++amount)
            amounts.at(amount) = Decimal(sum.cents.at(amount), 2);
        // The one line buffer is reused for every sum and must be emptied first, because the
        // fields are added to what it already holds.
        line.clear();
        formatLine(sum.classification, amounts, line);
        body.writeLine(line);
    }
}
