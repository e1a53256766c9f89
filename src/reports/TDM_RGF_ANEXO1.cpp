#include "TDM_RGF_ANEXO1.h"

#include "reports/AnexoRgf1Agrupamento.h"
#include "reports/ExactAmounts.h"
#include "reports/LineSums.h"
#include "reports/LineTableMonths.h"
#include "reports/Rgf1Impressao.h"
#include "reports/Rgf1Liquidacoes.h"
#include "reports/Rgf1StateSettings.h"
#include "reports/StoredStatement.h"

#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionGuard.h"
#include "shell/HeldRowWait.h"
#include "shell/ProgramFolder.h"
#include "shell/TrataErros.h"
#include "shell/funcoes.h"

#include <QStringList>

#include <exception>
#include <vector>

namespace {

// A text value inside an SQL text, its quotes doubled.
QString quoted(QString text)
{
    // Example: a'b becomes 'a''b'.
    return u'\'' + text.replace(u'\'', QStringLiteral("''")) + u'\'';
}

// "MESfrom+...+MESto", empty when from > to.
QString monthColumns(int from, int to)
{
    // From 11 to 12 gives the columns of months 11 and 12 joined by '+', which SQL adds up.
    QStringList columns;
    for (int month = from; month <= to; ++month)
        columns << LineTableMonths::column(month);
    return columns.join(u'+');
}

} // namespace

TDM_RGF_ANEXO1::TDM_RGF_ANEXO1(Connection &Conn, Connection &ConnAnt, Connection &ConnPcasp,
                               const QString &layoutStn, const QString &_mes, bool _apaga,
                               int _divisor, bool notaExp, bool _errata, bool rclDetalhada,
                               const QString &_tipoEntidade, const QString &_tipoUG,
                               const QString &_entidade)
    : cdsGeral(QStringLiteral("cdsGeral"))
    , _dmSTN(Conn)
    , Arquivos(Conn, ConnAnt, ProgramFolder::path())
    , MES(_mes)
    , TipoEntidade(_tipoEntidade)
    , ENTIDADE(_entidade)
    , TIPO_UG(_tipoUG)
    , LAYOUT_STN(layoutStn)
    , DIVISOR(_divisor)
    , APAGA(_apaga)
    , NOTA_EXP(notaExp)
    , ERRATA(_errata)
    , RCL_DETALHADA(rclDetalhada)
    , _Conexao(Conn)
    , _ConexaoAnt(ConnAnt)
    , _ConexaoPCASP(ConnPcasp)
{
    // The dataset is set up before the client read; with no cadcli row Ano becomes 0 and UF and
    // NomeCliente stay empty.
    StoredStatement::prepareRows(cdsGeral, Conn, gravado(), m_refusedRows);
    const StoredStatement::Client client = StoredStatement::readClient(Conn);
    Ano = client.year;
    UF = client.state;
    NomeCliente = client.name;
}

TDM_RGF_ANEXO1::~TDM_RGF_ANEXO1() = default;

const StoredStatement::Kind &TDM_RGF_ANEXO1::gravado()
{
    // Built once and shared by the dataset setup, the wait subject and the delete in Grava.
    static const StoredStatement::Kind kind {QStringLiteral("ANEXO_RGF_01"),
                                             QStringLiteral("Anexo I do RGF")};
    return kind;
}

void TDM_RGF_ANEXO1::IMPRIMIR(const std::function<void(Report &)> &imprime)
{
    Impressao().IMPRIMIR(imprime);
}

Rgf1Impressao &TDM_RGF_ANEXO1::Impressao()
{
    // Created on first use and kept, so later prints reuse the same object.
    if (!m_impressao)
        m_impressao = std::make_unique<Rgf1Impressao>(*this);
    return *m_impressao;
}

