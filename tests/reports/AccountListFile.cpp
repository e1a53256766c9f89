#include "AccountListFile.h"

#include "platform/dataset/ClientDataSet.h"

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
    return file.open(QIODevice::WriteOnly) && file.write(packet(contas)) >= 0 && file.flush();
}

} // namespace AccountListFile
