#include "Rgf1EnteLinhas.h"

#include "reports/TDM_RGF_ANEXO1.h"

#include "platform/dataset/ClientDataSet.h"

#include <functional>

namespace {

ClientDataSet &recreate(ClientDataSet &dataSet, bool withPercentage)
{
    // Closing and clearing the field definitions discards earlier contents, so each call starts
    // the target empty.
    dataSet.Close();
    dataSet.ClearFieldDefs();
    dataSet.AddFieldDef(
            {.name = QStringLiteral("DESCRICAO"), .type = FieldType::String, .size = 250});
    dataSet.AddFieldDef({.name = QStringLiteral("VALOR"), .type = FieldType::Float});
    dataSet.AddFieldDef({.name = QStringLiteral("CODIGO"), .type = FieldType::Integer});
    if (withPercentage)
        dataSet.AddFieldDef({.name = QStringLiteral("PERC"), .type = FieldType::Float});
    dataSet.CreateDataSet();
    return dataSet;
}

// The value of a computed row's column; a null stays null.
Value columnValue(const ClientDataSet &linhas, QStringView column)
{
    const Field &field = linhas.FieldByName(column);
    return field.IsNull() ? Value() : Value(field.AsFloat());
}

struct Part
{
    ClientDataSet &target;
    // The expense part copies TOTAL, the others VALOR and PERC1.
    bool expense;
    std::function<bool(const QString &tipo, int codigo)> takes;
};

void copyRow(const ClientDataSet &linhas, const Part &part, int codigo)
{
    part.target.Append();
    part.target.FieldByName(u"CODIGO").SetAsInteger(codigo);
    part.target.FieldByName(u"DESCRICAO").SetAsString(linhas.FieldByName(u"DESCRICAO").AsString());
    part.target.FieldByName(u"VALOR").SetValue(
            columnValue(linhas, part.expense ? u"TOTAL" : u"VALOR"));
    if (!part.expense)
        part.target.FieldByName(u"PERC").SetValue(columnValue(linhas, u"PERC1"));
    part.target.Post();
}

void copyPart(ClientDataSet &linhas, const Part &part)
{
    for (linhas.First(); !linhas.Eof(); linhas.Next()) {
        const int codigo = linhas.FieldByName(u"CODIGO").AsInteger();
        // Rows with code 0 or below are never copied, whatever the predicate says.
        if (codigo > 0 && part.takes(linhas.FieldByName(u"TIPO_RELATORIO").AsString(), codigo))
            copyRow(linhas, part, codigo);
    }
    // The index is set after copying, so the rows come out in code order whatever order cdsGeral
    // held them in.
    part.target.SetIndexFieldNames(QStringLiteral("CODIGO"));
    part.target.First();
}

} // namespace

namespace Rgf1EnteLinhas {

void copia(TDM_RGF_ANEXO1 &anexo, ClientDataSet &rel, ClientDataSet &rcl, ClientDataSet &limites)
{
    ClientDataSet &linhas = anexo.cdsGeral;
    const QList<int> &fora = anexo.settings().linhasForaRO;
    // The filter is switched off so the three loops see every computed row.
    linhas.SetFiltered(false);
    // The expense part skips DESPESA codes listed in linhasForaRO; rcl takes only RCL code 60 and
    // limites RCL codes 61 to 64.
    copyPart(linhas, {recreate(rel, false), true, [&fora](const QString &tipo, int codigo) {
                          return tipo == u"DESPESA" && !fora.contains(codigo);
                      }});
    copyPart(linhas, {recreate(rcl, true), false, [](const QString &tipo, int codigo) {
                          return tipo == u"RCL" && codigo == 60;
                      }});
    copyPart(linhas, {recreate(limites, true), false, [](const QString &tipo, int codigo) {
                          return tipo == u"RCL" && codigo >= 61 && codigo <= 64;
                      }});
}

int mesDoPeriodo(bool semestre, int periodo)
{
    // Gives the closing month of the period: semester 2 gives 12, four-month period 3 gives 12,
    // and period 1 gives 6 or 4.
    return semestre ? periodo * 6 : periodo * 4;
}

QStringList periodos(bool semestre)
{
    if (semestre)
        return {QStringLiteral("1 - Janeiro a Junho"), QStringLiteral("2 - Julho a Dezembro")};
    return {QStringLiteral("1 - Janeiro a Abril"), QStringLiteral("2 - Maio a Agosto"),
            QStringLiteral("3 - Setembro a Dezembro")};
}

} // namespace Rgf1EnteLinhas
