#pragma once

#include "ExpenditureFileWriter.h"
#include "HistoryField.h"

#include <QString>

class Connection;

// The payments file PAGAMENT: every payment share of the accounting year up to the end of the
// period, one 673-character line each. A type-1 entity's file leaves out the payments of budget
// units whose court code is "02" or that have none; a payment left out because its bank account,
// its commitment's creditor or (for a type-1 entity) its budget unit is not registered, or because
// its commitment's amount or date is null, is a finding.
class PagamentFile final : public ExpenditureFileWriter
{
public:
    // The entity-type look-up runs on connection.
    PagamentFile(const PadRun &run, Connection &connection, PadFindingSink findings = {})
        : ExpenditureFileWriter(run, std::move(findings))
        , m_connection(connection)
    { }

    // The statement of the run's entity type.
    NamedStatement statement() override { return statement(typeOneEntity()); }
    NamedStatement statement(bool typeOneEntity) const;
    void prepare(const PadRow &cursor) override;
    bool accepts(const PadRow &row) const override;
    void format(const PadRow &row, QString &line) override;
    QString recordName(const PadRow &row) const override;

    // The file is a type-1 entity's when the entity-type look-up finds type "1".
    bool typeOneEntity() const;

protected:
    Codes codes() const override;
    QString ofTheRun() const override;
    QString withoutAllocation() const override;
    QString itemLabel() const override;

private:
    struct Columns
    {
        int empresa, nempg, ordpgseq, numliq, dtlan, valor, codlo, credito, ano, debito,
                semCadastro, semValor;
    };

    // The key of a payment's findings: the commitment's, then the payment sequence.
    static QString paymentId(const QString &commitment, const QString &ordpgseq);

    Connection &m_connection;
    Columns m_columns {};
    HistoryField m_history;
};
