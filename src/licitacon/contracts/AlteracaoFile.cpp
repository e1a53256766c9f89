/*
 * Writes the ALTERACAO file from additive terms and apostilles tied to contract events. statement
 * unites four selects, one per amendment table and tender source, which expose each table's
 * columns under shared names. writeBody logs untied amendment events before the base writer runs.
 * prepare resolves column indexes once, and format then builds each line. The operation code
 * decoded from the stored type decides which of the term, description, increase, reduction and
 * percentage fields are filled.
 */
#include "AlteracaoFile.h"

#include "ContractSql.h"

#include "licitacon/LicitaconLeftOutRecords.h"
#include "licitacon/LicitaconLine.h"
#include "licitacon/LicitaconRun.h"
#include "licitacon/LicitaconSelection.h"
#include "licitacon/LicitaconValues.h"

#include "shell/funcoes.h"

#include "platform/db/RowCursor.h"
#include "platform/text/Delphi.h"

#include <QStringList>

namespace {

// 128-bit intermediates keep the percentage of large amounts exact.
__extension__ typedef __int128 Int128;

// An amendment table: additive terms or apostilles, and where each keeps its columns.
struct Amendment
{
    // table and alias name the amendment table in SQL. opening, operation and description name its
    // columns for the opening date, the operation type and the free text.
    QString table, alias, opening, operation, description;
};

QString amendmentBranch(const LicitaconRun &run, const Amendment &kind,
                        const ContractSql::TenderSource &source)
{
    // Stored type '13' is the one operationCode turns into REN. For it, the value before is the
    // VALOR of the same contract's latest earlier '13' row by DTLAN, or else the contract's
    // VALCON, or else 0. Every other operation gets 0.
    const QString &t = kind.alias;
    // A renewal is compared with the renewal before it, the first with the contract's value.
    const QString previous
            = QStringLiteral("case when %1.%2 = '13' then coalesce((select first 1 p.VALOR from "
                             "%3 p where p.CONTRATO = %1.CONTRATO and p.%2 = '13' and p.DTLAN < "
                             "%1.DTLAN order by p.DTLAN desc), e.VALCON, 0) else 0 end")
                      .arg(t, kind.operation, kind.table);
    // The order by in statement counts on these positions. Columns 1–3 are the tender, 4–6 the
    // contract, 7 DT_EVENTO, 8 the event code, 9 SQ_EVENTO and 12 TP_VEICULO_PUBLICACAO. Both
    // amendment kinds produce this same list, so their selects can be united. The inner amendment
    // join keeps only events tied to an amendment.
    return QStringLiteral("select distinct ") + source.columns
           + ContractSql::contractColumns(run, QStringLiteral("e"))
           + QStringLiteral("a.DT_EVENTO, ") + ContractSql::eventCode(QStringLiteral("a"))
           + QStringLiteral(" as CD_TIPO_EVENTO, a.SQ_EVENTO, b.TITULO, ")
           + ContractSql::documentName(QStringLiteral("e"), QStringLiteral("a"),
                                       QStringLiteral("b"))
           + QStringLiteral(" as NOME_ARQUIVO_DOCUMENTO, b.VEICPUB as TP_VEICULO_PUBLICACAO, ")
           + QStringLiteral("%1.%2 as DATAABERTURA, %1.DATAENCERRAMENTO, %1.%3 as TIPO_OPERACAO, "
                            "cast(substring(%1.%4 from 1 for 60) as varchar(60)) as "
                            "DS_OUTRA_OPERACAO, %1.VALOR, ")
                     .arg(t, kind.opening, kind.operation, kind.description)
           + previous + QStringLiteral(" as VL_CONTRATO_ATUALIZADO")
           + ContractSql::contractEvents(run, source)
           + ContractSql::amendmentJoin(QStringLiteral("inner"), kind.table, t)
           + QStringLiteral(" where ") + ContractSql::eventCode(QStringLiteral("a"))
           + QStringLiteral(" in ('APO', 'TAD')") + source.condition
           + ContractSql::contractEventConditions(run);
}

} // namespace

// ALTERACAO is the file name the key's findings are logged under.
AlteracaoFile::AlteracaoFile(const LicitaconFileContext &context)
    : m_context(context)
    , m_key(context, QStringLiteral("ALTERACAO"))
{ }

