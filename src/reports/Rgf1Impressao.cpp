#include "Rgf1Impressao.h"

#include "reports/LineTableMonths.h"
#include "reports/NotaExplicativa.h"
#include "reports/Rgf1RclDetalhada.h"
#include "reports/StoredStatement.h"
#include "reports/TDM_RGF_ANEXO1.h"

#include "platform/db/Query.h"
#include "shell/funcoes.h"

#include <cmath>

namespace {

// The trailing slash lets the year be appended directly, as in "MAR/2021".
const std::array<const char *, 12> abreviaturas {"JAN/", "FEV/", "MAR/", "ABR/", "MAI/", "JUN/",
                                                 "JUL/", "AGO/", "SET/", "OUT/", "NOV/", "DEZ/"};

QString titulo(int mes, int ano)
{
    // A month outside 1 to 12, such as the 0 of an empty label, gives an empty caption.
    if (mes < 1 || mes > 12)
        return QString();
    return QString::fromLatin1(abreviaturas.at(mes - 1)) + QString::number(ano);
}

// The note or erratum text of the statement; none without a row or with a blank text.
std::optional<QString> textoCadastrado(Connection &connection, const QString &sql)
{
    std::optional<QString> texto = primeiraNotaExplicativa(connection, sql);
    // A text of only whitespace counts the same as no row.
    if (texto && texto->trimmed().isEmpty())
        return std::nullopt;
    return texto;
}

} // namespace

Rgf1Impressao::Rgf1Impressao(TDM_RGF_ANEXO1 &modulo)
    : cdsDespesaPessoal(QStringLiteral("cdsDespesaPessoal"))
    , cdsRCL(QStringLiteral("cdsRCL"))
    , cdsDTPDetail(QStringLiteral("cdsDTPDetail"))
    , cdsTrajetoria(QStringLiteral("cdsTrajetoria"))
    , m_modulo(modulo)
    , ppDBDespesaPessoal(cdsDespesaPessoal)
    , ppDBRCL(cdsRCL)
    , ppDBDTPDetail(cdsDTPDetail)
    , ppDBTrajetoria(cdsTrajetoria)
    , m_relatorio({&ppDBDespesaPessoal, &ppDBRCL, &ppDBDTPDetail, &ppDBTrajetoria,
                   &modulo._dmSTN.ppDBPARAM})
{
    // cdsDTPDetail gets no connection: it is defined here in memory and filled by rclDetalhada.
    for (ClientDataSet *rows : {&cdsDespesaPessoal, &cdsRCL, &cdsTrajetoria})
        rows->SetConnection(&modulo._Conexao);
    // A 500-character description followed by the twelve float month columns named by
    // LineTableMonths::column.
    cdsDTPDetail.AddFieldDef({.name = QStringLiteral("DESCRICAO"), .size = 500});
    for (int mes = 1; mes <= 12; ++mes)
        cdsDTPDetail.AddFieldDef({.name = LineTableMonths::column(mes), .type = FieldType::Float});
    cdsDTPDetail.CreateDataSet();
    // The report asks this object about each expense line; the answer depends on
    // cdsDespesaPessoal's current row.
    m_relatorio.setLinhaVisivel([this] { return linhaVisivel(); });
}

void Rgf1Impressao::IMPRIMIR(const Imprime &imprime)
{
    if (!m_modulo.APAGA)
        m_modulo.PreparaCalculo();
    // Both datasets must be open before atualizaTrajetoria, which locates a row in cdsRCL, and
    // before rclDetalhada, which writes into cdsRCL and cdsDespesaPessoal.
    abre(cdsDespesaPessoal, QStringLiteral("DESPESA"));
    abre(cdsRCL, QStringLiteral("RCL"));
    atualizaTrajetoria();
    if (m_modulo.RCL_DETALHADA)
        rclDetalhada();
    RelatorioBeforePrint();
    imprime(m_relatorio.report());
}

// The stored rows of the month, scope and layout of one part of the statement, in print order.
void Rgf1Impressao::abre(ClientDataSet &rows, const QString &tipoRelatorio)
{
    rows.Close();
    // The index is cleared before the command changes and set again after Open, so the rows end up
    // in StoredStatement::printOrder with the cursor on the first row.
    rows.SetIndexFieldNames(QString());
    // FILTRO <> 'MES' leaves out the month-label row, which rotulosMeses reads on its own; the
    // scope condition arrives with :ESCOPO as its parameter.
    rows.SetCommandText(QStringLiteral("SELECT * FROM ANEXO_RGF_01 WHERE FILTRO <> 'MES' AND "
                                       "TIPO_RELATORIO = :TIPO AND MES = :MES")
                        + condicaoEscopo()
                        + QStringLiteral(" AND LAYOUT_STN = :LAYOUT AND ANO = :ANO"));
    rows.SetParam(QStringLiteral("TIPO"), Value(tipoRelatorio));
    rows.SetParam(QStringLiteral("MES"), Value(m_modulo.MES));
    rows.SetParam(QStringLiteral("ESCOPO"), m_modulo.escopo().value);
    rows.SetParam(QStringLiteral("LAYOUT"), Value(m_modulo.LAYOUT_STN));
    // The year is bound as text.
    rows.SetParam(QStringLiteral("ANO"), Value(QString::number(m_modulo.Ano)));
    rows.Open();
    rows.SetIndexFieldNames(StoredStatement::printOrder);
    rows.First();
}

