/*
 * Prints RREO annex III from the rows stored in ANEXO_RREO_03. IMPRIMIR opens the month's rows in
 * StoredStatement::printOrder. When the caller's kept adjustments are still empty, it fills them
 * through RelatorioBeforePrint. It recomputes the hidden row codes on every print, then builds an
 * Rreo3ModuloReport and hands its report to the callback. The before-print work reads the
 * month-label row, PARAMSTN, the note and erratum tables and the signatories of stn. The static
 * helpers turn month labels into column headings and signature flags into slot counts.
 */
#include "Rreo3ModuloImpressao.h"

#include "reports/LineTableMonths.h"
#include "reports/NotaExplicativa.h"
#include "reports/ParamStn.h"
#include "reports/Rreo3ModuloReport.h"
#include "reports/StoredStatement.h"
#include "reports/TdmSTN.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Query.h"
#include "platform/report/ClientDataSetPipeline.h"
#include "shell/funcoes.h"

namespace {

// Indexed by month minus one; each abbreviation already ends with the slash that comes before the
// year.
const QStringList abreviaturas {
        QStringLiteral("JAN/"), QStringLiteral("FEV/"), QStringLiteral("MAR/"),
        QStringLiteral("ABR/"), QStringLiteral("MAI/"), QStringLiteral("JUN/"),
        QStringLiteral("JUL/"), QStringLiteral("AGO/"), QStringLiteral("SET/"),
        QStringLiteral("OUT/"), QStringLiteral("NOV/"), QStringLiteral("DEZ/")};

} // namespace

Rreo3ModuloImpressao::Rreo3ModuloImpressao(const Modulo &modulo,
                                           std::optional<Rreo3ModuloAjustes> &ajustes)
    : m_modulo(modulo)
    , m_ajustes(ajustes)
{ }

void Rreo3ModuloImpressao::IMPRIMIR(const Impressao &imprime)
{
    ClientDataSet cdsReceita(QStringLiteral("cdsReceita"));
    cdsReceita.SetConnection(&m_modulo.conexao);
    // The 'MES' row holds only month labels and is read separately by rotulosMeses, so it is left
    // out here together with the two transfer report types.
    cdsReceita.SetCommandText(QStringLiteral(
            "SELECT * FROM ANEXO_RREO_03 WHERE FILTRO <> 'MES' AND MES = :MES AND LAYOUT_STN = "
            ":LAYOUT_STN AND ANO = :ANO AND (TIPO_RELATORIO <> 'TRANSF') AND (TIPO_RELATORIO <> "
            "'TRANSF_BANCADA') "));
    cdsReceita.SetParam(QStringLiteral("MES"), Value(m_modulo.mes));
    cdsReceita.SetParam(QStringLiteral("LAYOUT_STN"), Value(m_modulo.layoutStn));
    // ANO is bound as text, the same way rotulosMeses binds it.
    cdsReceita.SetParam(QStringLiteral("ANO"), Value(QString::number(m_modulo.ano)));
    cdsReceita.SetIndexFieldNames(StoredStatement::printOrder);
    cdsReceita.Open();
    ClientDataSetPipeline ppDBReceita(cdsReceita);
    // m_ajustes refers to the module's own optional, so what is computed here outlives this object
    // and later prints reuse it unchanged.
    if (!m_ajustes)
        m_ajustes = RelatorioBeforePrint();
    // Overwrites any kept value on every print, so a change to IRRF or PACS in PARAMSTN shows at
    // the next print.
    m_ajustes->codigosOcultos = codigosOcultos();
    // relatorio holds references to the local cdsReceita and ppDBReceita, so imprime has to finish
    // with the report before IMPRIMIR returns.
    Rreo3ModuloReport relatorio(cdsReceita, ppDBReceita, m_modulo.stn.ppDBPARAM, *m_ajustes);
    imprime(relatorio.report());
}

std::array<QString, 12> Rreo3ModuloImpressao::cabecalhos(const std::array<qint64, 12> &rotulos)
{
    std::array<QString, 12> result;
    for (std::size_t coluna = 0; coluna < rotulos.size(); ++coluna) {
        // Each label is padded to six digits. For example, 92019 becomes "092019": month 09 from
        // the first two digits and year 2019 from the last four, giving "SET/2019". A label of 0
        // gives month 00, so only "0000" remains.
        const QString rotulo = ZerosEsquerdaInt(rotulos.at(coluna), 6);
        const int mes = rotulo.left(2).toInt();
        result.at(coluna)
                = (mes >= 1 && mes <= 12 ? abreviaturas.at(mes - 1) : QString()) + rotulo.right(4);
    }
    return result;
}

Rreo3Assinaturas Rreo3ModuloImpressao::assinaturas(const std::array<bool, 5> &assina)
{
    Rreo3Assinaturas result;
    // With assina {true, true, false, true, false}, slot 5 is off and slot 4 is on, so there are
    // four slots, of which 1, 2 and 4 print. Flags past the slot count stay false.
    result.espacos = assina.at(4) ? 5 : assina.at(3) ? 4 : 3;
    for (int slot = 0; slot < result.espacos; ++slot)
        result.visivel.at(slot) = assina.at(slot);
    return result;
}

