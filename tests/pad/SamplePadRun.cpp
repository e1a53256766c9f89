/*
 * Drives PAD runs on a sample municipality the way the application does. Settings go through
 * PadRunValidation, and the validated run goes to a PadRunController that carries the writers a
 * test registers. The controller's error log is then read back into two lists of finding texts.
 * The constructor builds both years and sets up a connection to each, and the December helpers
 * fill in the settings. runAfter wraps a run in a transaction, so damage made to the data
 * beforehand is rolled back afterwards. The finding lists are replaced by each run, so they
 * describe only the last one.
 */
#include "SamplePadRun.h"

#include "RecordingPadObserver.h"
#include "TestEnvironment.h"
#include "googletest.h"

#include "pad/PadRunController.h"
#include "pad/PadRunValidation.h"
#include "pad/balance/BalanceWriters.h"
#include "pad/expenditure/ExpenditureWriters.h"
#include "pad/journal/JournalWriters.h"
#include "pad/previous_year/PreviousYearWriters.h"
#include "pad/registers/RegisterWriters.h"
#include "pad/revenue/RevenueWriters.h"
#include "pad/trialbalance/TrialBalanceWriters.h"
#include "shell/AccountingDatabase.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"

#include <QDir>
#include <QFile>

namespace {

const QString currentYear = QStringLiteral("2019");
const QString previousYear = QStringLiteral("2018");

} // namespace

SamplePadRun::SamplePadRun(const SampleScale &scale)
    : m_sample(TestEnvironment::newFolder(), QStringLiteral(ZOBRIA_SCHEMA_SCRIPT),
               QStringLiteral(ZOBRIA_DEMO_DIR))
{
    // The build must come first, because both connections are made from paths to the databases it
    // creates.
    m_sample.build(scale);
    m_connection = std::make_unique<Connection>(
            AccountingDatabase::parameters(m_sample.databasePath(currentYear)));
    m_previousYearConnection = std::make_unique<Connection>(
            AccountingDatabase::parameters(m_sample.databasePath(previousYear)));
}

PreviousYearJournal SamplePadRun::previousYearJournal()
{
    // Hands out the same previous-year connection every time, with its database path; this object
    // keeps ownership.
    return {m_previousYearConnection.get(), m_sample.databasePath(previousYear)};
}

QString SamplePadRun::run(const PadRunSettings &settings, RecordingPadObserver &observer,
                          const std::function<void(PadRunController &)> &registerWriters,
                          const Restatement &restate)
{
    // The observer collects the validation's error messages, which the failure message below
    // prints.
    PadValidation validation = PadRunValidation(*m_connection, observer).TEM_ERRO(settings);
    EXPECT_FALSE(validation.hasError()) << observer.errors.join(u'\n').toStdString();
    if (validation.hasError())
        return {};
    // restate changes the entity after validation, so the run uses the change without it having
    // been validated.
    if (restate)
        restate(validation.run->entity);
    runValidated(validation, observer, registerWriters);
    return validation.run->outputFolder;
}

void SamplePadRun::runValidated(const PadValidation &validation, RecordingPadObserver &observer,
                                const std::function<void(PadRunController &)> &registerWriters)
{
    ClientDataSet errorLog;
    ClientDataSet lockDates;
    lockDates.SetConnection(m_connection.get());
    // The controller receives the entities' lock dates through this dataset with its query set.
    lockDates.SetCommandText(QStringLiteral(
            "select EMPRESA, NOME, TRAVA, TRAVADIARIO, TIPO, INCORPORADO from TABEMPRESA"));
    PadRunController controller(
            {*m_connection, observer, errorLog, lockDates, TestEnvironment::newFolder()});
    registerWriters(controller);
    // The controller fills errorLog during GERA_PAD; the log is read only after it returns.
    controller.GERA_PAD(*validation.run);
    // Cleared after the run, so the lists hold only this run's findings.
    m_findings.clear();
    m_findingTexts.clear();
    for (errorLog.First(); !errorLog.Eof(); errorLog.Next()) {
        // Every field is trimmed before the fields are joined.
        const auto field = [&errorLog](QStringView name) {
            return errorLog.FieldByName(name).AsString().trimmed();
        };
        m_findings << field(u"SEQ") + u'|' + field(u"ID");
        m_findingTexts << QStringList {field(u"SEQ"), field(u"TIPO"), field(u"ID"), field(u"ERRO")}
                                  .join(u'|');
    }
}

