#include "DatabaseOpenMessage.h"

#include "shell/AccountingDatabase.h"
#include "shell/DamagedDatabaseMessage.h"
#include "shell/DatabaseFileProbe.h"
#include "shell/DiretorioIni.h"
#include "shell/VeskaSettings.h"

#include "platform/fs/WindowsPath.h"
#include "platform/ini/IniFile.h"
#include "platform/text/LineBreaks.h"

#include <QDir>
#include <QFileInfo>

namespace {
const QChar messageLineBreak = u'\r';
} // namespace

QString DatabaseOpenMessage::missing(const QString &what, const QString &database,
                                     const QString &setting)
{
    return what + QStringLiteral(" não encontrada !!!") + messageLineBreak
           + QStringLiteral("Arquivo procurado: ") + AccountingDatabase::displayPath(database)
           + messageLineBreak + QStringLiteral("Definido por: ") + setting + messageLineBreak;
}

QString DatabaseOpenMessage::notOpened(const QString &what, const DatabaseFileProbe &probe,
                                       const QString &setting)
{
    QString text = QStringLiteral("Não foi possível abrir a ") + what + u' '
                   + AccountingDatabase::displayPath(probe.database()) + QStringLiteral(" !!!")
                   + messageLineBreak;
    const QString cause = causeText(probe);
    if (!cause.isEmpty())
        text += cause + messageLineBreak;
    text += QStringLiteral("Definido por: ") + setting + messageLineBreak;
    return text + DamagedDatabaseMessage::engineTextLabel() + probe.reason() + messageLineBreak;
}

QString DatabaseOpenMessage::unusableDatabaseLine(const DatabaseFileProbe &probe)
{
    switch (probe.outcome()) {
    case DatabaseFileProbe::Outcome::NotOpened: {
        const QString cause = causeText(probe);
        return QStringLiteral("Base de dados : ")
               + AccountingDatabase::displayPath(probe.database())
               + QStringLiteral(", não pôde ser aberta.")
               + (cause.isEmpty() ? QString() : u' ' + cause) + u' '
               + DamagedDatabaseMessage::engineTextLabel() + LineBreaks::onOneLine(probe.reason());
    }
    case DatabaseFileProbe::Outcome::OtherYear:
        return LineBreaks::onOneLine(probe.reason());
    case DatabaseFileProbe::Outcome::Opened:
    case DatabaseFileProbe::Outcome::Missing:
        break;
    }
    return QString();
}

QString DatabaseOpenMessage::yearSetting()
{
    return setting(QStringLiteral("chaves Caminho_Base_Dados e Ano"),
                   QStringLiteral("chaves Servidor, SO_Servidor, Caminho_Base_Dados e Ano"))
           + yearSettingFault() + serverSystemFault();
}

// A server path written with "/" (a Linux server's) joined with backslashes, because SO_Servidor
// is missing or not LINUX: the server looks for a file that is not there.
QString DatabaseOpenMessage::serverSystemFault()
{
    const VeskaSettings settings = VeskaSettings::read(IniFile(iniInForce()));
    if (!settings.serverMode() || settings.sep() == u"/"
        || !settings.caminhoBaseDados.startsWith(u'/'))
        return QString();
    return messageLineBreak
           + QStringLiteral("A chave SO_Servidor falta ou não é LINUX: o caminho da base no "
                            "servidor foi montado com barras invertidas (\\), como para um "
                            "servidor Windows. Para um servidor Linux, informe SO_Servidor=LINUX.");
}

QString DatabaseOpenMessage::yearSettingFault()
{
    const QString ini = iniInForce();
    const QString shown = QDir::toNativeSeparators(WindowsPath::toLocal(ini));
    if (!QFileInfo::exists(WindowsPath::toLocal(ini)))
        return messageLineBreak
               + QStringLiteral("O arquivo de configuração %1 não foi encontrado.").arg(shown);
    if (IniFile(ini)
                .ReadString(QStringLiteral("VESKA"), QStringLiteral("Ano"), QString())
                .trimmed()
                .isEmpty())
        return messageLineBreak
               + QStringLiteral("A chave Ano (o exercício) falta ou está vazia na seção [VESKA] "
                                "de %1.")
                         .arg(shown);
    return QString();
}

QString DatabaseOpenMessage::iniInForce()
{
    return DiretorioIni(QStringLiteral("VESKA.INI"), false) + QStringLiteral("VESKA.INI");
}

QString DatabaseOpenMessage::pcaspSetting()
{
    return setting(QStringLiteral("chave Caminho_Base_Dados (pasta QUIMEL da sua raiz)"),
                   QStringLiteral("chaves ServidorQUIMEL (ou Servidor), SO_Servidor e "
                                  "Caminho_Base_Dados_QUIMEL"))
           + serverSystemFault();
}

QString DatabaseOpenMessage::setting(const QString &localKeys, const QString &serverKeys)
{
    const QString ini = iniInForce();
    const bool onServer
            = !IniFile(ini)
                       .ReadString(QStringLiteral("VESKA"), QStringLiteral("Servidor"), QString())
                       .isEmpty();
    return QStringLiteral("%1 da seção [VESKA] de %2")
            .arg(onServer ? serverKeys : localKeys,
                 QDir::toNativeSeparators(WindowsPath::toLocal(ini)));
}

QString DatabaseOpenMessage::withDamageCause(const QString &engineText)
{
    return DamagedDatabaseMessage::withCause(engineText);
}

// Why a database that is there did not open, as far as the engine's error or the file tells;
// empty when only the engine's text does.
QString DatabaseOpenMessage::causeText(const DatabaseFileProbe &probe)
{
    switch (probe.cause()) {
    case DatabaseFileProbe::Cause::LoginRefused:
        return QStringLiteral("O servidor de banco de dados recusou o usuário ou a senha do "
                              "sistema.");
    case DatabaseFileProbe::Cause::ServerUnreachable:
        return QStringLiteral("O servidor de banco de dados não respondeu: verifique se ele está "
                              "ligado e aceita conexões pela rede.");
    case DatabaseFileProbe::Cause::NotADatabase:
        return DamagedDatabaseMessage::cause(DamagedDatabaseMessage::Kind::IncompleteFile);
    case DatabaseFileProbe::Cause::DamagedPages:
        return DamagedDatabaseMessage::cause(DamagedDatabaseMessage::Kind::DamagedPages);
    case DatabaseFileProbe::Cause::OtherVersion:
        return DamagedDatabaseMessage::cause(DamagedDatabaseMessage::Kind::OtherVersion);
    case DatabaseFileProbe::Cause::InUse:
        return QStringLiteral("A Base de Dados está em uso por outro programa.");
    case DatabaseFileProbe::Cause::NoPermission:
        return QStringLiteral("Sem permissão para ler e gravar o arquivo: verifique as "
                              "permissões do arquivo e da pasta.");
    case DatabaseFileProbe::Cause::Folder:
        return QStringLiteral("O caminho é de uma pasta, não do arquivo da Base de Dados.");
    case DatabaseFileProbe::Cause::Other:
        break;
    }
    if (AccountingDatabase::isOnServer(probe.database()))
        return QStringLiteral(
                "O servidor de banco de dados não conseguiu abrir o arquivo da base.");
    return QString();
}
