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
    // The budget classifications of the run's tenders' items, one row a tender and
    // classification, an item without a registered budget line as one without a classification.
    NamedStatement baseRows() override;
    // Reports the items left out for their budget line, then writes the lines.
    void writeBody(LicitaconFileBody &body) override;
    void prepare(const RowCursor &cursor) override;
    void format(const RowCursor &row, QString &line) override;

private:
    struct Columns
    {
        int nrLicitacao, anoLicitacao, procLic, projetoAtividade, recurso, recursoV, natureza,
                modalidade;
    };

    void reportItemsWithoutBudgetLine();
    static QString lineColumns();
    QString itemsOfTenders(const QString &columns, const QString &budgetLine) const;
    QString select(const QString &columns, const QString &budgetLine, const QString &statusMatch,
                   const QString &tenders) const;
    // Where the purchasing module classifies an item's budget lines.
    static QString solution();
    static bool resourceBySource(Connection &connection);

    const LicitaconFileContext &m_context;
    Columns m_columns {};
    // SIAPC "F": the resource is the source code FONCODIGO, else the link code.
    bool m_resourceBySource = false;
};
