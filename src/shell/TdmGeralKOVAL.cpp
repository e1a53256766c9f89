/*
 * Second data module, holding the datasets of the mapping, unit and sent-list screens on
 * dm->Conexao. cdsAux is reused by several screens: reopenAux swaps its SQL together with the name
 * and key that waits on held rows report, and the Grava functions apply its pending changes.
 * cdsLic and cdsContratos list sent tenders and contracts. The release functions clear their sent
 * marks with direct statements and then reread the list. The status functions change the mark on
 * rows not yet sent.
 */
#include "TdmGeralKOVAL.h"

#include "shell/SentLists.h"
#include "shell/Tdm.h"
#include "shell/TrataErros.h"
#include "shell/funcoes.h"

#include "platform/db/TransactionGuard.h"
#include "platform/text/Delphi.h"

// It is dereferenced by the screens, so it must be set before any of them runs.
TdmGeralKOVAL *dmGeralKOVAL = nullptr;

namespace {

const QString saveError = QStringLiteral("Erro ao Gravar o Registro!");
const QString saved = QStringLiteral("Salvo com sucesso!");
// The sent-mark column, and also the only Campo for which the status functions act.
const QString sentMark = QStringLiteral("ENVIOU_TCE");

// The exception's text, followed by the cancelled-operation notice that the release functions put
// in MsgErro.
QString failedRelease(const std::exception &error)
{
    return QStringLiteral("Erro: ") + QString::fromStdString(error.what())
           + QStringLiteral("\r\rOperação Cancelada!");
}

// Database errors of a list's posts and applies are shown, and the action fails or skips on.
ReconcileAction showReconcileError(FailedUpdate &update)
{
    InterpretaErroBanco(update.message);
    return ReconcileAction::Skip;
}

// The message is shown and the exception is rethrown, so the caller's remaining steps do not run.
void postShowingErrors(ClientDataSet &list)
{
    try {
        list.Post();
    } catch (const std::exception &error) {
        InterpretaErroBanco(QString::fromStdString(error.what()));
        throw;
    }
}

// The tender of the list's current row as a wait for its rows names it.
QString tenderRecord(const ClientDataSet &tenders)
{
    return QStringLiteral("licitação ")
           + Delphi::Trim(tenders.FieldByName(u"NLICITACAO").AsString());
}

// An empty filter text adds no condition. Otherwise the LIKE applies to SIGLA for that column, and
// to DESCRICAO for any other.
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
    , cdsLic(QStringLiteral("cdsLic"))
    , cdsContratos(QStringLiteral("cdsContratos"))
{
    // dm must already exist, since the constructor takes the address of dm->Conexao.
    cdsAux.SetConnection(&dm->Conexao);
    // cdsAux locates its updated rows by every field, unlike the other lists, which use only their
    // key fields.
    cdsAux.SetUpdateMode(UpdateMode::AllFields);
    cdsAux.SetOnReconcileError(showReconcileError);
    // Here a TIPO_TCE4 code only has to pass the unit list. Nothing checks its third and fourth
    // characters, as the revenue form does.
    cdsAux.SetOnFieldChange(QStringLiteral("TIPO_TCE4"), [this](Field &field, const Value &) {
        if (const std::optional<FieldChange> outcome = BudgetUnitList::storeWithoutBlanks(field))
            return *outcome;
        return m_budgetUnits.check(field);
    });
    cdsRelaciona.SetConnection(&dm->Conexao);
    cdsRelaciona.SetUpdateMode(UpdateMode::KeyFieldsOnly);
    setUpSentLists();
}

// A tender row is written to CADLICITACAO alone, located by NLICITACAO: the columns the list
// reads from CADLIC are not CADLICITACAO's and are never written.
void TdmGeralKOVAL::setUpSentLists()
{
    cdsLic.SetConnection(&dm->Conexao);
    cdsLic.SetTableName(QStringLiteral("CADLICITACAO"));
    cdsLic.SetKeyFields(QStringLiteral("NLICITACAO"));
    cdsLic.SetUpdateMode(UpdateMode::KeyFieldsOnly);
    cdsLic.SetOnReconcileError(showReconcileError);
    cdsContratos.SetConnection(&dm->Conexao);
    cdsContratos.SetUpdateMode(UpdateMode::KeyFieldsOnly);
}

// The dataset is left closed so callers can set parameters before Open. m_auxRecord names the
// record kind and the key field that auxRowSubject reports.
void TdmGeralKOVAL::reopenAux(const QString &sql, AuxRecord record)
{
    cdsAux.Close();
    cdsAux.SetCommandText(sql);
    m_auxRecord = std::move(record);
}

HeldRowWait::Subject TdmGeralKOVAL::auxRowSubject() const
{
    // The text is built only when a wait needs it. It uses the key of the row being applied, or
    // nothing when there is none.
    return HeldRowWait::Subject([this] {
        const Value key = cdsAux.AppliedRowValue(m_auxRecord.keyField);
        return key.isNull() ? QString() : m_auxRecord.kind + u' ' + Delphi::Trim(key.toString());
    });
}

void TdmGeralKOVAL::AbreTabela_CadastroMaterial(const UnitFilter &filter)
{
    reopenAux(QStringLiteral("SELECT SIGLA, DESCRICAO, SIGLA_TCE FROM CADUNIMEDIDA ")
                      + unitFilterCondition(filter) + QStringLiteral(" ORDER BY SIGLA"),
              {QStringLiteral("unidade de medida"), QStringLiteral("SIGLA")});
    // The text is wrapped for a contains-match: "kg" becomes "%kg%".
    if (!filter.text.isEmpty())
        cdsAux.SetParam(QStringLiteral("FILTRO"), Value(u'%' + filter.text + u'%'));
    cdsAux.Open();
}

bool TdmGeralKOVAL::Grava_CadastroMaterial(const UnitFilter &filter)
{
    if (cdsAux.DataSetState() == ClientDataSet::State::Edit
        || cdsAux.DataSetState() == ClientDataSet::State::Insert)
        cdsAux.Post();
    const HeldRowWait::Subject subject = auxRowSubject();
    // This apply runs without a transaction. On any error CancelUpdates discards every pending
    // change; on success the list is read again under the same filter.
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
    // The unfilled-only condition accepts an empty string as well as NULL.
    const QString where = rows == MappingRows::UnfilledOnly
                                  ? QStringLiteral(" WHERE ((a.tipo_tce4 = '' OR a.tipo_tce4 IS "
                                                   "NULL) ) ")
                                  : QStringLiteral(" ");
    reopenAux(QStringLiteral("select a.empresa, a.nome, a.tipo_tce4 from tabempresa a ") + where
                      + QStringLiteral(" order by a.empresa"),
              {QStringLiteral("entidade"), QStringLiteral("EMPRESA")});
    cdsAux.Open();
    cdsAux.First();
}

QStringList TdmGeralKOVAL::CarregaMemo_RelacionaEntUniOrcam()
{
    // The same list checks every TIPO_TCE4 edit in the handler set up in the constructor.
    m_budgetUnits.read(cdsRelaciona);
    return m_budgetUnits.lines();
}

void TdmGeralKOVAL::AbreTabela_RelacionaUniOrcam(MappingRows rows)
{
    // Both choices keep the PODER < 90 condition; the checkbox only adds the blank-CODTCE test.
    const QString where = rows == MappingRows::UnfilledOnly
                                  ? QStringLiteral(" WHERE ((CODTCE = '' OR CODTCE IS NULL) AND "
                                                   "PODER < 90 )  ")
                                  : QStringLiteral(" WHERE PODER < 90 ");
    reopenAux(QStringLiteral("SELECT * FROM TABUNIDADE ") + where
                      + QStringLiteral(" ORDER BY CODLO "),
              {QStringLiteral("unidade orçamentária"), QStringLiteral("CODLO")});
    cdsAux.Open();
    cdsAux.First();
}

bool TdmGeralKOVAL::Grava()
{
    if (cdsAux.DataSetState() == ClientDataSet::State::Edit
        || cdsAux.DataSetState() == ClientDataSet::State::Insert)
        cdsAux.Post();
    // All rows are applied inside one transaction, which is rolled back as a whole on any error.
    // The list is not read again afterwards.
    TransactionGuard guard(dm->Conexao);
    const HeldRowWait::Subject subject = auxRowSubject();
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

void TdmGeralKOVAL::AbreTabela_SelecaoLicit()
{
    reopenTenders();
    reopenContracts();
    // Filtering is switched on here. The conditions themselves come from pesquisa_licitacao and
    // pesquisa_contrato.
    cdsLic.SetFiltered(true);
    cdsContratos.SetFiltered(true);
}

void TdmGeralKOVAL::reopenTenders()
{
    cdsLic.Close();
    SentLists::prepareTenders(cdsLic, _empresa);
    cdsLic.Open();
}

void TdmGeralKOVAL::reopenContracts()
{
    cdsContratos.Close();
    SentLists::prepareContracts(cdsContratos, _empresa);
    cdsContratos.Open();
}

void TdmGeralKOVAL::pesquisa_licitacao(const SentTenderSearch &search)
{
    cdsLic.SetFilter(search.filter());
}

void TdmGeralKOVAL::pesquisa_contrato(const SentContractSearch &search)
{
    cdsContratos.SetFilter(search.filter());
}

bool TdmGeralKOVAL::desbloqueiaLicitacao()
{
    MsgErro.clear();
    // Only a current row marked "S" can be released. An empty list fails with the same message.
    if (cdsLic.IsEmpty() || cdsLic.FieldByName(sentMark).AsString() != u"S") {
        MsgErro = QStringLiteral("Licitação não Enviada ao TCE!!!");
        return false;
    }
    bool released = true;
    try {
        releaseTender();
    } catch (const std::exception &error) {
        MsgErro = failedRelease(error);
        released = false;
    }
    // The list is read again whether or not the release succeeded.
    reopenTenders();
    return released;
}

// Written by statements, not through the list: the row the clerk sees stays sent until the
// release is stored, and the list is read again afterwards.
void TdmGeralKOVAL::releaseTender()
{
    const HeldRowWait::Subject subject(tenderRecord(cdsLic));
    const QString numLic = Delphi::Trim(cdsLic.FieldByName(u"NUMLIC").AsString());
    TransactionGuard guard(dm->Conexao);
    // With an empty NUMLIC only the sent marks are cleared. With one, CADLIC = 'S' is also set on
    // CADLICITACAO.
    dm->qrAtualiza.setSql(
            QStringLiteral("UPDATE CADLICITACAO SET ENVIOU_TCE = NULL, "
                           "DTENVIO_TCE = NULL%1 WHERE NLICITACAO = ?")
                    .arg(numLic.isEmpty() ? QString() : QStringLiteral(", CADLIC = 'S'")));
    dm->qrAtualiza.bind(0, cdsLic.FieldByName(u"NLICITACAO").AsValue());
    dm->qrAtualiza.execute();
    // The CADLIC row is cleared in the same transaction, so the single commit below stores both
    // updates together.
    if (!numLic.isEmpty()) {
        dm->qrAtualiza.setSql(QStringLiteral(
                "UPDATE CADLIC SET ENVIOTCE = NULL, DTENVIO_TCE = NULL WHERE NUMLIC = ?"));
        dm->qrAtualiza.bind(0, cdsLic.FieldByName(u"NUMLIC").AsValue());
        dm->qrAtualiza.execute();
    }
    guard.commit();
}

bool TdmGeralKOVAL::desbloqueiaContrato()
{
    MsgErro.clear();
    if (cdsContratos.IsEmpty()
        || Delphi::Trim(cdsContratos.FieldByName(sentMark).AsString()) != u"S") {
        MsgErro = QStringLiteral("Contrato não Enviado ao TCE!!!");
        return false;
    }
    bool released = true;
    try {
        releaseContract();
    } catch (const std::exception &error) {
        MsgErro = failedRelease(error);
        released = false;
    }
    reopenContracts();
    return released;
}

void TdmGeralKOVAL::releaseContract()
{
    const QString code = Delphi::Trim(cdsContratos.FieldByName(u"CODIGO").AsString());
    const HeldRowWait::Subject subject(QStringLiteral("contrato ") + code);
    TransactionGuard guard(dm->Conexao);
    // With an empty CODIGO nothing is written, yet the commit still runs and desbloqueiaContrato
    // reports success.
    if (!code.isEmpty()) {
        dm->qrAtualiza.setSql(QStringLiteral(
                "UPDATE CONTRATOS SET ENVIOU_TCE = NULL, DTENVIO_TCE = NULL WHERE CODIGO = ?"));
        dm->qrAtualiza.bind(0, code);
        dm->qrAtualiza.execute();
    }
    guard.commit();
}

// "X" and "N" alternate on rows not yet sent; the tender's CADLIC follows the new mark.
void TdmGeralKOVAL::atualizaStatusLicitacao(const QString &Campo)
{
    // Nothing happens for other fields or for rows already marked "S". The mark "X" becomes "N",
    // and any other value becomes "X".
    if (cdsLic.IsEmpty() || Campo != sentMark || cdsLic.FieldByName(sentMark).AsString() == u"S")
        return;
    const QString mark = cdsLic.FieldByName(sentMark).AsString() == u"X" ? QStringLiteral("N")
                                                                         : QStringLiteral("X");
    const QString numLic = Delphi::Trim(cdsLic.FieldByName(u"NUMLIC").AsString());
    const HeldRowWait::Subject subject(tenderRecord(cdsLic));
    cdsLic.Edit();
    cdsLic.FieldByName(sentMark).SetAsString(mark);
    if (!numLic.isEmpty())
        cdsLic.FieldByName(u"CADLIC").SetAsString(QStringLiteral("S"));
    // A failed post throws here, so neither the apply nor the CADLIC update runs.
    postShowingErrors(cdsLic);
    // The apply's result is not read; row errors reach showReconcileError.
    cdsLic.ApplyUpdates(-1);
    if (numLic.isEmpty())
        return;
    // CADLIC.ENVIOTCE receives the same mark. This statement runs after the apply and outside any
    // transaction.
    dm->qrAtualiza.setSql(QStringLiteral("UPDATE CADLIC SET ENVIOTCE = ? WHERE NUMLIC = ?"));
    dm->qrAtualiza.bindAll({mark, cdsLic.FieldByName(u"NUMLIC").AsValue()});
    dm->qrAtualiza.execute();
}

void TdmGeralKOVAL::atualizaStatusContrato(const QString &Campo)
{
    if (cdsContratos.IsEmpty() || Campo != sentMark
        || cdsContratos.FieldByName(sentMark).AsString() == u"S")
        return;
    const QString code = Delphi::Trim(cdsContratos.FieldByName(u"CODIGO").AsString());
    const HeldRowWait::Subject subject(QStringLiteral("contrato ") + code);
    // Contracts are marked "S" with a direct statement rather than toggled through the list, and
    // cdsContratos is not read again here.
    dm->qrAtualiza.setSql(QStringLiteral("UPDATE CONTRATOS SET ENVIOU_TCE = 'S' WHERE CODIGO = ?"));
    dm->qrAtualiza.bind(0, code);
    dm->qrAtualiza.execute();
}
