/*
 * Validates the settings of a LicitaCon run and builds the run value from them. TEM_ERRO resets
 * the error flag and then runs the year, entity, end date and folder checks in turn, each
 * recording its failure through reportError instead of stopping. Only if none of them failed does
 * it derive the layout and header and run the commission act check, which needs the end date and
 * entity filter those checks fill. Each error reaches the observer as its line followed by an
 * empty line, and input failures also move focus to the field to correct.
 */
#include "LicitaconValidation.h"

#include "LicitaconFiles.h"
#include "LicitaconRunObserver.h"
#include "LicitaconRunSettings.h"
#include "LicitaconSelection.h"
#include "LicitaconValues.h"

#include "export/EntityGroup.h"
#include "export/OutputFolder.h"
#include "shell/AccountingPeriod.h"
#include "shell/AccountingYear.h"

#include "platform/db/NamedStatement.h"
#include "platform/db/Query.h"
#include "platform/text/Delphi.h"
#include "platform/text/FormatSettings.h"
#include "platform/ui/Messages.h"

namespace {

// Shown both as a dialog and in the error list when the group code is no integer or the group has
// no members.
const QString groupWithoutMembers
        = QStringLiteral("Nenhuma Empresa foi Encontrada Nesse Grupo(\"Consolidado\")!");

// Tenders of the run with a commission whose appointing act is missing.
const QString tendersWithoutAct = QStringLiteral(
        "select distinct z.PROCLIC from MEMBROS a "
        "inner join COMISSAO b on b.CODCOMISS = a.CODCOMISS "
        "inner join LICITCOMISS d on d.CODCOMISS = b.CODCOMISS "
        "inner join CADLIC y on y.NUMLIC = d.NUMLIC %3"
        "inner join CADLICITACAO z on z.NUMLIC = y.NUMLIC "
        "where b.DATA <= :DTFIM and %1 and (z.ENVIOU_TCE is null or z.ENVIOU_TCE <> 'S') %2 "
        "and (b.PORTARIA is null or b.PORTARIA = '') order by z.PROCLIC");

// Focus goes to whichever field, group or entity, the code was read from.
LicitaconInputField ownerField(const LicitaconRunSettings &settings)
{
    return settings.isGroup() ? LicitaconInputField::Group : LicitaconInputField::Entity;
}

// Trims and then parses, so " 12 " gives 12 while "12a" gives no value, which loadEntity reports
// as not found.
std::optional<int> codeOf(const QString &typed)
{
    bool ok = false;
    const int code = Delphi::Trim(typed).toInt(&ok);
    return ok ? std::optional<int>(code) : std::nullopt;
}

} // namespace

LicitaconValidation::LicitaconValidation(Connection &connection, LicitaconRunObserver &observer,
                                         Clock today)
    : m_connection(connection)
    , m_observer(observer)
    , m_today(std::move(today))
{ }

std::optional<LicitaconRun> LicitaconValidation::TEM_ERRO(const LicitaconRunSettings &settings)
{
    // Reset so that a second call on the same object does not inherit an earlier failure.
    m_error = false;
    m_observer.setTotalProgress(0, LicitaconFiles::Count);
    m_observer.showGenerationTab();
    LicitaconRun run;
    run.today = m_today();
    const QString year = AccountingYear::read(m_connection);
    checkYear(year);
    loadEntity(settings, run);
    checkEndDate(settings, year, run);
    checkFolder(settings, run);
    // Parameters carried by the settings take precedence over those read from the database.
    run.parameters
            = settings.parameters ? *settings.parameters : LicitaconParameters::read(m_connection);
    // Stops before layout and header are derived, since a refused end date leaves run.end unset.
    if (m_error)
        return std::nullopt;
    run.Layout = LicitaconValues::layout(run.end);
    run.CabecalhoLicitaCon = LicitaconValues::CabecalhoLicitaCon(run.entity.cnpj, run.end,
                                                                 run.today, run.entity.name);
    // Runs last because its statement binds run.end and splices the entity filter, and both are
    // only filled once the earlier checks passed.
    checkCommissionActs(run);
    if (m_error)
        return std::nullopt;
    return run;
}

void LicitaconValidation::reportError(const QString &message)
{
    // Every failure sets the flag, but TEM_ERRO tests it only after a whole group of checks, so
    // all messages of that group are collected.
    m_error = true;
    m_observer.addError(message);
    m_observer.addError(QString());
}

