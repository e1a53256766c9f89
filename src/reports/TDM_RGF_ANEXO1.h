#pragma once

#include "reports/RefusedRows.h"
#include "reports/ReportFileStore.h"
#include "reports/Rgf1CategoriasStn.h"
#include "reports/StoredStatement.h"
#include "reports/TDmMontaAnexoRgf1.h"
#include "reports/TdmSTN.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Value.h"

#include <QString>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class Connection;
class Report;
class Rgf1Impressao;
class Rgf1Liquidacoes;

// Computes RGF annex I, the personnel expense, for the twelve months that end with a reference
// month and one entity scope: one row per line of the layout with its months (MES12 the
// reference month), the unprocessed payables RNPROC and the TOTAL, then the net current revenue
// (read from the month's stored RREO annex III, computed and stored first when missing), the
// expense total with its share of the adjusted revenue and the three limits. One module per
// calculation.
class TDM_RGF_ANEXO1
{
public:
    // layoutStn "S" standard, "N" the state's layout; _mes the reference month, two digits;
    // _apaga replaces the stored rows of the month and scope when the new ones are stored;
    // every amount read for the expense lines is divided by _divisor (1 or 1000).
    // _tipoEntidade "C", "E", "L" or "UG"; for "UG" the entity's code and TABEMPRESA.TIPO.
    TDM_RGF_ANEXO1(Connection &Conn, Connection &ConnAnt, Connection &ConnPcasp,
                   const QString &layoutStn, const QString &_mes, bool _apaga, int _divisor,
                   bool notaExp, bool _errata, bool rclDetalhada, const QString &_tipoEntidade,
                   const QString &_tipoUG, const QString &_entidade);
    ~TDM_RGF_ANEXO1();
    TDM_RGF_ANEXO1(const TDM_RGF_ANEXO1 &) = delete;
    TDM_RGF_ANEXO1 &operator=(const TDM_RGF_ANEXO1 &) = delete;

    // The table the month is stored in, and how a wait on its stored rows names them.
    static const StoredStatement::Kind &gravado();

    // One calculation. With NAO_SALVA nothing of annex I is written or deleted and cdsGeral
    // stays open with the rows; otherwise the rows are stored in one transaction (after the
    // delete of APAGA) and cdsGeral is closed. False when the preparation refused (its message
    // shown), a database error occurred (shown through InterpretaErroBanco), a row was refused
    // (nothing stored), annex III could not be computed or the month's RCL row is missing. A
    // statement cancelled on its connection is no such error: its DatabaseError propagates.
    bool CALCULA_ANEXO_RGF1(bool NAO_SALVA);

    // Prints the stored rows of the month, scope and layout as the full statement, handing the
    // report to imprime; the trajectory is brought up to date first. Database errors propagate.
    void IMPRIMIR(const std::function<void(Report &)> &imprime);
    // The print's datasets and report, made at the first use.
    Rgf1Impressao &Impressao();

    // The limit step: makes sure the month's RREO annex III is stored, reads the RCL and writes
    // the RCL, transfer, adjusted-RCL, expense-total and limit lines. False when annex III
    // could not be computed or holds no RCL row for the month.
    bool CalculaLimites();
    // The transfers of individual and of bench amendments over the twelve-month window, as
    // stored (not divided by the divisor).
    double RetornaTransferencias();
    double RetornaTransferenciasBancada();

    // The drill-down statement of the commitments behind month mes.
    QString RETORNA_RGF(const QString &mes) const;
    // The STN expense categories of the personnel commitments, made on first use.
    Rgf1CategoriasStn &CategoriasStn();
    void PREENCHER_CATEC_STN(const QString &DESCRICAO);
    bool SALVA_BANCO();

    // The line dataset: the computed rows, over ANEXO_RGF_01.
    ClientDataSet cdsGeral;
    TdmSTN _dmSTN;
    // The PI and RO account lists kept in the database: import from the program's folder, store,
    // create the PI list.
    ReportFileStore Arquivos;

