#include "PadRunController.h"

#include "CourtEntityCodeFill.h"
#include "PadEntitySelection.h"
#include "PadErrorLog.h"
#include "PadRunObserver.h"
#include "PadRunSettings.h"
#include "PadRunState.h"
#include "PadRunStopped.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Query.h"
#include "platform/fs/WindowsPath.h"
#include "platform/text/Delphi.h"
#include "platform/text/FormatSettings.h"
#include "platform/text/IntegerText.h"
#include "platform/ui/Messages.h"

#include <QDebug>
#include <QDir>

namespace {

// The separator a folder text is written with: "/" for a path of this machine's kind, "\"
// otherwise, so a Linux folder does not end in "/\" after validation.
QChar folderSeparator(const QString &folder)
{
    return folder.contains(u'/') && !folder.contains(u'\\') ? u'/' : u'\\';
}

// The folder text without its closing separator; a text not ending in one is trimmed instead.
QString folderText(const QString &typed)
{
    if (typed.endsWith(folderSeparator(typed)))
        return typed.left(typed.size() - 1);
    return Delphi::Trim(typed);
}

QDate periodDate(const QString &text)
{
    return QDate::fromString(text, FormatSettings::brazilian().shortDateFormat);
}

const QString settlementsWithSeveralInvoices = QStringLiteral(
        "SELECT   p.NEMPG, a.PKEMP, a.NUMSUB, COUNT(*) as QTD FROM VIEWLIQ A   INNER JOIN DESPES P"
        "    ON P.PKEMP = A.PKEMP   INNER JOIN DESDIS B    ON B.FICHA = P.FICHA   INNER JOIN "
        "DESFOR C    ON C.CODIF = P.CODIF   INNER JOIN VINCODIGO V ON V.VINGRUPO = B.VINGRUPO AND "
        "V.VINCODIGO = B.VINCODIGO   LEFT JOIN NOTA N       ON N.PKEMP = A.PKEMP AND N.NUMSUB = "
        "A.NUMSUB WHERE  (A.DATAE <= ?)AND ((B.EXTRA = 'N') OR ((B.EXTRA = 'S') AND (B.BALCO "
        "LIKE '3211%' OR B.BALCO LIKE '3212%'))) AND (P.REFORCO <> 'S' OR P.REFORCO IS NULL)  "
        "AND (A.VADEM <> 0.00) ");

} // namespace

PadRunController::PadRunController(const Parts &parts)
    : m_parts(parts)
{ }

void PadRunController::setItemRun(PadItem item, ItemRun run)
{
    m_itemRuns[item] = std::move(run);
}

void PadRunController::setCloseDataSets(std::function<void()> closeDataSets)
{
    m_closeDataSets = std::move(closeDataSets);
}

bool PadRunController::TEM_ERRO()
{
    PadRunState &state = m_parts.state;
    const PadRunSettings &settings = m_parts.settings;
    state.lResult = false;
    m_parts.observer.clearErrors();
    if (!settings.anyChecked()) {
        state.lResult = true;
        Messages::box(QStringLiteral("Marque pelo menos um Arquivo para Gerar!"),
                      QStringLiteral("Atenção"), Message::Type::Information);
        m_parts.observer.addError(QStringLiteral("Marque pelo menos um Arquivo para Gerar"));
    }
    m_parts.observer.showGenerationTab();
    readAccountingYear();
    if (settings.mes < 0) {
        state.lResult = true;
        Messages::dialog(QStringLiteral("Informe o Mês de Referência !"),
                         Message::Type::Information);
        m_parts.observer.addError(QStringLiteral("Informe o Mês de Referência"));
    }
    if (state.ANO.size() != 4)
        reportError(QStringLiteral("O Exercício (") + state.ANO
                    + QStringLiteral(") não é Válido!"));
    checkFolders();
    preparePeriod();
    loadEntity();
    checkSettlementInvoices();
    return state.lResult;
}

void PadRunController::reportError(const QString &message)
{
    m_parts.state.lResult = true;
    Messages::dialog(message, Message::Type::Information);
    m_parts.observer.addError(message);
}

void PadRunController::readAccountingYear()
{
    Query query(m_parts.connection, QStringLiteral("select MEXER from CADCLI"));
    query.execute();
    m_parts.state.ANO = query.next() ? query.value(0).toString() : QString();
    query.close();
}

