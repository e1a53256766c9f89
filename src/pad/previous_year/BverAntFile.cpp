/*
 * Writes the previous-year trial balance lines of BVER_ENC.TXT in one of two ways. From the
 * owner's KOVAL_BVER_ANT rows, prepare resolves the column handles once and format fills a
 * BverEncRow for each row. From a source file, BverEncTotals first sums the lines. Both paths end
 * in formatRow, then reportCuts with the row's account and unit. formatRow lays out the account,
 * the unit, the netted opening balance, both movements, the netted closing balance and the
 * descriptive flags. Database rows get signed movements; totals read from a file get unsigned
 * ones.
 */
#include "BverAntFile.h"

#include "PadLineReader.h"

#include "pad/PadFileBody.h"
#include "pad/expenditure/LineFields.h"

#include "pad/PadRow.h"
#include "shell/funcoes.h"

namespace {

// format copies these columns by position into the row's amounts array, so this order must match
// that array's.
const std::array<const char16_t *, 6> amountColumns {u"SALANTCDEV", u"SALANTCCRED", u"MOVCDEB",
                                                     u"MOVCCRED",   u"SALATUCDEV",  u"SALATUCCRED"};

Decimal difference(const Decimal &left, const Decimal &right)
{
    // Both sides are rescaled to 2 decimals and subtracted as whole cents: 10.5 minus 3.25 gives
    // 725 cents, 7.25.
    return Decimal(left.rescaled(2).scaledValue() - right.rescaled(2).scaledValue(), 2);
}

// A debit and credit balance as one of them: the larger side carries the difference, the other
// is zero; equal balances are zero on both sides.
void netted(QStringView name, const Decimal &debit, const Decimal &credit, LineFields &fields)
{
    // Example: debit 100.00 and credit 40.00 take the else branch, which writes 60.00 and then
    // thirteen zeros. Equal balances take the first branch: zeros, then a zero amount.
    const QString zeros(13, u'0');
    if (credit >= debit) {
        fields.literal(zeros);
        fields.amount(name, difference(credit, debit));
    } else {
        fields.amount(name, difference(debit, credit));
        fields.literal(zeros);
    }
}

} // namespace

BverAntFile::BverAntFile(const PadRun &run, Connection &connection, PadFindingSink findings)
    : PreviousYearFile(run, connection, std::move(findings),
                       {QStringLiteral("BVER_ENC.TXT"), BverEncTotals::lineWidth,
                        PreviousYearCounts::BverAnt, QStringLiteral("GERA_BVER_ANT_TABELA"),
                        QStringLiteral("BVER_ANT"), QStringLiteral("Arquivo : ")})
{ }

NamedStatement BverAntFile::statement()
{
    // These column names must match the ones prepare looks up.
    return ownerRows(QStringLiteral(
            "SELECT CODRECEITA, CODORGAO, SALANTCDEV, SALANTCCRED, MOVCDEB, MOVCCRED, SALATUCDEV, "
            "SALATUCCRED, ESPECCONTABAL, TPNIVCONTA, NUMNIVCONTA, ESCRITURACAO, NATINFORMACAO, "
            "INDSUPFIN FROM KOVAL_BVER_ANT"));
}

void BverAntFile::prepare(const PadRow &cursor)
{
    // The handles are resolved once per statement, so format only reads values by handle for each
    // row.
    m_account = cursor.column(u"CODRECEITA");
    m_unit = cursor.column(u"CODORGAO");
    for (std::size_t amount = 0; amount < amountColumns.size(); ++amount)
        m_amounts.at(amount) = cursor.column(QStringView(amountColumns.at(amount)));
    m_title = cursor.column(u"ESPECCONTABAL");
    m_type = cursor.column(u"TPNIVCONTA");
    m_level = cursor.column(u"NUMNIVCONTA");
    m_takesEntries = cursor.column(u"ESCRITURACAO");
    m_nature = cursor.column(u"NATINFORMACAO");
    m_surplus = cursor.column(u"INDSUPFIN");
}

void BverAntFile::format(const PadRow &row, QString &line)
{
    BverEncRow account;
    account.account = row.text(m_account);
    account.unit = row.text(m_unit);
    for (std::size_t amount = 0; amount < m_amounts.size(); ++amount)
        account.amounts.at(amount) = row.decimal(m_amounts.at(amount));
    // Line breaks are removed so that a multi-line title cannot split the fixed-width line.
    account.title = row.textWithoutLineBreaks(m_title);
    account.type = row.text(m_type);
    account.level = row.text(m_level);
    account.takesEntries = row.text(m_takesEntries);
    account.nature = row.text(m_nature);
    account.surplus = row.text(m_surplus);
    LineFields fields(line);
    // true asks formatRow for signed debit and credit movements.
    formatRow(account, true, fields);
    reportCuts(fields, account.account, account.unit);
}

void BverAntFile::formatRow(const BverEncRow &row, bool signedMovements, LineFields &fields)
{
    using Amount = BverEncRow::Amount;
    const auto &amounts = row.amounts;
    fields.code(u"CONTA", row.account, 20);
    fields.code(u"UNIDADE", row.unit, 4);
    netted(u"SALDO_ANTERIOR", amounts.at(Amount::OpeningDebit), amounts.at(Amount::OpeningCredit),
           fields);
    if (signedMovements) {
        fields.signedAmount(u"DEBITO", amounts.at(Amount::Debits));
        fields.signedAmount(u"CREDITO", amounts.at(Amount::Credits));
    } else {
        fields.amount(u"DEBITO", amounts.at(Amount::Debits));
        fields.amount(u"CREDITO", amounts.at(Amount::Credits));
    }
    netted(u"SALDO_ATUAL", amounts.at(Amount::ClosingDebit), amounts.at(Amount::ClosingCredit),
           fields);
    // The widths are title 148, type 1 and level 2, then one literal blank before the three
    // one-character flags.
    fields.text(row.title, 148);
    fields.text(row.type, 1);
    fields.text(row.level, 2);
    fields.literal(u" ");
    fields.text(row.takesEntries, 1);
    fields.text(row.nature, 1);
    fields.text(row.surplus, 1);
}

// The whole file is summed before the first line is written.
void BverAntFile::copyFile(PadLineReader &reader, PadFileBody &body)
{
    BverEncTotals totals;
    // failLine is called when the totals cannot be read from the source's lines.
    if (!totals.read(reader))
        failLine();
    // A source cut short writes nothing; the caller names the fault.
    if (reader.hasError())
        return;
    QString line;
    // Rows are written in the order totals.rows() gives them. The line is cleared and reused for
    // each row, and movements are written unsigned.
    for (const auto &[key, row] : totals.rows()) {
        line.clear();
        LineFields fields(line);
        formatRow(row, false, fields);
        reportCuts(fields, row.account, row.unit);
        body.writeLine(line);
    }
}
