#pragma once

#include "ContractKey.h"

#include "licitacon/LicitaconFileContext.h"
#include "licitacon/LicitaconFileWriter.h"

#include <QByteArray>

// DOCUMENTO_CON: the documents of the events of the exported contracts up to the end date, 9
// fields a line; an event whose whole type is the bare code "CON" has none, while a described
// one ("CON - Concluído") has its line. The header counts the events' joined rows, each
// document and amendment row included, before the lines merge repeated ones. Each document is saved
// beside the files under the name the line carries, unless it is empty and its event does not need
// one.
class DocumentoConFile final : public LicitaconFileWriter
{
public:
    explicit DocumentoConFile(const LicitaconFileContext &context);

    NamedStatement statement() override;
    // The dated events of the run's contracts as their lines tell them apart, whatever the
    // contract's tender.
    NamedStatement baseRows() override;
    // Logs the events left out for want of a date, then writes the lines.
    void writeBody(LicitaconFileBody &body) override;
    std::optional<NamedStatement> countStatement() override;
    void prepare(const RowCursor &cursor) override;
    void format(const RowCursor &row, QString &line) override;

    // Whether a document is left unsaved: it is empty and its event is one that may go without
    // a document, or an additive term or apostille whose document is the term itself.
    static bool skipped(const QByteArray &content, const QString &eventCode,
                        const QString &documentCode);

private:
    struct Columns
    {
        int documento, sqEvento, codigoEvento, codigoDocumento, nome;
    };

    const LicitaconFileContext &m_context;
    ContractKey m_key;
    Columns m_columns {};
};
