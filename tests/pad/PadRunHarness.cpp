#include "PadRunHarness.h"

#include "FakePadWriter.h"
#include "TestEnvironment.h"

#include "pad/PadFileItems.h"

#include <QFile>

PadRunHarness::PadRunHarness()
    : outputFolder(TestEnvironment::newFolder())
    , previousYearFolder(TestEnvironment::newFolder())
    , programFolder(TestEnvironment::newFolder())
    , controller({database.connection(), state, settings, observer, cdsXML_Erros, CdsTravaEntidade,
                  programFolder + u'/'})
{
    cdsAux.SetConnection(&database.connection());
    CdsTravaEntidade.SetConnection(&database.connection());
    CdsTravaEntidade.SetCommandText(QStringLiteral(
            "select EMPRESA, NOME, TRAVA, TRAVADIARIO, TIPO, INCORPORADO from TABEMPRESA"));
    settings.mes = 0;
    settings.edIni = QStringLiteral("01/01/2019");
    settings.edFim = QStringLiteral("31/01/2019");
    settings.dataIni = QDate(2019, 1, 1);
    settings.dataFim = QDate(2019, 1, 31);
    settings.edEmpresa = QStringLiteral("1");
    settings.edCaminho = outputFolder + u'/';
    settings.edCaminhoAnt = previousYearFolder + u'/';
    settings.checkAll(true);
}

void PadRunHarness::registerWriters(const QString &sql)
{
    for (const PadItemInfo &info : PadFileItems::all()) {
        controller.setItemRun(info.item, [this, info, sql] {
            for (const PadItemFile &file : info.files) {
                FakePadWriter writer(file.fileName, sql);
                frame.write(writer);
            }
        });
    }
}

QString PadRunHarness::outputFile(const QString &fileName) const
{
    return outputFolder + u'/' + fileName;
}

QByteArray PadRunHarness::outputBytes(const QString &fileName) const
{
    QFile file(outputFile(fileName));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}
