#pragma once

#include "ExpenditureFileWriter.h"
#include "HistoryField.h"

#include <QString>

// The commitments file EMPENHO: every commitment of the accounting year up to the end of the
// period, one 725-character line each.
class EmpenhoFile final : public ExpenditureFileWriter
{
public:
    explicit EmpenhoFile(const PadRun &run, PadFindingSink findings = {})
        : ExpenditureFileWriter(run, std::move(findings))
    { }

    NamedStatement statement() override;
    void prepare(const PadRow &cursor) override;
    // A commitment number that does not fit goes to the findings.
    void format(const PadRow &row, QString &line) override;

    // The element mark from the element code (without the leading "0") and the creditor type.
    static QString elementMark(const QString &rubrica, const QString &codTip);
    // The court's tender modality from the tender kind and the commitment's tender text.
    static QString modalidadeExpression();

private:
    struct Columns
    {
        int empresa, orgao, unidade, funcao, subfuncao, programa, projativ, rubrica, vingrupo,
                vincodigo, fonte, nempg, datae, vadem, codif, registroPreco, nrLicitacao,
                anoLicitacao, ano, modalidade, caracteristica, legislacao, codtip;
    };

    void appendBudgetClassification(const PadRow &row, QString &line) const;

    Columns m_columns {};
    HistoryField m_history;
};
