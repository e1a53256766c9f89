/*
 * Computes and stores the rows of RREO annex III. The constructor prepares cdsGeral over the
 * stored table and reads the client's year, state and name. CALCULA_ANEXO3 first runs Prepara,
 * which can refuse. It then has TDmMontaAnexo3 append the layout's rows, fills every "SQL" row's
 * months through PreencheLinha, evaluates the sum rows and, unless told not to save, stores
 * everything through Grava. Prepara sets m_settings, _temAnoAnterior and INDICE_RESTOS, and the
 * filling methods read them, so Prepara must run first. Months fill from column 12 leftwards:
 * first the current data, then the previous year, from its database or from typed rows.
 */
#include "TDM_RREO_ANEXO3.h"

#include "reports/Anexo3StateSettings.h"
#include "reports/ExactAmounts.h"
#include "reports/LineSums.h"
#include "reports/LineTableMonths.h"
#include "reports/Rreo3ModuloImpressao.h"
#include "reports/StoredStatement.h"

#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionGuard.h"
#include "shell/HeldRowWait.h"
#include "shell/ProgramFolder.h"
#include "shell/TrataErros.h"
#include "shell/funcoes.h"

#include <exception>
#include <vector>

namespace {

// Every read and delete on ANEXO_RREO_03 here appends this condition. Rows of the two transfer
// kinds are therefore neither counted as typed values nor deleted.
const QString notTransfers = QStringLiteral(
        " AND (TIPO_RELATORIO <> 'TRANSF') AND (TIPO_RELATORIO <> 'TRANSF_BANCADA') ");

} // namespace

TDM_RREO_ANEXO3::TDM_RREO_ANEXO3(Connection &Conn, Connection &ConnAnt, const QString &_mes,
                                 const QString &layoutStn, bool _apaga, int _divisor, bool notaExp,
                                 bool _errata)
    : cdsGeral(QStringLiteral("cdsGeral"))
    , _dmSTN(Conn)
    , Arquivos(Conn, ConnAnt, ProgramFolder::path())
    , MES(_mes)
    , LAYOUT_STN(layoutStn)
    , APAGA(_apaga)
    , DIVISOR(_divisor)
    , NOTA_EXP(notaExp)
    , ERRATA(_errata)
    , _Conexao(Conn)
    , _ConexaoAnt(ConnAnt)
{
    // m_refusedRows is the object Grava later tells about rows the database refuses.
    StoredStatement::prepareRows(cdsGeral, Conn, gravado(), m_refusedRows);
    const StoredStatement::Client client = StoredStatement::readClient(Conn);
    Ano = client.year;
    UF = client.state;
    NomeCliente = client.name;
}

const StoredStatement::Kind &TDM_RREO_ANEXO3::gravado()
{
    static const StoredStatement::Kind kind {QStringLiteral("ANEXO_RREO_03"),
                                             QStringLiteral("Anexo III do RREO")};
    return kind;
}

bool TDM_RREO_ANEXO3::CALCULA_ANEXO3(const QString &ANO_REFERENCIA, bool NAO_SALVA)
{
    bool result = true;
    try {
        ANOREFERENCIA = ANO_REFERENCIA;
        if (Prepara()) {
            MostraMensagem(msg, Message::Type::Warning);
            return false;
        }
        // The dataset is reopened before the layout rows are appended to it.
        cdsGeral.Close();
        cdsGeral.Open();
        // The order matters: the rows must exist before their months are filled, and the sum rows
        // are evaluated only after the "SQL" rows they add up hold their amounts.
        TDmMontaAnexo3::SetLinhasRelatorio(m_settings, cdsGeral);
        PreencheMeses();
        TDmMontaAnexo3::SetSomaLinhas(m_settings, cdsGeral);
        if (!NAO_SALVA)
            result = Grava();
    } catch (const std::exception &error) {
        // The filter is turned off on every failure. A cancellation also closes the dataset and
        // rethrows the original exception.
        cdsGeral.SetFiltered(false);
        // A cancelled statement is no error of the calculation: whoever cancelled it says why.
        if (DatabaseError::isCancellation(error)) {
            cdsGeral.Close();
            throw;
        }
        InterpretaErroBanco(QString::fromUtf8(error.what()));
        result = false;
    }
    // With NAO_SALVA the dataset stays open even after a failure, so the caller can read whatever
    // rows were built.
    if (!NAO_SALVA)
        cdsGeral.Close();
    return result;
}