bool TDM_RGF_ANEXO1::CALCULA_ANEXO_RGF1(bool NAO_SALVA)
{
    // False when preparation refuses, CalculaLimites fails, a row is refused or a database error
    // is reported; with NAO_SALVA the rows are computed but not stored, and cdsGeral is left open.
    bool result = true;
    try {
        if (PreparaCalculo()) {
            MostraMensagem(MSG, Message::Type::Warning);
            return false;
        }
        cdsGeral.Close();
        cdsGeral.Open();
        // Lines must exist before PreencheMeses fills them, and the sums read the filled months.
        TDmMontaAnexoRgf1::SetLinhasRelatorio(m_settings, cdsGeral);
        PreencheMeses();
        TDmMontaAnexoRgf1::SetSomaLinhas(m_settings, cdsGeral);
        result = CalculaLimites();
        if (result && !NAO_SALVA)
            result = Grava();
    } catch (const std::exception &error) {
        // The filter is dropped before the error is handled or passed on.
        cdsGeral.SetFiltered(false);
        // A cancelled statement is no error of the calculation: whoever cancelled it says why.
        if (DatabaseError::isCancellation(error)) {
            cdsGeral.Close();
            throw;
        }
        InterpretaErroBanco(QString::fromUtf8(error.what()));
        result = false;
    }
    // cdsGeral is closed only when storing; with NAO_SALVA the computed rows stay readable.
    if (!NAO_SALVA)
        cdsGeral.Close();
    return result;
}

// True when the calculation must not run; MSG says why.
bool TDM_RGF_ANEXO1::PreparaCalculo()
{
    MSG.clear();
    Query cliente(_Conexao, QStringLiteral("select coalesce(habitantes,0) as Hab, mexer, tipo "
                                           "from cadcli INNER JOIN TABEMPRESA ON "
                                           "TABEMPRESA.EMPRESA = CADCLI.EMPRESA"));
    cliente.execute();
    // Only the first row counts; no row gives type 0.
    _tipo_Entidade = cliente.next() ? cliente.value(u"TIPO").toInt() : 0;
    // Decided before the import and before the refusal check, both of which read it.
    _temAnoAnterior = StoredStatement::previousYearReachable(_ConexaoAnt);
    // A list put beside the program is stored, and committed, before the calculation reads.
    if (LAYOUT_STN == u"N")
        Arquivos.importaListaDaPasta(UF, _temAnoAnterior);
    transferLines();
    bool recusa = false;
    // A refusal only sets MSG and recusa; preparation goes on, and a later refusal replaces the
    // message.
    if (!_temAnoAnterior && !temDigitadosAnoAnterior()) {
        MSG = QStringLiteral("A base de %1, bem como os valores digitados não foram encontrados. "
                             "Por favor, digite os valores do ano anterior na aba Digitação -> "
                             "Digitação para Preenchimento de Dados do Exercício Anterior.")
                      .arg(Ano - 1);
        recusa = true;
    }
    // The first previous-year month of the window: MES "04" gives "05", so months 05 to 12 of last
    // year join 01 to 04; MES "12" gives "13" and nothing of the previous year.
    MESES_ANO_ANTERIOR = ZerosEsquerdaInt(MES.toInt() + 1, 2);
    // The restos filter uses the current year only in month 12; any other month uses the year
    // before.
    FILTRO_RESTOS = QStringLiteral(" (%1) ").arg(MES == u"12" ? Ano : Ano - 1);
    limitesEEmpresa();
    if (_tipo_Entidade == 2 && !temRclDigitadaCamara()) {
        MSG = QStringLiteral("Não Foram encontrados os valores digitados da RCL para a Camara.\r "
                             "Por favor, digite os valores na aba Digitação -> Digitação para "
                             "Preenchimento de Dados do Exercício Anterior.");
        recusa = true;
    }
    fonteRcl();
    // The typed-row columns are needed only when the previous year must come from typed rows or
    // the entity is of type 2.
    if (!_temAnoAnterior || _tipo_Entidade == 2)
        camposTransferencia();
    linhasDtp();
    parametrosStn();
    // Copies the fields set above, so it must come after them.
    entregaAsLinhas();
    // The state settings run last; their refusal wins over any earlier one and is returned at
    // once.
    const QString recusaEstado
            = Rgf1StateSettings::prepara({_Conexao, _ConexaoAnt, _temAnoAnterior}, m_settings);
    if (!recusaEstado.isEmpty()) {
        MSG = recusaEstado;
        return true;
    }
    return recusa;
}

