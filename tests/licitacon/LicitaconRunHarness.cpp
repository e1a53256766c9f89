/*
 * Builds a fresh fixture database with its output and program folders, a run value for entity 1
 * ending 31/07/2019, and a controller bound to the connection, the recording observer and the
 * error-log dataset. Tests register fake writers through setFileRun, run the controller, and then
 * read the files written and the tender and contract marks back.
 */
#include "LicitaconRunHarness.h"

#include "FakeLicitaconWriter.h"
#include "TestEnvironment.h"

#include "licitacon/LicitaconErrorLog.h"
#include "licitacon/LicitaconFileFrame.h"
#include "licitacon/LicitaconValues.h"

#include "platform/db/Query.h"

#include <QFile>

namespace {

// The header line repeats the CNPJ, the period from 01/01/2019 to the end date, the day of the run
// and the entity name, joined by '|'.
LicitaconRun julyOfEntityOne(const QString &outputFolder)
{
    LicitaconRun run;
    run.end = QDate(2019, 7, 31);
    run.today = QDate(2019, 8, 5);
    run.entity.code = 1;
    run.entity.filter = QStringLiteral(" AND (TABEMPRESA.EMPRESA = '1') ");
    run.entity.cnpj = QStringLiteral("87612826000190");
    run.entity.name = QStringLiteral("PREFEITURA MUNICIPAL");
    // The folder carries a trailing '/'; outputFile adds its own separator.
    run.outputFolder = outputFolder + u'/';
    run.Layout = QStringLiteral("1.4A");
    run.CabecalhoLicitaCon = QStringLiteral(
            "87612826000190|01/01/2019|31/07/2019|05/08/2019|PREFEITURA MUNICIPAL|");
    return run;
}

// Reads the first row for the key bound to the single placeholder, or returns "no row". Each null
// column becomes "-", so 'S' with 2019-07-31 gives "S 31/07/2019" and two nulls give "- -".
QString markOf(Connection &connection, const QString &sql, const Value &key)
{
    Query query(connection, sql);
    query.bind(0, key);
    query.execute();
    if (!query.next())
        return QStringLiteral("no row");
    const Value sent = query.value(0);
    const Value date = query.value(1);
    const QString text
            = (sent.isNull() ? QStringLiteral("-") : sent.toString()) + u' '
              + (date.isNull() ? QStringLiteral("-") : LicitaconValues::date(date.toDate()));
    query.close();
    return text;
}

} // namespace

// Members are initialized in header order, so outputFolder is set before runValue uses it, and
// observer and cdsXML_Erros exist before the controller takes them.
LicitaconRunHarness::LicitaconRunHarness(const QStringList &extraFixtures)
    : database(QStringList {QStringLiteral("basic.sql"), QStringLiteral("licitacon.sql")}
               + extraFixtures)
    , outputFolder(TestEnvironment::newFolder())
    , programFolder(TestEnvironment::newFolder())
    , runValue(julyOfEntityOne(outputFolder))
    , controller({database.connection(), observer, cdsXML_Erros})
{
    LicitaconErrorLog::recreate(cdsXML_Erros, programFolder + u'/');
}

void LicitaconRunHarness::registerFake(LicitaconFile file, const QString &sql)
{
    // file and sql are captured by value, so the lambda can run after this call returns; each run
    // builds a new writer and returns the frame's write result.
    controller.setFileRun(file, [file, sql](const LicitaconFileContext &context) {
        FakeLicitaconWriter writer(sql, LicitaconFiles::info(file).name, context.findings);
        return context.frame.write(file, writer);
    });
}

void LicitaconRunHarness::registerTenderAndContractWriters()
{
    FakeLicitaconWriter::registerSentWriters(controller);
}

QString LicitaconRunHarness::outputFile(const QString &fileName) const
{
    return outputFolder + u'/' + fileName;
}

QByteArray LicitaconRunHarness::outputBytes(const QString &fileName) const
{
    QFile file(outputFile(fileName));
    // A missing or unreadable file gives empty bytes rather than failing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString LicitaconRunHarness::tenderMark(int numLic)
{
    return markOf(database.connection(),
                  QStringLiteral("select ENVIOU_TCE, DTENVIO_TCE from CADLICITACAO where "
                                 "NUMLIC = ?"),
                  numLic);
}

QString LicitaconRunHarness::contractMark(const QString &codigo)
{
    return markOf(database.connection(),
                  QStringLiteral("select ENVIOU_TCE, DTENVIO_TCE from CONTRATOS where CODIGO = ?"),
                  codigo);
}
