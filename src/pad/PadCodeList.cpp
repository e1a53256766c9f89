#include "PadCodeList.h"

#include "shell/funcoes.h"

#include "platform/text/Delphi.h"

namespace {

const QString shortYearMessage = QStringLiteral("Informe o ano com 4 dígitos !");
const QString invalidCnpjMessage = QStringLiteral("CNPJ Inválido !!!");
constexpr int yearDigits = 4;
constexpr int cnpjDigits = 14;

PadCodeListField year(const char *name, const QString &missing)
{
    return {.name = QString::fromLatin1(name),
            .title = QStringLiteral("Ano"),
            .size = yearDigits,
            .input = PadCodeListInput::Year,
            .missingMessage = missing,
            .key = true,
            .items = {}};
}

PadCodeListField code(const char *name, const QString &title, int size, const QString &missing)
{
    return {.name = QString::fromLatin1(name),
            .title = title,
            .size = size,
            .input = PadCodeListInput::Text,
            .missingMessage = missing,
            .key = true,
            .items = {}};
}

PadCodeListField text(const char *name, const QString &title, int size, const QString &missing)
{
    return {.name = QString::fromLatin1(name),
            .title = title,
            .size = size,
            .input = PadCodeListInput::Text,
            .missingMessage = missing,
            .key = false,
            .items = {}};
}

PadCodeListField choice(const char *name, const QString &title, int size, const QString &missing,
                        const QStringList &items)
{
    return {.name = QString::fromLatin1(name),
            .title = title,
            .size = size,
            .input = PadCodeListInput::Choice,
            .missingMessage = missing,
            .key = false,
            .items = items};
}

const QString codigo = QStringLiteral("Código");
const QString nome = QStringLiteral("Nome");

const QStringList unitTypes = {
        QStringLiteral("01 - Prefeitura Municipal"),
        QStringLiteral("02 - Câmara Municipal"),
        QStringLiteral("03 - Secretaria da Educação"),
        QStringLiteral("04 - Secretaria da Saúde"),
        QStringLiteral("05 - RPPS (exceto Autarquia)"),
        QStringLiteral("06 - Autarquia (exceto RPPS)"),
        QStringLiteral("07 - Autarquia (RPPS)"),
        QStringLiteral("08 - Fundação"),
        QStringLiteral("09 - Empresa Estatal Dependente"),
        QStringLiteral("10 - Empresa Estatal Não Dependente"),
        QStringLiteral("11 - Consórcio"),
        QStringLiteral("12 - Outras"),
};

PadCodeList funcao()
{
    return {.panelName = QStringLiteral("Função"),
            .dataSetName = QStringLiteral("cdsKOVAL_FUNCAO"),
            .table = QStringLiteral("KOVAL_FUNCAO"),
            .fields = {year("FUNCANO", QStringLiteral("Informe o ano da função !")),
                       code("FUNCCOD", codigo, 2, QStringLiteral("Informe o código da função !")),
                       text("FUNCNOME", nome, 80, QStringLiteral("Informe o nome da função !"))},
            .typeColumn = QStringLiteral("FUNCTIPO"),
            .ownerColumn = QStringLiteral("FUNCCODENTGRP")};
}

PadCodeList orgao()
{
    return {.panelName = QStringLiteral("Orgão"),
            .dataSetName = QStringLiteral("cdsKOVAL_ORGAO"),
            .table = QStringLiteral("KOVAL_ORGAO"),
            .fields = {year("ORGANO", QStringLiteral("Informe o ano do orgão !")),
                       code("ORGCOD", codigo, 2, QStringLiteral("Informe o código do orgão !")),
                       text("ORGNOME", nome, 80, QStringLiteral("Informe o nome do orgão  !"))},
            .typeColumn = QStringLiteral("ORGTIPO"),
            .ownerColumn = QStringLiteral("ORGCODENTGRP")};
}

PadCodeList programa()
{
    return {.panelName = QStringLiteral("Programa"),
            .dataSetName = QStringLiteral("cdsKOVAL_PROGRAMA"),
            .table = QStringLiteral("KOVAL_PROGRAMA"),
            .fields = {year("PROGANO", QStringLiteral("Informe o ano do programa !")),
                       code("PROGCOD", codigo, 4, QStringLiteral("Informe o código do programa !")),
                       text("PROGNOME", nome, 80, QStringLiteral("Informe o nome do programa !"))},
            .typeColumn = QStringLiteral("PROGTIPO"),
            .ownerColumn = QStringLiteral("PROGCODENTGRP")};
}

PadCodeList projAtiv()
{
    return {.panelName = QStringLiteral("ProjetoAtividade"),
            .dataSetName = QStringLiteral("cdsKOVAL_PROJATIV"),
            .table = QStringLiteral("KOVAL_PROJATIV"),
            .fields
            = {year("PROJANO", QStringLiteral("Informe o ano do projeto/atividade !")),
               code("PROJCOD", codigo, 5,
                    QStringLiteral("Informe o código do projeto\\atividade !")),
               text("PROJNOME", nome, 80, QStringLiteral("Informe o nome do projeto\\atividade !")),
               choice("PROJINDENT", QStringLiteral("Identificador"), 2,
                      QStringLiteral("Informe o identificador do projeto\\atividade !"),
                      {QStringLiteral("01"), QStringLiteral("02")})},
            .typeColumn = QStringLiteral("PROJTIPO"),
            .ownerColumn = QStringLiteral("PROJCODENTGRP")};
}

PadCodeList rubrica()
{
    return {.panelName = QStringLiteral("Rubrica"),
            .dataSetName = QStringLiteral("cdsKOVAL_RUBRICA"),
            .table = QStringLiteral("KOVAL_RUBRICA"),
            .fields = {year("RUBRANO", QStringLiteral("Informe o ano da rubrica !")),
                       code("RUBRCOD", codigo, 15, QStringLiteral("Informe o código da rubrica !")),
                       text("RUBRNOME", nome, 110, QStringLiteral("Informe o nome da rubrica !")),
                       choice("RUBRTPNIVEL", QStringLiteral("Tipo de nível"), 1,
                              QStringLiteral("Informe o tipo de nível da rubrica !"),
                              {QStringLiteral("A"), QStringLiteral("S")}),
                       text("RUBRNUMNIVEL", QStringLiteral("Número do nível"), 2,
                            QStringLiteral("Informe o número do nível da rubrica !"))},
            .typeColumn = QStringLiteral("RUBRTIPO"),
            .ownerColumn = QStringLiteral("RUBRCODENTGRP")};
}

PadCodeList subFuncao()
{
    return {.panelName = QStringLiteral("SubFunção"),
            .dataSetName = QStringLiteral("cdsKOVAL_SUBFUNCAO"),
            .table = QStringLiteral("KOVAL_SUBFUNCAO"),
            .fields
            = {year("SUBFUNCANO", QStringLiteral("Informe o ano da subfunção !")),
               code("SUBFUNCCOD", codigo, 3, QStringLiteral("Informe o código da subfunção !")),
               text("SUBFUNCNOME", nome, 80, QStringLiteral("Informe o nome da subfunção !"))},
            .typeColumn = QStringLiteral("SUBFUNCTIPO"),
            .ownerColumn = QStringLiteral("SUBFUNCENTGRP")};
}

PadCodeList unidOrcam()
{
    PadCodeListField cnpj = text("UNICNPJ", QStringLiteral("CNPJ"), cnpjDigits,
                                 QStringLiteral("Informe o CNPJ da unidade orçamentária !"));
    cnpj.input = PadCodeListInput::Cnpj;
    return {.panelName = QStringLiteral("UnidOrcam"),
            .dataSetName = QStringLiteral("cdsKOVAL_UNIORCAM"),
            .table = QStringLiteral("KOVAL_UNIORCAM"),
            .fields = {year("UNIANO", QStringLiteral("Informe o ano da unidade orçamentária !")),
                       code("UNICOD", QStringLiteral("Orgão"), 2,
                            QStringLiteral("Informe o código do orgão !")),
                       code("UNICODORC", QStringLiteral("Unidade"), 2,
                            QStringLiteral("Informe o código da unidade orçamentária !")),
                       text("UNINOME", nome, 80,
                            QStringLiteral("Informe o nome da unidade orçamentária !")),
                       choice("UNIINDENT", QStringLiteral("Identificador"), 2,
                              QStringLiteral("Informe o identificador da unidade orçamentária !"),
                              unitTypes),
                       cnpj},
            .typeColumn = QStringLiteral("UNITIPO"),
            .ownerColumn = QStringLiteral("UNICODENTGRP")};
}

} // namespace

