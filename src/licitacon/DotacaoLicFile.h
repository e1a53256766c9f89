#pragma once

#include "LicitaconFileContext.h"
#include "LicitaconFileWriter.h"

// DOTACAO_LIC: the budget lines the items of the exported tenders are charged to, 6 fields a
// line: project or activity, resource (by the SIAPC parameter) and expense nature.
class DotacaoLicFile final : public LicitaconFileWriter
{
public:
    explicit DotacaoLicFile(const LicitaconFileContext &context);

    NamedStatement statement() override;
    void prepare(const RowCursor &cursor) override;
    void format(const RowCursor &row, QString &line) override;

private:
    struct Columns
    {
        int nrLicitacao, anoLicitacao, procLic, projetoAtividade, recurso, recursoV, natureza,
                modalidade;
    };

    QString select(const QString &statusMatch, const QString &tenders) const;
    static bool resourceBySource(Connection &connection);

    const LicitaconFileContext &m_context;
    Columns m_columns {};
    // SIAPC "F": the resource is the source code FONCODIGO, else the link code.
    bool m_resourceBySource = false;
};