void LicitaconValidation::checkYear(const QString &year)
{
    // Only the length is tested: "2024" passes, while "24" or an empty read fails.
    if (year.size() != 4)
        reportError(QStringLiteral("O Exercício (") + year + QStringLiteral(") não é Válido."));
}

// An empty code is reported before any look-up; a code that is no integer is not found.
void LicitaconValidation::loadEntity(const LicitaconRunSettings &settings, LicitaconRun &run)
{
    LicitaconEntity &entity = run.entity;
    entity.mode = settings.geraPor;
    const QString &typed = settings.isGroup() ? settings.edgrupo : settings.edEmpresa;
    if (Delphi::Trim(typed).isEmpty()) {
        reportError(settings.isGroup() ? QStringLiteral("Grupo de Entidade Contábil não Informado.")
                                       : QStringLiteral("Entidade Contábil não Informada."));
        m_observer.focusField(ownerField(settings));
        return;
    }
    const std::optional<int> code = codeOf(typed);
    if (settings.isGroup()) {
        if (!code || !loadGroup(*code, entity)) {
            Messages::dialog(groupWithoutMembers, Message::Type::Information);
            reportError(groupWithoutMembers);
            m_observer.focusField(ownerField(settings));
        }
    } else if (!code || !loadSingleEntity(*code, entity)) {
        reportError(QStringLiteral("Entidade Contábil %1 não encontrada!").arg(typed));
        m_observer.focusField(ownerField(settings));
    }
}

bool LicitaconValidation::loadGroup(int code, LicitaconEntity &entity)
{
    // A group is accepted only if it has members. Its CNPJ and name come from the group's own
    // entity when there is one, and otherwise are left as they were.
    if (EntityGroup::groupMembers(m_connection, code).isEmpty())
        return false;
    entity.code = code;
    entity.filterGroup(code);
    if (const auto identity = EntityGroup::groupEntity(m_connection, code)) {
        entity.cnpj = identity->cnpj;
        entity.name = identity->name;
    }
    return true;
}

bool LicitaconValidation::loadSingleEntity(int code, LicitaconEntity &entity)
{
    const auto identity = EntityGroup::entity(m_connection, code);
    if (!identity)
        return false;
    entity.code = code;
    entity.filterEntity(code);
    entity.cnpj = identity->cnpj;
    entity.name = identity->name;
    return true;
}

void LicitaconValidation::checkEndDate(const LicitaconRunSettings &settings, const QString &year,
                                       LicitaconRun &run)
{
    // An unparsable text gives an invalid QDate, which is left to endDateRefusal to judge against
    // the year.
    const QDate end
            = QDate::fromString(settings.editfim, FormatSettings::brazilian().shortDateFormat);
    if (const auto refusal = AccountingPeriod::endDateRefusal(end, year)) {
        reportError(*refusal);
        m_observer.focusField(LicitaconInputField::EndDate);
        return;
    }
    run.end = end;
}

void LicitaconValidation::checkFolder(const LicitaconRunSettings &settings, LicitaconRun &run)
{
    const QString folder = OutputFolder::withoutSeparator(settings.edCaminho);
    if (!OutputFolder::exists(folder)) {
        reportError(QStringLiteral("Diretório ") + folder
                    + QStringLiteral(" não encontrado ou inacessível!"));
        m_observer.focusField(LicitaconInputField::OutputFolder);
    }
    // The folder is stored with its trailing separator even when it is missing; the error flag
    // makes TEM_ERRO return no run in that case.
    run.outputFolder = OutputFolder::withSeparator(folder);
}

// A tender whose commission has no appointing act cannot be exported.
void LicitaconValidation::checkCommissionActs(const LicitaconRun &run)
{
    // The three arguments fill %1 with the documented event condition on z, %2 with the entity
    // filter on y, and %3 with the entity join on y, which is placed before the CADLICITACAO join.
    NamedStatement statement {
            tendersWithoutAct.arg(LicitaconSelection::documentedTenderEvent(QStringLiteral("z")),
                                  run.entity.filterAs(QStringLiteral("y")),
                                  run.entity.joinAs(QStringLiteral("y"))),
            {}};
    statement.setParam(QStringLiteral("DTFIM"), run.end);
    // The named :DTFIM is converted into positional values for Query.
    const PositionalStatement positional = statement.positional();
    Query query(m_connection, positional.sql);
    query.bindAll(positional.values);
    query.execute();
    // Each tender without an act is its own error, so several such tenders give several error
    // lines.
    while (query.next())
        reportError(QStringLiteral("A licitação: ") + query.value(u"PROCLIC").toString()
                    + QStringLiteral(" está sem portária informada."));
}