void AlteracaoFile::writeBody(LicitaconFileBody &body)
{
    // This runs before the lines are written, with finding code ALT98. An empty conditions text
    // adds no filter beyond the event codes.
    LicitaconLeftOutRecords::reportContractEventsLeftOut(
            m_context, QStringLiteral("ALTERACAO"),
            LicitaconLeftOutRecords::untiedAmendment(QStringLiteral("ALT98")),
            ContractSql::untiedAmendmentEvents(m_context.run, QStringLiteral("('APO', 'TAD')"),
                                               QString()));
    LicitaconFileWriter::writeBody(body);
}

NamedStatement AlteracaoFile::statement()
{
    const LicitaconRun &run = m_context.run;
    const Amendment additive {QStringLiteral("CONTRATOSADITAMENTO"), QStringLiteral("cad"),
                              QStringLiteral("DATAABERTURA"), QStringLiteral("TIPO_TCE"),
                              QStringLiteral("TIPOHIST")};
    const Amendment apostille {QStringLiteral("CONTRATOSAPOSTILAMENTO"), QStringLiteral("cap"),
                               QStringLiteral("DTLAN"), QStringLiteral("TIPO_APOSTILA"),
                               QStringLiteral("DESCRICAO")};
    QStringList kinds;
    // Each amendment kind yields two source branches, so the union joins four selects. bothSources
    // calls the lambda at once, while additive and apostille are still alive.
    for (const Amendment *kind : {&additive, &apostille})
        kinds << ContractSql::bothSources(QStringLiteral("e"), QStringLiteral("e"),
                                          [&run, kind](const ContractSql::TenderSource &source) {
                                              return amendmentBranch(run, *kind, source);
                                          });
    // By publication vehicle, tender year and number, contract number, event code and sequence.
    NamedStatement statement {kinds.join(QStringLiteral(" union "))
                                      + QStringLiteral(" order by 12, 2, 1, 4, 8, 9"),
                              {}};
    // The run's selection parameters are bound only after the whole text is built.
    LicitaconSelection::bind(statement, run);
    return statement;
}

// An event tied to no amendment is one reported in writeBody().
NamedStatement AlteracaoFile::baseRows()
{
    // These base rows take every APO or TAD contract event, tied or not. The ones the statement
    // leaves out are therefore exactly those writeBody reports.
    return ContractSql::contractEventsBase(m_context.run,
                                           QStringLiteral("a.TIPO = 'C' and ")
                                                   + ContractSql::eventCode(QStringLiteral("a"))
                                                   + QStringLiteral(" in ('APO', 'TAD')"));
}

void AlteracaoFile::prepare(const RowCursor &cursor)
{
    m_key.prepare(cursor);
    const auto column = [&cursor](QStringView name) {
        return cursor.column(name);
    };
    // The initializers follow the field order of Columns. Only the closing date and the free text
    // may be missing from the cursor.
    m_columns = {column(u"SQ_EVENTO"),
                 column(u"TIPO_OPERACAO"),
                 column(u"DATAABERTURA"),
                 cursor.optionalColumn(u"DATAENCERRAMENTO"),
                 cursor.optionalColumn(u"DS_OUTRA_OPERACAO"),
                 column(u"VALOR"),
                 column(u"VL_CONTRATO_ATUALIZADO")};
}

void AlteracaoFile::format(const RowCursor &row, QString &line)
{
    const Columns &c = m_columns;
    const QString operation = operationCode(row.text(c.operacao));
    const QString description = row.textWithoutLineBreaks(c.descricao);
    const QDate opening = row.date(c.abertura);
    const QDate closing = row.date(c.encerramento);
    // A term is written only for PPC and REN with both dates valid, as the count of days. A
    // closing 30 days after the opening writes 30, and a closing before the opening writes a
    // negative count.
    const bool hasTerm = LicitaconValues::occursIn(operation, QStringLiteral("PPC,REN"))
                         && opening.isValid() && closing.isValid();
    LicitaconLine fields(line);
    m_key.write(row, fields);
    // After the six key fields come the sequence, the operation, the description (only for OUT)
    // and the term.
    fields.text(row.text(c.sqEvento))
            .text(operation)
            .text(operation == u"OUT" ? description : QString())
            .text(hasTerm ? QString::number(opening.daysTo(closing)) : QString());
    writeAmounts(row, operation, fields);
    // The four amount fields are followed by two empty fields, then the description for REF and
    // RJP.
    fields.empty(2).text(LicitaconValues::occursIn(operation, QStringLiteral("REF,RJP"))
                                 ? description
                                 : QString());
    // The trimmed layout "1.3" stops at 17 fields. Every other layout gets four more empty fields,
    // making 21.
    if (Delphi::Trim(m_context.run.Layout) != u"1.3")
        fields.empty(4);
}

