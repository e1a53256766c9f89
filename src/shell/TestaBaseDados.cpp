#include "TestaBaseDados.h"

#include "shell/AccountingDatabase.h"
#include "shell/RetornaCaminho.h"

#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"

bool TestaBaseDados(const QString &NomeArquivo, const QString &CodigoLocal)
{
    QString codigo = CodigoLocal;
    const qsizetype firstD = codigo.indexOf(u'D');
    if (firstD >= 0)
        codigo[firstD] = u'B';
    Connection probe(AccountingDatabase::parameters(RetornaCaminho(codigo) + NomeArquivo));
    try {
        probe.open();
        probe.close();
        return true;
    } catch (const DatabaseError &) {
        probe.close();
        return false;
    }
}