// Copies the previous year's rows when needed and records the month's expense, in percent of
// the RCL as the expense-total line holds it.
void Rgf1Impressao::atualizaTrajetoria()
{
    Rgf1Trajetoria trajetoria(m_modulo._Conexao, contextoTrajetoria());
    if (m_modulo._temAnoAnterior)
        trajetoria.copiaAnoAnterior(m_modulo._ConexaoAnt);
    bool numeric = false;
    // DTP_PERC holds the code of the expense-total line; when it is not a number or no RCL row has
    // that code, the month is not recorded, although the copy from the previous year has already
    // run.
    const int codigo = m_modulo.DTP_PERC.trimmed().toInt(&numeric);
    if (!numeric || !cdsRCL.Locate(QStringLiteral("CODIGO"), {Value(codigo)}))
        return;
    const Field &perc = cdsRCL.FieldByName(u"PERC1");
    // A null PERC1 leaves the trajectory as it was.
    if (!perc.IsNull())
        trajetoria.atualiza(perc.AsFloat());
    // Locate moved the cursor, so it goes back to the first RCL row before printing.
    cdsRCL.First();
}

void Rgf1Impressao::rclDetalhada()
{
    const std::optional<LineLayoutKey> key = TDmMontaAnexoRgf1::layout(m_modulo.settings());
    const std::optional<Rgf1RclDetalhada::Linhas> linhas
            = key ? Rgf1RclDetalhada::linhas(*key) : std::nullopt;
    // With no layout key, or no line set for that key, nothing is rewritten and the stored rows
    // print as they were read.
    if (!linhas)
        return;
    const bool anterior = m_modulo._temAnoAnterior;
    Rgf1RclDetalhada::Contexto contexto {
            .atual = m_modulo._Conexao,
            .anterior = anterior ? &m_modulo._ConexaoAnt : nullptr,
            .ano = m_modulo.Ano,
            .mes = m_modulo.MES,
            .divisor = m_modulo.DIVISOR,
            .codigoLinhaRcl = m_modulo.CODIGO_LINHA.trimmed().toInt(),
            .layoutAnexo3 = m_modulo.layoutAnexo3(),
            .individuais = {Rgf1TransferenciaCondicao::individuais(m_modulo.Ano), std::nullopt},
            .bancada = {Rgf1TransferenciaCondicao::bancada(), std::nullopt},
            .codigoLinhaDtp = m_modulo.CODIGO_LINHA_DTP,
            .lmtMax = m_modulo.LMT_MAX,
            .lmtPru = m_modulo.LMT_PRU,
            .lmtAlert = m_modulo.LMT_ALERT};
    // With no previous-year connection, both transfer amounts come from the typed rows chosen by
    // the two transfer filters; with one, digitadas stays empty.
    if (!anterior) {
        contexto.individuais.digitadas = m_modulo.typedRow(
                m_modulo.FILTRO_TRANSFERENCIA.trimmed().toInt(), m_modulo.escopo());
        contexto.bancada.digitadas = m_modulo.typedRow(
                m_modulo.FILTRO_TRANSFERENCIA_BANCADA.trimmed().toInt(), m_modulo.escopo());
    }
    Rgf1RclDetalhada::escreve(contexto, *linhas, cdsRCL, cdsDespesaPessoal, cdsDTPDetail);
}

