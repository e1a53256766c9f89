#include "shell/BudgetUnitList.h"

#include "shell/Tdm.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/text/Delphi.h"
#include "platform/ui/Messages.h"

void BudgetUnitList::read(ClientDataSet &list)
{
    list.Close();
    list.SetConnection(&dm->Conexao);
    list.SetCommandText(QStringLiteral("select distinct orgao||unidade as codigo, nome from "
                                       "tabunidade where poder < 90 order by 1"));
    list.Open();
    m_codes.clear();
    m_lines.clear();
    for (list.First(); !list.Eof(); list.Next()) {
        const QString code = list.FieldByName(u"CODIGO").AsString();
        m_codes.append(Delphi::Trim(code));
        m_lines.append(code + QStringLiteral(" - ") + list.FieldByName(u"NOME").AsString());
    }
}

bool BudgetUnitList::isListed(const QString &code) const
{
    return m_codes.contains(Delphi::Trim(code));
}

FieldChange BudgetUnitList::check(const Field &field) const
{
    const QString code = Delphi::Trim(field.AsString());
    if (code.isEmpty() || isListed(code))
        return FieldChange::Accept;
    Messages::box(QStringLiteral("A Unidade Orçamentária %1 não existe!\rInforme uma das Unidades "
                                 "Orçamentárias da lista ao lado.")
                          .arg(code),
                  QStringLiteral("Atenção"), Message::Type::Warning);
    return FieldChange::Reject;
}

std::optional<FieldChange> BudgetUnitList::storeWithoutBlanks(Field &field)
{
    const QString typed = field.AsString();
    const QString code = Delphi::Trim(typed);
    if (code == typed)
        return std::nullopt;
    // A refusal there puts the typed text back, which differs from the code.
    field.SetAsString(code);
    return field.AsString() == code ? FieldChange::Accept : FieldChange::Reject;
}
