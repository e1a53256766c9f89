#pragma once

#include "SampleMunicipality.h"

#include "pad/PadBaseRows.h"
#include "pad/PadFileItems.h"
#include "pad/PadRunSettings.h"
#include "pad/PadValidation.h"
#include "pad/previous_year/BvmovAntWriters.h"

#include "platform/db/Connection.h"
#include "platform/db/NamedStatement.h"

#include <QByteArray>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class PadRunController;
class RecordingPadObserver;
struct PadRunEntity;

// The sample municipality's two years, built at a scale in a new folder, with a connection to
// each, and PAD runs on the current year as the data module makes them: the settings validated,
// then run by a controller that has the lock dates of the entities and the writers a test
// registers.
class SamplePadRun
{
public:
    explicit SamplePadRun(const SampleScale &scale);

    SampleMunicipality &sample() { return m_sample; }
    Connection &connection() { return *m_connection; }
    // The closed year's database as the BVMOVANT writer asks for it.
    PreviousYearJournal previousYearJournal();

    // The run's output folder; empty when the settings did not validate. restate, when given,
    // changes the validated run's entity before the run.
    using Restatement = std::function<void(PadRunEntity &)>;
    QString run(const PadRunSettings &settings, RecordingPadObserver &observer,
                const std::function<void(PadRunController &)> &registerWriters,
                const Restatement &restate = {});
    // A run of entity 1, or of the entity group groupCode when given, for December with every
    // item checked and every writer, the previous-year files included, into a new folder; its
    // output folder.
    QString runDecemberOfEveryFile(RecordingPadObserver &observer,
                                   const QString &groupCode = QString(),
                                   const Restatement &restate = {});
    // A run of entity 1 for December with every writer registered and only the items given
    // checked; its output folder, empty when the settings did not validate (the validation's
    // messages are then in the observer's errors).
    QString runDecemberOf(const QList<PadItem> &items, RecordingPadObserver &observer);
    // What a December run of entity 1 wrote: each file's bytes (none when the settings did not
    // validate), the findings logged ("SEQ|TIPO|ID|ERRO"), and what the observer heard of each
    // file: the statements its lines were read from, the optional columns they read, what its
    // writer declared of its base rows and the statements that count them.
    struct RunOutcome
    {
        bool refused = false;
        std::map<QString, QByteArray> files;
        QSet<QString> findings;
        QMap<QString, QList<NamedStatement>> statements;
        QMap<QString, QStringList> optionalColumns;
        QMap<QString, PadBaseRows::Kind> baseKinds;
        QMap<QString, QStringList> baseCounts;
        QMap<QString, NamedStatement> baseTotals;
    };
    // The December run of the items after damage (one statement, none when empty) on the clean
    // year, which is then rolled back; none when the damage could not be made (a constraint
    // refuses it).
    std::optional<RunOutcome> runAfter(const NamedStatement &damage, const QList<PadItem> &items);
    std::optional<RunOutcome> runAfter(const QString &damage, const QList<PadItem> &items)
    {
        return runAfter(NamedStatement {damage, {}}, items);
    }

    // "SEQ|ID" of each finding the last run logged.
    const QStringList &findings() const { return m_findings; }
    // "SEQ|TIPO|ID|ERRO" of each finding the last run logged.
    const QStringList &findingTexts() const { return m_findingTexts; }

private:
    PadRunSettings decemberSettings(const QString &groupCode) const;
    void registerEveryWriter(PadRunController &controller);
    void runValidated(const PadValidation &validation, RecordingPadObserver &observer,
                      const std::function<void(PadRunController &)> &registerWriters);

    SampleMunicipality m_sample;
    std::unique_ptr<Connection> m_connection;
    std::unique_ptr<Connection> m_previousYearConnection;
    QStringList m_findings;
    QStringList m_findingTexts;
};
