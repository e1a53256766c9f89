/*
 * Runs the LicitaCon generation through the harness and checks, by reading ENVIOU_TCE and
 * DTENVIO_TCE back, which tenders and contracts a run marks as sent. Most tests use a fixture
 * whose harness registers the tender and contract writers, then vary the end date, the entity
 * group, a failing statement or a partial write. The parameterized suite adds a DOCUMENTO_LIC run
 * that reports one finding carrying an ExportLeftOut. It checks that the finding holds back
 * exactly the matching tender or contract, and that the error log records it.
 */
#include "LicitaconRunHarness.h"
#include "RecordingMessageSink.h"
#include "googletest.h"

#include "licitacon/LicitaconFileContext.h"
#include "licitacon/LicitaconSentCandidates.h"

#include "platform/dataset/Field.h"
#include "platform/db/DatabaseError.h"

namespace {

class LicitaconMarkingTest : public testing::Test
{
protected:
    // Without these writers nothing is noted as written and no mark could be set; the plain TEST
    // below builds its own harness for that reason.
    LicitaconMarkingTest() { run.registerTenderAndContractWriters(); }

    LicitaconRunHarness run;
    RecordingMessageSink sink;
};

TEST_F(LicitaconMarkingTest, MarksWhatTheRunWroteAndClosedByTheEndDate)
{
    // outcome.marked counts only the rows this run changed, which the second test relies on.
    const auto outcome = run.controller.GERA_LICITACON(run.runValue);

    // Tender 10 closed in May; 30 closes in September; 20 and C002/19 are entity 2's; 40 was
    // sent in January; C003/19 has no closing event.
    EXPECT_EQ(run.tenderMark(10), QStringLiteral("S 31/07/2019"));
    // "- -" means both columns are still null.
    EXPECT_EQ(run.tenderMark(30), QStringLiteral("- -"));
    EXPECT_EQ(run.tenderMark(20), QStringLiteral("- -"));
    EXPECT_EQ(run.tenderMark(40), QStringLiteral("S 31/01/2019"));
    EXPECT_EQ(run.contractMark(QStringLiteral("C001/19")), QStringLiteral("S 31/07/2019"));
    EXPECT_EQ(run.contractMark(QStringLiteral("C002/19")), QStringLiteral("- -"));
    EXPECT_EQ(run.contractMark(QStringLiteral("C003/19")), QStringLiteral("- -"));
    EXPECT_EQ(outcome.marked.tenders, 1);
    EXPECT_EQ(outcome.marked.contracts, 1);
}

TEST_F(LicitaconMarkingTest, TheSameEndDateTwiceChangesNothing)
{
    run.controller.GERA_LICITACON(run.runValue);
    const auto second = run.controller.GERA_LICITACON(run.runValue);

    // Rows already carrying a mark are not counted again, so an identical second run reports zero
    // of each.
    EXPECT_EQ(second.marked.tenders, 0);
    EXPECT_EQ(second.marked.contracts, 0);
    EXPECT_EQ(run.tenderMark(10), QStringLiteral("S 31/07/2019"));
    EXPECT_EQ(run.contractMark(QStringLiteral("C001/19")), QStringLiteral("S 31/07/2019"));
}

TEST_F(LicitaconMarkingTest, ALaterEndDateMarksATenderClosedSince)
{
    run.controller.GERA_LICITACON(run.runValue);
    // Moving the end to 30/09/2019 lets tender 30 qualify; tender 10 keeps its first date of
    // 31/07/2019 rather than taking the new one.
    run.runValue.end = QDate(2019, 9, 30);
    run.controller.GERA_LICITACON(run.runValue);

    EXPECT_EQ(run.tenderMark(10), QStringLiteral("S 31/07/2019"));
    EXPECT_EQ(run.tenderMark(30), QStringLiteral("S 30/09/2019"));
}

TEST_F(LicitaconMarkingTest, AGroupMarksOnlyItsMembers)
{
    // Group 3 holds only entity 2, and the filter below selects entity 2 to match it.
    run.database.run(QStringLiteral("INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (3, 'C');"
                                    "INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (3, 2)"));
    run.runValue.entity.mode = GeraLicitaconPor::GrupoDeEntidade;
    run.runValue.entity.code = 3;
    run.runValue.entity.filter = QStringLiteral(" AND (TABEMPRESA.EMPRESA=2)");
    run.controller.GERA_LICITACON(run.runValue);

    EXPECT_EQ(run.tenderMark(20), QStringLiteral("S 31/07/2019"));
    EXPECT_EQ(run.contractMark(QStringLiteral("C002/19")), QStringLiteral("S 31/07/2019"));
    // Entity 1's records stay unmarked although they are marked in the default run.
    EXPECT_EQ(run.tenderMark(10), QStringLiteral("- -"));
    EXPECT_EQ(run.contractMark(QStringLiteral("C001/19")), QStringLiteral("- -"));
}

TEST(LicitaconMarking, OnlyWhatTheRunWroteIsMarked)
{
    // No LICITACAO writer, and a CONTRATO writer that notes nothing as written.
    LicitaconRunHarness run;
    RecordingMessageSink sink;
    // Only the CONTRATO file gets a writer here, so no LICITACAO file is written at all.
    run.registerFake(LicitaconFile::CONTRATO, QStringLiteral("select 'C001/19' from RDB$DATABASE"));
    run.controller.GERA_LICITACON(run.runValue);

    EXPECT_EQ(run.tenderMark(10), QStringLiteral("- -"));
    EXPECT_EQ(run.contractMark(QStringLiteral("C001/19")), QStringLiteral("- -"));
}

TEST_F(LicitaconMarkingTest, AFailingContractStatementRollsBackTheTenderMarks)
{
    // The constraint makes the contract update fail; tender 10 then staying unmarked shows the
    // tender and contract marks share one transaction.
    run.database.run(QStringLiteral(
            "ALTER TABLE CONTRATOS ADD CONSTRAINT CK_SEM_ENVIO CHECK (DTENVIO_TCE IS NULL)"));

    EXPECT_THROW(run.controller.GERA_LICITACON(run.runValue), DatabaseError);
    EXPECT_EQ(run.tenderMark(10), QStringLiteral("- -"));
    // A failed marking sends no message to the sink.
    EXPECT_TRUE(sink.messages().isEmpty());
}

TEST_F(LicitaconMarkingTest, WritingSomeFilesMarksNothingAndKeepsTheRunsOrder)
{
    // The files are asked for in the order CONTRATO, LICITACAO, yet the first observed row is
    // LICITACAO, so the run keeps its own order.
    const auto outcome = run.controller.writeFiles(
            run.runValue, {LicitaconFile::CONTRATO, LicitaconFile::LICITACAO});

    EXPECT_TRUE(outcome.exported);
    ASSERT_EQ(run.observer.rows.size(), 2);
    EXPECT_EQ(run.observer.rows[0].fileName, QStringLiteral("LICITACAO.txt"));
    EXPECT_EQ(run.tenderMark(10), QStringLiteral("- -"));
    EXPECT_EQ(run.contractMark(QStringLiteral("C001/19")), QStringLiteral("- -"));
}

// A finding of a record left out, by the key or by the name its tender or contract has in the
// findings, keeps that one from the marks, and the log says so; the others are marked.
struct KeptBackCase
{
    // Also gives the generated test its name through the lambda at the end of the instantiation.
    const char *name;
    // Put as the last field of the finding the DOCUMENTO_LIC run reports.
    ExportLeftOut leftOut;
    // "S 31/07/2019" or "- -": tender 10 and contract C001/19 after the run.
    const char *tenderMark;
    const char *contractMark;
    // The second expected error log line, as "SEQ|ID".
    const char *keptBack;
};

class KeptBackTest : public testing::TestWithParam<KeptBackCase>
{ };

TEST_P(KeptBackTest, ARecordLeftOutKeepsItsTenderOrContractUnmarked)
{
    const KeptBackCase &c = GetParam();
    LicitaconRunHarness run;
    RecordingMessageSink sink;
    run.registerTenderAndContractWriters();
    // Replaces the DOCUMENTO_LIC run with one that reports a single finding with SEQ TST02 and
    // returns false.
    run.controller.setFileRun(
            LicitaconFile::DOCUMENTO_LIC, [&c](const LicitaconFileContext &context) {
                context.findings({QStringLiteral("TST02"), QStringLiteral("DOCUMENTO_LIC"),
                                  QStringLiteral("REGISTRO"), QStringLiteral("Deixado fora."),
                                  QString(), c.leftOut});
                return false;
            });

    const auto outcome = run.controller.GERA_LICITACON(run.runValue);

    EXPECT_EQ(run.tenderMark(10), QString::fromLatin1(c.tenderMark));
    EXPECT_EQ(run.contractMark(QStringLiteral("C001/19")), QString::fromLatin1(c.contractMark));
    // Exactly one of tender 10 and contract C001/19 is marked, and the other is the one held back.
    EXPECT_EQ(outcome.marked.tenders + outcome.marked.contracts, 1);
    QStringList logged;
    // Collects every error log row as trimmed "SEQ|ID": first the reported finding, then the line
    // saying which record was kept back.
    for (run.cdsXML_Erros.First(); !run.cdsXML_Erros.Eof(); run.cdsXML_Erros.Next())
        logged << run.cdsXML_Erros.FieldByName(u"SEQ").AsString().trimmed() + u'|'
                          + run.cdsXML_Erros.FieldByName(u"ID").AsString().trimmed();
    EXPECT_EQ(logged,
              QStringList({QStringLiteral("TST02|REGISTRO"), QString::fromUtf8(c.keptBack)}));
    // The sink's last text must be the message about files generated with errors.
    EXPECT_EQ(sink.texts().value(sink.texts().size() - 1),
              QStringLiteral("Arquivos Gerados Com Erro, Clique em Visualizar Erros para "
                             "Conferir!"));
}

const char *const marked = "S 31/07/2019";
const char *const unmarked = "- -";

INSTANTIATE_TEST_SUITE_P(
        ByKeyOrName, KeptBackTest,
        testing::Values(
                KeptBackCase {"TenderByKey", LicitaconSentCandidates::tender(10), unmarked, marked,
                              "ENV01|LICITAÇÃO: 000012/19, ENVIO"},
                KeptBackCase {
                        "TenderByProcess",
                        LicitaconSentCandidates::tenderOfProcess(QStringLiteral("000012/19 ")),
                        unmarked, marked, "ENV01|LICITAÇÃO: 000012/19, ENVIO"},
                KeptBackCase {"ContractByKey",
                              LicitaconSentCandidates::contract(QStringLiteral("C001/19")), marked,
                              unmarked, "ENV02|CONTRATO: C001/19, ENVIO"},
                // The number of the contract files (CONTRATONUM) and its year.
                KeptBackCase {"ContractByNumber",
                              LicitaconSentCandidates::contractOfNumber(QStringLiteral("1"),
                                                                        QStringLiteral("2019")),
                              marked, unmarked, "ENV02|CONTRATO: C001/19, ENVIO"}),
        [](const testing::TestParamInfo<KeptBackCase> &info) { return info.param.name; });

} // namespace
