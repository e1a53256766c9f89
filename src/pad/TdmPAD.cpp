#include "TdmPAD.h"

#include "pad/PadEntitySelection.h"
#include "pad/PadErrorLog.h"
#include "pad/PadFileFrame.h"
#include "pad/PadRunController.h"
#include "pad/PadRunValidation.h"
#include "pad/balance/BalanceWriters.h"
#include "pad/expenditure/ExpenditureWriters.h"
#include "pad/revenue/RevenueWriters.h"
#include "shell/ProgramFolder.h"
#include "shell/Tdm.h"

#include "platform/text/IntegerText.h"

TdmPAD *dmPAD = nullptr;

TdmPAD::TdmPAD(QObject *parent)
    : QObject(parent)
    , cdsParam(QStringLiteral("cdsParam"))
    , cdsAux(QStringLiteral("cdsAux"))
    , cdsAux2(QStringLiteral("cdsAux2"))
    , cdsRecTab(QStringLiteral("cdsRecTab"))
    , cdsXML_Erros(QStringLiteral("cdsXML_Erros"))
{
    for (ClientDataSet *dataSet : {&cdsParam, &cdsAux, &cdsAux2, &cdsRecTab})
        dataSet->SetConnection(&dm->Conexao);
    cdsParam.SetCommandText(QStringLiteral("select * from KOVAL_PARAM"));
    buildController();
}

TdmPAD::~TdmPAD() = default;

void TdmPAD::setObserver(PadRunObserver *observer)
{
    m_observer = observer ? observer : &m_silentObserver;
    buildController();
}

// The controller reports to the current observer; the writers are registered with it.
void TdmPAD::buildController()
{
    m_controller = std::make_unique<PadRunController>(PadRunController::Parts {
            dm->Conexao, *m_observer, cdsXML_Erros, dm->CdsTravaEntidade, ProgramFolder::path()});
    m_controller->setCloseDataSets([this] { FechaDataSets(); });
    registerWriters();
}

void TdmPAD::registerWriters()
{
    ExpenditureWriters::registerIn(*m_controller);
    BalanceWriters::registerIn(*m_controller);
    RevenueWriters::registerIn(*m_controller);
}

QString TdmPAD::ACHA_GRUPO(const QString &TABELA, const QString &GRUPO)
{
    return PadEntitySelection::ACHA_GRUPO(dm->Conexao, TABELA, IntegerText::toInt(GRUPO));
}

bool TdmPAD::ValidaGerarPADPor(const PadRunSettings &settings)
{
    return PadEntitySelection::ValidaGerarPADPor(settings, *m_observer);
}

PadValidation TdmPAD::TEM_ERRO(const PadRunSettings &settings)
{
    return PadRunValidation(dm->Conexao, *m_observer).TEM_ERRO(settings);
}

void TdmPAD::GERA_PAD(const PadRun &run)
{
    m_controller->GERA_PAD(run);
}

int TdmPAD::ContaLinhasArquivo(const QString &path)
{
    return PadFileFrame::ContaLinhasArquivo(path);
}

bool TdmPAD::GravaErroXML(ClientDataSet &log, const QString &seq, const QString &tipo,
                          const QString &id, const QString &erro, const QString &solucao)
{
    return PadErrorLog::GravaErroXML(log, seq, tipo, id, erro, solucao);
}

// The work datasets the writers leave open; the scratch datasets, the code lists and the error
// log stay open. The streamed writers leave none open.
void TdmPAD::FechaDataSets() { }
