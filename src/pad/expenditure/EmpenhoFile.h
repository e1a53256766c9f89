#pragma once

#include "ExpenditureFileWriter.h"
#include "HistoryField.h"

#include <QString>

class LineFields;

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
    // A commitment whose creditor is not registered, or whose amount or date is null, gets no
    // line and is a finding.
    bool accepts(const PadRow &row) const override;
    // A commitment number, code or amount that does not fit its field, an old budget unit and a
    // resource that are not registered, go to the findings; the line is written all the same.
    void format(const PadRow &row, QString &line) override;
    QString recordName(const PadRow &row) const override;

    // The element mark from the element code (without the leading "0") and the creditor type.
    static QString elementMark(const QString &rubrica, const QString &codTip);
    // The court's tender modality from the tender kind and the commitment's tender text.
    static QString modalidadeExpression();

protected:
    Codes codes() const override;
    QString ofTheRun() const override;
    QString withoutAllocation() const override;

private:
    struct Columns
    {
        int empresa, orgao, unidade, funcao, subfuncao, programa, projativ, rubrica, vingrupo,
                vincodigo, fonte, nempg, datae, vadem, codif, registroPreco, nrLicitacao,
                anoLicitacao, ano, modalidade, caracteristica, legislacao, codtip,
                unidadeDesconhecida, semCadastro, semValor, recursoSemCadastro;
    };

    void appendBudgetClassification(const PadRow &row, LineFields &fields) const;
    void appendCommitment(const PadRow &row, const Commitment &commitment,
                          LineFields &fields) const;
    void appendTender(const PadRow &row, LineFields &fields) const;
    void reportUnknownUnit(const PadRow &row, const Commitment &commitment) const;
    void reportUnregisteredResource(const PadRow &row, const Commitment &commitment) const;
    QString unregisteredResource() const;
    // The resource code the line writes, before it is formatted to its field.
    QString resourceOf(const PadRow &row) const;

    Columns m_columns {};
    HistoryField m_history;
};
