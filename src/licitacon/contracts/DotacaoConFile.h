#pragma once

#include "ContractKey.h"

#include "licitacon/LicitaconFileContext.h"
#include "licitacon/LicitaconFileWriter.h"

// DOTACAO_CON: the budget lines of the exported contracts that create expenditure (type "P"),
// 9 fields a line; a contract without a budget line has one line with empty codes.
class DotacaoConFile final : public LicitaconFileWriter
{
public:
    explicit DotacaoConFile(const LicitaconFileContext &context);

    NamedStatement statement() override;
    // The run's contracts that generate expense, each written with its budget lines or none,
    // whatever the contract's tender.
    NamedStatement baseRows() override;
    void prepare(const RowCursor &cursor) override;
    void format(const RowCursor &row, QString &line) override;

private:
    void check(const RowCursor &row, const QString &projeto, const QString &recurso,
               const QString &natureza);

    const LicitaconFileContext &m_context;
    ContractKey m_key;
    int m_projeto = -1, m_recurso = -1, m_natureza = -1;
};
