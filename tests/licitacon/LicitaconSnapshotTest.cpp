#include "ClientRecordEdit.h"
#include "ConcurrentPosting.h"
#include "FakeLicitaconWriter.h"
#include "LicitaconWorkstation.h"
#include "RecordingMessageSink.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "googletest.h"

#include "SampleMunicipality.h"

#include "licitacon/LicitaconWriters.h"
#include "shell/AccountingDatabase.h"

#include "platform/db/Query.h"

#include <memory>

namespace {

const QString refusal
        = QStringLiteral("Outra geração dos arquivos do LicitaCon está em andamento neste banco de "
                         "dados, em outra pasta ou estação. Aguarde o término dela e gere os "
                         "arquivos novamente.");

// The sample's procurement year, small; each call builds a new one, alike.
std::unique_ptr<SampleMunicipality> buildSample()
{
    auto sample = std::make_unique<SampleMunicipality>(TestEnvironment::newFolder(),
                                                       QStringLiteral(ZOBRIA_SCHEMA_SCRIPT),
                                                       QStringLiteral(ZOBRIA_DEMO_DIR));
    sample->build({.months = 1, .entities = 3, .rowsPerMonth = 1, .tenders = 40});
    return sample;
}

ConnectionParameters parametersOf(const SampleMunicipality &sample)
{
    return AccountingDatabase::parameters(sample.databasePath(QStringLiteral("2019")));
}

qint64 integerOf(Connection &connection, const QString &sql)
{
    Query query(connection, sql);
    query.execute();
    return query.next() ? query.value(0).toInt64() : 0;
}

const QString closingEvent = QStringLiteral(
        "substring(x.TIPO_EVENTO from 1 for 3) in ('ANO','ENC','EFI','EFH','EFC','REO')");

// The tenders of group 1 the posting works on: one not sent, with a contract not sent and not
// concluded, and one open (no closing event).
struct PostedTenders
{
    qint64 withContract = 0;
    qint64 open = 0;

