/*
 * Drives the PAD data modules end to end on a fixture database for December 2019. Each run
 * validates the settings with ValidaGerarPADPor, gets the run from TEM_ERRO, then generates with
 * GERA_PAD. The checks go through the observer's file rows and states, the sink's last message,
 * the files in the output and program folders, and the error dataset cdsXML_Erros.
 */
#include "FixtureDatabase.h"
#include "RecordingMessageSink.h"
#include "RecordingPadObserver.h"
#include "TestEnvironment.h"
#include "googletest.h"

#include "pad/PadFileItems.h"
#include "pad/TdmPAD.h"
#include "shell/ProgramFolder.h"
#include "shell/Tdm.h"

#include <QFile>

namespace {

// The data modules as the program creates them, on a fixture database with the expenditure
// year, driven the way the PAD screen drives them.
class TdmPADTest : public testing::Test
{
protected:
    TdmPADTest()
    {
        // The first test looks for the error log LOG_ERROS_KOVAL.XML in this folder.
        ProgramFolder::setPath(programFolder + u'/');
        dm = new Tdm;
        // The parameters are taken when the connection is about to open, and database is a member
        // that is built before this body runs.
        dm->Conexao.setBeforeConnect([this] { dm->Conexao.setParameters(database.parameters()); });
        dmPAD = new TdmPAD;
        dmPAD->setObserver(&observer);
        // mes 11 goes with the December period set in edIni and edFim.
        settings.mes = 11;
        settings.edIni = QStringLiteral("01/12/2019");
        settings.edFim = QStringLiteral("31/12/2019");
        settings.edEmpresa = QStringLiteral("1");
        settings.edCaminho = outputFolder;
        settings.edCaminhoAnt = outputFolder;
        for (PadItem item :
             {PadItem::EMPENHO, PadItem::LIQUIDAC, PadItem::PAGAMENT, PadItem::TCE_4111})
            settings.ckItens[int(item)] = true;
    }

    ~TdmPADTest() override
    {
        // The modules are deleted in reverse order of creation, before the program folder is
        // reset.
        delete dmPAD;
        dmPAD = nullptr;
        delete dm;
        dm = nullptr;
        ProgramFolder::reset();
    }

    FixtureDatabase database {{QStringLiteral("basic.sql"), QStringLiteral("expenditure.sql")}};
    QString programFolder = TestEnvironment::newFolder();
    QString outputFolder = TestEnvironment::newFolder();
    PadRunSettings settings;
    RecordingPadObserver observer;
    RecordingMessageSink sink;
};

TEST_F(TdmPADTest, RunsTheRegisteredWritersOfTheCheckedItems)
{
    ASSERT_TRUE(dmPAD->ValidaGerarPADPor(settings));
    const PadValidation validation = dmPAD->TEM_ERRO(settings);
    ASSERT_FALSE(validation.hasError()) << observer.errors.join(u'\n').toStdString();
    dmPAD->GERA_PAD(*validation.run);

    // The fixture has no journal and no responsible persons; the read-me file is always written.
    const QList<std::pair<QString, PadFileState>> files
            = {{QStringLiteral("EMPENHO.txt"), PadFileState::Written},
               {QStringLiteral("LIQUIDAC.txt"), PadFileState::Written},
               {QStringLiteral("PAGAMENT.txt"), PadFileState::Written},
               {QStringLiteral("TCE_4111.txt"), PadFileState::NoRecords},
               {QStringLiteral("CADASTRO.txt"), PadFileState::NoRecords},
               {QStringLiteral("LEIAME.txt"), PadFileState::Written}};
    // Six rows are expected: the four checked items plus CADASTRO and LEIAME, in this order.
    ASSERT_EQ(observer.rows.size(), files.size()) << observer.fileNames().join(u' ').toStdString();
    for (qsizetype row = 0; row < files.size(); ++row) {
        EXPECT_EQ(observer.rows.at(row).fileName, files.at(row).first);
        EXPECT_EQ(observer.rows.at(row).state, files.at(row).second) << row;
    }
    ASSERT_FALSE(sink.messages().isEmpty());
    EXPECT_EQ(sink.messages().last().text, QStringLiteral("Arquivos Gerados Com Sucesso!"));
    EXPECT_TRUE(QFile::exists(programFolder + QStringLiteral("/LOG_ERROS_KOVAL.XML")));
    EXPECT_EQ(validation.run->entity.tipoEntidade(), QStringLiteral("E"));
    QFile empenho(outputFolder + QStringLiteral("/EMPENHO.txt"));
    ASSERT_TRUE(empenho.open(QIODevice::ReadOnly));
    // The first 14 bytes of the first line hold the same CNPJ value that the trial balance tests
    // set as the entity's.
    EXPECT_EQ(empenho.readLine().left(14), QByteArray("87612826000190"));
}

// Without the previous year's files the three files fail (no older file is replaced), each missing
// source is a finding, and the run ends with its error message.
TEST_F(TdmPADTest, MissingPreviousYearFilesEndTheRunWithErrors)
{
    // Clearing the items leaves only the three previous-year files checked.
    settings.ckItens = {};
    for (PadItem item : {PadItem::BREC_ANT, PadItem::REC_ANT, PadItem::BVER_ANT})
        settings.ckItens[int(item)] = true;
    // A fresh, empty folder, so none of the previous-year source files exist.
    settings.edCaminhoAnt = TestEnvironment::newFolder();
    ASSERT_TRUE(dmPAD->ValidaGerarPADPor(settings));
    const PadValidation validation = dmPAD->TEM_ERRO(settings);
    ASSERT_FALSE(validation.hasError()) << observer.errors.join(u'\n').toStdString();
    dmPAD->GERA_PAD(*validation.run);

    ASSERT_EQ(observer.fileNames(),
              QStringList({QStringLiteral("BREC_ANT.TXT"), QStringLiteral("REC_ANT.txt"),
                           QStringLiteral("BVER_ANT.txt")}));
    for (const RecordingPadObserver::Row &row : observer.rows)
        EXPECT_EQ(row.state, PadFileState::Failed) << row.fileName.toStdString();
    // One finding for each missing file.
    EXPECT_EQ(dmPAD->cdsXML_Erros.RecordCount(), 3);
    ASSERT_FALSE(sink.messages().isEmpty());
    EXPECT_TRUE(
            sink.messages().last().text.startsWith(QStringLiteral("Arquivos Gerados Com Erro")));
}

TEST_F(TdmPADTest, AFindingIsLoggedOnce)
{
    PadRun nothingChecked;
    // A default run with no item checked, after which the findings below go into cdsXML_Erros
    // directly.
    dmPAD->GERA_PAD(nothingChecked);
    EXPECT_TRUE(dmPAD->GravaErroXML(dmPAD->cdsXML_Erros, QStringLiteral("DEC_04"),
                                    QStringLiteral("Decreto"), QStringLiteral("1"),
                                    QStringLiteral("erro"), QStringLiteral("solucao")));
    // Same code and id as the first call, with the second argument in other case and other error
    // text, so it is refused and one record remains.
    EXPECT_FALSE(dmPAD->GravaErroXML(dmPAD->cdsXML_Erros, QStringLiteral("DEC_04"),
                                     QStringLiteral("DECRETO"), QStringLiteral("1"),
                                     QStringLiteral("outro"), QString()));
    EXPECT_EQ(dmPAD->cdsXML_Erros.RecordCount(), 1);
}

} // namespace