Rreo3ModuloAjustes Rreo3ModuloImpressao::RelatorioBeforePrint()
{
    Rreo3ModuloAjustes ajustes;
    ajustes.cabecalhos = cabecalhos(rotulosMeses());
    // Joins the first and last column, e.g. "OUT/2018 A SET/2019".
    ajustes.periodo
            = ajustes.cabecalhos.front() + QStringLiteral(" A ") + ajustes.cabecalhos.back();
    ajustes.cliente = m_modulo.nomeCliente;
    ajustes.unidade
            = m_modulo.divisor == 1 ? QStringLiteral("R$ 1") : QStringLiteral("R$ Milhares");
    ajustes.colunasSp = estadual("SP");
    std::array<bool, 5> assina {};
    // stn numbers its signatories 1 to 5; flag n goes to index n - 1.
    for (int signatario = 1; signatario <= 5; ++signatario)
        assina.at(signatario - 1) = m_modulo.stn.Assina(signatario);
    ajustes.assinaturas = assinaturas(assina);
    ajustes.brasao = brasao();
    ajustes.nota = nota();
    ajustes.errata = errata();
    return ajustes;
}

// The month-label row of the month (of any layout); without one, the labels of the month and
// the accounting year.
std::array<qint64, 12> Rreo3ModuloImpressao::rotulosMeses()
{
    Query rotulos(m_modulo.conexao,
                  QStringLiteral("SELECT MES1,MES2,MES3,MES4,MES5,MES6,MES7,MES8,MES9,MES10,MES11,"
                                 "MES12 FROM ANEXO_RREO_03 WHERE FILTRO = 'MES' AND MES = ? AND "
                                 "ANO = ?"));
    rotulos.bindAll({Value(m_modulo.mes), Value(QString::number(m_modulo.ano))});
    rotulos.execute();
    // When no label row exists for this month and year, the labels are derived from the month and
    // year themselves.
    if (!rotulos.next())
        return LineTableMonths::labels(m_modulo.mes.toInt(), m_modulo.ano);
    std::array<qint64, 12> result {};
    for (int coluna = 0; coluna < 12; ++coluna) {
        const Value rotulo = rotulos.value(coluna);
        // A null label becomes 0, which cabecalhos turns into a heading with no month.
        result.at(coluna) = rotulo.isNull() ? 0 : qRound64(rotulo.toDouble());
    }
    return result;
}

bool Rreo3ModuloImpressao::brasao()
{
    Query parametro(m_modulo.conexao,
                    QStringLiteral("SELECT COALESCE(BRASAO_STN, 'N') AS BRASAO_STN FROM PARAMSTN"));
    parametro.execute();
    // With no PARAMSTN row there is no coat of arms; COALESCE makes a null flag read as 'N'.
    return parametro.next() && parametro.value(0).toString() == u"S";
}

std::optional<QString> Rreo3ModuloImpressao::nota()
{
    if (!m_modulo.notaExp)
        return std::nullopt;
    const std::optional<QString> texto = primeiraNotaExplicativa(
            m_modulo.conexao,
            QStringLiteral(
                    "SELECT * FROM LC101_NOTA WHERE TIPO = 'RRE' AND ANEXO like 'ANEXO III -%'"));
    // A note of only white space counts as missing, shows the message and leaves the note out.
    if (texto && !texto->trimmed().isEmpty())
        return texto;
    MostraMensagem(
            QStringLiteral(
                    "Nota Explicativa não cadastrada no menu Relatórios -> Nota Explicativa"),
            Message::Type::Information);
    return std::nullopt;
}

std::optional<QString> Rreo3ModuloImpressao::errata()
{
    if (!m_modulo.errata)
        return std::nullopt;
    const std::optional<QString> texto = primeiraNotaExplicativa(
            m_modulo.conexao, QStringLiteral("SELECT * FROM PPA_LDO_NOTA WHERE TIPO = 'RRE' AND "
                                             "ANEXO like 'ANEXO III -%' "));
    // Unlike the note, an erratum of only spaces is kept and printed.
    if (texto && !texto->isEmpty())
        return texto;
    MostraMensagem(QStringLiteral("Errata não cadastrada no menu Relatórios -> Cadastro de Errata"),
                   Message::Type::Information);
    return std::nullopt;
}

// The RO state layout leaves out line 29 without the IRRF and line 30 without PACS/PSF.
std::set<int> Rreo3ModuloImpressao::codigosOcultos()
{
    // Outside the RO state layout no row is hidden.
    if (!estadual("RO"))
        return {};
    const ParamStn param = ParamStn::read(m_modulo.conexao);
    std::set<int> ocultos;
    if (param.IRRF == u"N")
        ocultos.insert(29);
    if (param.PACS == u"N")
        ocultos.insert(30);
    return ocultos;
}

bool Rreo3ModuloImpressao::estadual(const char *uf) const
{
    // The state layouts apply only to the given UF with layoutStn "N"; any other layoutStn value
    // means no state rule.
    return m_modulo.uf == QLatin1String(uf) && m_modulo.layoutStn == u"N";
}
