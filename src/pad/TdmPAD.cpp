#include "TdmPAD.h"

#include "pad/PadEntitySelection.h"
#include "pad/PadErrorLog.h"
#include "pad/PadFileFrame.h"
#include "pad/PadOwner.h"
#include "pad/PadRunController.h"
#include "pad/PadRunValidation.h"
#include "pad/balance/BalanceWriters.h"
#include "pad/expenditure/ExpenditureWriters.h"
#include "pad/journal/JournalWriters.h"
#include "pad/previous_year/BvmovAntWriters.h"
#include "pad/previous_year/PreviousYearWriters.h"
#include "pad/registers/ElementLevel.h"
#include "pad/registers/RegisterWriters.h"
#include "pad/revenue/RevenueWriters.h"
#include "pad/trialbalance/AccountLevel.h"
#include "pad/trialbalance/TrialBalanceWriters.h"
#include "shell/AccountingDatabase.h"
#include "shell/DatabaseFileProbe.h"
#include "shell/DatabaseOpenMessage.h"
#include "shell/ProgramFolder.h"
#include "shell/RetornaCaminho.h"
#include "shell/Tdm.h"
#include "shell/TrataErros.h"
#include "shell/funcoes.h"

#include "platform/db/TransactionGuard.h"
#include "platform/text/IntegerText.h"

#include <QDebug>

TdmPAD *dmPAD = nullptr;

namespace {

// The display fields of the responsible persons: the entity's name by EMPRESA, the persons'
// names, posts and telephone by their creditor codes.
struct CadastroLookup
{
    const char *name;
    int size;
    const char *key;
    const char *result;
};

const CadastroLookup cadastroLookups[] = {
        {"NOME_EMPRESA", 80, "EMPRESA", "NOME"},
        {"NOME_RESPENTE", 50, "CODIF_RESPENTE", "NOME"},
        {"CARGO_RESPENTE", 40, "CODIF_RESPENTE", "CARGO"},
        {"NOME_RESPENTE_EPOCA", 50, "CODIF_RESPENTE_EPOCA", "NOME"},
        {"CARGO_RESPENTE_EPOCA", 40, "CODIF_RESPENTE_EPOCA", "CARGO"},
        {"NOME_EMPRESA_PREST", 50, "CODIF_EMPRESA_PREST", "NOME"},
        {"TELEF_EMPRESA_PREST", 15, "CODIF_EMPRESA_PREST", "TELEF"},
        {"NOME_RESPEMP_PREST", 50, "CODIF_RESPEMP_PREST", "NOME"},
        {"NOME_RESPGERADADOS", 50, "CODIF_RESPGERADADOS", "NOME"},
        {"CARGO_RESPGERADADOS", 40, "CODIF_RESPGERADADOS", "CARGO"},
        {"NOME_CONTABILISTA", 50, "CODIF_CONTABILISTA", "NOME"},
        {"NOME_CONTRINT", 50, "CODIF_CONTRINT", "NOME"},
        {"CARGO_CONTRINT", 40, "CODIF_CONTRINT", "CARGO"},
};

} // namespace