int PadCodeListField::itemOf(const QString &code) const
{
    if (code.size() < size)
        return -1;
    for (int item = 0; item < items.size(); ++item) {
        if (items.at(item).left(size) == code.left(size))
            return item;
    }
    return -1;
}

QString PadCodeListField::codeOf(int item) const
{
    return item >= 0 && item < items.size() ? items.at(item).left(size) : QString();
}

const std::array<PadCodeList, PadCodeList::Count> &PadCodeList::all()
{
    static const std::array<PadCodeList, Count> lists {
            funcao(), orgao(), programa(), projAtiv(), rubrica(), subFuncao(), unidOrcam()};
    return lists;
}

QString PadCodeList::ownerSelect() const
{
    return QStringLiteral("SELECT * FROM %1 WHERE %2 = :TIPO AND %3 = :CODGRPENT")
            .arg(table, typeColumn, ownerColumn);
}

QString PadCodeList::keyFields() const
{
    QStringList names;
    for (const PadCodeListField &field : fields) {
        if (field.key)
            names.append(field.name);
    }
    names << typeColumn << ownerColumn;
    return names.join(u';');
}

// A blank text counts as empty: a code or name of blanks is no code or name. The CNPJ checks
// all run, so a short one is reported by its length and again by its check digits.
QStringList PadCodeList::fieldFailures(const PadCodeListField &field, const QString &value)
{
    switch (field.input) {
    case PadCodeListInput::Year:
        if (value.isEmpty())
            return {field.missingMessage};
        return value.size() < yearDigits ? QStringList {shortYearMessage} : QStringList();
    case PadCodeListInput::Cnpj: {
        QStringList messages;
        if (EstaVazio(value))
            messages << field.missingMessage;
        if (Delphi::Trim(value).size() < cnpjDigits)
            messages << invalidCnpjMessage;
        if (!ValidaCNPJ(value))
            messages << invalidCnpjMessage;
        return messages;
    }
    case PadCodeListInput::Text:
    case PadCodeListInput::Choice:
        break;
    }
    return EstaVazio(value) ? QStringList {field.missingMessage} : QStringList();
}
