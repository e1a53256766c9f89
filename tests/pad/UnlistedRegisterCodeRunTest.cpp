#include "RecordingPadObserver.h"
#include "googletest.h"

#include "SamplePadRun.h"

#include "pad/PadFileItems.h"
#include "pad/registers/BudgetRegister.h"
#include "platform/db/Query.h"

#include <QRegularExpression>

#include <vector>

namespace {

// A finding a register file logs for a code the run's commitments use and the file no longer
// lists: the file, the finding's code and its identification as a pattern, where "%1", "%2"...
// stand for the picked columns.
struct ExpectedFinding
{
    const char *fileName;
    const char *code;
    const char *id;
};

// A register row that entity 1's commitments of the year use, picked from the sample and then
// damaged (deleted, or a column the register file selects on emptied), together with the rows of
// the court code lists that would list the code all the same.
struct UnlistedCodeCase
{
    const char *name;
    // The picked key: the first row's columns.
    const char *pick;
    // Statements separated by ";", on the picked columns "%1", "%2"...
    const char *damage;
    std::vector<ExpectedFinding> findings;
};

// Entity 1's commitments of the year, of a budgetary allocation.
#define COMMITMENTS \
    "FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA WHERE B.EMPRESA = 1 AND " \
    "A.VADEM <> 0 AND B.EXTRA = 'N' AND A.DATAE <= '2019-12-31' "

const SampleScale scale {.months = 12, .entities = 3, .rowsPerMonth = 1, .tenders = 0};

QString withPicked(const char *text, const QStringList &picked, bool escaped)
{
    QString result = QString::fromLatin1(text);
    for (qsizetype column = picked.size(); column > 0; --column) {
        const QString value = picked.at(column - 1);
        result.replace(u'%' + QString::number(column),
                       escaped ? QRegularExpression::escape(value) : value);
    }
    return result;
}

QStringList pick(Connection &connection, const char *sql)
{
    Query query(connection, QString::fromLatin1(sql));
    query.execute();
    QStringList columns;
    if (!query.next())
        return columns;
    for (int column = 0; column < query.columnCount(); ++column)
        columns << query.value(column).toString().trimmed();
    return columns;
}

// The state the file's status row ended in.
PadFileState stateOf(const RecordingPadObserver &observer, const QString &fileName)
{
    for (const RecordingPadObserver::Row &row : observer.rows) {
        if (row.fileName == fileName)
            return row.state;
    }
    return PadFileState::Filling;
}

class UnlistedRegisterCodeRunTest : public testing::TestWithParam<UnlistedCodeCase>
{
protected:
    SamplePadRun sample {scale};
};

TEST_P(UnlistedRegisterCodeRunTest, RegisterFileNamesTheCodeTheCommitmentsStillWrite)
{
    const UnlistedCodeCase &damage = GetParam();
    const QStringList picked = pick(sample.connection(), damage.pick);
    ASSERT_FALSE(picked.isEmpty()) << "the sample has no row to damage";
    for (const QString &statement : QString::fromLatin1(damage.damage).split(u';'))
        Query(sample.connection(), withPicked(statement.toLatin1().constData(), picked, false))
                .execute();

    RecordingPadObserver observer;
    const QString folder = sample.runDecemberOfEveryFile(observer);
    ASSERT_FALSE(folder.isEmpty());

    for (const ExpectedFinding &expected : damage.findings) {
        const QString fileName = QString::fromLatin1(expected.fileName);
        SCOPED_TRACE(fileName.toStdString());
        const QRegularExpression pattern(QRegularExpression::anchoredPattern(
                QString::fromLatin1(expected.code) + QStringLiteral("\\|")
                + withPicked(expected.id, picked, true)));
        EXPECT_TRUE(sample.findings().indexOf(pattern) >= 0)
                << pattern.pattern().toStdString() << "\n"
                << sample.findings().join(u'\n').toStdString();
        EXPECT_EQ(stateOf(observer, fileName), PadFileState::Incorrect);
    }
}

const std::vector<UnlistedCodeCase> cases = {
        UnlistedCodeCase {"OrganDeleted",
                          "SELECT FIRST 1 B.ORGAO " COMMITMENTS "ORDER BY 1",
                          "DELETE FROM TABORGAO WHERE ORGAO = '%1';"
                          "DELETE FROM KOVAL_ORGAO WHERE ORGCOD = '%1'",
                          {{"ORGAO.TXT", "ORG_03", "ORGAO: %1, TABORGAO"}}},
        // The organ is registered, and ORGAO leaves it out with its last unit.
        UnlistedCodeCase {"UnitsOfTheOrganDeleted",
                          "SELECT FIRST 1 B.ORGAO, B.UNIDADE " COMMITMENTS "ORDER BY 1, 2",
                          "DELETE FROM TABUNIDADE WHERE ORGAO = '%1';"
                          "DELETE FROM KOVAL_ORGAO WHERE ORGCOD = '%1';"
                          "DELETE FROM KOVAL_UNIORCAM WHERE UNICOD = '%1'",
                          {{"ORGAO.TXT", "ORG_03", "ORGAO: %1, TABUNIDADE"},
                           {"UNIORCAM.TXT", "UNI_03", "UNIORCAM: %1/%2, TABUNIDADE"}}},
        UnlistedCodeCase {"FunctionDeleted",
                          "SELECT FIRST 1 B.FUNCAO " COMMITMENTS "ORDER BY 1",
                          "DELETE FROM TABFUNCAO WHERE FUNCAO = '%1';"
                          "DELETE FROM KOVAL_FUNCAO WHERE FUNCCOD = '%1'",
                          {{"FUNCAO.TXT", "FUN_02", "FUNCAO: %1, TABFUNCAO"}}},
        UnlistedCodeCase {"SubfunctionDeleted",
                          "SELECT FIRST 1 B.SUBFUNCAO " COMMITMENTS "ORDER BY 1",
                          "DELETE FROM TABSUBFUNCAO WHERE SUBFUNCAO = '%1';"
                          "DELETE FROM KOVAL_SUBFUNCAO WHERE SUBFUNCCOD = '%1'",
                          {{"SUBFUNC.TXT", "SUB_02", "SUBFUNC: %1, TABSUBFUNCAO"}}},
        UnlistedCodeCase {"ProgrammeDeleted",
                          "SELECT FIRST 1 B.PROGRAMA " COMMITMENTS "ORDER BY 1",
                          "DELETE FROM TABPROGRAMA WHERE PROGRAMA = '%1';"
                          "DELETE FROM KOVAL_PROGRAMA WHERE PROGCOD = '%1'",
                          {{"PROGRAMA.TXT", "PRG_02", "PROGRAMA: %1, TABPROGRAMA"}}},
        // The register holds four digits, the files write five.
        UnlistedCodeCase {"ProjectOrActivityDeleted",
                          "SELECT FIRST 1 B.PROJATIV " COMMITMENTS "ORDER BY 1",
                          "DELETE FROM TABPROJATIV WHERE PROJATIV = '%1';"
                          "DELETE FROM KOVAL_PROJATIV WHERE PROJCOD = '%1'",
                          {{"PROJATIV.TXT", "PRJ_02", "PROJATIV: 0*%1, TABPROJATIV"}}},
        // The element stays registered; RUBRICA selects valid elements only, and its code list
        // writes its own codes, which never stand for an element of the register. The code is
        // named as EMPENHO writes it: the element's digits after leading zeros.
        UnlistedCodeCase {"ElementWithoutValidity",
                          "SELECT FIRST 1 C.CATEGORIA||C.GRUPO||C.MODALIDADE||C.ELEMENTO "
                          "FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA INNER JOIN "
                          "TABCATEC C ON C.CATEC = A.CATEC WHERE B.EMPRESA = 1 AND A.VADEM <> 0 "
                          "AND B.EXTRA = 'N' AND A.DATAE <= '2019-12-31' ORDER BY 1",
                          "UPDATE TABCATEC SET VALIDO = NULL WHERE "
                          "CATEGORIA||GRUPO||MODALIDADE||ELEMENTO = '%1'",
                          {{"RUBRICA.txt", "RUB_02", "RUBRICA: 0+%1[0-9]*, TABCATEC\\.VALIDO"}}}};

INSTANTIATE_TEST_SUITE_P(Registers, UnlistedRegisterCodeRunTest, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<UnlistedCodeCase> &info) {
                             return info.param.name;
                         });

