/*
 * Builds annex V, the councillors' pay against two limits. calculaAnexo5 first rebuilds the
 * in-memory month table from the two quadros and the population bracket. It then opens the
 * revenue, settled-pay and unpaid-pay lists for the module's period and derives the totals from
 * their sums and the FUNDEB loss. imprimeAnexo5 recomputes those totals first, then binds the four
 * datasets to pipelines and lays out the month band and the summary, so every dataset is open
 * before the report reads it.
 */
#include "reports/TdmRelOutros.h"

#include "reports/Anexo5Layout.h"
#include "reports/AnexoValor.h"

#include "platform/dataset/Field.h"
#include "platform/report/ClientDataSetPipeline.h"
#include "platform/report/Report.h"

using namespace AnexoValor;

namespace {

// Thirteen rows in the order of Quadro's indices: montaMeses pairs meses[i] with
// subsDepEstadual[i] and subsFixVereador[i], so this count must stay equal to the Quadro size.
const std::array<QString, 13> meses {
        QStringLiteral("JANEIRO"),     QStringLiteral("FEVEREIRO"), QStringLiteral("MARÇO"),
        QStringLiteral("ABRIL"),       QStringLiteral("MAIO"),      QStringLiteral("JUNHO"),
        QStringLiteral("JULHO"),       QStringLiteral("AGOSTO"),    QStringLiteral("SETEMBRO"),
        QStringLiteral("OUTUBRO"),     QStringLiteral("NOVEMBRO"),  QStringLiteral("DEZEMBRO"),
        QStringLiteral("13º SUBSÍDIO")};

// Every money field carries four decimals, and zero() is built at the same scale.
constexpr int moneyScale = 4;

FieldDef money(const QString &name)
{
    return {.name = name, .type = FieldType::Decimal, .size = 18, .scale = moneyScale};
}

Decimal zero()
{
    return Decimal(0, moneyScale);
}

} // namespace

TdmRelOutros::TdmRelOutros(Tdm &dm, Impressao impressao)
    : AnexoModulo(dm, std::move(impressao))
    , cdsAnexo5(QStringLiteral("cdsAnexo5"))
    , cdsAnexo5_Rec(QStringLiteral("cdsAnexo5_Rec"))
    , cdsAnexo5_Desp(QStringLiteral("cdsAnexo5_Desp"))
    , cdsAnexo5_Restos(QStringLiteral("cdsAnexo5_Restos"))
{ }

FaixaAnexo5 TdmRelOutros::faixa(int habitantes)
{
    // The first bracket whose bound the population does not exceed wins, and above 500000 the
    // share stays 75. For example, 50000 gives 30 and the text "30% sobre (A)", while 50001 gives
    // 40.
    int percentual = 75;
    if (habitantes <= 10000)
        percentual = 20;
    else if (habitantes <= 50000)
        percentual = 30;
    else if (habitantes <= 100000)
        percentual = 40;
    else if (habitantes <= 300000)
        percentual = 50;
    else if (habitantes <= 500000)
        percentual = 60;
    return {percentual, QString::number(percentual) + QStringLiteral("% sobre (A)")};
}

void TdmRelOutros::montaMeses(const Quadro &subsDepEstadual, const Quadro &subsFixVereador,
                              int percentual)
{
    // The table is rebuilt from its field definitions on every call, so a second print starts from
    // an empty table rather than adding to the last one.
    cdsAnexo5.Close();
    cdsAnexo5.ClearFieldDefs();
    cdsAnexo5.AddFieldDef({.name = QStringLiteral("GRUPO"), .type = FieldType::Integer});
    cdsAnexo5.AddFieldDef({.name = QStringLiteral("MES"), .size = 20});
    for (const char *campo :
         {"SUBS_DEP_ESTADUAL", "SUBS_MAX_VEREADOR", "SUBS_FIX_VEREADOR", "EXCESSO_SUBS_MAX"})
        cdsAnexo5.AddFieldDef(money(QLatin1String(campo)));
    cdsAnexo5.CreateDataSet();
    for (size_t mes = 0; mes < meses.size(); ++mes) {
        // B is kept as it prints, so that the excess D = C - B holds for the printed amounts.
        const Decimal maximo = impresso(parte(subsDepEstadual[mes], percentual));
        // D is C minus the printed B, and it is clamped at zero only when stored. With A at 10000
        // and a share of 20, B is 2000; C of 2500 then stores D as 500, and C of 1500 stores 0.
        const Decimal excesso = mais(subsFixVereador[mes], menos(maximo));
        cdsAnexo5.Append();
        cdsAnexo5.FieldByName(u"GRUPO").SetAsInteger(1);
        cdsAnexo5.FieldByName(u"MES").SetAsString(meses[mes]);
        cdsAnexo5.FieldByName(u"SUBS_DEP_ESTADUAL").SetAsDecimal(subsDepEstadual[mes]);
        cdsAnexo5.FieldByName(u"SUBS_MAX_VEREADOR").SetAsDecimal(maximo);
        cdsAnexo5.FieldByName(u"SUBS_FIX_VEREADOR").SetAsDecimal(subsFixVereador[mes]);
        cdsAnexo5.FieldByName(u"EXCESSO_SUBS_MAX")
                .SetAsDecimal(excesso < zero() ? zero() : excesso);
        cdsAnexo5.Post();
    }
    // Leaves the cursor on January so the report starts from the first row.
    cdsAnexo5.First();
}