bool TDM_RGF_ANEXO1::temDigitadosAnoAnterior()
{
    const Escopo rows = escopo();
    // First row only: this asks whether any typed row exists for the previous year, scope and
    // layout, with the bindings in placeholder order.
    Query typed(_Conexao, QStringLiteral("select first 1 CODIGO from ANEXO_RGF_01 where ANO = ? ")
                                  + rows.sql + QStringLiteral(" AND LAYOUT_STN = ?"));
    typed.bindAll({Value(anoAnterior()), rows.value, Value(LAYOUT_STN)});
    typed.execute();
    return typed.next();
}

// A chamber's own database reads its RCL from the typed RREO annex III rows.
bool TDM_RGF_ANEXO1::temRclDigitadaCamara()
{
    Query typed(_Conexao, QStringLiteral("select first 1 CODIGO from ANEXO_RREO_03 where ANO = ? "
                                         "AND LAYOUT_STN = ? AND TIPO_RELATORIO <> 'TRANSF'"));
    // The current year, as text, and annex III's layout.
    typed.bindAll({Value(QString::number(Ano)), Value(layoutAnexo3())});
    typed.execute();
    return typed.next();
}

// The line codes of the two transfer lines in typed previous-year rows.
void TDM_RGF_ANEXO1::transferLines()
{
    // Layout "S" decides before the state; states not listed share the last pair.
    if (LAYOUT_STN == u"S") {
        FILTRO_TRANSFERENCIA = QStringLiteral("18");
        FILTRO_TRANSFERENCIA_BANCADA = QStringLiteral("19");
    } else if (UF == u"MA" || UF == u"PI") {
        FILTRO_TRANSFERENCIA = QStringLiteral("19");
        FILTRO_TRANSFERENCIA_BANCADA = QStringLiteral("20");
    } else if (UF == u"GO") {
        FILTRO_TRANSFERENCIA = QStringLiteral("12");
        FILTRO_TRANSFERENCIA_BANCADA = QStringLiteral("13");
    } else {
        FILTRO_TRANSFERENCIA = QStringLiteral("21");
        FILTRO_TRANSFERENCIA_BANCADA = QStringLiteral(" 22");
    }
}

// The limits in percent of the RCL and the entity condition of the expense statements.
void TDM_RGF_ANEXO1::limitesEEmpresa()
{
    const QString scope = TipoEntidade.trimmed();
    const auto limits = [this](double max, double pru, double alert) {
        LMT_MAX = max;
        LMT_PRU = pru;
        LMT_ALERT = alert;
    };
    // A type-2 entity with any scope but UG takes the second branch; a scope matching no branch
    // leaves the limits and FILTRO_EMPRESA as they were.
    if (scope == u"E" && _tipo_Entidade != 2) {
        limits(54, 51.3, 48.6);
        FILTRO_EMPRESA = QStringLiteral("AND C.EMPRESA not in (select Z.EMPRESA from TABEMPRESA "
                                        "Z where Z.TIPO = 2) ");
    } else if (scope == u"L" || (_tipo_Entidade == 2 && scope != u"UG")) {
        limits(6, 5.7, 5.4);
        FILTRO_EMPRESA = QStringLiteral("AND C.EMPRESA in (select Z.EMPRESA from TABEMPRESA Z "
                                        "where Z.TIPO = 2) ");
    } else if (scope == u"C") {
        limits(60, 57, 54);
        FILTRO_EMPRESA.clear();
    } else if (scope == u"UG") {
        // For one unit, the limits follow that unit's own type in tabempresa; a missing row or
        // another type takes 54, 51.3, 48.6.
        Query tipo(_Conexao, QStringLiteral("select coalesce(tipo,0) tipo from tabempresa where "
                                            "empresa = ?"));
        tipo.bindAll({Value(ENTIDADE.trimmed())});
        tipo.execute();
        if (tipo.next() && tipo.value(0).toInt() == 2)
            limits(6, 5.7, 5.4);
        else
            limits(54, 51.3, 48.6);
        // The unit code goes into the SQL text as a quoted literal.
        FILTRO_EMPRESA = QStringLiteral("AND C.EMPRESA = ") + quoted(ENTIDADE) + u' ';
    }
}

