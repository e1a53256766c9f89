#pragma once

#include "reports/RefusedRows.h"
#include "reports/ReportFileStore.h"
#include "reports/Rreo3ModuloAjustes.h"
#include "reports/StoredStatement.h"
#include "reports/TDmMontaAnexo3.h"
#include "reports/TdmSTN.h"

#include "platform/dataset/ClientDataSet.h"

#include <QString>

#include <functional>
#include <map>
#include <optional>

class Connection;
class Report;

// Computes RREO annex III, the net current revenue, for the twelve months that end with a
// reference month: one row per line of the layout with its months (MES12 the reference month),
// their TOTAL and the updated forecast DOT_ATUAL. The months of the accounting year come from the
// current year's database; the others from the previous year's database, or from the previous
// year's rows typed into ANEXO_RREO_03 when that database cannot be read. One module per
// calculation.
class TDM_RREO_ANEXO3
{
public:
    // _mes: the reference month, two digits; layoutStn "S" (an empty flag too) for the standard
    // layout, "N" for the state's; _apaga deletes the month's stored rows when the new ones are
    // stored; every amount is divided by _divisor (1 or 1000).
    TDM_RREO_ANEXO3(Connection &Conn, Connection &ConnAnt, const QString &_mes,
                    const QString &layoutStn, bool _apaga, int _divisor, bool notaExp,
                    bool _errata);
    TDM_RREO_ANEXO3(const TDM_RREO_ANEXO3 &) = delete;
    TDM_RREO_ANEXO3 &operator=(const TDM_RREO_ANEXO3 &) = delete;

    // The table the month is stored in, and how a wait on its stored rows names them.
    static const StoredStatement::Kind &gravado();

    // One calculation. With NAO_SALVA nothing is written and cdsGeral stays open with the rows;
    // otherwise the rows are stored (after the delete of APAGA, in one transaction) and the
    // datasets closed. False when the calculation was refused (the message shown), failed (the
    // error shown through InterpretaErroBanco) or a row was refused by the database (nothing
    // stored). A statement cancelled on its connection is no such error: its DatabaseError
    // propagates.
    bool CALCULA_ANEXO3(const QString &ANO_REFERENCIA, bool NAO_SALVA);

    // The drill-down statement of the revenue records that make up the RCL of a month.
    static NamedStatement RETORNA_RCL(const QString &mes);

    // Prints the month's stored rows in the module's report, handed laid out to imprime (the
    // program's preview, or a test's or bench's own routine).
    void IMPRIMIR(const std::function<void(Report &)> &imprime);

    // The line dataset: the computed rows, over ANEXO_RREO_03.
    ClientDataSet cdsGeral;
    TdmSTN _dmSTN;
    // The PI and RO account lists kept in the database: import from the program's folder, store,
    // create the PI list.
    ReportFileStore Arquivos;

    QString MES;
    QString LAYOUT_STN;
    bool APAGA = false;
    int DIVISOR = 1;
    bool NOTA_EXP = false;
    bool ERRATA = false;
    QString ANOREFERENCIA;
    int Ano = 0;
    QString UF;
    QString NomeCliente;

    // The line table settings of the last preparation.
    const Anexo3Settings &settings() const { return m_settings; }

private:
    // Amounts of one line's statement: VALOR by two-digit month, the forecast when given.
    struct LineAmounts
    {
        std::map<QString, double> valor;
        std::optional<double> dotacao;
    };

    bool Prepara();
    bool temDigitadosAnoAnterior();
    void PreencheMeses();
    void PreencheLinha(int codigo);
    int preencheAnoAnteriorBase(int codigo, int sinal, int coluna, double &total);
    int preencheAnoAnteriorDigitado(int codigo, int coluna, double &total);
    LineAmounts amounts(Connection &connection, int codigo, bool filtroAnoAtual,
                        const QString &filtroAno, const QString &mesReferencia) const;
    double scaled(double value, int sinal) const;
    bool Grava();
    QString anoAnterior() const;

    Connection &_Conexao;
    Connection &_ConexaoAnt;
    RefusedRows m_refusedRows;
    Anexo3Settings m_settings;
    bool _temAnoAnterior = false;
    int INDICE_RESTOS = 28;
    QString msg;
    // What the report's first print worked out; later prints keep it.
    std::optional<Rreo3ModuloAjustes> m_ajustesImpressao;
};
