#pragma once

#include "pad/PadFileWriter.h"

#include <QString>

// A PAD writer for tests: one line per row of its statement, the row's first two columns
// joined; header form, name and title as given.
class FakePadWriter final : public PadFileWriter
{
public:
    FakePadWriter(const QString &fileName, const QString &sql, PadHeader header = PadHeader::Plain);

    QString fileName() const override { return m_fileName; }
    QString title() const override { return QStringLiteral("TESTE ") + m_fileName; }
    PadHeader header() const override { return m_header; }

protected:
    void openQuery(ClientDataSet &dataSet) override;
    QString line(const ClientDataSet &record) override;

private:
    QString m_fileName;
    QString m_sql;
    PadHeader m_header;
};
