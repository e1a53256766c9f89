/*
 * Exports the July 2019 data for entity 1 three times from the contract fixture into a fresh
 * folder, then reads back the written text files and the sent marks in the database. The first run
 * writes tender 110 and contract K100/19 and marks them as sent. The second run leaves them out
 * because they are marked. Releasing them from the sent-status list clears the marks, so the third
 * run writes and marks them again. runJuly checks the settings with TEM_ERRO before running
 * GERA_LICITACON, and the other helpers read one output file or one database value.
 */
#include "googletest.h"

#include "ScreenFixture.h"
#include "TestEnvironment.h"

#include "licitacon/LicitaconRunSettings.h"
#include "licitacon/TdmLicitacon.h"
#include "shell/TdmGeralKOVAL.h"

#include <QFile>

namespace {

// Whole runs of the program's data modules on the contract fixture for entity 1 up to
// 31/07/2019, and the releases of the sent-status list between them.
class ReleaseRoundTripTest : public ScreenFixture
{
protected:
    ReleaseRoundTripTest()
        : ScreenFixture(
                {QStringLiteral("licitacon.sql"), QStringLiteral("licitacon_contracts.sql")})
    { }

    LicitaconRunController::Outcome runJuly()
    {
        LicitaconRunSettings settings;
        settings.edCaminho = outputFolder;
        settings.editfim = QStringLiteral("31/07/2019");
        settings.edEmpresa = QStringLiteral("1");
        // TEM_ERRO gives no run when the settings fail its check; the test then records a failure
        // and returns an empty outcome instead of exporting.
        const std::optional<LicitaconRun> run = dmLicitacon->TEM_ERRO(settings);
        EXPECT_TRUE(run.has_value());
        return run ? dmLicitacon->GERA_LICITACON(*run) : LicitaconRunController::Outcome {};
    }

    QByteArray written(const char *name) const
    {
        QFile file(outputFolder + u'/' + QString::fromLatin1(name));
        // A file that cannot be opened reads as empty.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QString mark(const QString &sql) const
    {
        const Value value = single(sql);
        // A query that finds no row gives "-". The SELECTs below also COALESCE each null column to
        // "-", so a released row reads "- -".
        return value.isNull() ? QStringLiteral("-") : value.toString();
    }
    QString tenderMark() const
    {
        return mark(QStringLiteral("SELECT COALESCE(ENVIOU_TCE, '-') || ' ' || COALESCE(CAST("
                                   "DTENVIO_TCE AS VARCHAR(10)), '-') FROM CADLICITACAO WHERE "
                                   "NLICITACAO = 110"));
    }
    QString contractMark() const
    {
        return mark(QStringLiteral("SELECT COALESCE(ENVIOU_TCE, '-') || ' ' || COALESCE(CAST("
                                   "DTENVIO_TCE AS VARCHAR(10)), '-') FROM CONTRATOS WHERE "
                                   "CODIGO = 'K100/19'"));
    }

    // Each test object gets a new folder, and all three runs of a test write into it, so written
    // reads what the latest run left there.
    QString outputFolder = TestEnvironment::newFolder();
};

// The leading CRLF makes the search match only a record that starts after a line break, not the
// tail of some longer field; contractLine works the same way.
const QByteArray tenderLine = "\r\n12|2019|PRE|7|2019|P|000012|19|CSE|ADH|MPR|I|";
const QByteArray contractLine = "\r\n8|2019|CNC|100|2019|C|000008|2019|J|12345678000190|";

TEST_F(ReleaseRoundTripTest, AReleasedTenderAndContractAreExportedAndMarkedAgain)
{
    const auto first = runJuly();
    EXPECT_TRUE(written("LICITACAO.txt").contains(tenderLine));
    EXPECT_TRUE(written("CONTRATO.txt").contains(contractLine));
    EXPECT_EQ(first.marked.tenders, 1);
    // The first run marks two contracts. Only K100/19 is released below, so the third run marks
    // just one.
    EXPECT_EQ(first.marked.contracts, 2);
    EXPECT_EQ(tenderMark(), QStringLiteral("S 2019-07-31"));

    // Sent: the next run leaves them out.
    runJuly();
    EXPECT_FALSE(written("LICITACAO.txt").contains(tenderLine));
    EXPECT_FALSE(written("CONTRATO.txt").contains(contractLine));

    // Released from the sent-status list, as its pop-up menu does.
    dmGeralKOVAL->_empresa = {1};
    // The sent-status list shows the rows of the entities in _empresa, so the entity is set before
    // the list is opened.
    dmGeralKOVAL->AbreTabela_SelecaoLicit();
    ASSERT_TRUE(dmGeralKOVAL->cdsLic.Locate(QStringLiteral("NLICITACAO"), {Value(110)}));
    // Locate made tender 110 the current row, and the release acts on that row. On failure the
    // test prints MsgErro.
    ASSERT_TRUE(dmGeralKOVAL->desbloqueiaLicitacao()) << dmGeralKOVAL->MsgErro.toStdString();
    ASSERT_TRUE(dmGeralKOVAL->cdsContratos.Locate(QStringLiteral("CODIGO"),
                                                  {Value(QStringLiteral("K100/19"))}));
    ASSERT_TRUE(dmGeralKOVAL->desbloqueiaContrato()) << dmGeralKOVAL->MsgErro.toStdString();
    EXPECT_EQ(tenderMark(), QStringLiteral("- -"));
    EXPECT_EQ(contractMark(), QStringLiteral("- -"));

    const auto released = runJuly();
    EXPECT_TRUE(written("LICITACAO.txt").contains(tenderLine));
    EXPECT_TRUE(written("CONTRATO.txt").contains(contractLine));
    EXPECT_EQ(released.marked.tenders, 1);
    EXPECT_EQ(released.marked.contracts, 1);
    EXPECT_EQ(tenderMark(), QStringLiteral("S 2019-07-31"));
    EXPECT_EQ(contractMark(), QStringLiteral("S 2019-07-31"));
}

} // namespace
