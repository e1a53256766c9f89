/*
 * Builds, writes and reads back the fixture for the PAC/PSF account list. packet makes a one-row
 * client dataset with SEQ 1, a fixed DESCRICAO and the given CONTAS. write saves those bytes to a
 * path, and putBesideTheProgram does so in a new folder that it first makes the program's folder.
 * storedRows counts what table XMLFORFILES holds under a key.
 */
#include "AccountListFile.h"

#include "TestEnvironment.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Query.h"
#include "shell/ProgramFolder.h"

#include <QFile>

namespace AccountListFile {

QByteArray packet(const QString &contas)
{
    ClientDataSet file;
    file.AddFieldDef({.name = QStringLiteral("SEQ"), .type = FieldType::Integer});
    file.AddFieldDef({.name = QStringLiteral("DESCRICAO"), .size = 80});
    file.AddFieldDef({.name = QStringLiteral("CONTAS"), .size = 255});
    file.CreateDataSet();
    file.Append();
    file.FieldByName(u"SEQ").SetAsInteger(1);
    file.FieldByName(u"DESCRICAO").SetAsString(QStringLiteral("Receitas PSF e PACS"));
    file.FieldByName(u"CONTAS").SetAsString(contas);
    file.Post();
    return file.SaveToBytes();
}

bool write(const QString &path, const QString &contas)
{
    QFile file(path);
    // Each step runs only when the one before succeeded; a write returning -1 or a failed flush
    // gives false.
    return file.open(QIODevice::WriteOnly) && file.write(packet(contas)) >= 0 && file.flush();
}

QString putBesideTheProgram(const QString &fileName, const QString &contas)
{
    const QString folder = TestEnvironment::newFolder() + u'/';
    ProgramFolder::setPath(folder);
    // The program folder is switched even when the write fails.
    return write(folder + fileName, contas) ? folder : QString();
}

int storedRows(Connection &connection, const QString &key)
{
    Query rows(connection,
               QStringLiteral("select count(*) from XMLFORFILES where NOMEARQUIVO = ?"));
    rows.bind(0, key);
    rows.execute();
    // No row from next gives 0.
    return rows.next() ? rows.value(0).toInt() : 0;
}

} // namespace AccountListFile
