#include "TdmPAD.h"

#include "pad/PadEntitySelection.h"
#include "pad/PadErrorLog.h"
#include "pad/PadFileFrame.h"
#include "pad/PadRunController.h"
#include "pad/expenditure/ExpenditureWriters.h"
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
    buildRun();
    DataModuleCreate();
}

TdmPAD::~TdmPAD() = default;

void TdmPAD::DataModuleCreate()
{
    ImpArqAntTabela = false;
}

void TdmPAD::setObserver(PadRunObserver *observer)
{
    m_observer = observer ? observer : &m_silentObserver;
    buildRun();
}

// The frame and the controller report to the current observer; the writers are registered
// with the controller they run in.
void TdmPAD::buildRun()
{
    m_frame = std::make_unique<PadFileFrame>(*this, RunSettings, *m_observer, cdsAux);
    m_controller = std::make_unique<PadRunController>(
            PadRunController::Parts {dm->Conexao, *this, RunSettings, *m_observer, cdsXML_Erros,
                                     dm->CdsTravaEntidade, ProgramFolder::path()});
    m_controller->setCloseDataSets([this] { FechaDataSets(); });
    registerWriters();
}

void TdmPAD::registerWriters()
{
    ExpenditureWriters::registerIn(*m_controller,
                                   {*this, RunSettings, *m_frame, cdsAux2, cdsXML_Erros});
}

QString TdmPAD::ACHA_GRUPO(const QString &TABELA, const QString &GRUPO)
{
    return PadEntitySelection::ACHA_GRUPO(dm->Conexao, TABELA, IntegerText::toInt(GRUPO));
}

bool TdmPAD::ValidaGerarPADPor()
{
    return PadEntitySelection(dm->Conexao, *this).ValidaGerarPADPor(RunSettings, *m_observer);
}

void TdmPAD::CarregarCNPJ()
{
    PadEntitySelection(dm->Conexao, *this).CarregarCNPJ(RunSettings);
}

bool TdmPAD::TEM_ERRO()
{
    return m_controller->TEM_ERRO();
}

void TdmPAD::GERA_PAD()
{
    m_controller->GERA_PAD();
}

void TdmPAD::AtualizaStatusArquivo(const QString &fileName, const QString &status)
{
    m_frame->AtualizaStatusArquivo(fileName, status);
}

int TdmPAD::ContaLinhasArquivo(const QString &path) const
{
    return PadFileFrame::ContaLinhasArquivo(path);
}

QString TdmPAD::CabecalhoPAD(PadHeader header) const
{
    return m_frame->CabecalhoPAD(header);
}

QString TdmPAD::FinalizadorPAD() const
{
    return m_frame->FinalizadorPAD();
}

void TdmPAD::GravaErroXML(ClientDataSet &log, const QString &seq, const QString &tipo,
                          const QString &id, const QString &erro, const QString &solucao)
{
    if (PadErrorLog::GravaErroXML(log, seq, tipo, id, erro, solucao))
        TemErroXML = true;
}

// The work datasets the writers leave open; the scratch datasets, the code lists and the error
// log stay open.
void TdmPAD::FechaDataSets() { }
