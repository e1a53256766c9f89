#include "TestaBaseDados.h"

#include "shell/AccountingDatabase.h"
#include "shell/RetornaCaminho.h"

#include "platform/db/Connection.h"
#include "platform/fs/WindowsPath.h"

bool TestaBaseDados(const QString &NomeArquivo, const QString &CodigoLocal)
{
    return probeDatabase(NomeArquivo, CodigoLocal).opened();
}

DatabaseProbe probeDatabase(const QString &NomeArquivo, const QString &CodigoLocal)
{
    QString codigo = CodigoLocal;
    const qsizetype firstD = codigo.indexOf(u'D');
    if (firstD >= 0)
        codigo[firstD] = u'B';
    Connection probe(AccountingDatabase::parameters(RetornaCaminho(codigo) + NomeArquivo));
    DatabaseProbe result {probe.parameters().database, QString(), std::nullopt};
    if (CodigoLocal.startsWith(u'D', Qt::CaseInsensitive))
        result.visibleFile = WindowsPath::toLocal(RetornaCaminho(CodigoLocal) + NomeArquivo);
    try {
        probe.open();
        probe.close();
    } catch (const DatabaseError &error) {
        probe.close();
        result.error = error;
    }
    return result;
}
