/*
 * Writes the RECURSO register from one of two queries chosen by vSIAPC: resource-group codes from
 * VINCODIGO or source codes from FONCODIGO. statement picks the query, prepare stores the column
 * positions of that query in m_columns once, and format reads them for every row, so prepare must
 * run before format. format builds the code with PadFields::resourceCode from whichever columns
 * exist, writes the name at 80 and the detail at 160 characters, and reports a cut value as REC_01
 * when a sink was given.
 */
#include "RecursoFile.h"

#include "pad/PadRun.h"
#include "pad/expenditure/LineFields.h"
#include "pad/expenditure/PadFields.h"
#include "pad/expenditure/ResourceRegister.h"

#include "pad/PadRow.h"

namespace {

// A position of -1 marks a column the chosen query lacks; it reads as an empty string and is never
// passed to row.text.
QString textOf(const PadRow &row, int column)
{
    return column < 0 ? QString() : row.text(column);
}

} // namespace

RecursoFile::RecursoFile(const PadRun &run, PadFindingSink findings)
    : m_run(run)
    , m_findings(std::move(findings))
{ }

bool RecursoFile::byResourceGroup() const
{
    // Only the exact text "V" selects resource groups; any other value, empty included, selects
    // source codes.
    return m_run.parameters.vSIAPC == u"V";
}

NamedStatement RecursoFile::statement()
{
    if (byResourceGroup()) {
        // COALESCE makes a null DETALHAMENTO fall back to the name, so the detail field is never
        // written from a null.
        return {QStringLiteral(" SELECT A.VINGRUPO, A.VINCODIGO, A.VINCODIGONOME, "
                               "COALESCE(A.DETALHAMENTO, A.VINCODIGONOME) AS DETALHAMENTO  "
                               "FROM VINCODIGO A  WHERE ")
                        + ResourceRegister::listedGroups(QStringLiteral("A"))
                        + QStringLiteral(" ORDER BY A.VINGRUPO, A.VINCODIGO"),
                {}};
    }
    return {QStringLiteral("SELECT A.FONCODIGO, A.FONCODIGODESC FROM FONCODIGO A  "
                           "ORDER BY A.FONCODIGO"),
            {}};
}

void RecursoFile::prepare(const PadRow &cursor)
{
    if (byResourceGroup()) {
        m_columns = {.vingrupo = cursor.column(u"VINGRUPO"),
                     .vincodigo = cursor.column(u"VINCODIGO"),
                     .fonte = -1,
                     .name = cursor.column(u"VINCODIGONOME"),
                     .detail = cursor.column(u"DETALHAMENTO")};
        return;
    }
    // FONCODIGO has a single description, so name and detail both point at it and the line carries
    // it in both text fields.
    const int description = cursor.column(u"FONCODIGODESC");
    m_columns = {.vingrupo = -1,
                 .vincodigo = -1,
                 .fonte = cursor.column(u"FONCODIGO"),
                 .name = description,
                 .detail = description};
}

void RecursoFile::format(const PadRow &row, QString &line)
{
    // All three code columns are always passed; those set to -1 by prepare arrive empty through
    // textOf, and vSIAPC tells resourceCode which ones to use.
    const QString code = PadFields::resourceCode(
            m_run.parameters.vSIAPC, textOf(row, m_columns.vingrupo),
            textOf(row, m_columns.vincodigo), textOf(row, m_columns.fonte));
    LineFields fields(line);
    fields.code(u"RECURSO", code, PadFields::resourceWidth);
    fields.text(row.text(m_columns.name), 80);
    fields.text(row.text(m_columns.detail), 160);
    // One finding per line, however many fields were cut, naming the resource by its full written
    // code.
    if (fields.hasCuts() && m_findings) {
        m_findings(fields.cutFinding(QStringLiteral("REC_01"), QStringLiteral("RECURSO"),
                                     QStringLiteral("RECURSO: ") + code));
    }
}