PadRunSettings SamplePadRun::decemberSettings(const QString &groupCode) const
{
    PadRunSettings settings;
    settings.mes = 11;
    settings.edIni = QStringLiteral("01/12/2019");
    settings.edFim = QStringLiteral("31/12/2019");
    // An empty group code means a run of entity 1 alone; any other code runs that group, with
    // edEmpresa still set to 1.
    settings.geraPadPor = groupCode.isEmpty() ? GeraPadPor::Entidade : GeraPadPor::GrupoDeEntidade;
    settings.edEmpresa = QStringLiteral("1");
    settings.edgrupo = groupCode;
    settings.edCaminho = TestEnvironment::newFolder();
    settings.edCaminhoAnt = m_sample.previousYearFolder();
    return settings;
}

void SamplePadRun::registerEveryWriter(PadRunController &controller)
{
    ExpenditureWriters::registerIn(controller);
    BalanceWriters::registerIn(controller);
    RevenueWriters::registerIn(controller);
    RegisterWriters::registerIn(controller);
    JournalWriters::registerIn(controller);
    TrialBalanceWriters::registerIn(controller);
    PreviousYearWriters::registerIn(controller);
    // The string the writer passes is ignored, so every request gets the sample's one
    // previous-year database. The lambda holds this, so the controller must not outlive this
    // object.
    BvmovAntWriters::registerIn(controller,
                                [this](const QString &) { return previousYearJournal(); });
}

QString SamplePadRun::runDecemberOfEveryFile(RecordingPadObserver &observer,
                                             const QString &groupCode, const Restatement &restate)
{
    PadRunSettings settings = decemberSettings(groupCode);
    // Every item is checked, unlike runDecemberOf, which checks only the items it is given.
    settings.ckItens.fill(true);
    return run(
            settings, observer,
            [this](PadRunController &controller) { registerEveryWriter(controller); }, restate);
}

std::optional<SamplePadRun::RunOutcome> SamplePadRun::runAfter(const NamedStatement &damage,
                                                               const QList<PadItem> &items)
{
    // The transaction opens before the damage, so the damage and whatever the run changes on this
    // connection are undone together and the year stays clean for the next call.
    m_connection->startTransaction();
    // An empty statement means no damage, and the run works on the data as built.
    if (!damage.sql.isEmpty()) {
        try {
            const PositionalStatement statement = damage.positional();
            Query query(*m_connection, statement.sql);
            query.bindAll(statement.values);
            query.execute();
        } catch (const DatabaseError &) {
            m_connection->rollback();
            return std::nullopt;
        }
    }
    RecordingPadObserver observer;
    const QString folder = runDecemberOf(items, observer);
    // The run may already have ended the transaction, so rollback is called only if one is still
    // open.
    if (m_connection->inTransaction())
        m_connection->rollback();
    // findings turns the texts into a set, so identical findings collapse into one.
    RunOutcome outcome {.refused = folder.isEmpty(),
                        .files = {},
                        .findings = QSet<QString>(m_findingTexts.cbegin(), m_findingTexts.cend()),
                        .statements = observer.statements,
                        .optionalColumns = observer.optionalColumns,
                        .baseKinds = observer.baseKinds,
                        .baseCounts = observer.baseCounts,
                        .baseTotals = observer.baseTotals};
    if (outcome.refused)
        return outcome;
    // folder + name relies on the output folder ending with a separator; a file that cannot be
    // opened is left out of the map.
    for (const QString &name : QDir(folder).entryList(QDir::Files)) {
        QFile file(folder + name);
        if (file.open(QIODevice::ReadOnly))
            outcome.files[name] = file.readAll();
    }
    return outcome;
}

QString SamplePadRun::runDecemberOf(const QList<PadItem> &items, RecordingPadObserver &observer)
{
    PadRunSettings settings = decemberSettings(QString());
    // Every item is cleared first so that only the given items are checked; each one is indexed by
    // its enum value.
    settings.ckItens.fill(false);
    for (const PadItem item : items)
        settings.ckItens[int(item)] = true;
    PadValidation validation = PadRunValidation(*m_connection, observer).TEM_ERRO(settings);
    // Unlike run, a refused validation is not a test failure here: runAfter reports it as refused.
    if (validation.hasError())
        return {};
    runValidated(validation, observer,
                 [this](PadRunController &controller) { registerEveryWriter(controller); });
    return validation.run->outputFolder;
}