void PadRunController::checkFolders()
{
    PadRunState &state = m_parts.state;
    PadRunSettings &settings = m_parts.settings;
    state.CaminhoTXTAnt = folderText(settings.edCaminhoAnt);
    state.DtIni = settings.dataIni;
    state.DtFim = settings.dataFim;
    state.CaminhoTXT = folderText(settings.edCaminho);
    const auto missing = [](const QString &folder) {
        return QStringLiteral("Diretório ") + folder
               + QStringLiteral(" não encontrado ou inacessível!");
    };
    if (!folderExists(state.CaminhoTXT)) {
        reportError(missing(state.CaminhoTXT));
        m_parts.observer.focusField(PadInputField::OutputFolder);
    }
    if (previousYearFilesChecked() && !folderExists(state.CaminhoTXTAnt)) {
        reportError(missing(state.CaminhoTXTAnt));
        m_parts.observer.focusField(PadInputField::PreviousYearFolder);
    }
    settings.edCaminho = state.CaminhoTXT + folderSeparator(state.CaminhoTXT);
    state.CaminhoTXT = settings.edCaminho;
    m_parts.observer.setFolderTexts(settings.edCaminho, settings.edCaminhoAnt);
}

bool PadRunController::folderExists(const QString &folder)
{
    return !folder.isEmpty() && QDir(WindowsPath::toLocal(folder)).exists();
}

// BREC_ANT, REC_ANT, BRUB_ANT and BVER_ANT read the previous year's folder; BVMOVANT does not.
bool PadRunController::previousYearFilesChecked() const
{
    for (PadItem item :
         {PadItem::BREC_ANT, PadItem::REC_ANT, PadItem::BRUB_ANT, PadItem::BVER_ANT}) {
        if (m_parts.settings.isChecked(int(item)))
            return true;
    }
    return false;
}

// The period texts must be dates of the accounting year, the start not after the end; an
// invalid period leaves the period empty so that nothing further reads it.
void PadRunController::preparePeriod()
{
    PadRunState &state = m_parts.state;
    const PadRunSettings &settings = m_parts.settings;
    if (settings.mes < 0)
        return;
    state.sDtIni.clear();
    state.sDtFim.clear();
    const QDate start = periodDate(settings.edIni);
    const QDate end = periodDate(settings.edFim);
    if (!validPeriod(start, end)) {
        reportError(QStringLiteral("Período Inválido! Informe datas do Exercício (%1) com a data "
                                   "inicial menor ou igual à final.")
                            .arg(state.ANO));
        return;
    }
    state.sDtIni = QString(settings.edIni).replace(u'/', u'.');
    state.sDtFim = QString(settings.edFim).replace(u'/', u'.');
    state.Mes_Inicio = start.month();
    state.Mes_Fim = end.month();
}

bool PadRunController::validPeriod(const QDate &start, const QDate &end) const
{
    if (!start.isValid() || !end.isValid() || start > end)
        return false;
    const QString &year = m_parts.state.ANO;
    return year.size() != 4 || (start.year() == year.toInt() && end.year() == year.toInt());
}

void PadRunController::loadEntity()
{
    PadEntitySelection selection(m_parts.connection, m_parts.state);
    switch (selection.CarregarCNPJ(m_parts.settings)) {
    case PadEntitySelection::Lookup::EntityNotFound:
        reportError(QStringLiteral("Entidade Contábil %1 não encontrada!")
                            .arg(m_parts.settings.edEmpresa));
        break;
    case PadEntitySelection::Lookup::GroupWithoutMembers:
        m_parts.state.lResult = true;
        m_parts.observer.addError(QStringLiteral("Nenhuma Empresa foi Encontrada Nesse "
                                                 "Grupo(\"Consolidado\")!"));
        break;
    case PadEntitySelection::Lookup::Found:
    case PadEntitySelection::Lookup::NotGiven:
        break;
    }
}

void PadRunController::checkSettlementInvoices()
{
    PadRunState &state = m_parts.state;
    if (state.sDtFim.isEmpty())
        return;
    const QString filter = QString(state.FILTRO_EMPRESA)
                                   .replace(QStringLiteral("TABEMPRESA"), QStringLiteral("B"));
    Query query(m_parts.connection, settlementsWithSeveralInvoices + filter
                                            + QStringLiteral(" GROUP BY 1,2,3 HAVING "
                                                             "COUNT(*) > 1"));
    query.bind(0, periodDate(m_parts.settings.edFim));
    query.execute();
    if (!query.next())
        return;
    state.lResult = true;
    m_parts.observer.addError(QStringLiteral("ERRO: Empenho/Liquidação: ")
                              + query.value(u"NEMPG").toString() + u'/'
                              + query.value(u"NUMSUB").toString()
                              + QStringLiteral(" com mais de uma nota informada."));
    m_parts.observer.addError(QString());
    query.close();
}

void PadRunController::GERA_PAD()
{
    try {
        startRun();
        if (m_parts.state.Parar)
            Messages::dialog(QStringLiteral("Operação Cancelada!"), Message::Type::Error);
        else
            runItems();
    } catch (const PadRunStopped &) {
        Messages::dialog(QStringLiteral("Operação Cancelada pelo Usuário!"),
                         Message::Type::Information);
    } catch (...) {
        resetDisplay();
        try {
            PadErrorLog::save(m_parts.errorLog, m_parts.programFolder);
        } catch (const std::exception &error) {
            qWarning() << "Error log not saved:" << error.what();
        }
        throw;
    }
    finishRun();
}

