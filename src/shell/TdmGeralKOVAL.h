#pragma once

#include "platform/dataset/ClientDataSet.h"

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
    // The entities with their budget unit TIPO_TCE4.
    void AbreTabela_RelacionaEntUniOrcam(MappingRows rows);
    // The budget units below power 90, one line each: code, " - ", name.
    QStringList CarregaMemo_RelacionaEntUniOrcam();
    // The same list read into another dataset on the current year (the revenue screen's own).
    static QStringList budgetUnitLines(ClientDataSet &list);
    // The budget units below power 90 with their kind of body CODTCE, by CODLO.
    void AbreTabela_RelacionaUniOrcam(MappingRows rows);
    // Stores the pending changes of cdsAux in one transaction (begun only when none stands).
    // A refused row rolls everything back and keeps every change pending, so that a second call
    // stores them all. True when stored.
    bool Grava();

    // The generic dataset over SQL text built in code, on the current year.
    ClientDataSet cdsAux;
    // The budget units (CODIGO, NOME) listed beside the mapping grids.
    ClientDataSet cdsRelaciona;

private:
    void reopenAux(const QString &sql);

    // The rows refused by the last save.
    int m_errorCount = 0;
};

extern TdmGeralKOVAL *dmGeralKOVAL;