    int Ano = 0;
    QString UF;
    QString NomeCliente;
    QString MES;
    QString TipoEntidade;
    QString ENTIDADE;
    QString TIPO_UG;
    QString LAYOUT_STN;
    int DIVISOR = 1;
    bool APAGA = false;
    bool NOTA_EXP = false;
    bool ERRATA = false;
    bool RCL_DETALHADA = false;
    QString FILTRO_EMPRESA;
    double LMT_MAX = 0;
    double LMT_PRU = 0;
    double LMT_ALERT = 0;
    QString MESES_ANO_ANTERIOR;
    QString FILTRO_RESTOS;
    QString CODIGO_LINHA;
    QString CAMPO_VALOR;
    QString CAMPOS_TRANSF;
    QString CAMPOS_TRANSF_CA;
    QString FILTRO_TRANSFERENCIA;
    QString FILTRO_TRANSFERENCIA_BANCADA;
    QString FILTRO_PERIODO_ANEXOII_RS;
    bool IMPORTADO = false;
    bool SEMESTRAL = false;
    int MES_TRAJETORIA = 4;
    QString NOME_QUAD;
    QString PIB_TRAJETORIA;
    int CODIGO_LINHA_DTP = 0;
    QString DTP_PERC;
    QString MSG;

    // The line table settings of the last preparation.
    const AnexoRgf1Settings &settings() const { return m_settings; }

private:
    friend class Rgf1Impressao;

    // The stored rows of one entity scope: TIPO_ENTIDADE, or ENTIDADE for scope "UG".
    struct Escopo
    {
        QString sql;
        Value value;
    };

    bool PreparaCalculo();
    bool temDigitadosAnoAnterior();
    bool temRclDigitadaCamara();
    void transferLines();
    void limitesEEmpresa();
    void fonteRcl();
    void camposTransferencia();
    void linhasDtp();
    void parametrosStn();
    void entregaAsLinhas();
    void PreencheMeses();
    void PreencheLinha(int codigo);
    void preencheAnoAnteriorBase(int codigo, int &coluna, double &total);
    void preencheAnoAnteriorDigitado(int codigo, int &coluna, double &total);
    std::map<QString, double> amounts(Connection &connection, int codigo, bool filtroAnoAtual,
                                      const QString &filtroAno, const QString &mesReferencia);
    Rgf1Liquidacoes &liquidacoes(Connection &connection, const AnexoRgf1Agrupamento &agrupamento,
                                 bool filtroAnoAtual, const QString &filtroAno,
                                 const QString &mesReferencia);
    using Months = std::array<double, 12>;
    std::optional<Months> typedRow(int codigo, const Escopo &escopo);
    double scaled(double value) const;
    bool Grava();
    Escopo escopo() const;
    QString anoAnterior() const;
    QString layoutAnexo3() const;

    // Limit step.
    bool anexo3Armazenado(const QString &layout3, const QString &mes);
    std::optional<double> rcl(const QString &layout3, const QString &mes);
    void escreveLimites(double rclMes, const QString &mes);
    void escreveLimitesPadrao(double rclMes);
    void escreveLimitesGO(double rclMes, bool y2020);
    void escreveLimitesSP(double rclMes);
    void escreveLimitesRS(double rclMes, const QString &mes);
    void escreveDtp(int linha, double base, double dtp);
    void escreveDtpELimites(double base, double dtp, const std::array<int, 4> &linhas);
    double valorAnexo3(int codigo, const QString &layout3, const QString &mes);
    void escreveLinha(int codigo, double valor, std::optional<double> perc);
    double valorLinha(int codigo, QStringView coluna);
    double transferencias(const QString &condicaoAtual, const QString &condicaoAnterior,
                          const QString &tipoRelatorio, const QString &linhaTipada);
    double transferenciasAtuais(const QString &condicao, const QString &tipoRelatorio);
    double transferenciasAnteriores(const QString &condicao, const QString &tipoRelatorio,
                                    const QString &linhaTipada);
    double transferenciasDigitadasAnexo3(Connection &connection, const QString &campos,
                                         const QString &ano, const QString &tipoRelatorio);
    double receitaTransferida(Connection &connection, const QString &condicao,
                              const QString &comparacao, int mes, int ano);

    Connection &_Conexao;
    Connection &_ConexaoAnt;
    RefusedRows m_refusedRows;
    Connection &_ConexaoPCASP;
    AnexoRgf1Settings m_settings;
    bool _temAnoAnterior = false;
    int _tipo_Entidade = 0;
    std::unique_ptr<Rgf1CategoriasStn> m_categoriasStn;
    std::unique_ptr<Rgf1Impressao> m_impressao;
    // The grouped settlements of the current year and of the previous one, read at the first
    // line that needs them in a calculation.
    std::unique_ptr<Rgf1Liquidacoes> m_liquidacoesAtuais;
    std::unique_ptr<Rgf1Liquidacoes> m_liquidacoesAnteriores;
};
