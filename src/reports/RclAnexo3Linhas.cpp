/*
 * Adjusts and copies the rows of an annex III calculation held in anexo.cdsGeral. zeraPerdaFundeb
 * clears one row's month columns and TOTAL when its total is positive, then recomputes the sums.
 * copia duplicates the whole dataset into destino.
 */
#include "RclAnexo3Linhas.h"

#include "reports/LineTableMonths.h"
#include "reports/TDM_RREO_ANEXO3.h"

#include "platform/dataset/ClientDataSet.h"

namespace {

constexpr int perdaFundeb = 51;

} // namespace

void RclAnexo3Linhas::zeraPerdaFundeb(TDM_RREO_ANEXO3 &anexo)
{
    ClientDataSet &linhas = anexo.cdsGeral;
    if (!linhas.Locate(QStringLiteral("CODIGO"), {Value(perdaFundeb)})
        || linhas.FieldByName(u"TOTAL").AsFloat() <= 0)
        return;
    linhas.Edit();
    for (int month = 1; month <= 12; ++month)
        linhas.FieldByName(LineTableMonths::column(month)).SetAsFloat(0);
    linhas.FieldByName(u"TOTAL").SetAsFloat(0);
    linhas.Post();
    TDmMontaAnexo3::SetSomaLinhas(anexo.settings(), linhas);
}

void RclAnexo3Linhas::copia(ClientDataSet &linhas, ClientDataSet &destino)
{
    destino.Close();
    destino.LoadPacket(linhas.ToPacket());
    destino.SetIndexFieldNames(QStringLiteral("CODIGO"));
    // Rows of code 0 are deleted one at a time until Locate finds none.
    while (destino.Locate(QStringLiteral("CODIGO"), {Value(0)}))
        destino.Delete();
    destino.First();
}
