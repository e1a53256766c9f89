#pragma once

#include "LicitaconFileContext.h"
#include "LicitaconFileWriter.h"

#include <memory>

class Query;

// COMISSAO: the commissions that judge the exported tenders, 7 fields a line; each one's
// appointing act is saved beside the files under the name the line carries.
class ComissaoFile final : public LicitaconFileWriter
{
public:
    explicit ComissaoFile(const LicitaconFileContext &context);
    ~ComissaoFile() override;

    NamedStatement statement() override;
    // The commissions of the run's tenders, one row each.
    NamedStatement baseRows() override;
    void prepare(const RowCursor &cursor) override;
    void format(const RowCursor &row, QString &line) override;

    // "Comissao_" + code + "_" + act with "/" made "-" and "." removed, "." + extension; empty
    // when the act or the extension is missing.
    static QString documentName(const QString &codComiss, const QString &portaria,
                                const QString &extension);

private:
    struct Columns
    {
        int codComiss, data, tipo, portaria, dtIniPi, dtFimPi, tpArqDigital;
    };

    QByteArray document(qint64 codComiss);
    void check(const QString &key, const QString &tpComissao, const QDate &inicio,
               bool hasDocument);

    const LicitaconFileContext &m_context;
    Columns m_columns {};
    // The document is read by key: the selection is DISTINCT, which leaves blobs out.
    std::unique_ptr<Query> m_document;
};
