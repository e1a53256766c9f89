/*
 * Writes the previous year's revenue balance in one of two ways. statement, prepare and format
 * turn the owner's KOVAL_BREC_ANT rows into lines. formatSourceLine instead reshapes a line of the
 * previous year's BAL_REC.TXT. The constructor hands the base class the source file name, the
 * table and procedure names, and the message prefix.
 */
#include "BrecAntFile.h"

#include "pad/expenditure/LineFields.h"

#include "pad/PadRow.h"
#include "shell/funcoes.h"

BrecAntFile::BrecAntFile(const PadRun &run, Connection &connection, PadFindingSink findings)
    : PreviousYearFile(run, connection, std::move(findings),
                       {QStringLiteral("BAL_REC.TXT"), 243, PreviousYearCounts::BrecAnt,
                        QStringLiteral("GERA_BREC_ANT_TABELA"), QStringLiteral("BREC_ANT"),
                        QStringLiteral("Arquivo: ")})
{ }

NamedStatement BrecAntFile::statement()
{
    return ownerRows(
            QStringLiteral("SELECT CODRECEITA, CODORGAO, RECORCPERANT, RECREALPERANT, CODRECVINC, "
                           "ESPECNATREC, TPNIVRECORC, NUMNIVRECORC, CARACPEC FROM KOVAL_BREC_ANT"));
}

void BrecAntFile::prepare(const PadRow &cursor)
{
    // Column positions are looked up once per cursor, so format reads each row by index.
    m_columns = {cursor.column(u"CODRECEITA"),   cursor.column(u"CODORGAO"),
                 cursor.column(u"RECORCPERANT"), cursor.column(u"RECREALPERANT"),
                 cursor.column(u"CODRECVINC"),   cursor.column(u"ESPECNATREC"),
                 cursor.column(u"TPNIVRECORC"),  cursor.column(u"NUMNIVRECORC"),
                 cursor.column(u"CARACPEC")};
}

void BrecAntFile::format(const PadRow &row, QString &line)
{
    const Columns &c = m_columns;
    const QString code = row.text(c.codReceita);
    const QString unit = row.text(c.codOrgao);
    LineFields fields(line);
    fields.code(u"CODRECEITA", code, 20);
    fields.code(u"CODORGAO", unit, 4);
    // The revenue code and unit go with each required amount so that a missing value can be tied
    // to its row.
    fields.signedAmount(u"RECORCPERANT",
                        requiredAmount(row, c.recOrc, u"RECORCPERANT", code, unit));
    fields.signedAmount(u"RECREALPERANT",
                        requiredAmount(row, c.recReal, u"RECREALPERANT", code, unit));
    fields.code(u"CODRECVINC", row.text(c.codRecVinc), 4);
    fields.text(row.text(c.especNatRec), 170);
    fields.text(row.text(c.tpNiv), 1);
    fields.text(row.text(c.numNiv), 2);
    fields.text(row.text(c.caracPec), 3);
    // Code and unit name the row in the finding for any field that format had to cut.
    reportCuts(fields, code, unit);
}

// Codes are formatted again; amounts, level and deduction reference are copied.
void BrecAntFile::formatSourceLine(const QString &source, QString &line)
{
    // A source line is laid out as: code 0–19, unit 20–23, the two amounts 24–49, linked code
    // 50–53, text 54–223, and level type, level number and trait 224–229.
    line += FormataCodigoTXT(source.mid(0, 20), 20);
    line += FormataCodigoTXT(source.mid(20, 4), 4);
    // 26 characters, two amounts of 13, copied as they are, sign and digits alike.
    line += QStringView(source).mid(24, 26);
    line += FormataCodigoTXT(source.mid(50, 4), 4);
    // The temporary LineFields adds the text to line as a 170-character field, the same width
    // format gives it.
    LineFields(line).text(source.mid(54, 170), 170);
    // The last six characters (1 + 2 + 3, as format writes tpNiv, numNiv and caracPec) end the
    // line at 230.
    line += QStringView(source).mid(224, 6);
}