// True when the calculation must not run; msg says why.
bool TDM_RREO_ANEXO3::Prepara()
{
    msg.clear();
    _temAnoAnterior = StoredStatement::previousYearReachable(_ConexaoAnt);
    // An empty flag is treated as the standard layout "S".
    if (LAYOUT_STN.isEmpty())
        LAYOUT_STN = QStringLiteral("S");
    // A list put beside the program is stored, and committed, before the calculation reads.
    if (LAYOUT_STN == u"N")
        Arquivos.importaListaDaPasta(UF, _temAnoAnterior);
    bool recusa = false;
    // This refuses only when the previous year's database is unreachable and no typed rows exist
    // either. The message names Ano - 1, for example 2023 for Ano 2024. A later refusal from the
    // state settings overwrites this message.
    if (!_temAnoAnterior && !temDigitadosAnoAnterior()) {
        msg = QStringLiteral("A base de %1, bem como os valores digitados não foram encontrados.\r"
                             "Por favor, digite os valores do ano anterior DO ANEXO III na aba "
                             "Digitação -> Digitação para Preenchimento de Dados do Exercício "
                             "Anterior.")
                      .arg(Ano - 1);
        recusa = true;
    }
    const bool estadual = LAYOUT_STN == u"N";
    // INDICE_RESTOS is the line code whose amounts are taken with a negative sign. It is 13 for SP
    // in 2019 and 14 for SP in other years, 26 for GO, and 28 for every other case, the standard
    // layout included.
    if (estadual && UF == u"SP")
        INDICE_RESTOS = Ano == 2019 ? 13 : 14;
    else if (estadual && UF == u"GO")
        INDICE_RESTOS = 26;
    else
        INDICE_RESTOS = 28;

    // The settings are reset on each preparation, so state-specific fields from an earlier call do
    // not carry over.
    m_settings = Anexo3Settings {};
    m_settings.vAno = Ano;
    m_settings.vLayoutStn = LAYOUT_STN;
    m_settings.vUF = UF;
    m_settings.MES = MES;
    m_settings.ANOREFERENCIA = ANOREFERENCIA;
    m_settings.vFiltroContr = QStringLiteral(
            " AND (Y.CODRE NOT LIKE '1218.03%') AND (Y.CODRE NOT LIKE '1218.04%') ");
    const QString recusaEstado
            = Anexo3StateSettings::prepara({_Conexao, _ConexaoAnt, _temAnoAnterior}, m_settings);
    if (!recusaEstado.isEmpty()) {
        msg = recusaEstado;
        recusa = true;
    }
    return recusa;
}

bool TDM_RREO_ANEXO3::temDigitadosAnoAnterior()
{
    // The query only checks whether any typed row of the previous year exists for this layout
    // flag.
    Query typed(_Conexao, QStringLiteral("select first 1 CODIGO from ANEXO_RREO_03 where ANO = ? "
                                         "AND LAYOUT_STN = ? ")
                                  + notTransfers);
    typed.bindAll({Value(anoAnterior()), Value(LAYOUT_STN)});
    typed.execute();
    return typed.next();
}

QString TDM_RREO_ANEXO3::anoAnterior() const
{
    return QString::number(Ano - 1);
}

// Fills the twelve months and the forecast of every line of kind "SQL", in code order.
void TDM_RREO_ANEXO3::PreencheMeses()
{
    // Codes are collected before any line is filled because PreencheLinha calls Locate, which
    // moves the cursor the loop walks. The CODIGO index gives code order and is removed
    // afterwards.
    std::vector<int> codigos;
    cdsGeral.SetIndexFieldNames(QStringLiteral("CODIGO"));
    for (cdsGeral.First(); !cdsGeral.Eof(); cdsGeral.Next()) {
        if (cdsGeral.FieldByName(u"FILTRO").AsString() == u"SQL")
            codigos.push_back(cdsGeral.FieldByName(u"CODIGO").AsInteger());
    }
    for (const int codigo : codigos)
        PreencheLinha(codigo);
    cdsGeral.SetIndexFieldNames(QString());
}