    explicit PostedTenders(Connection &connection)
        : withContract(integerOf(
                connection,
                QStringLiteral("select max(h.NUMLIC) from CADLICITACAO h join CADLIC c on "
                               "c.NUMLIC = h.NUMLIC join CONTRATOS k on k.NUMLIC = h.NLICITACAO "
                               "join TABEMPREL r on r.GRUPO = 1 and r.EMPRESA = c.EMPRESA where "
                               "h.DTENVIO_TCE is null and k.DTENVIO_TCE is null and not exists "
                               "(select 1 from KOVAL_EVENTO x where x.TIPO = 'C' and "
                               "x.CONTRATO = k.CODIGO and x.TIPO_EVENTO starting with 'CON')")))
        , open(integerOf(connection,
                         QStringLiteral("select max(h.NUMLIC) from CADLICITACAO h join CADLIC c "
                                        "on c.NUMLIC = h.NUMLIC join TABEMPREL r on r.GRUPO = 1 "
                                        "and r.EMPRESA = c.EMPRESA where h.DTENVIO_TCE is null "
                                        "and not exists (select 1 from KOVAL_EVENTO x where "
                                        "x.TIPO = 'L' and x.NUMLIC = h.NLICITACAO and ")
                                 + closingEvent + u')'))
    { }
};

// What a colleague posts at another workstation: a copy of the tender with its contract under
// new keys, the conclusion of its contract, and a new object and the closing of the open
// tender; each committed at once.
void post(ConcurrentPosting &colleague, const PostedTenders &tenders)
{
    const QString tender = QString::number(tenders.withContract);
    const QString header
            = QStringLiteral("(select NLICITACAO from CADLICITACAO where NUMLIC = %1)").arg(tender);
    const QString contracts
            = QStringLiteral("(select CODIGO from CONTRATOS where NUMLIC = %1)").arg(header);
    colleague.copyRows(QStringLiteral("CADLIC"), QStringLiteral("NUMLIC = ") + tender,
                       {{QStringLiteral("NUMLIC"), QStringLiteral("NUMLIC + 10000")}});
    colleague.copyRows(QStringLiteral("CADLICITACAO"), QStringLiteral("NUMLIC = ") + tender,
                       {{QStringLiteral("NLICITACAO"), QStringLiteral("NLICITACAO + 10000")},
                        {QStringLiteral("NUMLIC"), QStringLiteral("NUMLIC + 10000")}});
    colleague.copyRows(QStringLiteral("KOVAL_EVENTO"),
                       QStringLiteral("TIPO = 'L' and NUMLIC = ") + header,
                       {{QStringLiteral("CODEVENTO"), QStringLiteral("CODEVENTO + 100000")},
                        {QStringLiteral("NUMLIC"), QStringLiteral("NUMLIC + 10000")}});
    for (const char *table : {"LICITCOMISS", "PROLICS"}) {
        colleague.copyRows(QString::fromLatin1(table), QStringLiteral("NUMLIC = ") + tender,
                           {{QStringLiteral("NUMLIC"), QStringLiteral("NUMLIC + 10000")}});
    }
    colleague.copyRows(QStringLiteral("KOVAL_EVENTO"),
                       QStringLiteral("TIPO = 'C' and CONTRATO in ") + contracts,
                       {{QStringLiteral("CODEVENTO"), QStringLiteral("CODEVENTO + 200000")},
                        {QStringLiteral("CONTRATO"), QStringLiteral("'N' || CONTRATO")}});
    colleague.copyRows(QStringLiteral("CONTRATOS"), QStringLiteral("NUMLIC = ") + header,
                       {{QStringLiteral("CODIGO"), QStringLiteral("'N' || CODIGO")},
                        {QStringLiteral("NUMLIC"), QStringLiteral("NUMLIC + 10000")}});
    colleague.execute(QStringLiteral("update CADLIC set DISCR = 'OBJETO ALTERADO DURANTE A "
                                     "GERACAO' where NUMLIC = ")
                      + QString::number(tenders.open));
    colleague.execute(QStringLiteral("insert into KOVAL_EVENTO (CODEVENTO, TIPO, CONTRATO, "
                                     "SQ_EVENTO, TIPO_EVENTO, TIPO_DOCUMENTO, DT_EVENTO) select "
                                     "300000 + row_number() over (), 'C', CODIGO, 9, "
                                     "'CON - Concluído', '___', date '2019-12-20' from CONTRATOS "
                                     "where CODIGO in ")
                      + contracts);
    colleague.execute(QStringLiteral("insert into KOVAL_EVENTO (CODEVENTO, TIPO, NUMLIC, "
                                     "SQ_EVENTO, TIPO_FASE, TIPO_EVENTO, TIPO_DOCUMENTO, "
                                     "DT_EVENTO) select 400000, 'L', NLICITACAO, 9, 'ADH - "
                                     "Adjudicação e Homologação', 'ENC - Encerrada', '___', date "
                                     "'2019-12-20' from CADLICITACAO where NUMLIC = ")
                      + QString::number(tenders.open));
}

// The send date as yyyy-mm-dd, "-" when there is none.
QString tenderSendDate(Connection &connection, qint64 tender)
{
    Query query(connection, QStringLiteral("select coalesce(cast(DTENVIO_TCE as varchar(10)), "
                                           "'-') from CADLICITACAO where NUMLIC = ?"));
    query.bind(0, tender);
    query.execute();
    return query.next() ? query.value(0).toString() : QStringLiteral("no tender");
}

// Two samples built alike: one run with every writer on the first; on the second the same run
// while a colleague posts right after its first file. The files agree with the first run's,
// byte for byte, and it marks the same tenders and contracts: every file read the database as
// it was when the run began, and only what the files show as closed was marked. The next run
// reads what was posted.
TEST(LicitaconRunSnapshot, FilesAndMarksAreThoseOfARunWithoutTheColleague)
{
    RecordingMessageSink sink;
    const auto quietSample = buildSample();
    const auto busySample = buildSample();
    LicitaconWorkstation quiet(parametersOf(*quietSample));
    LicitaconWorkstation busy(parametersOf(*busySample));
    LicitaconWriters::registerIn(quiet.controller);
    LicitaconWriters::registerIn(busy.controller);
    const PostedTenders tenders(busy.connection);
    ASSERT_GT(tenders.withContract, 0);
    ASSERT_GT(tenders.open, 0);

    const auto quietRun = quiet.check();
    ASSERT_TRUE(quietRun);
    const auto quietOutcome = quiet.controller.GERA_LICITACON(*quietRun);
    const auto busyRun = busy.check();
    ASSERT_TRUE(busyRun);
    ConcurrentPosting colleague(parametersOf(*busySample));
    bool posted = false;
    busy.observer.filesDone = 0;
    busy.observer.onProcessEvents = [&] {
        if (busy.observer.filesDone == 1 && !posted) {
            post(colleague, tenders);
            posted = true;
        }
    };
    const auto busyOutcome = busy.controller.GERA_LICITACON(*busyRun);
    busy.observer.onProcessEvents = nullptr;

    ASSERT_TRUE(posted);
    const auto quietFiles = LicitaconWorkstation::filesIn(quietRun->outputFolder);
    const auto busyFiles = LicitaconWorkstation::filesIn(busyRun->outputFolder);
    EXPECT_GE(quietFiles.size(), size_t(22));
    ASSERT_EQ(busyFiles.size(), quietFiles.size());
    for (const auto &[name, bytes] : quietFiles)
        EXPECT_TRUE(busyFiles.at(name) == bytes) << name.toStdString() << " differs";
    EXPECT_GT(quietOutcome.marked.tenders, 0);
    EXPECT_EQ(busyOutcome.marked.tenders, quietOutcome.marked.tenders);
    EXPECT_EQ(busyOutcome.marked.contracts, quietOutcome.marked.contracts);
    EXPECT_EQ(tenderSendDate(busy.connection, tenders.open), QStringLiteral("-"));

    const auto nextRun = busy.check();
    ASSERT_TRUE(nextRun);
    const auto nextOutcome = busy.controller.GERA_LICITACON(*nextRun);
    EXPECT_TRUE(fileBytes(nextRun->outputFolder + QStringLiteral("LICITACAO.txt"))
                        .contains("OBJETO ALTERADO DURANTE A GERACAO"));
    EXPECT_EQ(tenderSendDate(busy.connection, tenders.open), QStringLiteral("2019-12-31"));
    EXPECT_GE(nextOutcome.marked.contracts, 1);
}

// A second run on the database of a run under way, into another folder, is refused before it
// writes anything, and the first run ends as it would alone; once it ended, the second runs.
TEST(LicitaconRunLock, ASecondRunOnTheDatabaseWaitsForTheFirstToEnd)
{
    RecordingMessageSink sink;
    const auto sample = buildSample();
    LicitaconWorkstation first(parametersOf(*sample));
    LicitaconWorkstation second(parametersOf(*sample));
    FakeLicitaconWriter::registerSentWriters(first.controller);
    FakeLicitaconWriter::registerSentWriters(second.controller);
    const auto firstRun = first.check();
    const auto secondRun = second.check();
    ASSERT_TRUE(firstRun && secondRun);

    const auto overlap = first.runWhileAnotherStarts(*firstRun, second, *secondRun);

    EXPECT_EQ(overlap.refusal, refusal);
    EXPECT_EQ(second.observer.errors, QStringList {refusal});
    EXPECT_TRUE(second.observer.rows.isEmpty());
    EXPECT_TRUE(LicitaconWorkstation::filesIn(secondRun->outputFolder).empty());
    EXPECT_TRUE(first.observer.errors.isEmpty());
    EXPECT_EQ(first.observer.rows.size(), 2);
    EXPECT_GT(overlap.outcome.marked.tenders, 0);
    EXPECT_GT(overlap.outcome.marked.contracts, 0);
    EXPECT_TRUE(fileBytes(firstRun->outputFolder + QStringLiteral("CONTRATO.txt")).size() > 0);

    second.observer.errors.clear();
    const auto after = second.controller.GERA_LICITACON(*secondRun);
    EXPECT_TRUE(second.observer.errors.isEmpty());
    EXPECT_EQ(second.observer.rows.size(), 2);
    EXPECT_EQ(after.marked.tenders, 0);
}

// A colleague keeps the client record open in the accounting product while a run starts: the
// run is not refused; the colleague saves it during the run and saves it again at once, without
// waiting for the run.
TEST(LicitaconRunLock, AnEditOfTheClientRecordNeitherRefusesNorWaitsForARun)
{
    RecordingMessageSink sink;
    const auto sample = buildSample();
    ClientRecordEdit colleague(parametersOf(*sample));
    LicitaconWorkstation workstation(parametersOf(*sample));
    FakeLicitaconWriter::registerSentWriters(workstation.controller);
    const auto run = workstation.check();
    ASSERT_TRUE(run);
    QString saveError = QStringLiteral("not saved");
    workstation.observer.filesDone = 0;
    workstation.observer.onProcessEvents = [&] {
        if (workstation.observer.filesDone != 1 || saveError != u"not saved")
            return;
        colleague.save();
        saveError = colleague.saveAgainAtOnce();
    };

    LicitaconRunController::Outcome outcome;
    EXPECT_NO_THROW(outcome = workstation.controller.GERA_LICITACON(*run));
    workstation.observer.onProcessEvents = nullptr;

    EXPECT_EQ(workstation.observer.errors, QStringList());
    EXPECT_EQ(workstation.observer.rows.size(), 2);
    EXPECT_GT(outcome.marked.tenders, 0);
    EXPECT_EQ(saveError, QString());
}

// A run stopped after its first file lets the next run through.
TEST(LicitaconRunLock, AStoppedRunReleasesTheDatabase)
{
    RecordingMessageSink sink;
    const auto sample = buildSample();
    LicitaconWorkstation first(parametersOf(*sample));
    LicitaconWorkstation second(parametersOf(*sample));
    FakeLicitaconWriter::registerSentWriters(first.controller);
    FakeLicitaconWriter::registerSentWriters(second.controller);
    first.observer.onProcessEvents = [&first] {
        first.observer.stopAsked = first.observer.filesDone == 1;
    };
    const auto firstRun = first.check();
    ASSERT_TRUE(firstRun);
    EXPECT_TRUE(first.controller.GERA_LICITACON(*firstRun).stopped);

    const auto secondRun = second.check();
    ASSERT_TRUE(secondRun);
    const auto outcome = second.controller.GERA_LICITACON(*secondRun);
    EXPECT_TRUE(second.observer.errors.isEmpty());
    EXPECT_GT(outcome.marked.tenders, 0);
}

} // namespace
