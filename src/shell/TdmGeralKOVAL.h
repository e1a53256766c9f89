#pragma once

#include "shell/BudgetUnitList.h"
#include "shell/HeldRowWait.h"
#include "shell/SentContractSearch.h"
#include "shell/SentTenderSearch.h"

#include "platform/dataset/ClientDataSet.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// Which column the unit-of-measure screen's filter text searches.
enum class UnitFilterColumn { Descricao, Sigla };

// The filter of the unit-of-measure screen: the column and the text typed; an empty text lists
// every unit.
struct UnitFilter
{
    UnitFilterColumn column = UnitFilterColumn::Descricao;
    QString text;
};

// Whether a mapping screen lists every row or only those whose court code is not filled.
enum class MappingRows { All, UnfilledOnly };

// The general data module created at start: the data of the mapping screens, of the sent-status
// screen and the report SQL builders, which their screens add. Nothing opens when it is created.
// The mapping methods take the screens' filter and check-box values as arguments; every typed
// value is bound as a parameter.
class TdmGeralKOVAL : public QObject
{
    Q_OBJECT

public:
    explicit TdmGeralKOVAL(QObject *parent = nullptr);

    // The units of measure (SIGLA, DESCRICAO, SIGLA_TCE) matching the filter, by SIGLA.
    void AbreTabela_CadastroMaterial(const UnitFilter &filter);
    // Stores the unit changes, stopping at the first refused row; a refusal drops every pending
    // change and shows "Erro ao Gravar o Registro!". True when stored, after which the units are
    // read again with the filter.
    bool Grava_CadastroMaterial(const UnitFilter &filter);
    // The entities with their budget unit TIPO_TCE4; a unit typed that is not in the list of
    // CarregaMemo_RelacionaEntUniOrcam is refused.
    void AbreTabela_RelacionaEntUniOrcam(MappingRows rows);
    // The budget units below power 90, one line each: code, " - ", name.
    QStringList CarregaMemo_RelacionaEntUniOrcam();
    // The budget units below power 90 with their kind of body CODTCE, by CODLO.
    void AbreTabela_RelacionaUniOrcam(MappingRows rows);
    // Stores the pending changes of cdsAux in one transaction (begun only when none stands).
    // A refused row rolls everything back and keeps every change pending, so that a second call
    // stores them all. True when stored.
    bool Grava();

    // The sent-status screen's lists of the tenders and contracts marked as sent, of the
    // entities of _empresa, each with the search filter last set (every row at first).
    void AbreTabela_SelecaoLicit();
    // Sets the search filter of a list; a date that is no date leaves the filter as it was.
    void pesquisa_licitacao(const SentTenderSearch &search);
    void pesquisa_contrato(const SentContractSearch &search);
    // Release the current row so that the next run exports it again: marks and send dates
    // cleared in one transaction (the tender's in CADLICITACAO and CADLIC), then the list is read
    // again. False, with the reason in MsgErro, for a row not marked or a failed statement;
    // a tender row the database refused is shown by InterpretaErroBanco, rolled back, and
    // answers true.
    bool desbloqueiaLicitacao();
    bool desbloqueiaContrato();
    // A click on a cell of the column Campo: an unmarked row's status mark changes. The lists
    // hold only marked rows, so these change nothing there.
    void atualizaStatusLicitacao(const QString &Campo);
    void atualizaStatusContrato(const QString &Campo);

    // The entities whose sent rows the lists show: one entity or a group's members.
    QList<int> _empresa;
    // Why the last release failed.
    QString MsgErro;

    // The generic dataset over SQL text built in code, on the current year.
    ClientDataSet cdsAux;
    // The budget units (CODIGO, NOME) listed beside the mapping grids.
    ClientDataSet cdsRelaciona;
    // The tenders marked as sent; changes go to CADLICITACAO by NLICITACAO.
    ClientDataSet cdsLic;
    // The contracts marked as sent; read only.
    ClientDataSet cdsContratos;

private:
    // How a wait for a row of cdsAux that another user holds names it: the kind of record and
    // the field whose value tells which ("entidade" and EMPRESA: "entidade 2").
    struct AuxRecord
    {
        QString kind;
        QString keyField;
    };

    void reopenAux(const QString &sql, AuxRecord record);
    // Names the row of cdsAux being stored, while it lives.
    HeldRowWait::Subject auxRowSubject() const;
    void setUpSentLists();
    void reopenTenders();
    void reopenContracts();
    void releaseTender();
    void clearTenderMark(bool withCadLic);
    void releaseContract();

    // The rows refused by the last save.
    int m_errorCount = 0;
    AuxRecord m_auxRecord;
    // The units an entity may be given.
    BudgetUnitList m_budgetUnits;
};

extern TdmGeralKOVAL *dmGeralKOVAL;