// Where the RCL is read: the typed row of a chamber's database, else annex III's RCL line.
void TDM_RGF_ANEXO1::fonteRcl()
{
    if (_tipo_Entidade == 2) {
        CAMPO_VALOR = LineTableMonths::column(MES.toInt());
        CODIGO_LINHA = QStringLiteral("1");
        return;
    }
    CAMPO_VALOR = QStringLiteral("TOTAL");
    if (LAYOUT_STN == u"S" || UF == u"MA") {
        CODIGO_LINHA = QStringLiteral("29");
        return;
    }
    static const std::map<QString, QString> rclLine {{QStringLiteral("SP"), QStringLiteral("15")},
                                                     {QStringLiteral("RO"), QStringLiteral("31")},
                                                     {QStringLiteral("PI"), QStringLiteral("30")},
                                                     {QStringLiteral("GO"), QStringLiteral("27")},
                                                     {QStringLiteral("RS"), QStringLiteral("52")}};
    const auto found = rclLine.find(UF);
    // A state not in the map leaves CODIGO_LINHA empty.
    CODIGO_LINHA = found == rclLine.end() ? QString() : found->second;
}

// The columns of typed rows that lie in the window: of the previous year and of this year.
void TDM_RGF_ANEXO1::camposTransferencia()
{
    // With MES "04", CAMPOS_TRANSF holds months 5 to 12 and CAMPOS_TRANSF_CA months 1 to 4; with
    // MES "12" the first is empty.
    CAMPOS_TRANSF = monthColumns(MESES_ANO_ANTERIOR.toInt(), 12);
    CAMPOS_TRANSF_CA = monthColumns(1, MES.toInt());
}

// The expense line and the RCL-part line with the expense percentage; a state counts only with
// layout "N".
void TDM_RGF_ANEXO1::linhasDtp()
{
    // Outside these two years, CODIGO_LINHA_DTP and DTP_PERC keep their earlier values.
    if (Ano != 2019 && Ano != 2020)
        return;
    const bool y2019 = Ano == 2019;
    // Layout "S" empties the state, which selects the last branch.
    const QString estado = LAYOUT_STN == u"S" ? QString() : UF;
    const auto set = [this](int codigo, const char *perc) {
        CODIGO_LINHA_DTP = codigo;
        DTP_PERC = QString::fromLatin1(perc);
    };
    if (estado == u"SP")
        set(18, "20");
    else if (estado == u"RO")
        set(19, y2019 ? "23" : "24");
    else if (estado == u"MA" || estado == u"PI")
        set(17, y2019 ? "21" : "22");
    else if (estado == u"GO")
        set(10, y2019 ? "12" : "15");
    else if (estado == u"RS")
        set(35, "61");
    else
        set(16, y2019 ? "20" : "21");
}

