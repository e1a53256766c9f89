#include "Tce4111File.h"

#include "JournalLineGaps.h"
#include "JournalSourceTotals.h"
#include "JournalStatement.h"

#include "pad/PadFileBody.h"
#include "pad/PadRegisterGaps.h"
#include "pad/PadRun.h"
#include "pad/expenditure/CommitmentNumber.h"
#include "pad/expenditure/LineFields.h"
#include "pad/expenditure/PadFields.h"
#include "shell/funcoes.h"

#include "pad/PadRow.h"
#include "platform/text/Delphi.h"

Tce4111File::Tce4111File(const PadRun &run, PadFindingSink findings)
    : m_run(run)
    , m_findings(std::move(findings))
{ }

NamedStatement Tce4111File::statement()
{
    return JournalStatement::of(m_run);
}

PadBaseRows Tce4111File::baseRows()
{
    return PadBaseRows::sums(QStringLiteral("CONDIA_TCE"), JournalSourceTotals::of(m_run));
}

PadAmountLayout Tce4111File::amountLayout() const
{
    return JournalSourceTotals::layout();
}

PadFileState Tce4111File::finishedState() const
{
    return m_leftOut ? PadFileState::Incorrect : PadFileState::Written;
}

// The entity's lines are read through the entity index; the date ("+ 0") only filters them, as
// its index would walk every entity's lines of the year. Before the lines, the findings of the
// lines left out: of an account the chart lacks or whose type it leaves empty, or with an empty
// amount, date, account or kind of entry.
void Tce4111File::writeBody(PadFileBody &body)
{
    const QString join = m_run.entity.joinOn(QStringLiteral("A.UG"));
    const QString numbered = QStringLiteral("A.SEQ_SAGRES IS NOT NULL AND ");
    const QString kinds = QStringLiteral("A.IE >= 2 AND A.IE <= 34 ");
    const QString filter = m_run.entity.filterOn(QStringLiteral("A.UG"));
    const QString inPeriod = numbered + QStringLiteral("A.BALCO IS NOT NULL AND ") + kinds
                             + QStringLiteral("AND A.DATAE + 0 <= :DTFIM") + filter;
    // A line of no kind or no date may be one of the file's: it is told.
    const QString inPeriodOrUnknown
            = numbered + u'(' + JournalLineGaps::withoutKindButEvent(QStringLiteral("A"))
              + QStringLiteral(" OR ") + kinds
              + QStringLiteral(") AND (A.DATAE + 0 <= :DTFIM OR A.DATAE IS NULL)") + filter;
    const auto report = [&](const char *code, const QString &sql, PadRegisterGaps::Gap gap) {
        const NamedStatement check {sql, {{QStringLiteral("DTFIM"), Value(m_run.end)}}};
        if (PadRegisterGaps(QLatin1String(code), QStringLiteral("TCE_4111"),
                            QStringLiteral("o lançamento"), gap)
                    .report(body.connection(), check, m_findings))
            m_leftOut = true;
    };
    report("DIA_02", PadRegisterGaps::journalAccountsWithoutChart(inPeriod, join),
           PadRegisterGaps::Gap::Register);
    report("DIA_03", JournalLineGaps::linesWithNullValues(join, inPeriodOrUnknown),
           PadRegisterGaps::Gap::Value);
    report("DIA_04", JournalLineGaps::accountsWithoutType(join, inPeriod),
           PadRegisterGaps::Gap::Value);
    PadFileWriter::writeBody(body);
}

void Tce4111File::prepare(const PadRow &cursor)
{
    const auto column = [&cursor](QStringView name) {
        return cursor.column(name);
    };
    // A line without financial-surplus mark or history leaves the field blank.
    const auto optional = [&cursor](QStringView name) {
        return cursor.optionalColumn(name);
    };
    m_columns = {column(u"UG"),    column(u"BALCO"),    column(u"D_C"),   column(u"SEQ_SAGRES"),
                 column(u"DATAE"), column(u"UNIORCAM"), column(u"NDOC"),  column(u"TIPO_DOC"),
                 column(u"GRUPO"), optional(u"ISF"),    column(u"VALOR"), optional(u"HISTORICO")};
}

void Tce4111File::format(const PadRow &row, QString &line)
{
    const Columns &c = m_columns;
    LineFields fields(line);
    fields.code(u"BALCO", row.text(c.balco), 20);
    fields.code(u"UNIORCAM", row.text(c.uniorcam), 4);
    fields.literal(u"0000");
    fields.code(u"SEQ_SAGRES", row.text(c.seqSagres), 12);
    fields.literal(u"000000000000");
    appendDocument(row, fields);
    fields.code(u"DATAE", FormataDataTXT(row.date(c.datae)), 8);
    fields.amount(u"VALOR", row.decimal(c.valor), 17);
    fields.text(row.text(c.dC), 1);
    fields.literal(u"000000000000");
    fields.literal(historyField(row.textWithoutLineBreaks(c.historico)));
    fields.text(row.text(c.tipoDoc), 1);
    fields.text(row.text(c.grupo), 1);
    fields.text(row.text(c.isf), 1);
    fields.literal(u"0000");
    if (fields.hasCuts() && m_findings) {
        m_findings(fields.cutFinding(
                QStringLiteral("DIA_01"), QStringLiteral("TCE_4111"),
                QStringLiteral("CONTA: %1, SEQ_SAGRES: %2, DOCUMENTO: %3")
                        .arg(row.text(c.balco), row.text(c.seqSagres), row.text(c.ndoc))));
    }
}

// Under the keys that number commitments with the entity code, a commitment's document is the
// number EMPENHO writes for it, from the year and number the statement put in the document.
void Tce4111File::appendDocument(const PadRow &row, LineFields &fields) const
{
    const QString ndoc = row.text(m_columns.ndoc);
    const QString &vMunicipio = m_run.parameters.vMunicipio;
    if (CommitmentNumber::withEntityCode(vMunicipio)
        && Delphi::Trim(row.text(m_columns.tipoDoc)) == u"1") {
        fields.literal(CommitmentNumber::textOf(vMunicipio, ndoc.mid(3, 4), row.text(m_columns.ug),
                                                ndoc.mid(7), m_findings));
        return;
    }
    fields.code(u"NDOC", ndoc, CommitmentNumber::width);
}

QString Tce4111File::historyField(const QString &history)
{
    return EspacosDireita(historyWidth, PadFields::cleanedHistory(history));
}