void TDM_RREO_ANEXO3::PreencheLinha(int codigo)
{
    // With an empty ANOREFERENCIA the current database and current-year filter are used. Otherwise
    // the previous year's database is used, with that filter off.
    const bool anoAtual = ANOREFERENCIA.isEmpty();
    const int sinal = codigo == INDICE_RESTOS ? -1 : 1;
    const LineAmounts atual = amounts(anoAtual ? _Conexao : _ConexaoAnt, codigo, anoAtual,
                                      QStringLiteral("<="), MES);
    cdsGeral.Locate(QStringLiteral("CODIGO"), {Value(codigo)});
    cdsGeral.Edit();
    if (atual.dotacao)
        cdsGeral.FieldByName(u"DOT_ATUAL").SetAsFloat(scaled(*atual.dotacao, sinal));
    double total = 0;
    // Example with MES "03": months 03, 02 and 01 go to columns 12, 11 and 10, and coluna ends at
    // 9. The decrement runs even for a month missing from the result, whose column is then left
    // untouched.
    int coluna = 12;
    for (int mes = MES.toInt(); mes >= 1; --mes, --coluna) {
        const auto found = atual.valor.find(ZerosEsquerdaInt(mes, 2));
        if (found == atual.valor.end())
            continue;
        const double value = scaled(found->second, sinal);
        cdsGeral.FieldByName(LineTableMonths::column(coluna)).SetAsFloat(value);
        total += value;
    }
    if (_temAnoAnterior)
        preencheAnoAnteriorBase(codigo, sinal, coluna, total);
    else
        preencheAnoAnteriorDigitado(codigo, coluna, total);
    // TOTAL is the rounded sum of exactly the amounts written to the window columns.
    cdsGeral.FieldByName(u"TOTAL").SetAsFloat(LineSums::rounded(total));
    cdsGeral.Post();
}

// Months of the window in the previous year, from its database: December down to the month
// after the reference month.
int TDM_RREO_ANEXO3::preencheAnoAnteriorBase(int codigo, int sinal, int coluna, double &total)
{
    // The first month is built without a leading zero, so MES "03" gives "4".
    const LineAmounts anterior = amounts(_ConexaoAnt, codigo, false, QStringLiteral(">="),
                                         QString::number(MES.toInt() + 1));
    // The loop runs only while window columns remain. With MES "12", coluna arrives as 0 and
    // nothing is read into the window.
    for (int mes = 12; coluna > 0; --mes, --coluna) {
        const auto found = anterior.valor.find(ZerosEsquerdaInt(mes, 2));
        if (found == anterior.valor.end())
            continue;
        const double value = scaled(found->second, sinal);
        cdsGeral.FieldByName(LineTableMonths::column(coluna)).SetAsFloat(value);
        total += value;
    }
    return coluna;
}

// Months of the window in the previous year, from the row typed for the line (month m in its
// column MESm), taken with its own sign. Of several typed rows the one of the latest month.
int TDM_RREO_ANEXO3::preencheAnoAnteriorDigitado(int codigo, int coluna, double &total)
{
    // Ordering by MES descending makes the first row read the one of the latest month.
    Query typed(_Conexao, QStringLiteral("select * from ANEXO_RREO_03 where CODIGO = ? AND ANO = ? "
                                         "AND LAYOUT_STN = ? ")
                                  + notTransfers + QStringLiteral("order by MES desc"));
    typed.bindAll({Value(codigo), Value(anoAnterior()), Value(LAYOUT_STN)});
    typed.execute();
    if (!typed.next())
        return coluna;
    for (int mes = 12; coluna > 0; --mes, --coluna) {
        const Value stored = typed.value(LineTableMonths::column(mes));
        // A null typed value becomes 0, so every remaining window column is written even when the
        // typed row is blank there.
        const double value = scaled(stored.isNull() ? 0.0 : stored.toDouble(), 1);
        cdsGeral.FieldByName(LineTableMonths::column(coluna)).SetAsFloat(value);
        total += value;
    }
    typed.close();
    return coluna;
}