// The captions, notes, trajectory table and signatures; once in the life of the module.
void Rgf1Impressao::RelatorioBeforePrint()
{
    // Because of passou, a later print by the same object keeps the captions, notes and trajectory
    // set by the first print.
    if (passou)
        return;
    m_paramStn = ParamStn::read(m_modulo._Conexao);
    const QStringList titulos = titulosMeses(rotulosMeses(), m_modulo.MES.toInt(), m_modulo.Ano);
    m_relatorio.setTitulosMeses(titulos);
    Query brasao(m_modulo._Conexao, QStringLiteral("SELECT COALESCE(BRASAO_STN, 'N') AS "
                                                   "BRASAO_STN FROM PARAMSTN"));
    brasao.execute();
    m_relatorio.setCabecalho(
            {m_modulo.TipoEntidade.trimmed() == u"C"
                     ? QStringLiteral("DEMONSTRATIVO CONSOLIDADO DA DESPESA COM PESSOAL")
                     : QStringLiteral("DEMONSTRATIVO DA DESPESA COM PESSOAL"),
             titulos.constFirst() + QStringLiteral(" A ") + titulos.constLast(), poder(),
             m_modulo.DIVISOR == 1 ? QStringLiteral("R$ 1") : QStringLiteral("R$ Milhares"),
             brasao.next() && brasao.value(0).toString().trimmed() == u"S"});
    m_relatorio.setNota(notaExplicativa());
    m_relatorio.setErrata(errata());
    m_relatorio.setRclDetalhada(m_modulo.RCL_DETALHADA);
    m_relatorio.setTrajetoria(trajetoria());
    std::array<bool, 5> assina {};
    // Signatures 1 to 5 map to array slots 0 to 4.
    for (int n = 1; n <= 5; ++n)
        assina.at(n - 1) = m_modulo._dmSTN.Assina(n);
    m_relatorio.setAssinaturas(assina);
    passou = true;
}

QStringList Rgf1Impressao::titulosMeses(const std::optional<std::array<qint64, 12>> &rotulos,
                                        int mes, int ano)
{
    QStringList titulos;
    for (int coluna = 1; coluna <= 12; ++coluna) {
        if (rotulos) {
            // The label is taken as six characters, two for the month and then four for the year:
            // a text of "012020" gives "JAN/2020".
            const QString texto = ZerosEsquerdaInt(rotulos->at(coluna - 1), 6);
            titulos << titulo(texto.left(2).toInt(), texto.mid(2, 4).toInt());
            continue;
        }
        // Without labels, the twelve columns end at the reference month. For mes 4 and ano 2021,
        // column 1 gives atras = -7, so month 5 of 2020 ("MAI/2020"), and column 12 gives atras =
        // 4, "ABR/2021".
        const int atras = mes - 12 + coluna;
        titulos << (atras >= 1 ? titulo(atras, ano) : titulo(atras + 12, ano - 1));
    }
    return titulos;
}

// The month-label row of the stored month; none without one.
std::optional<std::array<qint64, 12>> Rgf1Impressao::rotulosMeses()
{
    const TDM_RGF_ANEXO1::Escopo escopo = m_modulo.escopo();
    Query query(m_modulo._Conexao,
                QStringLiteral("SELECT MES1,MES2,MES3,MES4,MES5,MES6,MES7,MES8,MES9,MES10,MES11,"
                               "MES12 FROM ANEXO_RGF_01 WHERE FILTRO = 'MES' AND MES = ? ")
                        + escopo.sql + QStringLiteral(" AND ANO = ? AND LAYOUT_STN = ?"));
    query.bindAll({Value(m_modulo.MES), escopo.value, Value(QString::number(m_modulo.Ano)),
                   Value(m_modulo.LAYOUT_STN)});
    query.execute();
    if (!query.next())
        return std::nullopt;
    std::array<qint64, 12> rotulos {};
    for (int coluna = 0; coluna < 12; ++coluna) {
        const Value value = query.value(coluna);
        // A null label becomes 0, which later yields an empty caption.
        rotulos.at(coluna) = value.isNull() ? 0 : std::llround(value.toDouble());
    }
    return rotulos;
}

// The client's name, or the chamber's for the legislative scope.
QString Rgf1Impressao::poder()
{
    // Only the legislative type 'L' reads the chamber's name; when no company of tipo 2 exists,
    // the name is empty.
    if (m_modulo.TipoEntidade.trimmed() != u"L")
        return m_modulo.NomeCliente;
    Query camara(m_modulo._Conexao, QStringLiteral("select nome from tabempresa where tipo = 2"));
    camara.execute();
    return camara.next() ? camara.value(0).toString() : QString();
}

std::optional<QString> Rgf1Impressao::notaExplicativa()
{
    // With the option off there is no note and no warning; with it on and no text found, the user
    // is warned and the note stays empty.
    if (!m_modulo.NOTA_EXP)
        return std::nullopt;
    const std::optional<QString> nota = textoCadastrado(
            m_modulo._Conexao, QStringLiteral("SELECT * FROM LC101_NOTA WHERE TIPO = 'RGF' AND "
                                              "ANEXO like 'ANEXO I -%'"));
    if (!nota)
        MostraMensagem(QStringLiteral("Nota Explicativa não cadastrada no menu Relatórios -> "
                                      "Nota Explicativa"),
                       Message::Type::Warning);
    return nota;
}

