#include "PadRunValidation.h"

#include "PadEntitySelection.h"
#include "PadRunObserver.h"
#include "PadRunSettings.h"

#include "export/OutputFolder.h"
#include "shell/AccountingPeriod.h"
#include "shell/AccountingYear.h"

#include "platform/db/Query.h"
#include "platform/text/FormatSettings.h"
#include "platform/ui/Messages.h"

namespace {

QDate periodDate(const QString &text)
{
    return QDate::fromString(text, FormatSettings::brazilian().shortDateFormat);
}

QString missingFolder(const QString &folder)
{
    return QStringLiteral("Diretório ") + folder
           + QStringLiteral(" não encontrado ou inacessível!");
}

// The run's allocations lead ("+ 0" on the keys they hand on), as in the settlements file.
const QString settlementAllocations = QStringLiteral(
        "SELECT   p.NEMPG, a.PKEMP, a.NUMSUB, COUNT(*) as QTD FROM VIEWLIQ A   INNER JOIN DESPES P"
        "    ON A.PKEMP = P.PKEMP + 0   INNER JOIN DESDIS B    ON P.FICHA = B.FICHA + 0 ");
const QString settlementsWithSeveralInvoices = QStringLiteral(
        "  INNER JOIN DESFOR C    ON C.CODIF = P.CODIF   INNER JOIN VINCODIGO V ON V.VINGRUPO = "
        "B.VINGRUPO AND "
        "V.VINCODIGO = B.VINCODIGO   LEFT JOIN NOTA N       ON N.PKEMP = A.PKEMP AND N.NUMSUB = "
        "A.NUMSUB WHERE  (A.DATAE <= ?)AND ((B.EXTRA = 'N') OR ((B.EXTRA = 'S') AND (B.BALCO "
        "LIKE '3211%' OR B.BALCO LIKE '3212%'))) AND (P.REFORCO <> 'S' OR P.REFORCO IS NULL)  "
        "AND (A.VADEM <> 0.00) ");

// BREC_ANT, REC_ANT, BRUB_ANT and BVER_ANT read the previous year's folder; BVMOVANT does not.
bool previousYearFilesChecked(const PadRunSettings &settings)
{
    for (PadItem item : {PadItem::BREC_ANT, PadItem::REC_ANT, PadItem::BRUB_ANT, PadItem::BVER_ANT})
        if (settings.isChecked(int(item)))
            return true;
    return false;
}

} // namespace

PadRunValidation::PadRunValidation(Connection &connection, PadRunObserver &observer)
    : m_connection(connection)
    , m_observer(observer)
{ }

PadValidation PadRunValidation::TEM_ERRO(const PadRunSettings &settings)
{
    m_error = false;
    m_observer.clearErrors();
    PadRun run;
    checkItems(settings);
    run.items = settings.ckItens;
    run.previousYearFromWorkTables = settings.ImpArqAntTabela;
    m_observer.showGenerationTab();
    run.year = AccountingYear::read(m_connection);
    checkMonth(settings, run);
    checkFolders(settings, run);
    checkPeriod(settings, run);
    loadEntity(settings, run);
    checkSettlementInvoices(run);
    run.parameters = PadParameters::read(m_connection);
    PadValidation validation {run.outputFolder, std::nullopt};
    if (!m_error)
        validation.run = std::move(run);
    return validation;
}

void PadRunValidation::reportError(const QString &message)
{
    m_error = true;
    Messages::dialog(message, Message::Type::Information);
    m_observer.addError(message);
}

void PadRunValidation::checkItems(const PadRunSettings &settings)
{
    if (settings.anyChecked())
        return;
    m_error = true;
    Messages::box(QStringLiteral("Marque pelo menos um Arquivo para Gerar!"),
                  QStringLiteral("Atenção"), Message::Type::Information);
    m_observer.addError(QStringLiteral("Marque pelo menos um Arquivo para Gerar"));
}

