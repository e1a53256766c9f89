/*
 * Writes the CREDOR lines from the distinct DESFOR rows, ordered by CODIF. prepare resolves the
 * column indexes once per cursor, and format lays out the fixed-width fields in file order. When
 * any field was cut and a sink is set, format reports a CRE_01 finding keyed by the creditor's
 * CODIF.
 */
#include "CredorFile.h"

#include "pad/expenditure/LineFields.h"

#include "pad/PadRow.h"

CredorFile::CredorFile(PadFindingSink findings)
    : m_findings(std::move(findings))
{ }

NamedStatement CredorFile::statement()
{
    // DISTINCT applies to the whole selected row, so a creditor repeated with identical columns
    // gives one line. The CASE maps CODTIP before the line sees it.
    return {QStringLiteral("SELECT DISTINCT CODIF, NOME, INSMF, INEST, INSCIM, CASE   WHEN "
                           "CODTIP = '02' THEN '01'   ELSE '02' END AS CODTIP, ENDER, CEPCI, UF, "
                           "CEP, TELEF, FAX FROM DESFOR ORDER BY 1"),
            {}};
}

void CredorFile::prepare(const PadRow &cursor)
{
    const auto column = [&cursor](QStringView name) {
        return cursor.column(name);
    };
    // The registrations, the address and the contacts a creditor may not have are left blank.
    const auto optional = [&cursor](QStringView name) {
        return cursor.optionalColumn(name);
    };
    m_columns = {column(u"CODIF"),    column(u"NOME"),   optional(u"INSMF"), optional(u"INEST"),
                 optional(u"INSCIM"), column(u"CODTIP"), optional(u"ENDER"), optional(u"CEPCI"),
                 optional(u"UF"),     optional(u"CEP"),  optional(u"TELEF"), optional(u"FAX")};
}

void CredorFile::format(const PadRow &row, QString &line)
{
    const Columns &c = m_columns;
    LineFields fields(line);
    // The widths 10, 60, 14, 15, 15, 50, 30, 2, 8, 15, 15, the literal's 2 and CODTIP's 2 add up
    // to the 238 characters of a line.
    fields.code(u"CODIF", row.text(c.codif), 10);
    fields.text(row.text(c.nome), 60);
    fields.code(u"INSMF", row.text(c.insmf), 14);
    fields.code(u"INEST", row.text(c.inest), 15);
    fields.code(u"INSCIM", row.text(c.inscim), 15);
    fields.text(row.text(c.ender), 50);
    fields.text(row.text(c.cepci), 30);
    fields.text(row.text(c.uf), 2);
    fields.code(u"CEP", row.text(c.cep), 8);
    fields.code(u"TELEF", row.text(c.telef), 15);
    fields.code(u"FAX", row.text(c.fax), 15);
    fields.literal(u"01");
    // CODTIP is written last, after the literal, even though it is selected in the middle.
    fields.code(u"CODTIP", row.text(c.codtip), 2);
    // Cuts are checked once per line after all fields are written, so a line gives at most one
    // CRE_01 finding.
    if (fields.hasCuts() && m_findings) {
        m_findings(fields.cutFinding(QStringLiteral("CRE_01"), QStringLiteral("CREDOR"),
                                     QStringLiteral("CREDOR: ") + row.text(c.codif)));
    }
}
