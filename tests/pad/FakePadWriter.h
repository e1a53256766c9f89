#pragma once

#include "pad/PadFileItems.h"
#include "pad/PadFileWriter.h"

#include <QString>

// A PAD writer for tests: one line per row of its statement, the row's first two columns
// joined; header form as given.
class FakePadWriter final : public PadFileWriter
{
public:
    explicit FakePadWriter(const QString &sql, PadHeader header = PadHeader::Plain);

    // The file's lines are records of a source whose rows the statement counts; without it the
    // file is not checked against a source.
    void setBaseCount(const QString &countSql) { m_baseCount = countSql; }
    // The file's records are named by the statement's column EMPRESA; keysSql lists the key of
    // each base row.
    void setRecordKeys(const QString &keysSql) { m_recordKeys = keysSql; }
    // The file's lines are sums of a source whose totals are given, carried by the lines as
    // the layout says.
    void setTotals(const PadSourceTotals &totals, const PadAmountLayout &layout)
    {
        m_totals = totals;
        m_layout = layout;
    }

    // 20,000 rows of about 14 characters: more than a chunk of the text writer.
    static QString manyRowsSql();
    // A file of the run with the test title "TESTE " and its name.
    static PadItemFile file(const QString &fileName);

    PadHeader header() const override { return m_header; }
    NamedStatement statement() override { return {m_sql, {}}; }
    PadBaseRows baseRows() override;
    PadAmountLayout amountLayout() const override { return m_layout; }
    PadRecordKey recordKey() const override;
    void prepare(const PadRow &) override { }
    void format(const PadRow &row, QString &line) override;

private:
    QString m_sql;
    PadHeader m_header;
    QString m_baseCount;
    QString m_recordKeys;
    PadSourceTotals m_totals;
    PadAmountLayout m_layout;
};
