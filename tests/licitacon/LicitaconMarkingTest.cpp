#include "LicitaconRunHarness.h"
#include "RecordingMessageSink.h"
#include "googletest.h"

#include "platform/db/DatabaseError.h"

namespace {

class LicitaconMarkingTest : public testing::Test
{
protected:
    LicitaconMarkingTest() { run.registerTenderAndContractWriters(); }

    LicitaconRunHarness run;
    RecordingMessageSink sink;
};

TEST_F(LicitaconMarkingTest, MarksWhatTheRunWroteAndClosedByTheEndDate)
{
    const auto outcome = run.controller.GERA_LICITACON(run.runValue);

    // Tender 10 closed in May; 30 closes in September; 20 and C002/19 are entity 2's; 40 was
    // sent in January; C003/19 has no closing event.
    EXPECT_EQ(run.tenderMark(10), QStringLiteral("S 31/07/2019"));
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

    EXPECT_EQ(second.marked.tenders, 0);
    EXPECT_EQ(second.marked.contracts, 0);
    EXPECT_EQ(run.tenderMark(10), QStringLiteral("S 31/07/2019"));
    EXPECT_EQ(run.contractMark(QStringLiteral("C001/19")), QStringLiteral("S 31/07/2019"));
}

TEST_F(LicitaconMarkingTest, ALaterEndDateMarksATenderClosedSince)
{
    run.controller.GERA_LICITACON(run.runValue);
    run.runValue.end = QDate(2019, 9, 30);
    run.controller.GERA_LICITACON(run.runValue);

    EXPECT_EQ(run.tenderMark(10), QStringLiteral("S 31/07/2019"));
    EXPECT_EQ(run.tenderMark(30), QStringLiteral("S 30/09/2019"));
}

TEST_F(LicitaconMarkingTest, AGroupMarksOnlyItsMembers)
{
    run.database.run(QStringLiteral("INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (3, 'C');"
                                    "INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (3, 2)"));
    run.runValue.entity.mode = GeraLicitaconPor::GrupoDeEntidade;
    run.runValue.entity.code = 3;
    run.runValue.entity.filter = QStringLiteral(" AND (TABEMPRESA.EMPRESA=2)");
    run.controller.GERA_LICITACON(run.runValue);

    EXPECT_EQ(run.tenderMark(20), QStringLiteral("S 31/07/2019"));
    EXPECT_EQ(run.contractMark(QStringLiteral("C002/19")), QStringLiteral("S 31/07/2019"));
    EXPECT_EQ(run.tenderMark(10), QStringLiteral("- -"));
    EXPECT_EQ(run.contractMark(QStringLiteral("C001/19")), QStringLiteral("- -"));
}

TEST(LicitaconMarking, OnlyWhatTheRunWroteIsMarked)
{
    // No LICITACAO writer, and a CONTRATO writer that notes nothing as written.
    LicitaconRunHarness run;
    RecordingMessageSink sink;
    run.registerFake(LicitaconFile::CONTRATO, QStringLiteral("select 'C001/19' from RDB$DATABASE"));
    run.controller.GERA_LICITACON(run.runValue);

    EXPECT_EQ(run.tenderMark(10), QStringLiteral("- -"));
    EXPECT_EQ(run.contractMark(QStringLiteral("C001/19")), QStringLiteral("- -"));
}

TEST_F(LicitaconMarkingTest, AFailingContractStatementRollsBackTheTenderMarks)
{
    run.database.run(QStringLiteral(
            "ALTER TABLE CONTRATOS ADD CONSTRAINT CK_SEM_ENVIO CHECK (DTENVIO_TCE IS NULL)"));

    EXPECT_THROW(run.controller.GERA_LICITACON(run.runValue), DatabaseError);
    EXPECT_EQ(run.tenderMark(10), QStringLiteral("- -"));
    EXPECT_TRUE(sink.messages().isEmpty());
}

TEST_F(LicitaconMarkingTest, WritingSomeFilesMarksNothingAndKeepsTheRunsOrder)
{
    const auto outcome = run.controller.writeFiles(
            run.runValue, {LicitaconFile::CONTRATO, LicitaconFile::LICITACAO});

    EXPECT_TRUE(outcome.exported);
    ASSERT_EQ(run.observer.rows.size(), 2);
    EXPECT_EQ(run.observer.rows[0].fileName, QStringLiteral("LICITACAO.txt"));
    EXPECT_EQ(run.tenderMark(10), QStringLiteral("- -"));
    EXPECT_EQ(run.contractMark(QStringLiteral("C001/19")), QStringLiteral("- -"));
}

} // namespace
