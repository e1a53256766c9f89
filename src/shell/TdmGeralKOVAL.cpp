#include "TdmGeralKOVAL.h"

#include "shell/Tdm.h"
#include "shell/TrataErros.h"
#include "shell/funcoes.h"

#include "platform/db/TransactionGuard.h"

TdmGeralKOVAL *dmGeralKOVAL = nullptr;

namespace {

const QString saveError = QStringLiteral("Erro ao Gravar o Registro!");
const QString saved = QStringLiteral("Salvo com sucesso!");

QString unitFilterCondition(const UnitFilter &filter)
{
    if (filter.text.isEmpty())
        return QString();
    if (filter.column == UnitFilterColumn::Sigla)
        return QStringLiteral(" WHERE SIGLA like :FILTRO ");
    return QStringLiteral(" WHERE DESCRICAO like :FILTRO ");
}

} // namespace

TdmGeralKOVAL::TdmGeralKOVAL(QObject *parent)
    : QObject(parent)
    , cdsAux(QStringLiteral("cdsAux"))
    , cdsRelaciona(QStringLiteral("cdsRelaciona"))
{
    cdsAux.SetConnection(&dm->Conexao);
    cdsAux.SetUpdateMode(UpdateMode::AllFields);
    cdsAux.SetOnReconcileError([](FailedUpdate &update) {
        InterpretaErroBanco(update.message);
        return ReconcileAction::Skip;
    });
    cdsRelaciona.SetConnection(&dm->Conexao);
    cdsRelaciona.SetUpdateMode(UpdateMode::KeyFieldsOnly);
}

void TdmGeralKOVAL::reopenAux(const QString &sql)
{
    cdsAux.Close();
    cdsAux.SetCommandText(sql);
}

void TdmGeralKOVAL::AbreTabela_CadastroMaterial(const UnitFilter &filter)
{
    reopenAux(QStringLiteral("SELECT SIGLA, DESCRICAO, SIGLA_TCE FROM CADUNIMEDIDA ")
              + unitFilterCondition(filter) + QStringLiteral(" ORDER BY SIGLA"));
    if (!filter.text.isEmpty())
        cdsAux.SetParam(QStringLiteral("FILTRO"), Value(u'%' + filter.text + u'%'));
    cdsAux.Open();
}

bool TdmGeralKOVAL::Grava_CadastroMaterial(const UnitFilter &filter)
{
    if (cdsAux.DataSetState() == ClientDataSet::State::Edit
        || cdsAux.DataSetState() == ClientDataSet::State::Insert)
        cdsAux.Post();
    m_errorCount = cdsAux.ChangeCount() > 0 ? cdsAux.ApplyUpdates(0) : 0;
    if (m_errorCount != 0) {
        cdsAux.CancelUpdates();
        MostraMensagem(saveError, Message::Type::Error);
        return false;
    }
    MostraMensagem(saved, Message::Type::Information);
    AbreTabela_CadastroMaterial(filter);
    return true;
}

void TdmGeralKOVAL::AbreTabela_RelacionaEntUniOrcam(MappingRows rows)
{
    const QString where = rows == MappingRows::UnfilledOnly
                                  ? QStringLiteral(" WHERE ((a.tipo_tce4 = '' OR a.tipo_tce4 IS "
                                                   "NULL) ) ")
                                  : QStringLiteral(" ");
    reopenAux(QStringLiteral("select a.empresa, a.nome, a.tipo_tce4 from tabempresa a ") + where
              + QStringLiteral(" order by a.empresa"));
    cdsAux.Open();
    cdsAux.First();
}

QStringList TdmGeralKOVAL::CarregaMemo_RelacionaEntUniOrcam()
{
    return budgetUnitLines(cdsRelaciona);
}

QStringList TdmGeralKOVAL::budgetUnitLines(ClientDataSet &list)
{
    list.Close();
    list.SetConnection(&dm->Conexao);
    list.SetCommandText(QStringLiteral("select distinct orgao||unidade as codigo, nome from "
                                       "tabunidade where poder < 90 order by 1"));
    list.Open();
    QStringList lines;
    for (list.First(); !list.Eof(); list.Next())
        lines.append(list.FieldByName(u"CODIGO").AsString() + QStringLiteral(" - ")
                     + list.FieldByName(u"NOME").AsString());
    return lines;
}

void TdmGeralKOVAL::AbreTabela_RelacionaUniOrcam(MappingRows rows)
{
    const QString where = rows == MappingRows::UnfilledOnly
                                  ? QStringLiteral(" WHERE ((CODTCE = '' OR CODTCE IS NULL) AND "
                                                   "PODER < 90 )  ")
                                  : QStringLiteral(" WHERE PODER < 90 ");
    reopenAux(QStringLiteral("SELECT * FROM TABUNIDADE ") + where
              + QStringLiteral(" ORDER BY CODLO "));
    cdsAux.Open();
    cdsAux.First();
}

bool TdmGeralKOVAL::Grava()
{
    if (cdsAux.DataSetState() == ClientDataSet::State::Edit
        || cdsAux.DataSetState() == ClientDataSet::State::Insert)
        cdsAux.Post();
    TransactionGuard guard(dm->Conexao);
    m_errorCount = cdsAux.ChangeCount() > 0 ? cdsAux.ApplyUpdates(-1) : 0;
    if (m_errorCount != 0) {
        guard.rollback();
        MostraMensagem(saveError, Message::Type::Error);
        return false;
    }
    guard.commit();
    MostraMensagem(saved, Message::Type::Information);
    return true;
}
