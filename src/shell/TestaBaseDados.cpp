#include "TestaBaseDados.h"

#include "shell/DatabaseFileProbe.h"

bool TestaBaseDados(const QString &NomeArquivo, const QString &CodigoLocal)
{
    return DatabaseFileProbe::probe(NomeArquivo, CodigoLocal).outcome()
           == DatabaseFileProbe::Outcome::Opened;
}
