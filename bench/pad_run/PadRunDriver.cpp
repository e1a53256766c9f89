#include "PadRunDriver.h"

#include "pad/PadFileItems.h"
#include "pad/PadParameterSettings.h"
#include "pad/TdmPAD.h"
#include "shell/AccountingDatabase.h"
#include "shell/ProgramFolder.h"
#include "shell/Tdm.h"
#include "shell/funcoes.h"

#include "platform/db/Query.h"

#include <QDir>
#include <QElapsedTimer>

#include <cstdio>

PadRunDriver::PadRunDriver(const PadRunOptions &options, PadRunObserver &observer)
    : m_options(options)
    , m_observer(observer)
{
    if (!m_options.programFolder.isEmpty())
        ProgramFolder::setPath(QDir(m_options.programFolder).absolutePath() + u'/');
    dm = new Tdm;
    dmPAD = new TdmPAD;
}

PadRunDriver::~PadRunDriver()
{
    delete dmPAD;
    dmPAD = nullptr;
    delete dm;
    dm = nullptr;
}

int PadRunDriver::run()
{
    openDatabase();
    PadParameterSettings::load(dmPAD->cdsParam);
    fillSettings();
    dmPAD->setObserver(&m_observer);
    QElapsedTimer total;
    total.start();
    if (!dmPAD->ValidaGerarPADPor() || dmPAD->TEM_ERRO())
        return 1;
    dmPAD->GERA_PAD();
    std::printf("Total %.3f s\n", total.nsecsElapsed() / 1e9);
    return 0;
}

// A database file replaces what VESKA.INI would name.
void PadRunDriver::openDatabase()
{
    if (!m_options.databaseFile.isEmpty()) {
        const QString file = QDir(m_options.databaseFile).absolutePath();
        dm->Conexao.setBeforeConnect(
                [file] { dm->Conexao.setParameters(AccountingDatabase::parameters(file)); });
    }
    Query year(dm->Conexao, QStringLiteral("select MEXER from CADCLI"));
    year.execute();
    dm->MEXER = year.next() ? year.value(0).toString() : QString();
    year.close();
}

void PadRunDriver::fillSettings()
{
    PadRunSettings &settings = dmPAD->RunSettings;
    const int year = dm->MEXER.toInt();
    const QString month = QStringLiteral("%1").arg(m_options.month, 2, 10, QChar(u'0'));
    settings.mes = m_options.month - 1;
    settings.dataIni = QDate(year, m_options.month, 1);
    settings.dataFim = QDate(year, m_options.month, UltimoDiaMes(m_options.month, year));
    settings.edIni = settings.dataIni.toString(QStringLiteral("dd/MM/yyyy"));
    settings.edFim = settings.dataFim.toString(QStringLiteral("dd/MM/yyyy"));
    settings.geraPadPor = m_options.mode;
    (m_options.mode == GeraPadPor::Entidade ? settings.edEmpresa : settings.edgrupo)
            = m_options.code;
    settings.edCaminho = QDir(m_options.outputFolder).absolutePath();
    settings.edCaminhoAnt = QDir(m_options.previousYearFolder).absolutePath();
    for (const PadItemInfo &info : PadFileItems::all())
        settings.ckItens[int(info.item)]
                = m_options.files.isEmpty() || m_options.files.contains(info.text);
}
