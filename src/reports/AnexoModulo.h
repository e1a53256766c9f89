#pragma once

#include "reports/AnexoLayout.h"
#include "reports/AnexoSql.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

class ClientDataSet;
class Report;
class Tdm;

// What the education and health report modules share: the entity and period their screen sets,
// the header texts, the datasets opened over the annex statements and the print.
class AnexoModulo
{
public:
    using Impressao = std::function<void(Report &)>;

    // Opens the client record and the logo when closed; ano := the client's MEXER. The
    // screens print through the preview, the tests and benches through their own routine.
    AnexoModulo(Tdm &dm, Impressao impressao);
    virtual ~AnexoModulo() = default;

    // The period; an invalid date stands for 1 January or 31 December of ano.
    QDate dtIni;
    QDate dtFim;
    // Entity number (digits) or empty for the whole municipality.
    QString entidade;
    int ano = 0;
    // Header of a chosen entity; empty: the client's.
    QString nomeEnt;
    QString cgcEnt;
    QString enderecoEnt;

    // Why the period cannot be printed (a date outside the accounting year, the start after the
    // end), with empty dates taken as the year's first and last day; none when it can.
    std::optional<QString> recusaDoPeriodo() const;
    // The same for the dates a screen holds before it hands them over.
    std::optional<QString> recusaDoPeriodo(const QDate &inicio, const QDate &fim) const;

protected:
    AnexoPeriodo periodo() const;
    AnexoSql sql() const { return AnexoSql(ano); }
    void abre(ClientDataSet &dataSet, const NamedStatement &statement);
    Decimal valor(const NamedStatement &statement);
    AnexoCabecalho cabecalho(const QString &titulo) const;
    // Hands the report, with the logo pipeline, to the print.
    void imprime(Report &report);

    Tdm &m_dm;

private:
    QDate inicioDe(const QDate &data) const;
    QDate fimDe(const QDate &data) const;

    Impressao m_impressao;
};
