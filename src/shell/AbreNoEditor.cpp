#include "AbreNoEditor.h"

#include "ExecutaPrograma.h"
#include "ProgramFolder.h"
#include "funcoes.h"

#include "platform/fs/WindowsPath.h"
#include "platform/ini/IniFile.h"

#include <QFileInfo>

void AbreNoEditor(const QString &filePath)
{
    if (EstaVazio(filePath))
        return;
    const QString file = WindowsPath::toLocal(filePath);
    if (!QFileInfo::exists(file))
        return;
    const IniFile veska(ProgramFolder::path() + QStringLiteral("Veska.ini"));
    const QString editor = WindowsPath::toLocal(
            veska.ReadString(QStringLiteral("KOVAL"), QStringLiteral("BLOCO_NOTAS"), QString()));
    if (!editor.isEmpty() && QFileInfo::exists(editor))
        ExecutaPrograma(editor, {file});
}