void PadRunController::startRun()
{
    PadRunState &state = m_parts.state;
    PadRunObserver &observer = m_parts.observer;
    PadErrorLog::recreate(m_parts.errorLog, m_parts.programFolder);
    observer.setPartProgress(0, 0);
    observer.setTotalProgress(0, PadFileItems::WriterCount);
    observer.setStatusTitle(QString());
    observer.clearStatusRows();
    state.ARQUIVOEXPORTAR = false;
    m_parts.settings.edCaminhoAnt = state.CaminhoTXTAnt + folderSeparator(state.CaminhoTXTAnt);
    state.CaminhoTXTAnt = m_parts.settings.edCaminhoAnt;
    observer.setFolderTexts(m_parts.settings.edCaminho, m_parts.settings.edCaminhoAnt);
    observer.setErrorViewVisible(false);
    state.TemErroXML = false;
    state.Parar = false;
    observer.setRunning(true);
    state.zeros = QStringLiteral("000000");
    observer.processEvents();
}

void PadRunController::runItems()
{
    fillDeductionCodes();
    CourtEntityCodeFill::fill(m_parts.connection, m_parts.lockDates);
    readEntityType();
    for (const PadItemInfo &info : PadFileItems::all()) {
        const auto run = m_itemRuns.find(info.item);
        if (run != m_itemRuns.end() && itemApplies(info))
            run->second();
    }
    if (m_closeDataSets)
        m_closeDataSets();
    const PadRunState &state = m_parts.state;
    if (state.TemErroXML) {
        Messages::dialog(QStringLiteral("Arquivos Gerados Com Erro, Clique em Visualizar Erros "
                                        "para Conferir!"),
                         Message::Type::Warning);
        m_parts.observer.setErrorViewVisible(true);
    } else if (state.ARQUIVOEXPORTAR) {
        Messages::dialog(QStringLiteral("Arquivos Gerados Com Sucesso!"),
                         Message::Type::Information);
        m_parts.observer.setErrorViewVisible(false);
    } else {
        Messages::dialog(QStringLiteral("Nenhum Arquivo para Ser Exportado!"),
                         Message::Type::Warning);
        m_parts.observer.setErrorViewVisible(false);
    }
}

bool PadRunController::itemApplies(const PadItemInfo &info) const
{
    if (!m_parts.settings.isChecked(int(info.item)))
        return false;
    switch (info.condition) {
    case PadItemCondition::Always:
        return true;
    case PadItemCondition::EntityTypeNot2:
        return m_parts.state.TIPO_ENTIDADE != 2;
    case PadItemCondition::December:
        return m_parts.settings.isDecember();
    }
    return false;
}

// The error log is saved at the end of every run; the user sees it when it holds findings.
void PadRunController::finishRun()
{
    resetDisplay();
    PadErrorLog::save(m_parts.errorLog, m_parts.programFolder);
    if (m_parts.state.TemErroXML)
        m_parts.observer.showErrorLog(m_parts.errorLog);
}

void PadRunController::resetDisplay()
{
    m_parts.observer.setPartProgress(0, 0);
    m_parts.observer.setTotalProgress(0, PadFileItems::WriterCount);
    m_parts.observer.setStatusTitle(QString());
    m_parts.observer.setRunning(false);
}

void PadRunController::fillDeductionCodes()
{
    if (!hasRows(QStringLiteral("select CODRE from RECORC_DEDUCOES where COD_TCE IS NULL")))
        return;
    Query(m_parts.connection,
          QStringLiteral("update RECORC_DEDUCOES set COD_TCE = '9'||CODRE  where COD_TCE IS NULL"))
            .execute();
}

bool PadRunController::hasRows(const QString &select)
{
    Query query(m_parts.connection, select);
    query.execute();
    const bool found = query.next();
    query.close();
    return found;
}

void PadRunController::readEntityType()
{
    PadRunState &state = m_parts.state;
    const bool group = m_parts.settings.geraPadPor == GeraPadPor::GrupoDeEntidade;
    Query query(m_parts.connection,
                group ? QStringLiteral("select TIPO from TABEMPRESA where tipo = 1 ")
                                + state.FILTRO_EMPRESA
                      : QStringLiteral("select TIPO, EMPRESA from TABEMPRESA where EMPRESA = ? "));
    if (!group)
        query.bind(0, IntegerText::toInt(m_parts.settings.edEmpresa));
    query.execute();
    state.TIPO_ENTIDADE = query.next() ? query.value(u"TIPO").toInt() : 0;
    query.close();
}
