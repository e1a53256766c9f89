#include "AccountCondition.h"

#include "reports/ReportFileStore.h"

#include "platform/dataset/ClientDataSet.h"
#include "shell/funcoes.h"

#include <QStringList>

namespace AccountCondition {

QString contas(ClientDataSet &arquivo)
{
    Field &field = arquivo.FieldByName(u"CONTAS");
    if (arquivo.IsEmpty())
        return QString();
    arquivo.First();
    return field.AsString();
}

QString build(const QString &campo, const QString &contas)
{
    QStringList tests;
    for (const QString &term : contas.split(u';')) {
        const QString prefix = term.trimmed().toUpper();
        if (prefix.isEmpty())
            continue;
        QString quoted = prefix;
        quoted.replace(u'\'', QStringLiteral("''"));
        tests << u'(' + campo + QStringLiteral(" like '") + quoted + QStringLiteral("%')");
    }
    if (tests.isEmpty())
        return QStringLiteral(" AND (1 = 0)");
    return QStringLiteral(" AND (") + tests.join(QStringLiteral(" OR ")) + u')';
}

} // namespace AccountCondition

void AccountCondition::avisaListaPiAusente(int anoAnterior)
{
    MostraMensagem(QStringLiteral("O arquivo %1 não foi encontrado na base de %2: os meses desse "
                                  "exercício serão filtrados pelos vínculos do exercício atual.")
                           .arg(ReportFileStore::ArquivoPI)
                           .arg(anoAnterior),
                   Message::Type::Warning);
}
