#pragma once

#include "pad/PadCodeList.h"
#include "pad/PadRun.h"
#include "pad/PadValidation.h"
#include "pad/SilentPadRunObserver.h"
#include "pad/previous_year/BvmovAntWriters.h"
#include "pad/previous_year/PreviousYearCounts.h"
#include "pad/previous_year/PreviousYearFolderLoad.h"

#include "platform/dataset/ClientDataSet.h"

#include <QObject>
#include <QString>

#include <array>
#include <memory>

class PadRunController;
struct PadRunSettings;

// The PAD data module: created at start after TdmLicitacon and living until the program ends;
// nothing opens when it is created. It holds the datasets of the writers and the error log, and
// carries a run: the screen hands it the run's settings and an observer, calls
// ValidaGerarPADPor and TEM_ERRO, and hands the validated run to GERA_PAD. It never reads
// widgets and keeps nothing of a run.
class TdmPAD : public QObject
{
    Q_OBJECT

public:
    explicit TdmPAD(QObject *parent = nullptr);
    ~TdmPAD() override;

    // The members of entity group GRUPO as "(" TABELA "EMPRESA=3 OR " TABELA "EMPRESA=7)";
    // empty when the group has none. TABELA is a qualifier such as "TABEMPRESA." or empty.
    QString ACHA_GRUPO(const QString &TABELA, const QString &GRUPO);

    // Where the run reports; not owned. nullptr shows nothing.
    void setObserver(PadRunObserver *observer);
    PadRunObserver &observer() const { return *m_observer; }

    bool ValidaGerarPADPor(const PadRunSettings &settings);
    // The run of the settings, or none when a check failed or a stop ended the checks (told then
    // as a run's stop).
    PadValidation TEM_ERRO(const PadRunSettings &settings);
    void GERA_PAD(const PadRun &run);
    // Writes "BVMOVANT_" + year + ".TXT" from the year in force (BVMOVANT with option 1); false
    // when a failure left it incomplete. The run file (option 2) is an item of GERA_PAD.
    bool BVMOVANT(const PadRun &run);

    // The number of lines of a text file; a last line without line end counts.
    static int ContaLinhasArquivo(const QString &path);
    // The level of an expenditure element by its 14-digit code, "0" to "8".
    static QString NivelRubrica(const QString &Codigo);
    // The level of an account of the court's chart by its 13-digit code, "1" to "9".
    static QString NivelConta(const QString &Conta);
    // Appends a finding to the error log unless one with the same TIPO and ID stands; true
    // when it appended.
    static bool GravaErroXML(ClientDataSet &log, const QString &seq, const QString &tipo,
                             const QString &id, const QString &erro, const QString &solucao);
    // Closes the writers' work datasets after the last writer.
    void FechaDataSets();

    // Opens the seven court code lists for the entity or group of the settings; false when the
    // settings name none (ValidaGerarPADPor) or a list did not open.
    bool AbreArquivosAuxiliares(const PadRunSettings &settings);
    void FechaArquivosAuxiliares();
    ClientDataSet &codeList(PadCodeList::Kind kind);
    // Stores a code list's pending changes in one transaction (begun only when none stands):
    // committed when every row was stored, rolled back otherwise. The number of rows that
    // failed, each already reported by the list's reconcile handler.
    int applyCodeList(ClientDataSet &list);

    // The owner's rows in the five previous-year work tables and the seven court code lists.
    PreviousYearCounts::Counts GetQtdeRegistrosAnt(const PadOwner &owner);
    // True when the owner has no row in the court code lists.
    bool HabilitaArqAuxCadAnt(const PadOwner &owner);
    // True when the owner has no previous-year rows to read (KOVAL_BRUB_ANT aside); the run
    // takes the work tables (ImpArqAntTabela) when it is false.
    bool HabilitaArqAuxMovAnt(const PadOwner &owner);

    // The loads of the previous year's folder for the entity or group of the settings, named on
    // the screen by ownerCaption: the register files into the code lists, the previous year's
    // files into the work tables. An entity or group that is not found loads nothing.
    PreviousYearFolderLoad::Outcome CarregaArquivosAuxiliares(const PadRunSettings &settings,
                                                              const QString &ownerCaption);
    PreviousYearFolderLoad::Outcome CarregaArquivosANT(const PadRunSettings &settings,
                                                       const QString &ownerCaption);

    // The parameter row of KOVAL_PARAM, for the screens that edit it.
    ClientDataSet cdsParam;
    // The responsible persons of KOVAL_CADASTRO with the names, posts and telephone of the
    // persons and the entity's name looked up in the two lists below. Changes the database
    // refuses are reported through InterpretaErroBanco and stay in the change log.
    ClientDataSet cdsCadastro;
    // CODIF, NOME, CARGO, TELEF, CRCINSC of every creditor.
    ClientDataSet cdsLookDesfor;
    // EMPRESA, NOME of every entity.
    ClientDataSet cdsLookEmpresa;
    // Scratch datasets on the current year; callers set their command text.
    ClientDataSet cdsAux;
    ClientDataSet cdsAux2;
    // The revenue code table; its command text is set by the screens that read it.
    ClientDataSet cdsRecTab;
    // The run's error log.
    ClientDataSet cdsXML_Erros;
    // The court code lists of one entity or group, updated through their own tables.
    ClientDataSet cdsKOVAL_FUNCAO;
    ClientDataSet cdsKOVAL_ORGAO;
    ClientDataSet cdsKOVAL_PROGRAMA;
    ClientDataSet cdsKOVAL_PROJATIV;
    ClientDataSet cdsKOVAL_RUBRICA;
    ClientDataSet cdsKOVAL_SUBFUNCAO;
    ClientDataSet cdsKOVAL_UNIORCAM;
    // The previous-year work tables, updated through their own tables.
    ClientDataSet cdsKOVAL_BREC_ANT;
    ClientDataSet cdsKOVAL_REC_ANT;
    ClientDataSet cdsKOVAL_BRUB_ANT;
    ClientDataSet cdsKOVAL_BVER_ANT;
    ClientDataSet cdsKOVAL_BVMOVANT;

private:
    static PreviousYearJournal previousYearJournal(const QString &year);
    void buildController();
    void registerWriters();
    void setUpCodeLists();
    std::array<ClientDataSet *, PadCodeList::Count> codeLists();
    void setUpCadastro();
    void setUpWorkTables();
    std::optional<PreviousYearFolderLoad::Request> loadRequest(const PadRunSettings &settings,
                                                               const QString &ownerCaption,
                                                               PreviousYearResult &refusal);

    SilentPadRunObserver m_silentObserver;
    PadRunObserver *m_observer = &m_silentObserver;
    std::unique_ptr<PadRunController> m_controller;
};

extern TdmPAD *dmPAD;