std::optional<QString> Rgf1Impressao::errata()
{
    if (!m_modulo.ERRATA)
        return std::nullopt;
    const std::optional<QString> texto = textoCadastrado(
            m_modulo._Conexao, QStringLiteral("SELECT * FROM PPA_LDO_NOTA WHERE TIPO = 'RGF' AND "
                                              "ANEXO like 'ANEXO I -%' "));
    if (!texto)
        MostraMensagem(QStringLiteral("Errata não cadastrada no menu Relatórios -> Cadastro de "
                                      "Errata"),
                       Message::Type::Warning);
    return texto;
}

// The trajectory table the latest row of the scope calls for, with its captions; the row is
// the print's trajectory data.
Rgf1ModuloReport::Trajetoria Rgf1Impressao::trajetoria()
{
    const Rgf1Trajetoria::Contexto contexto = contextoTrajetoria();
    cdsTrajetoria.Close();
    // Ordered by year and then four-month period, both descending, so the one row kept is the
    // latest of the current or the previous year; this query feeds the print's pipeline.
    cdsTrajetoria.SetCommandText(QStringLiteral(
            "SELECT FIRST 1 * FROM ANEXO_RGF_01_TRAJETORIA WHERE (ANO = :ANO OR ANO = :ANTERIOR) "
            "AND ENTIDADE = :ENTIDADE AND LAYOUT_STN = :LAYOUT ORDER BY ANO DESC, QUAD DESC"));
    cdsTrajetoria.SetParam(QStringLiteral("ANO"), Value(contexto.ano));
    cdsTrajetoria.SetParam(QStringLiteral("ANTERIOR"), Value(contexto.ano - 1));
    cdsTrajetoria.SetParam(QStringLiteral("ENTIDADE"),
                           Value(Rgf1Trajetoria::entidade(contexto.tipoEntidade)));
    cdsTrajetoria.SetParam(QStringLiteral("LAYOUT"), Value(contexto.layoutStn));
    cdsTrajetoria.Open();
    const std::optional<Rgf1Trajetoria::Registro> registro
            = Rgf1Trajetoria(m_modulo._Conexao, contexto).vigente();
    // With no current record, an empty trajectory is returned.
    if (!registro)
        return {};
    const int periodos = Rgf1Trajetoria::periodos(*registro, contexto, m_modulo.MES_TRAJETORIA);
    const QString quadrimestre = QStringLiteral("º Quadrimestre");
    const QString &prazo = registro->PRAZO;
    // PRAZO is read by position: its first and seventh characters are period numbers shown as "Nº
    // Quadrimestre", and characters 2 to 5 and 8 to 11 are the year captions.
    return {periodos,
            Rgf1Trajetoria::percentual(m_modulo.LMT_MAX),
            {QString::number(registro->ANO), prazo.mid(1, 4), prazo.mid(7, 4)},
            {(registro->QUAD == 3 && m_modulo.SEMESTRAL ? QStringLiteral("2")
                                                        : QString::number(registro->QUAD))
                     + m_modulo.NOME_QUAD,
             prazo.left(1) + quadrimestre, prazo.mid(6, 1) + quadrimestre}};
}

// RO's state layout leaves out lines 16 to 18 when the court's parameters leave them out.
bool Rgf1Impressao::linhaVisivel() const
{
    // Only RO's layout N filters lines; every line of any other state or layout prints.
    if (m_modulo.UF != u"RO" || m_modulo.LAYOUT_STN != u"N")
        return true;
    const int codigo = cdsDespesaPessoal.FieldByName(u"CODIGO").AsInteger();
    const auto incluida = [](const QString &flag) {
        // Only an explicit 'N' hides a line; a blank or any other flag keeps it.
        return flag.trimmed() != u"N";
    };
    switch (codigo) {
    case 16:
        return incluida(m_paramStn.IRRF);
    case 17:
        return incluida(m_paramStn.PACS);
    case 18:
        return incluida(m_paramStn.VERBAS);
    default:
        return true;
    }
}

Rgf1Trajetoria::Contexto Rgf1Impressao::contextoTrajetoria() const
{
    return {m_modulo.Ano,     m_modulo.MES.toInt(), m_modulo.TipoEntidade,  m_modulo.LAYOUT_STN,
            m_modulo.LMT_MAX, m_modulo.SEMESTRAL,   m_modulo.PIB_TRAJETORIA};
}

// The module's scope condition with a named parameter, :ESCOPO.
QString Rgf1Impressao::condicaoEscopo() const
{
    // Every '?' of the scope condition becomes :ESCOPO, so abre can bind the one scope value by
    // name alongside its other named parameters.
    return m_modulo.escopo().sql.replace(u'?', QStringLiteral(":ESCOPO"));
}
