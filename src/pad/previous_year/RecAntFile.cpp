/*
 * Builds REC_ANT lines through PreviousYearFile, either from the owner's KOVAL_REC_ANT rows or
 * from the previous year's RECEITA.TXT. For the table, prepare finds each column's index once on
 * the cursor, and format then reads every row by those indexes, so prepare must run first. For the
 * file, formatSourceLine rebuilds each detail line from fixed slices of the source.
 */
#include "RecAntFile.h"

#include "pad/expenditure/LineFields.h"

#include "pad/PadRow.h"
#include "shell/funcoes.h"

namespace {

// The collected amount of each month, January to December.
const std::array<const char16_t *, 12> monthColumns {
        u"RECREALJANPERANT", u"RECREALFEVPERANT", u"RECREALMARPERANT", u"RECREALABRPERANT",
        u"RECREALMAIPERANT", u"RECREALJUNPERANT", u"RECREALJULPERANT", u"RECREALAGOPERANT",
        u"RECREALSETPERANT", u"RECREALOUTPERANT", u"RECREALNOVPERANT", u"RECREALDEZPERANT"};

} // namespace

RecAntFile::RecAntFile(const PadRun &run, Connection &connection, PadFindingSink findings)
    : PreviousYearFile(run, connection, std::move(findings),
                       {QStringLiteral("RECEITA.TXT"), 259, PreviousYearCounts::RecAnt,
                        QStringLiteral("GERA_REC_ANT_TABELA"), QStringLiteral("REC_ANT"),
                        QStringLiteral("Arquivo: ")})
{ }

NamedStatement RecAntFile::statement()
{
    QString columns;
    for (const char16_t *month : monthColumns)
        columns += QString::fromUtf16(month) + QStringLiteral(", ");
    return ownerRows(QStringLiteral("SELECT CODRECEITA, CODORGAO, ") + columns
                     + QStringLiteral("CARACPEC, CODRECVINC FROM KOVAL_REC_ANT"));
}

void RecAntFile::prepare(const PadRow &cursor)
{
    m_codReceita = cursor.column(u"CODRECEITA");
    m_codOrgao = cursor.column(u"CODORGAO");
    for (std::size_t month = 0; month < monthColumns.size(); ++month)
        m_months.at(month) = cursor.column(QStringView(monthColumns.at(month)));
    m_caracPec = cursor.column(u"CARACPEC");
    m_codRecVinc = cursor.column(u"CODRECVINC");
}

void RecAntFile::format(const PadRow &row, QString &line)
{
    const QString code = row.text(m_codReceita);
    const QString unit = row.text(m_codOrgao);
    LineFields fields(line);
    fields.code(u"CODRECEITA", code, 20);
    fields.code(u"CODORGAO", unit, 4);
    for (std::size_t month = 0; month < monthColumns.size(); ++month) {
        const QStringView column(monthColumns.at(month));
        // An empty monthly amount raises the conversion error through requiredAmount, naming the
        // month column and the row's code and unit.
        fields.signedAmount(column, requiredAmount(row, m_months.at(month), column, code, unit));
    }
    fields.text(row.text(m_caracPec), 3);
    fields.text(row.text(m_codRecVinc), 4);
    // Cut fields are logged once for the whole line, after every field has been written.
    reportCuts(fields, code, unit);
}

// The twelve months are copied, the bimester forecasts (181-252) skipped; the deduction
// reference is copied and the resource formatted.
void RecAntFile::formatSourceLine(const QString &source, QString &line)
{
    // The pieces are 20 + 4 + 156 + 3 + 4 = 187 characters, the REC_ANT line width; the code and
    // the resource are reformatted, the rest copied as it stands.
    line += FormataCodigoTXT(source.mid(0, 20), 20);
    line += FormataCodigoTXT(source.mid(20, 4), 4);
    line += QStringView(source).mid(24, 156);
    line += QStringView(source).mid(252, 3);
    line += FormataCodigoTXT(source.mid(255, 4), 4);
}
