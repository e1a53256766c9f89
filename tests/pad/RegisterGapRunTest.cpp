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
    // The finding's identification; "%1" is the damaged key, "%2" on the other columns the
    // pick gives.
    const char *id;
};

// A register row of entity 1 that the sample's December run needs, picked from the sample and
// then removed. Every file that joins that register leaves the rows out, each with a finding
// naming the row and the missing key, and ends as incorrect.
struct RegisterGapCase
{
    const char *name;
    // Whether the register is the closed year's, which the previous-year movements read.
    bool previousYear;
    // Picks the key: its first row's first column, then what else the finding names.
    const char *pick;
    // Removes the register row of the key "%1".
    const char *damage;
    std::vector<GapFinding> findings;
};

class RegisterGapRunTest : public testing::TestWithParam<RegisterGapCase>
{
protected:
    Connection &database(const RegisterGapCase &gap)
    {
        return gap.previousYear ? *sample.previousYearJournal().connection : sample.connection();
    }

    QStringList pick(const RegisterGapCase &gap)
    {
        Query query(database(gap), QString::fromLatin1(gap.pick));
        query.execute();
        QStringList columns;
        if (!query.next())
            return columns;
        for (int column = 0; column < query.columnCount(); ++column)
            columns << query.value(column).toString().trimmed();
        return columns;
    }

    // "SEQ|ID" of the expected finding on the picked row.
    static QString logged(const GapFinding &expected, const QStringList &picked)
    {
        QString id = QString::fromLatin1(expected.id);
        for (int column = 0; column < picked.size(); ++column)
            id.replace(u'%' + QString::number(column + 1), picked.at(column));
        return QString::fromLatin1(expected.code) + u'|' + id;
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
    const QStringList picked = pick(gap);
    ASSERT_FALSE(picked.isEmpty()) << "the sample has no row to damage";
    RecordingPadObserver cleanRun;
    const QString clean = sample.runDecemberOfEveryFile(cleanRun);
    ASSERT_FALSE(clean.isEmpty());
    for (const GapFinding &expected : gap.findings) {
        EXPECT_FALSE(sample.findings().contains(logged(expected, picked))) << expected.fileName;
    }

    Query(database(gap), QString::fromLatin1(gap.damage).arg(picked.first())).execute();
    RecordingPadObserver observer;
    const QString damaged = sample.runDecemberOfEveryFile(observer);
    ASSERT_FALSE(damaged.isEmpty());

    for (const GapFinding &expected : gap.findings) {
        const QString fileName = QString::fromLatin1(expected.fileName);
        SCOPED_TRACE(fileName.toStdString());
        EXPECT_TRUE(sample.findings().contains(logged(expected, picked)))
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
                        false,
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
                                 false,
                                 "SELECT FIRST 1 M.BALCO FROM CONPLA_TCE_MES M INNER JOIN EXTRA E "
                                 "ON E.BALCO = M.BALCO WHERE M.UG = 1 AND M.MES = 12 AND "
                                 "M.SALDO_FINAL <> 0 ORDER BY M.BALCO",
                                 "DELETE FROM CONPLA_TCE WHERE BALCO = '%1'",
                                 {{"RD_EXTRA.txt", "EXTRA_02", "UG: 1, CONTA: %1"}}},
                // A bank account the register file writes.
                RegisterGapCase {
                        "DetailOfABankAccount",
                        false,
                        "SELECT FIRST 1 A.CONTA FROM DESCON A INNER JOIN DESCON_DETALHE C ON "
                        "C.CONTA = A.CONTA WHERE A.EMPRESA = 1 AND C.BALCO_TCE NOT LIKE '11351%' "
                        "AND EXISTS (SELECT 1 FROM CONPLA_TCE_MES Z INNER JOIN CONPLA_TCE X ON "
                        "X.BALCO = Z.BALCO WHERE Z.BALCO = C.BALCO_TCE AND Z.UG = 1 AND Z.MES > 0 "
                        "AND Z.MES <= 12) ORDER BY A.CONTA",
                        "DELETE FROM DESCON_DETALHE WHERE CONTA = %1",
                        {{"CTA_DISP.txt", "CTA_02", "CONTA: %1, DETALHE DA CONTA"}}},
                // The revenue code of a deduction of the year: its revenue lines are a finding
                // of their own; the deduction's row is left out under the root that counts it.
                RegisterGapCase {
                        "RevenueCodeOfADeduction",
                        false,
                        "SELECT FIRST 1 D.CODRE, D.FICHA FROM RECDEDUCAO E INNER JOIN RECDIS D ON "
                        "D.FICHA "
                        "= E.FICHA INNER JOIN RECORC_DEDUCOES C ON C.CODRE = D.CODRE WHERE "
                        "D.EMPRESA = 1 AND E.DATA <= '2019-12-31' AND E.VALOR <> 0 AND D.CODRE "
                        "NOT LIKE '9%' ORDER BY D.CODRE, D.FICHA",
                        "DELETE FROM RECTAB WHERE CODRE = '%1'",
                        {{"RECEITA.txt", "REC_03", "FICHA: %2, RECEITA: %1"},
                         {"BAL_REC.txt", "BREC_03", "FICHA: %2, RECEITA: %1"}}},
                // An account of the closed year's chart that the entity's journal of that year
                // moved: the previous-year movements read that year's journal.
                RegisterGapCase {
                        "ChartAccountOfThePreviousYearsJournal",
                        true,
                        "SELECT FIRST 1 A.BALCO FROM CONDIA_TCE A INNER JOIN CONPLA_TCE C ON "
                        "C.BALCO = A.BALCO WHERE A.UG = 1 AND C.TIPO = 'A' AND A.IE > 1 AND "
                        "A.DATAE >= '2018-01-01' AND A.DATAE <= '2018-12-31' AND A.DEBIT > 0 "
                        "ORDER BY A.BALCO",
                        "DELETE FROM CONPLA_TCE WHERE BALCO = '%1'",
                        {{"BVMOVANT.TXT", "ANT_07", "UG: 1, CONTA: %1"}}}),
        [](const testing::TestParamInfo<RegisterGapCase> &info) { return info.param.name; });

} // namespace