TdmPAD::TdmPAD(QObject *parent)
    : QObject(parent)
    , cdsParam(QStringLiteral("cdsParam"))
    , cdsCadastro(QStringLiteral("cdsCadastro"))
    , cdsLookDesfor(QStringLiteral("cdsLookDesfor"))
    , cdsLookEmpresa(QStringLiteral("cdsLookEmpresa"))
    , cdsAux(QStringLiteral("cdsAux"))
    , cdsAux2(QStringLiteral("cdsAux2"))
    , cdsRecTab(QStringLiteral("cdsRecTab"))
    , cdsXML_Erros(QStringLiteral("cdsXML_Erros"))
    , cdsKOVAL_FUNCAO(PadCodeList::of(PadCodeList::Funcao).dataSetName)
    , cdsKOVAL_ORGAO(PadCodeList::of(PadCodeList::Orgao).dataSetName)
    , cdsKOVAL_PROGRAMA(PadCodeList::of(PadCodeList::Programa).dataSetName)
    , cdsKOVAL_PROJATIV(PadCodeList::of(PadCodeList::ProjAtiv).dataSetName)
    , cdsKOVAL_RUBRICA(PadCodeList::of(PadCodeList::Rubrica).dataSetName)
    , cdsKOVAL_SUBFUNCAO(PadCodeList::of(PadCodeList::SubFuncao).dataSetName)
    , cdsKOVAL_UNIORCAM(PadCodeList::of(PadCodeList::UnidOrcam).dataSetName)
    , cdsKOVAL_BREC_ANT(QStringLiteral("cdsKOVAL_BREC_ANT"))
    , cdsKOVAL_REC_ANT(QStringLiteral("cdsKOVAL_REC_ANT"))
    , cdsKOVAL_BRUB_ANT(QStringLiteral("cdsKOVAL_BRUB_ANT"))
    , cdsKOVAL_BVER_ANT(QStringLiteral("cdsKOVAL_BVER_ANT"))
    , cdsKOVAL_BVMOVANT(QStringLiteral("cdsKOVAL_BVMOVANT"))
{
    for (ClientDataSet *dataSet : {&cdsParam, &cdsAux, &cdsAux2, &cdsRecTab})
        dataSet->SetConnection(&dm->Conexao);
    cdsParam.SetCommandText(QStringLiteral("select * from KOVAL_PARAM"));
    setUpCodeLists();
    setUpCadastro();
    setUpWorkTables();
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
    RegisterWriters::registerIn(*m_controller);
    JournalWriters::registerIn(*m_controller);
    TrialBalanceWriters::registerIn(*m_controller);
    PreviousYearWriters::registerIn(*m_controller);
    BvmovAntWriters::registerIn(*m_controller,
                                [](const QString &year) { return previousYearJournal(year); });
}

// The previous year's database, probed by its file and its year before the connection opens it.
PreviousYearJournal TdmPAD::previousYearJournal(const QString &year)
{
    PreviousYearJournal journal;
    journal.displayPath = AccountingDatabase::displayPath(RetornaCaminho(QStringLiteral("BA"))
                                                          + QStringLiteral("VESKA") + year
                                                          + QStringLiteral(".FDB"));
    const DatabaseFileProbe probe = dm->probeAnoAnterior(year, QString());
    if (probe.outcome() == DatabaseFileProbe::Outcome::Opened)
        journal.connection = &dm->ConexaoAnt;
    journal.reason = DatabaseOpenMessage::unusableDatabaseLine(probe);
    return journal;
}

// The export of the year in force: a failure is logged and shown, and no success is claimed.
bool TdmPAD::BVMOVANT(const PadRun &run)
{
    const PadFindingSink findings = [this](const PadFinding &finding) {
        GravaErroXML(cdsXML_Erros, finding.code, finding.type, finding.id, finding.error,
                     finding.solution);
        MostraMensagem(finding.error, Message::Type::Error);
    };
    QString path;
    if (!BvmovAntWriters::exportFile(run, dm->Conexao, *m_observer, findings, path))
        return false;
    MostraMensagem(QStringLiteral("Arquivo : ") + path + QStringLiteral(", gerado com sucesso!"),
                   Message::Type::Information);
    return true;
}

void TdmPAD::setUpCadastro()
{
    for (ClientDataSet *dataSet : {&cdsCadastro, &cdsLookDesfor, &cdsLookEmpresa})
        dataSet->SetConnection(&dm->Conexao);
    cdsCadastro.SetCommandText(QStringLiteral("select * from koval_cadastro"));
    cdsLookDesfor.SetCommandText(
            QStringLiteral("select codif, nome, cargo, telef, crcinsc from desfor"));
    cdsLookEmpresa.SetCommandText(QStringLiteral("select empresa, nome from tabempresa"));
    for (const CadastroLookup &column : cadastroLookups) {
        const bool entity = column.key == QLatin1String("EMPRESA");
        cdsCadastro.AddFieldDef(
                {.name = QString::fromLatin1(column.name),
                 .size = column.size,
                 .kind = FieldKind::Lookup,
                 .lookupDataSet = entity ? &cdsLookEmpresa : &cdsLookDesfor,
                 .keyFields = QString::fromLatin1(column.key),
                 .lookupKeyFields = entity ? QStringLiteral("EMPRESA") : QStringLiteral("CODIF"),
                 .lookupResultField = QString::fromLatin1(column.result)});
    }
    cdsCadastro.SetOnReconcileError([](FailedUpdate &update) {
        InterpretaErroBanco(update.message);
        return ReconcileAction::Skip;
    });
}