// Each register the run writes has its case above.
TEST(UnlistedRegisterCodeCases, CoverEveryBudgetRegister)
{
    for (const BudgetRegister &budgetRegister : BudgetRegister::all()) {
        bool covered = false;
        for (const UnlistedCodeCase &damage : cases) {
            for (const ExpectedFinding &expected : damage.findings)
                covered = covered || budgetRegister.codeUse.findingCode == expected.code;
        }
        EXPECT_TRUE(covered) << budgetRegister.codeUse.findingCode.toStdString();
    }
}

// On the sample as it is built, every code the commitments and allocations use is listed: the
// register files log nothing and end as written, for an entity and for a group.
TEST(UnlistedRegisterCodeCleanRunTest, SampleLogsNoUnlistedCode)
{
    SamplePadRun sample {scale};
    for (const QString &groupCode : {QString(), QStringLiteral("2")}) {
        SCOPED_TRACE(groupCode.toStdString());
        RecordingPadObserver observer;
        ASSERT_FALSE(sample.runDecemberOfEveryFile(observer, groupCode).isEmpty());
        for (const BudgetRegister &budgetRegister : BudgetRegister::all()) {
            const QString code = budgetRegister.codeUse.findingCode;
            for (const QString &finding : sample.findings())
                EXPECT_FALSE(finding.startsWith(code + u'|')) << finding.toStdString();
            const QString fileName = PadFileItems::file(budgetRegister.item).fileName;
            EXPECT_EQ(stateOf(observer, fileName), PadFileState::Written) << fileName.toStdString();
        }
    }
}

} // namespace