void AlteracaoFile::writeAmounts(const RowCursor &row, const QString &operation,
                                 LicitaconLine &line)
{
    const Decimal zero;
    const Decimal valor = row.decimal(m_columns.valor);
    // VALOR is split by sign. For example, -150.00 gives an increase of 0 and a reduction of
    // 150.00 at the same scale.
    const Decimal increase = valor >= zero ? valor : zero;
    const Decimal reduction = valor < zero ? Decimal(-valor.scaledValue(), valor.scale()) : zero;
    const bool adjustment = LicitaconValues::occursIn(operation, QStringLiteral("REF,RJP"));
    const bool renewal = LicitaconValues::occursIn(operation, QStringLiteral("REN"));
    const auto amountWhen = [](bool written, const Decimal &value) {
        return written ? LicitaconValues::amount(value) : QString();
    };
    // ACA, AVI and REN always write the increase, even when it is zero. REF and RJP write it only
    // when it is positive. The reduction goes to RVP and RVS, and to REF and RJP when VALOR is
    // negative.
    line.text(amountWhen(LicitaconValues::occursIn(operation, QStringLiteral("ACA,AVI,REN"))
                                 || (adjustment && increase > zero),
                         increase))
            .text(amountWhen(LicitaconValues::occursIn(operation, QStringLiteral("RVP,RVS"))
                                     || (adjustment && reduction > zero),
                             reduction));
    // Example: with a value before of 1000.00, a renewal of 1100.00 writes 10.00 in the first
    // percentage field. A renewal of 900.00 writes 10.00 in the second. Operations other than REN
    // leave both empty.
    const Decimal before = row.decimal(m_columns.valorAnterior);
    // A renewal is an increase when it does not lie below the value before it.
    line.text(renewal && !(before > increase) ? percentDifference(increase, before, before)
                                              : QString())
            .text(renewal && before > increase ? percentDifference(before, increase, before)
                                               : QString());
}

// The position in this list plus one is the stored number.
QString AlteracaoFile::operationCode(const QString &stored)
{
    static const QStringList codes
            = {QStringLiteral("ACA"), QStringLiteral("ACC"), QStringLiteral("ADO"),
               QStringLiteral("AGF"), QStringLiteral("ANR"), QStringLiteral("AVI"),
               QStringLiteral("MFP"), QStringLiteral("MMF"), QStringLiteral("MPE"),
               QStringLiteral("MRE"), QStringLiteral("PPC"), QStringLiteral("REF"),
               QStringLiteral("REN"), QStringLiteral("RJP"), QStringLiteral("RVP"),
               QStringLiteral("RVS"), QStringLiteral("SGE")};
    bool isNumber = false;
    const int number = stored.trimmed().toInt(&isNumber);
    // The round trip through QString::number rejects texts like "01" or "+1", which give OUT.
    // Surrounding spaces are trimmed first, so " 3 " gives ADO.
    if (isNumber && QString::number(number) == stored.trimmed() && number >= 1
        && number <= codes.size())
        return codes.at(number - 1);
    return QStringLiteral("OUT");
}

QString AlteracaoFile::percentDifference(const Decimal &minuend, const Decimal &subtrahend,
                                         const Decimal &base)
{
    // A base that is zero at two decimals gives the empty text rather than a division.
    const Int128 centsBase = base.rescaled(2).scaledValue();
    if (centsBase == 0)
        return QString();
    // Hundredths of a percent: (m - s) * 100 * 100 / base, all in cents.
    const Int128 numerator
            = (Int128(minuend.rescaled(2).scaledValue()) - subtrahend.rescaled(2).scaledValue())
              * 10000;
    // Integer division truncates toward zero. The remainder check then moves the quotient one step
    // away from zero when the dropped part is at least half. Example: 0.04 over a base of 800.00
    // is numerator 40000 and base 80000, giving quotient 0 and remainder 40000. Since 2 × 40000 ≥
    // 80000, the result rounds to 0.01.
    Int128 quotient = numerator / centsBase;
    const Int128 remainder = numerator % centsBase;
    const Int128 absRemainder = remainder < 0 ? -remainder : remainder;
    const Int128 absBase = centsBase < 0 ? -centsBase : centsBase;
    if (2 * absRemainder >= absBase)
        quotient += ((numerator < 0) != (centsBase < 0)) ? -1 : 1;
    // The quotient counts hundredths of a percent, so it is read at scale 2. For example, 3333
    // becomes 33.33.
    return LicitaconValues::amount(Decimal(static_cast<qint64>(quotient), 2));
}
