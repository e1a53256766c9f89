#pragma once

#include "LicitaconFileContext.h"
#include "LicitaconFileWriter.h"

// MEMCOMISSAO: the members of the commissions of the exported tenders (every member where the
// link names none, else the one it names), 15 fields a line ending with four empty ones, with
// the court's position and role codes and the act that appointed them.
class MemcomissaoFile final : public LicitaconFileWriter
{
public:
    explicit MemcomissaoFile(const LicitaconFileContext &context);

    NamedStatement statement() override;
    // The members of the run's commissions, one row each (commission, CPF and post).
    NamedStatement baseRows() override;
    // Reports the members whose creditor lacks their CPF, then writes the lines.
    void writeBody(LicitaconFileBody &body) override;
    void prepare(const RowCursor &cursor) override;
    void format(const RowCursor &row, QString &line) override;

    // The court's codes of the member's position type (CARGOTP) and role (CARGO); any other
    // text gives the empty code.
    static QString tpCargo(const QString &cargoTp);
    static QString tpAtribuicao(const QString &cargo);

private:
    struct Columns
    {
        int tpDocumento, codComiss, data, tipo, cpf, cargo, portaria, codif, nome, cargoEntidade,
                cargoTp;
    };
    struct Member
    {
        QString codif, nome, nrComissao, cpf, cargo, cargoEntidade, tpCargo, tpAtribuicao, nrAto,
                anoAto;
    };

    void check(const Member &member);

    const LicitaconFileContext &m_context;
    Columns m_columns {};
};