void PadRunValidation::checkMonth(const PadRunSettings &settings, PadRun &run)
{
    if (settings.mes < 0) {
        m_error = true;
        Messages::dialog(QStringLiteral("Informe o Mês de Referência !"),
                         Message::Type::Information);
        m_observer.addError(QStringLiteral("Informe o Mês de Referência"));
        m_observer.focusField(PadInputField::Month);
    }
    run.referenceMonth = settings.mes + 1;
    if (run.year.size() != 4)
        reportError(QStringLiteral("O Exercício (") + run.year + QStringLiteral(") não é Válido!"));
}

void PadRunValidation::checkFolders(const PadRunSettings &settings, PadRun &run)
{
    const QString previousYear = OutputFolder::withoutSeparator(settings.edCaminhoAnt);
    const QString output = OutputFolder::withoutSeparator(settings.edCaminho);
    if (!OutputFolder::exists(output)) {
        reportError(missingFolder(output));
        m_observer.focusField(PadInputField::OutputFolder);
    }
    // The same folder for both is said missing once.
    if (previousYearFilesChecked(settings) && previousYear != output
        && !OutputFolder::exists(previousYear)) {
        reportError(missingFolder(previousYear));
        m_observer.focusField(PadInputField::PreviousYearFolder);
    }
    run.outputFolder = OutputFolder::withSeparator(output);
    run.previousYearFolder = OutputFolder::withSeparator(previousYear);
}

// The period texts must be dates of the accounting year, the start not after the end.
void PadRunValidation::checkPeriod(const PadRunSettings &settings, PadRun &run)
{
    if (settings.mes < 0)
        return;
    const QDate start = periodDate(settings.edIni);
    const QDate end = periodDate(settings.edFim);
    if (const auto refusal = AccountingPeriod::periodRefusal(start, end, run.year)) {
        reportError(*refusal);
        const bool startRefused
                = AccountingPeriod::periodRefusal(start, start, run.year).has_value();
        m_observer.focusField(startRefused || end < start ? PadInputField::PeriodStart
                                                          : PadInputField::PeriodEnd);
        return;
    }
    run.start = start;
    run.end = end;
}

void PadRunValidation::loadEntity(const PadRunSettings &settings, PadRun &run)
{
    const PadEntitySelection::Result selected
            = PadEntitySelection(m_connection).CarregarCNPJ(settings);
    run.entity = selected.entity;
    switch (selected.lookup) {
    case PadEntitySelection::Lookup::EntityNotFound:
        reportError(QStringLiteral("Entidade Contábil %1 não encontrada!").arg(settings.edEmpresa));
        m_observer.focusField(PadInputField::Entity);
        break;
    case PadEntitySelection::Lookup::GroupWithoutMembers:
        m_error = true;
        m_observer.addError(QStringLiteral("Nenhuma Empresa foi Encontrada Nesse "
                                           "Grupo(\"Consolidado\")!"));
        m_observer.focusField(PadInputField::Group);
        break;
    case PadEntitySelection::Lookup::Found:
    case PadEntitySelection::Lookup::NotGiven:
        break;
    }
}

void PadRunValidation::checkSettlementInvoices(const PadRun &run)
{
    if (!run.end.isValid())
        return;
    Query query(m_connection, settlementAllocations + run.entity.joinAs(QStringLiteral("B"))
                                      + settlementsWithSeveralInvoices
                                      + run.entity.filterAs(QStringLiteral("B"))
                                      + QStringLiteral(" GROUP BY 1,2,3 HAVING COUNT(*) > 1"));
    query.bind(0, run.end);
    query.execute();
    if (!query.next())
        return;
    m_error = true;
    m_observer.addError(QStringLiteral("ERRO: Empenho/Liquidação: ")
                        + query.value(u"NEMPG").toString() + u'/'
                        + query.value(u"NUMSUB").toString()
                        + QStringLiteral(" com mais de uma nota informada."));
    m_observer.addError(QString());
    query.close();
}
