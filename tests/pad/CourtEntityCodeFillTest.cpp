/*
 * Tests CourtEntityCodeFill::fill on entities prepared by LockedEntities::script, passing the
 * test's connection and a dataset over TABEMPRESA. The fill must store the court codes without
 * changing the lock dates. It must lift both locks before each update, and leave the dataset
 * closed when there is nothing to fill. Each failure case sets up a database object that makes one
 * step fail. The fill must then roll back everything, report which step failed, and leave no
 * transaction open.
 */
#include "FixtureDatabase.h"
#include "LockedEntities.h"
#include "googletest.h"

#include "pad/CourtEntityCodeFill.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/db/DatabaseError.h"

namespace {

class CourtEntityCodeFillTest : public testing::Test
{
protected:
    CourtEntityCodeFillTest()
    {
        // The entities and their lock dates come from LockedEntities, on top of basic.sql.
        database.run(LockedEntities::script());
        lockDates.SetConnection(&database.connection());
        lockDates.SetCommandText(QStringLiteral(
                "select EMPRESA, NOME, TRAVA, TRAVADIARIO, TIPO, INCORPORADO from TABEMPRESA"));
    }

    QStringList storedRows() { return LockedEntities::storedRows(database.connection()); }

    // The general lock date of entity 1 as the dataset shows it.
    QString shownGeneralLock()
    {
        // FindKey searches on the index fields, so the index is set to EMPRESA first.
        lockDates.SetIndexFieldNames(QStringLiteral("EMPRESA"));
        // "(none)" when entity 1 is not found, so the comparison fails with a visible value.
        return lockDates.FindKey({Value(1)}) ? lockDates.FieldByName(u"TRAVA").AsString()
                                             : QStringLiteral("(none)");
    }

    FixtureDatabase database {{QStringLiteral("basic.sql")}};
    ClientDataSet lockDates {QStringLiteral("CdsTravaEntidade")};
};

TEST_F(CourtEntityCodeFillTest, FillsTheCodesAndKeepsEveryLockDate)
{
    CourtEntityCodeFill::fill(database.connection(), lockDates);

    EXPECT_EQ(storedRows(), LockedEntities::filledRows());
    // The dataset still shows entity 1's general lock as it was before the fill.
    EXPECT_EQ(shownGeneralLock(), QStringLiteral("31/03/2019"));
    EXPECT_FALSE(database.connection().inTransaction());
}

// As the accounting product does, the database refuses to change an entity while either of its
// locks is set: the fill passes only when it lifted both the general and the journal lock.
TEST_F(CourtEntityCodeFillTest, LiftsBothLocksOfEachEntityBeforeTheUpdate)
{
    // The trigger rejects a change of CODAUDESP on a non-incorporated entity while TRAVA or
    // TRAVADIARIO is set.
    database.run(QStringLiteral("CREATE EXCEPTION E_TRAVADA 'entidade travada';"
                                "SET TERM ^ ;"
                                "CREATE TRIGGER TABEMPRESA_TRAVADA FOR TABEMPRESA BEFORE UPDATE AS "
                                "BEGIN IF (NEW.CODAUDESP IS DISTINCT FROM OLD.CODAUDESP "
                                "AND COALESCE(OLD.INCORPORADO, 'N') <> 'S' "
                                "AND (OLD.TRAVA IS NOT NULL OR OLD.TRAVADIARIO IS NOT NULL)) THEN "
                                "EXCEPTION E_TRAVADA; END^"
                                "SET TERM ; ^"));

    CourtEntityCodeFill::fill(database.connection(), lockDates);

    EXPECT_EQ(storedRows(), LockedEntities::filledRows());
}

TEST_F(CourtEntityCodeFillTest, NothingToFillTouchesNothing)
{
    // Every entity already has a code, so the fill has nothing to do.
    database.run(QStringLiteral("UPDATE TABEMPRESA SET CODAUDESP = 7"));
    CourtEntityCodeFill::fill(database.connection(), lockDates);
    // The lock-date dataset is never opened when nothing is filled.
    EXPECT_FALSE(lockDates.Active());
}

struct FailureCase
{
    const char *name;
    // Makes one step of the fill fail.
    const char *sabotage;
    // The text the error message must start with.
    const char *reportedStep;
};

class CourtEntityCodeFillFailureTest : public CourtEntityCodeFillTest,
                                       public testing::WithParamInterface<FailureCase>
{ };

TEST_P(CourtEntityCodeFillFailureTest, RollsEverythingBackAndSaysWhichStepFailed)
{
    // The sabotage runs before the fill, so the failing step meets it.
    database.run(QString::fromUtf8(GetParam().sabotage));

    try {
        CourtEntityCodeFill::fill(database.connection(), lockDates);
        // Reached only if fill returned without throwing.
        FAIL() << "the fill succeeded";
    } catch (const DatabaseError &error) {
        EXPECT_TRUE(error.message().startsWith(QString::fromUtf8(GetParam().reportedStep)))
                << error.message().toStdString();
        EXPECT_TRUE(error.message().contains(
                QStringLiteral("\rNenhuma alteração foi gravada: as datas de trava das entidades "
                               "continuam como estavam.\rMensagem do banco de dados: ")));
    }

    // After any failure the stored rows, the dataset's lock date and the transaction state are
    // exactly as before the fill.
    EXPECT_EQ(storedRows(), LockedEntities::originalRows());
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