void TDM_RGF_ANEXO1::parametrosStn()
{
    Query pib(_Conexao, QStringLiteral("select coalesce(PIB,'N') as PIB from PARAMSTN"));
    pib.execute();
    // No PARAMSTN row leaves PIB_TRAJETORIA empty.
    PIB_TRAJETORIA = pib.next() ? pib.value(0).toString() : QString();
    Query param(_Conexao, QStringLiteral("select IMPORTADO, SEMESTRAL from paramstn"));
    param.execute();
    const bool found = param.next();
    const QString scope = TipoEntidade.trimmed();
    // IMPORTADO needs the stored flag and a scope of C or L; with no row, both flags are false.
    IMPORTADO = found && param.value(0).toString() == u"S" && (scope == u"C" || scope == u"L");
    SEMESTRAL = found && param.value(1).toString() == u"S";
    MES_TRAJETORIA = SEMESTRAL ? 6 : 4;
    NOME_QUAD = SEMESTRAL ? QStringLiteral("º Semestre") : QStringLiteral("º Quadrimestre");
}

void TDM_RGF_ANEXO1::entregaAsLinhas()
{
    // Starts from a default settings object, so nothing of a previous calculation remains.
    m_settings = AnexoRgf1Settings {};
    m_settings.vAno = Ano;
    m_settings.vLayoutStn = LAYOUT_STN;
    m_settings.vUF = UF;
    m_settings.MES = MES;
    m_settings.ENTIDADE = ENTIDADE;
    m_settings.TipoEntidade = TipoEntidade;
    m_settings.TIPO_UG = TIPO_UG;
    m_settings.FILTRO_EMPRESA = FILTRO_EMPRESA;
    m_settings.FILTRO_RESTOS = FILTRO_RESTOS;
    m_settings.MESES_ANO_ANTERIOR = MESES_ANO_ANTERIOR;
    m_settings.FILTRO_PERIODO_ANEXOII_RS = FILTRO_PERIODO_ANEXOII_RS;
}

