/*
 * Before each test, builds a fresh installation in a new folder with a 2019 year database made
 * from four SQL scripts, points the program folder at it, starts the program's data modules with a
 * recording message sink, and registers factories for the two text-file screens. TearDown releases
 * these and resets the global settings that SetUp changed.
 */
#include "ProgramFixture.h"

#include "TestEnvironment.h"

#include "licitacon/TfrmGeraArquivoTXTLicitaCon.h"
#include "pad/screens/TfrmGeraArquivoTXT.h"
#include "shell/FirebirdClientLibrary.h"
#include "shell/ModuleCatalog.h"
#include "shell/ProgramFolder.h"

void ProgramFixture::SetUp()
{
    // APPDATA is unset before the folder is made, so the test does not see the value of the
    // machine that runs it.
    qunsetenv("APPDATA");
    const QString root = TestEnvironment::newFolder();
    installation = std::make_unique<FixtureInstallation>(root + QStringLiteral("/PROGRAMA/"), root,
                                                         TestEnvironment::fixturesFolder());
    installation->setIniValue(QStringLiteral("ano"), QStringLiteral("2019"));
    database = installation->createYearDatabase(
            QStringLiteral("2019"),
            {QStringLiteral("basic.sql"), QStringLiteral("cadastro.sql"),
             QStringLiteral("mapping.sql"), QStringLiteral("codelists.sql")});
    ProgramFolder::setPath(installation->programFolder());
    sink = std::make_unique<RecordingMessageSink>();
    start = std::make_unique<ProgramStart>();
    ModuleCatalog::setFactory(ModuleCatalog::Module::TfrmGeraArquivoTXT,
                              [] { return new TfrmGeraArquivoTXT; });
    ModuleCatalog::setFactory(ModuleCatalog::Module::TfrmGeraArquivoTXTLicitaCon,
                              [] { return new TfrmGeraArquivoTXTLicitaCon; });
}

void ProgramFixture::TearDown()
{
    // Factories are cleared and the start released before the installation, whose folder was the
    // program folder, goes away.
    ModuleCatalog::clearFactories();
    start.reset();
    sink.reset();
    installation.reset();
    ProgramFolder::reset();
    FirebirdClientLibrary::resetDefaultName();
}