QString TdmPAD::NivelRubrica(const QString &Codigo)
{
    return ElementLevel::NivelRubrica(Codigo);
}

QString TdmPAD::NivelConta(const QString &Conta)
{
    return AccountLevel::NivelConta(Conta);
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
    return m_controller->checkUnderStop(
            [&] { return PadRunValidation(dm->Conexao, *m_observer).TEM_ERRO(settings); });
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

std::array<ClientDataSet *, PadCodeList::Count> TdmPAD::codeLists()
{
    return {&cdsKOVAL_FUNCAO,  &cdsKOVAL_ORGAO,     &cdsKOVAL_PROGRAMA, &cdsKOVAL_PROJATIV,
            &cdsKOVAL_RUBRICA, &cdsKOVAL_SUBFUNCAO, &cdsKOVAL_UNIORCAM};
}

ClientDataSet &TdmPAD::codeList(PadCodeList::Kind kind)
{
    return *codeLists().at(kind);
}

// A refused delete is dropped, so the row shows again; a refused insert or change stays in the
// list for the user to correct.
void TdmPAD::setUpCodeLists()
{
    for (int kind = 0; kind < PadCodeList::Count; ++kind) {
        const PadCodeList &definition = PadCodeList::of(PadCodeList::Kind(kind));
        ClientDataSet &list = codeList(PadCodeList::Kind(kind));
        list.SetConnection(&dm->Conexao);
        list.SetCommandText(definition.ownerSelect());
        list.SetTableName(definition.table);
        list.SetUpdateMode(UpdateMode::KeyFieldsOnly);
        list.SetKeyFields(definition.keyFields());
        list.SetOnReconcileError([](FailedUpdate &update) {
            InterpretaErroBanco(update.message);
            return update.kind == UpdateKind::Delete ? ReconcileAction::Cancel
                                                     : ReconcileAction::Skip;
        });
    }
}

// A refused delete is dropped, so the row shows again; a refused insert or change is answered
// with its own values, which keeps it in the change log.
void TdmPAD::setUpWorkTables()
{
    const std::pair<ClientDataSet *, const char *> tables[]
            = {{&cdsKOVAL_BREC_ANT, "KOVAL_BREC_ANT"},
               {&cdsKOVAL_REC_ANT, "KOVAL_REC_ANT"},
               {&cdsKOVAL_BRUB_ANT, "KOVAL_BRUB_ANT"},
               {&cdsKOVAL_BVER_ANT, "KOVAL_BVER_ANT"},
               {&cdsKOVAL_BVMOVANT, "KOVAL_BVMOVANT"}};
    for (const auto &[dataSet, table] : tables) {
        dataSet->SetConnection(&dm->Conexao);
        dataSet->SetCommandText(QStringLiteral("select * from ") + QString::fromLatin1(table));
        dataSet->SetTableName(QString::fromLatin1(table));
        dataSet->SetOnReconcileError([](FailedUpdate &update) {
            InterpretaErroBanco(update.message);
            return update.kind == UpdateKind::Delete ? ReconcileAction::Cancel
                                                     : ReconcileAction::Correct;
        });
    }
    cdsKOVAL_BRUB_ANT.SetCommandText(
            QStringLiteral("select * from KOVAL_BRUB_ANT order by EMPENHO"));
    cdsKOVAL_BRUB_ANT.SetUpdateMode(UpdateMode::KeyFieldsOnly);
    cdsKOVAL_BRUB_ANT.SetKeyFields(QStringLiteral("EMPENHO;TIPO;CODENTGRP"));
}

PreviousYearCounts::Counts TdmPAD::GetQtdeRegistrosAnt(const PadOwner &owner)
{
    return PreviousYearCounts::GetQtdeRegistrosAnt(dm->Conexao, owner);
}

bool TdmPAD::HabilitaArqAuxCadAnt(const PadOwner &owner)
{
    return PreviousYearCounts::HabilitaArqAuxCadAnt(GetQtdeRegistrosAnt(owner));
}

bool TdmPAD::HabilitaArqAuxMovAnt(const PadOwner &owner)
{
    return PreviousYearCounts::HabilitaArqAuxMovAnt(GetQtdeRegistrosAnt(owner));
}

PreviousYearFolderLoad::Outcome TdmPAD::CarregaArquivosAuxiliares(const PadRunSettings &settings,
                                                                  const QString &ownerCaption)
{
    PreviousYearFolderLoad::Outcome outcome;
    if (const auto request = loadRequest(settings, ownerCaption, outcome.result))
        outcome = PreviousYearFolderLoad(dm->Conexao, *m_observer)
                          .CarregaArquivosAuxiliares(*request);
    return outcome;
}

PreviousYearFolderLoad::Outcome TdmPAD::CarregaArquivosANT(const PadRunSettings &settings,
                                                           const QString &ownerCaption)
{
    PreviousYearFolderLoad::Outcome outcome;
    if (const auto request = loadRequest(settings, ownerCaption, outcome.result))
        outcome = PreviousYearFolderLoad(dm->Conexao, *m_observer).CarregaArquivosANT(*request);
    return outcome;
}

std::optional<PreviousYearFolderLoad::Request> TdmPAD::loadRequest(const PadRunSettings &settings,
                                                                   const QString &ownerCaption,
                                                                   PreviousYearResult &refusal)
{
    const PadEntitySelection::Result chosen
            = PadEntitySelection(dm->Conexao).CarregarCNPJ(settings);
    if (chosen.lookup != PadEntitySelection::Lookup::Found) {
        refusal = PreviousYearResult::failure(
                settings.isGroup() ? QStringLiteral(
                        "Nenhuma Empresa foi Encontrada Nesse Grupo(\"Consolidado\")!")
                                   : QStringLiteral("Entidade Contábil %1 não encontrada!")
                                             .arg(settings.edEmpresa));
        m_observer->focusField(settings.isGroup() ? PadInputField::Group : PadInputField::Entity);
        return std::nullopt;
    }
    return PreviousYearFolderLoad::Request {settings.edCaminhoAnt, chosen.entity, ownerCaption,
                                            dm->MEXER, settings.ckItens};
}

// A list that does not open is reported only through the result.
bool TdmPAD::AbreArquivosAuxiliares(const PadRunSettings &settings)
{
    if (!ValidaGerarPADPor(settings))
        return false;
    const PadOwner owner = PadOwner::of(settings);
    try {
        for (ClientDataSet *list : codeLists()) {
            list->Close();
            list->SetParam(QStringLiteral("TIPO"), Value(owner.TipoEntidade));
            list->SetParam(QStringLiteral("CODGRPENT"), Value(owner.CodGrpEnt));
            list->Open();
        }
    } catch (const std::exception &error) {
        qWarning() << "The court code lists did not open:" << error.what();
        return false;
    }
    return true;
}

void TdmPAD::FechaArquivosAuxiliares()
{
    for (ClientDataSet *list : codeLists())
        list->Close();
}

int TdmPAD::applyCodeList(ClientDataSet &list)
{
    TransactionGuard transaction(dm->Conexao);
    const int errors = list.ChangeCount() > 0 ? list.ApplyUpdates(-1) : 0;
    if (errors != 0) {
        transaction.rollback();
        return errors;
    }
    transaction.commit();
    return 0;
}

// The work datasets the writers leave open; the scratch datasets, the code lists and the error
// log stay open. The streamed writers leave none open.
void TdmPAD::FechaDataSets() { }