// Fills the twelve months, the unprocessed payables and the total of every line of kind
// "SQL", in code order.
void TDM_RGF_ANEXO1::PreencheMeses()
{
    // The cached readings hold the previous calculation's filters, so they are dropped here.
    m_liquidacoesAtuais.reset();
    m_liquidacoesAnteriores.reset();
    // The codes are collected before filling because PreencheLinha moves the cursor with Locate.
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

void TDM_RGF_ANEXO1::PreencheLinha(int codigo)
{
    // This year's amounts for months up to MES, keyed by two-digit month and by RE.
    const std::map<QString, double> atual
            = amounts(_Conexao, codigo, true, QStringLiteral("<="), MES);
    cdsGeral.Locate(QStringLiteral("CODIGO"), {Value(codigo)});
    cdsGeral.Edit();
    if (const auto restos = atual.find(QStringLiteral("RE")); restos != atual.end())
        cdsGeral.FieldByName(u"RNPROC").SetAsFloat(scaled(restos->second));
    double total = 0;
    // This year fills the columns from 12 downward, newest month last. With MES "04", month 4 goes
    // to column 12 and month 1 to column 9, leaving coluna at 8; a missing month still uses up its
    // column.
    int coluna = 12;
    for (int mes = MES.toInt(); mes >= 1; --mes, --coluna) {
        const auto found = atual.find(ZerosEsquerdaInt(mes, 2));
        if (found == atual.end())
            continue;
        const double value = scaled(found->second);
        cdsGeral.FieldByName(LineTableMonths::column(coluna)).SetAsFloat(value);
        total += value;
    }
    // A window of twelve months of this year reads nothing of the previous one.
    if (coluna > 0 && _temAnoAnterior)
        preencheAnoAnteriorBase(codigo, coluna, total);
    else if (coluna > 0)
        preencheAnoAnteriorDigitado(codigo, coluna, total);
    // The total is the sum of already scaled values, rounded once at the end.
    cdsGeral.FieldByName(u"TOTAL").SetAsFloat(LineSums::rounded(total));
    cdsGeral.Post();
}

// Months of the window in the previous year from its database, December downward; with
// IMPORTADO the chamber's typed amount of each month is added.
void TDM_RGF_ANEXO1::preencheAnoAnteriorBase(int codigo, int &coluna, double &total)
{
    // The previous year's months from MESES_ANO_ANTERIOR on.
    const std::map<QString, double> anterior
            = amounts(_ConexaoAnt, codigo, false, QStringLiteral(">="), MESES_ANO_ANTERIOR);
    const Escopo legislativo {QStringLiteral(" AND TIPO_ENTIDADE = ? "),
                              Value(QStringLiteral("L"))};
    const std::optional<Months> importado
            = IMPORTADO ? typedRow(codigo, legislativo) : std::optional<Months>();
    // Continues the window downward from December: with coluna 8, months 12 to 5 go to columns 8
    // to 1. Months summing to zero are skipped, and their columns stay unset.
    for (int mes = 12; coluna > 0; --mes, --coluna) {
        double value = 0;
        if (const auto found = anterior.find(ZerosEsquerdaInt(mes, 2)); found != anterior.end())
            value = scaled(found->second);
        // The typed amount is already scaled, so both parts are added in the same unit.
        if (importado)
            value += (*importado)[mes - 1];
        if (value == 0)
            continue;
        cdsGeral.FieldByName(LineTableMonths::column(coluna)).SetAsFloat(value);
        total += value;
    }
}

// Months of the window in the previous year from the row typed for the line and scope.
void TDM_RGF_ANEXO1::preencheAnoAnteriorDigitado(int codigo, int &coluna, double &total)
{
    const std::optional<Months> typed = typedRow(codigo, escopo());
    // Without a typed row the previous-year columns stay unset.
    if (!typed)
        return;
    for (int mes = 12; coluna > 0; --mes, --coluna) {
        // Unlike the base path, zeros are written too.
        const double value = (*typed)[mes - 1];
        cdsGeral.FieldByName(LineTableMonths::column(coluna)).SetAsFloat(value);
        total += value;
    }
}

// MES1 to MES12 of the first typed previous-year row of the line, divided and rounded; none
// without a row.
std::optional<TDM_RGF_ANEXO1::Months> TDM_RGF_ANEXO1::typedRow(int codigo, const Escopo &escopo)
{
    // Only the first matching row is read; the scope's text and value sit between ANO and
    // LAYOUT_STN.
    Query typed(_Conexao, QStringLiteral("select * from ANEXO_RGF_01 where CODIGO = ? AND ANO = ? ")
                                  + escopo.sql + QStringLiteral(" AND LAYOUT_STN = ?"));
    typed.bindAll({Value(codigo), Value(anoAnterior()), escopo.value, Value(LAYOUT_STN)});
    typed.execute();
    if (!typed.next())
        return std::nullopt;
    Months months {};
    for (int mes = 1; mes <= 12; ++mes) {
        const Value stored = typed.value(LineTableMonths::column(mes));
        // A null month counts as zero before scaling.
        months[mes - 1] = scaled(stored.isNull() ? 0.0 : stored.toDouble());
    }
    typed.close();
    return months;
}

// VALORMES by MES ("01" to "12", "RE") of one line's statement; null amounts are left out.
std::map<QString, double> TDM_RGF_ANEXO1::amounts(Connection &connection, int codigo,
                                                  bool filtroAnoAtual, const QString &filtroAno,
                                                  const QString &mesReferencia)
{
    // A line with parcelas in the grouping is read from the shared liquidations of its year side.
    // Any other line runs its own statement from GetFiltro, and an empty statement gives no
    // amounts.
    if (const AnexoRgf1Agrupamento *agrupamento = TDmMontaAnexoRgf1::agrupamento(m_settings)) {
        const AnexoRgf1Agrupamento::Linha linha = agrupamento->linha(
                {m_settings, codigo, filtroAnoAtual, filtroAno, mesReferencia});
        if (!linha.parcelas.empty())
            return liquidacoes(connection, *agrupamento, filtroAnoAtual, filtroAno, mesReferencia)
                    .amounts(linha, filtroAnoAtual);
    }
    std::map<QString, double> result;
    const QString sql = TDmMontaAnexoRgf1::GetFiltro(m_settings, codigo, filtroAnoAtual, filtroAno,
                                                     mesReferencia);
    if (sql.isEmpty())
        return result;
    Query query(connection, sql);
    query.execute();
    while (query.next()) {
        const Value valor = query.value(u"VALORMES");
        if (!valor.isNull())
            result[query.value(u"MES").toString().trimmed()] = valor.toDouble();
    }
    return result;
}

Rgf1Liquidacoes &TDM_RGF_ANEXO1::liquidacoes(Connection &connection,
                                             const AnexoRgf1Agrupamento &agrupamento,
                                             bool filtroAnoAtual, const QString &filtroAno,
                                             const QString &mesReferencia)
{
    // One cache per side, current or previous year: the connection and filters of the first call
    // stay in use until PreencheMeses resets them.
    std::unique_ptr<Rgf1Liquidacoes> &lidas
            = filtroAnoAtual ? m_liquidacoesAtuais : m_liquidacoesAnteriores;
    if (!lidas)
        lidas = std::make_unique<Rgf1Liquidacoes>(
                connection, agrupamento,
                Rgf1Liquidacoes::Filtros {filtroAno, mesReferencia, m_settings.FILTRO_EMPRESA,
                                          m_settings.FILTRO_RESTOS});
    return *lidas;
}

// Divided by the divisor and rounded to 2 decimals.
double TDM_RGF_ANEXO1::scaled(double value) const
{
    return ExactAmounts::dividedBy(value, DIVISOR);
}

// Stores the computed rows in one transaction, after deleting the stored rows of the month and
// scope when APAGA; one refused row stores nothing. False when a row was refused.
bool TDM_RGF_ANEXO1::Grava()
{
    // An open edit is posted first, so it counts among the changes to apply.
    if (cdsGeral.DataSetState() == ClientDataSet::State::Edit)
        cdsGeral.Post();
    const HeldRowWait::Subject subject(gravado().heldRecord(MES, QString::number(Ano)));
    // The delete and the applied rows share this transaction, so a refused row also undoes the
    // delete.
    TransactionGuard transaction(_Conexao);
    if (APAGA) {
        const Escopo rows = escopo();
        Query apaga(_Conexao, QStringLiteral("delete from ") + gravado().table
                                      + QStringLiteral(" where MES = ? ") + rows.sql
                                      + QStringLiteral(" AND ANO = ? AND LAYOUT_STN = ?"));
        // Bindings in placeholder order: MES, the scope value, year, layout.
        apaga.bindAll({Value(MES), rows.value, Value(QString::number(Ano)), Value(LAYOUT_STN)});
        apaga.execute();
    }
    const int applied = cdsGeral.ChangeCount();
    // ApplyUpdates is skipped when nothing changed; its result is the count of refused rows.
    if (const int refused = applied > 0 ? cdsGeral.ApplyUpdates(-1) : 0; refused != 0) {
        transaction.rollback();
        // The refused rows were collected by the reconcile handler set in prepareRows; tell
        // reports them along with the count tried.
        m_refusedRows.tell(gravado().table, refused, applied);
        return false;
    }
    transaction.commit();
    return true;
}

TDM_RGF_ANEXO1::Escopo TDM_RGF_ANEXO1::escopo() const
{
    // A unit scope matches ENTIDADE; any other matches TIPO_ENTIDADE as given, untrimmed. The text
    // starts with AND and holds one placeholder for the value.
    if (TipoEntidade.trimmed() == u"UG")
        return {QStringLiteral(" AND ENTIDADE = ? "), Value(ENTIDADE)};
    return {QStringLiteral(" AND TIPO_ENTIDADE = ? "), Value(TipoEntidade)};
}

QString TDM_RGF_ANEXO1::anoAnterior() const
{
    // The previous year as text, for the typed-row queries.
    return QString::number(Ano - 1);
}

// Annex III of state MA is read in the standard layout.
QString TDM_RGF_ANEXO1::layoutAnexo3() const
{
    return UF == u"MA" ? QStringLiteral("S") : LAYOUT_STN;
}
