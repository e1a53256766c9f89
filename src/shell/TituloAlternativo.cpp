#include "TituloAlternativo.h"

#include "platform/fs/WindowsPath.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

std::optional<QString> TituloAlternativo(const QString &Pasta, const QString &Versao)
{
    const QDir folder(Pasta);
    const QFileInfo marker(WindowsPath::toLocal(folder.filePath(QStringLiteral("koval2016.exe"))));
    const QFileInfo dated(WindowsPath::toLocal(folder.filePath(QStringLiteral("koval2019.exe"))));
    if (!marker.isFile() || !dated.isFile())
        return std::nullopt;
    const QDateTime modified = dated.lastModified();
    if (!modified.isValid())
        return std::nullopt;
    return QStringLiteral("VESKA 8.0 - MODULO ZOBRIA - Atualizado dia ")
           + modified.date().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("   Versão : ")
           + Versao;
}
