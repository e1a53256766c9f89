#include "FixtureDatabase.h"
#include "googletest.h"

#include "pad/CourtEntityCodeFill.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"

namespace {

// Entities 1 and 2 of basic.sql locked, and an incorporated entity 3 whose dates the fill leaves
// alone; no entity has its court code yet.
const QString lockedEntities = QStringLiteral(
        "UPDATE TABEMPRESA SET TRAVA = '2019-03-31', TRAVADIARIO = '2019-02-28' WHERE EMPRESA = 1;"
        "UPDATE TABEMPRESA SET TRAVA = '2019-04-30' WHERE EMPRESA = 2;"
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, INCORPORADO, TRAVA, TRAVADIARIO) "
        "VALUES (3, 'AUTARQUIA INCORPORADA', 2, 'S', '2018-12-31', '2018-12-31')");

// Per entity: code, general lock, journal lock, court code ("-" for none).
const QStringList originalRows {QStringLiteral("1 31/03/2019 28/02/2019 -"),
                                QStringLiteral("2 30/04/2019 - -"),
                                QStringLiteral("3 31/12/2018 31/12/2018 -")};

QString text(const Value &value)
{
    if (value.isNull())
        return QStringLiteral("-");
    if (value.type() == Value::Type::Date)
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return value.toString();
}

class CourtEntityCodeFillTest : public testing::Test
{
protected:
    CourtEntityCodeFillTest()
    {
        database.run(lockedEntities);
        lockDates.SetConnection(&database.connection());
        lockDates.SetCommandText(QStringLiteral(
                "select EMPRESA, NOME, TRAVA, TRAVADIARIO, TIPO, INCORPORADO from TABEMPRESA"));
    }

    QStringList storedRows()
    {
        Query query(database.connection(),
                    QStringLiteral("select EMPRESA, TRAVA, TRAVADIARIO, CODAUDESP from TABEMPRESA "
                                   "order by EMPRESA"));
        query.execute();
        QStringList rows;
        while (query.next()) {
            rows.append(QStringList {text(query.value(0)), text(query.value(1)),
                                     text(query.value(2)), text(query.value(3))}
                                .join(u' '));
        }
        return rows;
    }

    // The general lock date of entity 1 as the dataset shows it.
    QString shownGeneralLock()
    {
        lockDates.SetIndexFieldNames(QStringLiteral("EMPRESA"));
        return lockDates.FindKey({Value(1)}) ? lockDates.FieldByName(u"TRAVA").AsString()
                                             : QStringLiteral("(none)");
    }

    FixtureDatabase database {{QStringLiteral("basic.sql")}};
    ClientDataSet lockDates {QStringLiteral("CdsTravaEntidade")};
};

TEST_F(CourtEntityCodeFillTest, FillsTheCodesAndKeepsEveryLockDate)
{
    CourtEntityCodeFill::fill(database.connection(), lockDates);

    EXPECT_EQ(storedRows(), (QStringList {QStringLiteral("1 31/03/2019 28/02/2019 1"),
                                          QStringLiteral("2 30/04/2019 - 2"),
                                          QStringLiteral("3 31/12/2018 31/12/2018 3")}));
    EXPECT_EQ(shownGeneralLock(), QStringLiteral("31/03/2019"));
    EXPECT_FALSE(database.connection().inTransaction());
}

TEST_F(CourtEntityCodeFillTest, NothingToFillTouchesNothing)
{
    database.run(QStringLiteral("UPDATE TABEMPRESA SET CODAUDESP = 7"));
    CourtEntityCodeFill::fill(database.connection(), lockDates);
    EXPECT_FALSE(lockDates.Active());
}

struct FailureCase
{
    const char *name;
    // Makes one step of the fill fail.
    const char *sabotage;
    const char *reportedStep;
};

class CourtEntityCodeFillFailureTest : public CourtEntityCodeFillTest,
                                       public testing::WithParamInterface<FailureCase>
{ };

TEST_P(CourtEntityCodeFillFailureTest, RollsEverythingBackAndSaysWhichStepFailed)
{
    database.run(QString::fromUtf8(GetParam().sabotage));

    try {
        CourtEntityCodeFill::fill(database.connection(), lockDates);
        FAIL() << "the fill succeeded";
    } catch (const DatabaseError &error) {
        EXPECT_TRUE(error.message().startsWith(QString::fromUtf8(GetParam().reportedStep)))
                << error.message().toStdString();
        EXPECT_TRUE(error.message().contains(
                QStringLiteral("\rNenhuma alteração foi gravada: as datas de trava das entidades "
                               "continuam como estavam.\rMotivo: ")));
    }

    EXPECT_EQ(storedRows(), originalRows);
    EXPECT_EQ(shownGeneralLock(), QStringLiteral("31/03/2019"));
    EXPECT_FALSE(database.connection().inTransaction());
}

INSTANTIATE_TEST_SUITE_P(
        Steps, CourtEntityCodeFillFailureTest,
        testing::Values(
                FailureCase {
                        "Lift",
                        "CREATE EXCEPTION E_TRAVA 'trava obrigatoria';"
                        "SET TERM ^ ;"
                        "CREATE TRIGGER TABEMPRESA_SEM_LIBERAR FOR TABEMPRESA BEFORE UPDATE AS "
                        "BEGIN IF (NEW.EMPRESA = 2 AND NEW.TRAVA IS NULL) THEN "
                        "EXCEPTION E_TRAVA; END^"
                        "SET TERM ; ^",
                        "Não foi possível liberar as travas das entidades"},
                FailureCase {"Update",
                             "ALTER TABLE TABEMPRESA ADD CONSTRAINT CK_CODAUDESP "
                             "CHECK (CODAUDESP IS NULL OR CODAUDESP > 100)",
                             "Não foi possível preencher o código das entidades no Tribunal"},
                // The restore of entity 2 fails after that of entity 1 was stored.
                FailureCase {"Restore",
                             "CREATE EXCEPTION E_TRAVA 'trava recusada';"
                             "SET TERM ^ ;"
                             "CREATE TRIGGER TABEMPRESA_SEM_RESTAURAR FOR TABEMPRESA BEFORE UPDATE "
                             "AS BEGIN IF (NEW.EMPRESA = 2 AND OLD.TRAVA IS NULL AND NEW.TRAVA IS "
                             "NOT NULL) THEN EXCEPTION E_TRAVA; END^"
                             "SET TERM ; ^",
                             "Não foi possível restaurar as datas de trava das entidades."}),
        [](const testing::TestParamInfo<FailureCase> &info) { return info.param.name; });

} // namespace