// The FUNDEB return of every entity; a negative return is what the municipality lost.
Decimal TdmRelOutros::perdaComFUNDEB()
{
    const AnexoPeriodo datas = periodo();
    const Decimal retorno
            = valor(AnexoSql::getSQLRetornoFUNDEB({QString(), datas.dtIni, datas.dtFim}));
    // Only a loss counts. A return of -1200 gives 1200, rounded as printed, and a return of zero
    // or more gives zero, so the FUNDEB part never lowers total I.
    return retorno < zero() ? impresso(menos(retorno)) : zero();
}

TotaisAnexo5 TdmRelOutros::calculaAnexo5(const Quadro &subsDepEstadual,
                                         const Quadro &subsFixVereador, int habitantes)
{
    montaMeses(subsDepEstadual, subsFixVereador, faixa(habitantes).percentual);
    const AnexoPeriodo datas = periodo();
    // The revenue base is the whole municipality's, whichever entity is chosen.
    abre(cdsAnexo5_Rec,
         sql().getSQLReceitaTotalMunicipio(datas.dtIni, datas.dtFim, QStringLiteral("D5")));
    abre(cdsAnexo5_Desp, AnexoSql::getSQLRemuneracaoVereadoes(datas, QStringLiteral("O")));
    abre(cdsAnexo5_Restos, AnexoSql::getSQLRemuneracaoVereadoes(datas, QStringLiteral("R")));
    TotaisAnexo5 totais;
    totais.totalRec = soma(cdsAnexo5_Rec, u"TOTALREC");
    totais.perdaFUNDEB = perdaComFUNDEB();
    totais.receitaTotal = mais(totais.totalRec, totais.perdaFUNDEB);
    totais.totalDespesa = soma(cdsAnexo5_Desp, u"TOTALLIQ");
    totais.totalRestos = soma(cdsAnexo5_Restos, u"TOTALLIQ");
    totais.remuneracao = mais(totais.totalDespesa, totais.totalRestos);
    totais.limite = parte(totais.receitaTotal, 5);
    totais.percentual = percentual(totais.remuneracao, totais.receitaTotal);
    return totais;
}

void TdmRelOutros::imprimeAnexo5(const Quadro &subsDepEstadual, const Quadro &subsFixVereador,
                                 int habitantes)
{
    // calculaAnexo5 runs first so that every dataset the pipelines wrap is open and filled. The
    // month pipeline drives the report, and the other three feed the summary.
    const TotaisAnexo5 totais = calculaAnexo5(subsDepEstadual, subsFixVereador, habitantes);
    ClientDataSetPipeline meses(cdsAnexo5);
    ClientDataSetPipeline receita(cdsAnexo5_Rec);
    ClientDataSetPipeline despesa(cdsAnexo5_Desp);
    ClientDataSetPipeline restos(cdsAnexo5_Restos);
    Report relAnexo5(&meses);
    AnexoLayout::cabecalho(relAnexo5, cabecalho(titulo));
    Anexo5Layout::meses(relAnexo5, faixa(habitantes).texto);
    Anexo5Layout::resumo(relAnexo5, {&receita, &despesa, &restos}, totais);
    imprime(relAnexo5);
}
