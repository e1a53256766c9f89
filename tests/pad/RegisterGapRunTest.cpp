#include "RecordingPadObserver.h"
#include "googletest.h"

#include "SamplePadRun.h"

#include "platform/db/Query.h"

#include <QFile>

#include <vector>

namespace {

// A file that leaves out the rows of the damaged register key and the finding it logs for it.
struct GapFinding
{
    const char *fileName;
    const char *code;
    // The finding's identification; "%1" is the damaged key.
    const char *id;
};

// A register row of entity 1 that the sample's December run needs, picked from the sample and
// then removed. Every file that joins that register leaves the rows out, each with a finding
// naming the row and the missing key, and ends as incorrect.
struct RegisterGapCase
{
    const char *name;
    // Picks the key: its first row's first column.
    const char *pick;
    // Removes the register row of the key "%1".
    const char *damage;
    std::vector<GapFinding> findings;
};

class RegisterGapRunTest : public testing::TestWithParam<RegisterGapCase>
{
protected:
    QString pick(const char *sql)
    {
        Query query(sample.connection(), QString::fromLatin1(sql));
        query.execute();
        return query.next() ? query.value(0).toString().trimmed() : QString();
    }

    static qsizetype linesOf(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll().count('\n') : -1;
    }

    SamplePadRun sample {{.months = 12, .entities = 2, .rowsPerMonth = 1, .tenders = 0}};
};

TEST_P(RegisterGapRunTest, EveryFileThatJoinsTheRegisterLogsWhatItLeavesOut)
{
    const RegisterGapCase &gap = GetParam();
    const QString key = pick(gap.pick);
    ASSERT_FALSE(key.isEmpty()) << "the sample has no row to damage";
    RecordingPadObserver cleanRun;
    const QString clean = sample.runDecemberOfEveryFile(cleanRun);
    ASSERT_FALSE(clean.isEmpty());
    for (const GapFinding &expected : gap.findings) {
        EXPECT_FALSE(sample.findings().contains(QString::fromLatin1(expected.code) + u'|'
                                                + QString::fromLatin1(expected.id).arg(key)))
                << expected.fileName;
    }

    Query(sample.connection(), QString::fromLatin1(gap.damage).arg(key)).execute();
    RecordingPadObserver observer;
    const QString damaged = sample.runDecemberOfEveryFile(observer);
    ASSERT_FALSE(damaged.isEmpty());

    for (const GapFinding &expected : gap.findings) {
        const QString fileName = QString::fromLatin1(expected.fileName);
        SCOPED_TRACE(fileName.toStdString());
        EXPECT_TRUE(sample.findings().contains(QString::fromLatin1(expected.code) + u'|'
                                               + QString::fromLatin1(expected.id).arg(key)))
                << sample.findings().join(u'\n').toStdString();
        EXPECT_LT(linesOf(damaged + fileName), linesOf(clean + fileName));
        for (const RecordingPadObserver::Row &row : observer.rows) {
            if (row.fileName == fileName) {
                EXPECT_EQ(row.state, PadFileState::Incorrect);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
        Registers, RegisterGapRunTest,
        testing::Values(
                // A court chart account of the entity's journal, of no bank account.
                RegisterGapCase {
                        "ChartAccountOfTheJournal",
                        "SELECT FIRST 1 A.BALCO FROM CONDIA_TCE A WHERE A.UG = 1 AND "
                        "A.SEQ_SAGRES IS NOT NULL AND A.IE >= 2 AND A.IE <= 30 AND A.DATAE <= "
                        "'2019-12-31' AND A.DEBIT > 0 AND NOT EXISTS (SELECT 1 FROM "
                        "DESCON_DETALHE D WHERE D.BALCO_TCE = A.BALCO) ORDER BY A.BALCO",
                        "DELETE FROM CONPLA_TCE WHERE BALCO = '%1'",
                        {{"TCE_4111.txt", "DIA_02", "UG: 1, CONTA: %1"},
                         {"BAL_VER.txt", "BVER_02", "UG: 1, CONTA: %1"},
                         {"BVER_ENC.txt", "BVER_02", "UG: 1, CONTA: %1"}}},
                // An extra-budgetary account with a balance in December.
                RegisterGapCase {"ChartAccountOfAnExtraBudgetaryBalance",
                                 "SELECT FIRST 1 M.BALCO FROM CONPLA_TCE_MES M INNER JOIN EXTRA E "
                                 "ON E.BALCO = M.BALCO WHERE M.UG = 1 AND M.MES = 12 AND "
                                 "M.SALDO_FINAL <> 0 ORDER BY M.BALCO",
                                 "DELETE FROM CONPLA_TCE WHERE BALCO = '%1'",
                                 {{"RD_EXTRA.txt", "EXTRA_02", "UG: 1, CONTA: %1"}}},
                // A bank account the register file writes.
                RegisterGapCase {
                        "DetailOfABankAccount",
                        "SELECT FIRST 1 A.CONTA FROM DESCON A INNER JOIN DESCON_DETALHE C ON "
                        "C.CONTA = A.CONTA WHERE A.EMPRESA = 1 AND C.BALCO_TCE NOT LIKE '11351%' "
                        "AND EXISTS (SELECT 1 FROM CONPLA_TCE_MES Z INNER JOIN CONPLA_TCE X ON "
                        "X.BALCO = Z.BALCO WHERE Z.BALCO = C.BALCO_TCE AND Z.UG = 1 AND Z.MES > 0 "
                        "AND Z.MES <= 12) ORDER BY A.CONTA",
                        "DELETE FROM DESCON_DETALHE WHERE CONTA = %1",
                        {{"CTA_DISP.txt", "CTA_02", "CONTA: %1, DETALHE DA CONTA"}}}),
        [](const testing::TestParamInfo<RegisterGapCase> &info) { return info.param.name; });

} // namespace
