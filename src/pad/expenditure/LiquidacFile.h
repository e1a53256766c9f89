#pragma once

#include "ExpenditureFileWriter.h"
#include "HistoryField.h"

#include <QString>

// The settlements file LIQUIDAC: every settlement of the accounting year up to the end of the
// period, one 709-character line per settlement and invoice.
class LiquidacFile final : public ExpenditureFileWriter
{
public:
    explicit LiquidacFile(const PadRun &run, PadFindingSink findings = {})
        : ExpenditureFileWriter(run, std::move(findings))
    { }

    NamedStatement statement() override;
    void prepare(const PadRow &cursor) override;
    // A settlement whose creditor or resource is not registered, whose amount or date is null,
    // or whose commitment EMPENHO leaves out for a null, gets no line and is a finding.
    bool accepts(const PadRow &row) const override;
    void format(const PadRow &row, QString &line) override;
    QString recordName(const PadRow &row) const override;

    // The contract-number column: the first four characters of the contract code when the
    // setting asks for it, else the contract number.
    static QString contractColumn(const QString &vCampoContrato);

protected:
    Codes codes() const override;
    QString ofTheRun() const override;
    QString withoutAllocation() const override;
    QString itemLabel() const override;

private:
    struct Columns
    {
        int empresa, nempg, numsub, datae, nota, serie, existeNota, ano, existeCt, numeroTce,
                numero, anoc, tpInstrumento, vapag, semCadastro, semValor;
    };

    // The key of a settlement's findings: the commitment's, then the settlement number.
    static QString settlementId(const QString &commitment, const QString &numsub);

    Columns m_columns {};
    HistoryField m_history;
};