TDM_RREO_ANEXO3::LineAmounts TDM_RREO_ANEXO3::amounts(Connection &connection, int codigo,
                                                      bool filtroAnoAtual, const QString &filtroAno,
                                                      const QString &mesReferencia) const
{
    LineAmounts result;
    const QString sql = TDmMontaAnexo3::GetFiltro(m_settings, codigo, filtroAnoAtual, filtroAno,
                                                  mesReferencia);
    // A line with no statement in the layout yields no amounts, so its row keeps the values it was
    // inserted with.
    if (sql.isEmpty())
        return result;
    Query query(connection, sql);
    query.execute();
    // columnIndex is negative when the statement has no VALOR_DOTACAO column; the forecast is then
    // never read.
    const int dotacaoColumn = query.columnIndex(u"VALOR_DOTACAO");
    while (query.next()) {
        const QString mes = query.value(u"MES").toString().trimmed();
        // A row with an empty MES carries the forecast instead of a month. A later row for the
        // same month overwrites an earlier one in valor.
        if (mes.isEmpty()) {
            if (dotacaoColumn >= 0 && !query.value(dotacaoColumn).isNull())
                result.dotacao = query.value(dotacaoColumn).toDouble();
            continue;
        }
        const Value valor = query.value(u"VALOR");
        result.valor[mes] = valor.isNull() ? 0.0 : valor.toDouble();
    }
    return result;
}

// Divided by the divisor and rounded to 2 decimals, with the line's sign.
double TDM_RREO_ANEXO3::scaled(double value, int sinal) const
{
    // The sign is applied before the division and rounding.
    return ExactAmounts::dividedBy(sinal * value, DIVISOR);
}

// Stores the computed rows in one transaction, after deleting the month's previous ones when
// APAGA; one refused row stores nothing. False when a row was refused.
bool TDM_RREO_ANEXO3::Grava()
{
    // Rows go under the accounting year, or under the year before it when a reference year was
    // given.
    const QString ano = ANOREFERENCIA.isEmpty() ? QString::number(Ano) : anoAnterior();
    // Waits on the stored rows of this month and year are named by this subject while the store
    // runs.
    const HeldRowWait::Subject subject(gravado().heldRecord(MES, ano));
    TransactionGuard transaction(_Conexao);
    if (APAGA) {
        Query apaga(_Conexao, QStringLiteral("delete from ") + gravado().table
                                      + QStringLiteral(" where MES = ? AND LAYOUT_STN = ? AND "
                                                       "ANO = ? ")
                                      + notTransfers);
        apaga.bindAll({Value(MES), Value(LAYOUT_STN), Value(ano)});
        apaga.execute();
    }
    // With no pending changes ApplyUpdates is skipped and the transaction still commits, so the
    // delete of APAGA alone is stored.
    const int applied = cdsGeral.ChangeCount();
    if (const int refused = applied > 0 ? cdsGeral.ApplyUpdates(-1) : 0; refused != 0) {
        // The rollback also undoes the delete of APAGA, leaving the month's earlier rows in place.
        transaction.rollback();
        m_refusedRows.tell(gravado().table, refused, applied);
        return false;
    }
    transaction.commit();
    return true;
}

NamedStatement TDM_RREO_ANEXO3::RETORNA_RCL(const QString &mes)
{
    return TDmMontaAnexo3::retornaRclFiltro(mes);
}

void TDM_RREO_ANEXO3::IMPRIMIR(const std::function<void(Report &)> &imprime)
{
    Rreo3ModuloImpressao(
            {_Conexao, _dmSTN, MES, LAYOUT_STN, Ano, UF, NomeCliente, DIVISOR, NOTA_EXP, ERRATA},
            m_ajustesImpressao)
            .IMPRIMIR(imprime);
}
