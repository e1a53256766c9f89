#include "PadRunHarness.h"

#include "FakePadWriter.h"
#include "TestEnvironment.h"

#include "pad/PadFileItems.h"

#include <QFile>

namespace {

PadRunSettings januaryOfEntityOne(const QString &outputFolder, const QString &previousYearFolder)
{
    PadRunSettings settings;
    settings.mes = 0;
    settings.edIni = QStringLiteral("01/01/2019");
    settings.edFim = QStringLiteral("31/01/2019");
    settings.edEmpresa = QStringLiteral("1");
    settings.edCaminho = outputFolder + u'/';
    settings.edCaminhoAnt = previousYearFolder + u'/';
    settings.checkAll(true);
    return settings;
}

// What validation makes of those settings on basic.sql.
PadRun januaryRun(const QString &outputFolder, const QString &previousYearFolder)
{
    PadRun run;
    run.year = QStringLiteral("2019");
    run.start = QDate(2019, 1, 1);
    run.end = QDate(2019, 1, 31);
    run.referenceMonth = 1;
    run.entity.code = 1;
    run.entity.filter = QStringLiteral(" AND (TABEMPRESA.EMPRESA = '1') ");
    run.entity.cnpj = QStringLiteral("87612826000190");
    run.entity.name = QStringLiteral("PREFEITURA MUNICIPAL");
    run.outputFolder = outputFolder + u'/';
    run.previousYearFolder = previousYearFolder + u'/';
    run.items.fill(true);
    return run;
}

} // namespace

PadRunHarness::PadRunHarness()
    : outputFolder(TestEnvironment::newFolder())
    , previousYearFolder(TestEnvironment::newFolder())
    , programFolder(TestEnvironment::newFolder())
    , settings(januaryOfEntityOne(outputFolder, previousYearFolder))
    , runValue(januaryRun(outputFolder, previousYearFolder))
    , controller({database.connection(), observer, cdsXML_Erros, CdsTravaEntidade,
                  programFolder + u'/'})
{
    CdsTravaEntidade.SetConnection(&database.connection());
    CdsTravaEntidade.SetCommandText(QStringLiteral(
            "select EMPRESA, NOME, TRAVA, TRAVADIARIO, TIPO, INCORPORADO from TABEMPRESA"));
}

void PadRunHarness::registerWriters(const QString &sql)
{
    for (const PadItemInfo &info : PadFileItems::all()) {
        controller.setItemRun(info.item, [info, sql](const PadItemContext &context) {
            bool exported = false;
            for (const PadItemFile &file : info.files) {
                FakePadWriter writer(sql);
                exported = context.frame.write(file, writer) || exported;
            }
            return exported;
        });
    }
}

PadValidation PadRunHarness::validate()
{
    return PadRunValidation(database.connection(), observer).TEM_ERRO(settings);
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
