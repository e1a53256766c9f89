/*
 * Builds the fixture databases that the fiscal statement tests share and hooks them into Tdm's
 * three connections. Each connection gets a before-connect callback that sets its parameters, so
 * the database is chosen each time a connection opens rather than once when attach runs.
 */
#include "FiscalDatabases.h"

#include "TestEnvironment.h"

#include "shell/Tdm.h"

FiscalDatabases::FiscalDatabases(const QStringList &dataScripts, PreviousYear previousYear,
                                 const QStringList &previousYearScripts)
    : m_current(dataScripts)
    , m_previous(previousYear == PreviousYear::Present
                         ? std::make_unique<FixtureDatabase>(previousYearScripts)
                         : nullptr)
    , m_pcasp({}, QStringLiteral("pcasp.sql"))
    , m_missingPrevious(TestEnvironment::newFolder() + QStringLiteral("/VESKA_ANTERIOR.FDB"))
{ }

void FiscalDatabases::attach(Tdm &dm)
{
    // The callbacks hold dm and this by reference, so both must outlive any opening of the
    // connections.
    dm.Conexao.setBeforeConnect([&dm, this] { dm.Conexao.setParameters(m_current.parameters()); });
    dm.ConexaoAnt.setBeforeConnect([&dm, this] {
        dm.ConexaoAnt.setParameters(m_previous ? m_previous->parameters()
                                               : FixtureDatabase::parametersFor(m_missingPrevious));
    });
    dm.ConexaoPCASP.setBeforeConnect(
            [&dm, this] { dm.ConexaoPCASP.setParameters(m_pcasp.parameters()); });
}
