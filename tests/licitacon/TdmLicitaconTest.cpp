/*
 * Tests the LicitaCon data modules, created as the program creates them, on the basic and
 * procurement fixtures. The fixture sets the program folder to a fresh one, so the error log file
 * is written there. The database connection takes the fixture's parameters just before connecting.
 * TdmLicitacon reports to a recording observer and reads a clock fixed at 5 August 2019. The
 * settings choose entity 1, up to 31/07/2019, written to another fresh folder, and each test
 * passes them to TEM_ERRO before any run.
 */
#include "FixtureDatabase.h"
#include "RecordingLicitaconObserver.h"
#include "RecordingMessageSink.h"
#include "TestEnvironment.h"
#include "googletest.h"

#include "licitacon/LicitaconRunSettings.h"
#include "licitacon/TdmLicitacon.h"
#include "shell/ProgramFolder.h"
#include "shell/Tdm.h"

#include "export/ExportErrorLog.h"

#include <QFile>

namespace {

// The data modules as the program creates them, on the procurement fixture, driven the way the
// LicitaCon screen drives them.
class TdmLicitaconTest : public testing::Test
{
protected:
    TdmLicitaconTest()
    {
        ProgramFolder::setPath(programFolder + u'/');
        dm = new Tdm;
        // The lambda runs at connect time, after the members (database included) have been
        // constructed.
        dm->Conexao.setBeforeConnect([this] { dm->Conexao.setParameters(database.parameters()); });
        dmLicitacon = new TdmLicitacon;
        dmLicitacon->setObserver(&observer);
        dmLicitacon->setClock([] { return QDate(2019, 8, 5); });
        settings.edCaminho = outputFolder;
        settings.editfim = QStringLiteral("31/07/2019");
        settings.edEmpresa = QStringLiteral("1");
    }

    ~TdmLicitaconTest() override
    {
        // Deleted in the reverse order of creation and set to null, so no pointer is left to a
        // freed module after the test.
        delete dmLicitacon;
        dmLicitacon = nullptr;
        delete dm;
        dm = nullptr;
        ProgramFolder::reset();
    }

    FixtureDatabase database {{QStringLiteral("basic.sql"), QStringLiteral("licitacon.sql")}};
    QString programFolder = TestEnvironment::newFolder();
    QString outputFolder = TestEnvironment::newFolder();
    LicitaconRunSettings settings;
    RecordingLicitaconObserver observer;
    // The tests read the messages shown during a run from this sink.
    RecordingMessageSink sink;
};

TEST_F(TdmLicitaconTest, TheCheckEmptiesTheErrorLogAndSavesItEmpty)
{
    ASSERT_TRUE(dmLicitacon->TEM_ERRO(settings));
    // A record is added and the log file removed between two checks, so the second check must both
    // empty the log and write the file again.
    ExportErrorLog::GravaErroXML(dmLicitacon->cdsXML_Erros, QStringLiteral("PES02"),
                                 QStringLiteral("PESSOAS"), QStringLiteral("FORNECEDOR: 1"),
                                 QStringLiteral("Erro."), QStringLiteral("Solução."));
    QFile::remove(programFolder + QStringLiteral("/LOG_ERROS_KROVAL.XML"));

    ASSERT_TRUE(dmLicitacon->TEM_ERRO(settings));

    EXPECT_EQ(dmLicitacon->cdsXML_Erros.RecordCount(), 0);
    EXPECT_TRUE(QFile::exists(programFolder + QStringLiteral("/LOG_ERROS_KROVAL.XML")));
    // The second check leaves the log with ID at 500 and ERRO at 1024 characters.
    EXPECT_EQ(dmLicitacon->cdsXML_Erros.FieldByName(u"ID").Size(), 500);
    EXPECT_EQ(dmLicitacon->cdsXML_Erros.FieldByName(u"ERRO").Size(), 1024);
}

TEST_F(TdmLicitaconTest, ARunWritesTheRegisteredFilesAndMarksTheClosedTender)
{
    // The check's result is dereferenced to start the run, so the run goes ahead only when the
    // check passed.
    const auto run = dmLicitacon->TEM_ERRO(settings);
    ASSERT_TRUE(run) << observer.errors.join(u'\n').toStdString();
    const auto outcome = dmLicitacon->GERA_LICITACON(*run);

    // Commission 7 has no document: the run has findings.
    ASSERT_EQ(sink.messages().size(), 1);
    EXPECT_EQ(sink.messages()[0].text,
              QStringLiteral("Arquivos Gerados Com Erro, Clique em Visualizar Erros para "
                             "Conferir!"));
    EXPECT_TRUE(QFile::exists(outputFolder + QStringLiteral("/PESSOAS.txt")));
    EXPECT_TRUE(QFile::exists(outputFolder + QStringLiteral("/DOCUMENTO_LIC.txt")));
    // Tender 10 closed in May; tender 30 is annulled only in September.
    EXPECT_EQ(outcome.marked.tenders, 1);
}

TEST_F(TdmLicitaconTest, GroupMembersAsAnOrList)
{
    EXPECT_EQ(dmLicitacon->ACHA_GRUPO(QStringLiteral("TABEMPRESA."), QStringLiteral("1")),
              QStringLiteral("(TABEMPRESA.EMPRESA=1 OR TABEMPRESA.EMPRESA=2)"));
    EXPECT_EQ(dmLicitacon->ACHA_GRUPO(QString(), QStringLiteral("1")),
              QStringLiteral("(EMPRESA=1 OR EMPRESA=2)"));
    // Group 2 has no members, and a code that is not a number yields an empty text rather than a
    // condition.
    EXPECT_EQ(dmLicitacon->ACHA_GRUPO(QString(), QStringLiteral("2")), QString());
    EXPECT_EQ(dmLicitacon->ACHA_GRUPO(QString(), QStringLiteral("1 OR 1=1")), QString());
}

} // namespace
