/*
 * Checks how a dataset read from TABEMPRESA stores its pending inserts, edits and deletes through
 * ApplyUpdates, and what happens when a row fails. The tests cover the reconcile handler's Skip,
 * Correct, Abort and Cancel answers, maxErrors of 0 and -1, a missing handler, and a caller's
 * transaction that is committed or rolled back around the apply. The fixture loads basic.sql, adds
 * entities 8 and 9 and opens the dataset indexed by EMPRESA. makeChanges queues four changes, and
 * storedEntities reads the table back so that each test can compare it with the Untouched,
 * AllStored or AllButInsert lists. The last tests cover persistent field definitions and what the
 * provider reads from the select.
 */
#include "FixtureDatabase.h"
#include "googletest.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSetError.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"

#include <stdexcept>

namespace {

// TABEMPRESA after the basic data (1 and 2, members of a group) and the fixture's 8 and 9.
const QString EntitySelect = QStringLiteral(
        "SELECT EMPRESA, NOME, TRAVA, TRAVADIARIO, TIPO, INCORPORADO FROM TABEMPRESA");

class ApplyUpdatesTest : public testing::Test
{
protected:
    // basic.sql supplies entities 1 and 2; 8 gets a lock date and 9 gets none, so the table starts
    // as the four lines of Untouched. The dataset opens in key-fields-only mode, and tests that
    // need the all-fields mode reopen it.
    ApplyUpdatesTest()
        : database({QStringLiteral("basic.sql")})
    {
        database.run(QStringLiteral(
                "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, TRAVA) VALUES (8, 'RPPS', 8, "
                "'2019-03-31');"
                "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (9, 'AUTARQUIA', 1)"));
        open(UpdateMode::KeyFieldsOnly);
    }

    // Closing first lets tests call this on the already open dataset to switch the update mode.
    // The EMPRESA index makes FindKey search by code and keeps rows in code order.
    void open(UpdateMode mode)
    {
        entities.Close();
        entities.SetConnection(&database.connection());
        entities.SetCommandText(EntitySelect);
        entities.SetUpdateMode(mode);
        entities.SetIndexFieldNames(QStringLiteral("EMPRESA"));
        entities.Open();
    }

    // Entity 5 inserted, the lock date of 8 lifted and the name of 1 changed, 9 deleted.
    void makeChanges(int insertedCode = 5)
    {
        // The insert is queued first. With insertedCode 1 it repeats entity 1's key, which is the
        // single failing row that the error tests rely on.
        entities.Append();
        entities.FieldByName(u"EMPRESA").SetAsInteger(insertedCode);
        entities.FieldByName(u"NOME").SetAsString(QStringLiteral("FUNDO MUNICIPAL DE SAÚDE"));
        entities.FieldByName(u"TRAVADIARIO").SetAsDate(QDate(2019, 1, 31));
        entities.Post();
        // An ASSERT inside this void helper returns only from makeChanges; the calling test goes
        // on with fewer changes queued.
        ASSERT_TRUE(entities.FindKey({Value(8)}));
        entities.Edit();
        entities.FieldByName(u"TRAVA").Clear();
        entities.Post();
        ASSERT_TRUE(entities.FindKey({Value(1)}));
        entities.Edit();
        entities.FieldByName(u"NOME").SetAsString(QStringLiteral("PREFEITURA DE SÃO JOÃO"));
        entities.Post();
        ASSERT_TRUE(entities.FindKey({Value(9)}));
        // Deleting 9 is the fourth change, which gives the ChangeCount of 4 that the tests expect
        // after this helper.
        entities.Delete();
    }

    // The table as one line per entity: code, name, lock, journal lock.
    QStringList storedEntities()
    {
        // The read runs over the dataset's own connection and is ordered by code, so its lines
        // compare directly with the expected lists.
        Query query(database.connection(),
                    QStringLiteral("SELECT EMPRESA, NOME, TRAVA, TRAVADIARIO FROM TABEMPRESA "
                                   "ORDER BY EMPRESA"));
        query.execute();
        QStringList lines;
        while (query.next()) {
            // A NULL date becomes an invalid QDate whose ISO text is empty, which is why the lists
            // show "||" where there is no lock.
            lines.append(QStringLiteral("%1|%2|%3|%4")
                                 .arg(query.value(0).toString(), query.value(1).toString(),
                                      query.value(2).toDate().toString(Qt::ISODate),
                                      query.value(3).toDate().toString(Qt::ISODate)));
        }
        return lines;
    }

    FixtureDatabase database;
    // The dataset's name prefixes its error messages, as the field-definition test expects.
    ClientDataSet entities {QStringLiteral("CdsTravaEntidade")};
};

const QStringList Untouched = {"1|PREFEITURA MUNICIPAL||", "2|CÂMARA MUNICIPAL DE VEREADORES||",
                               "8|RPPS|2019-03-31|", "9|AUTARQUIA||"};
// Entity 1 renamed, 5 inserted with only a journal lock, 8's lock cleared and 9 deleted.
const QStringList AllStored = {"1|PREFEITURA DE SÃO JOÃO||", "2|CÂMARA MUNICIPAL DE VEREADORES||",
                               "5|FUNDO MUNICIPAL DE SAÚDE||2019-01-31", "8|RPPS||"};
// Everything but the insert of a second entity 1.
const QStringList AllButInsert
        = {"1|PREFEITURA DE SÃO JOÃO||", "2|CÂMARA MUNICIPAL DE VEREADORES||", "8|RPPS||"};

// Runs the store test once per update mode.
class ApplyUpdatesModeTest : public ApplyUpdatesTest, public testing::WithParamInterface<UpdateMode>
{ };

TEST_P(ApplyUpdatesModeTest, StoresInsertsEditsAndDeletes)
{
    open(GetParam());
    makeChanges();
    // Four changed rows count as four changes: one insert, two edits and one delete.
    EXPECT_EQ(entities.ChangeCount(), 4);
    EXPECT_EQ(entities.ApplyUpdates(-1), 0);
    EXPECT_EQ(entities.ChangeCount(), 0);
    EXPECT_EQ(storedEntities(), AllStored);

    // Stored rows are the new originals: a further edit is located by its stored values
    // (NULL lock date included, as IS NULL in the all-fields mode).
    ASSERT_TRUE(entities.FindKey({Value(8)}));
    entities.Edit();
    entities.FieldByName(u"NOME").SetAsString(QStringLiteral("RPPS MUNICIPAL"));
    entities.Post();
    // A maxErrors of 0 succeeds as long as no row fails.
    EXPECT_EQ(entities.ApplyUpdates(0), 0);
    EXPECT_EQ(storedEntities().last(), QStringLiteral("8|RPPS MUNICIPAL||"));
}

INSTANTIATE_TEST_SUITE_P(Modes, ApplyUpdatesModeTest,
                         testing::Values(UpdateMode::KeyFieldsOnly, UpdateMode::AllFields));

// Another user changes TIPO of entity 8 after the dataset read it, so the dataset still holds the
// old TIPO. In the all-fields mode the test expects the update to find no matching row, the
// handler to get the message, and the table to stay untouched.
TEST_F(ApplyUpdatesTest, AllFieldsModeRefusesARowChangedByAnotherUser)
{
    open(UpdateMode::AllFields);
    database.run(QStringLiteral("UPDATE TABEMPRESA SET TIPO = 3 WHERE EMPRESA = 8"));
    ASSERT_TRUE(entities.FindKey({Value(8)}));
    entities.Edit();
    entities.FieldByName(u"TRAVA").Clear();
    entities.Post();
    QString message;
    entities.SetOnReconcileError([&message](FailedUpdate &update) {
        message = update.message;
        return ReconcileAction::Skip;
    });
    EXPECT_EQ(entities.ApplyUpdates(-1), 1);
    EXPECT_EQ(message, QStringLiteral("Record not found or changed by another user"));
    EXPECT_EQ(storedEntities(), Untouched);
}

// With maxErrors 0, one failed row means nothing is stored and all four changes stay pending.
TEST_F(ApplyUpdatesTest, MaxErrorsZeroStoresNothingWhenOneRowFails)
{
    makeChanges(1); // the insert repeats the key of entity 1
    entities.SetOnReconcileError([](FailedUpdate &) { return ReconcileAction::Skip; });
    EXPECT_EQ(entities.ApplyUpdates(0), 1);
    EXPECT_EQ(storedEntities(), Untouched);
    EXPECT_EQ(entities.ChangeCount(), 4);
}

// With maxErrors -1 the other three rows are stored; only the failed insert stays in the change
// log, and the handler sees it once as an Insert naming the key constraint.
TEST_F(ApplyUpdatesTest, MaxErrorsMinusOneStoresTheOtherRowsAndKeepsTheFailedOne)
{
    makeChanges(1);
    int failures = 0;
    entities.SetOnReconcileError([&failures](FailedUpdate &update) {
        ++failures;
        EXPECT_EQ(update.kind, UpdateKind::Insert);
        EXPECT_THAT(update.message.toStdString(), testing::HasSubstr("PK_TABEMPRESA"));
        return ReconcileAction::Skip;
    });
    EXPECT_EQ(entities.ApplyUpdates(-1), 1);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(storedEntities(), AllButInsert);
    EXPECT_EQ(entities.ChangeCount(), 1);
}

// The handler moves the clashing insert to key 5 and answers Correct. The retry then stores it, so
// the table matches AllStored and the row is found under 5.
TEST_F(ApplyUpdatesTest, ReconcileCorrectsTheRowAndRetries)
{
    makeChanges(1);
    entities.SetOnReconcileError([](FailedUpdate &update) {
        update.setNewValue(QStringLiteral("EMPRESA"), Value(5));
        return ReconcileAction::Correct;
    });
    EXPECT_EQ(entities.ApplyUpdates(0), 0);
    EXPECT_EQ(storedEntities(), AllStored);
    EXPECT_EQ(entities.ChangeCount(), 0);
    EXPECT_TRUE(entities.FindKey({Value(5)}));
}

// Correct with no change made makes the handler run once and count as one error; the other rows
// are still stored because maxErrors is -1.
TEST_F(ApplyUpdatesTest, CorrectionThatChangesNothingCountsAsFailure)
{
    makeChanges(1);
    int calls = 0;
    entities.SetOnReconcileError([&calls](FailedUpdate &) {
        ++calls;
        return ReconcileAction::Correct;
    });
    EXPECT_EQ(entities.ApplyUpdates(-1), 1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(storedEntities(), AllButInsert);
}

// Abort undoes the whole apply even though maxErrors is -1: nothing stored, all four changes
// pending, one error reported.
TEST_F(ApplyUpdatesTest, ReconcileAbortStoresNothing)
{
    makeChanges(1);
    entities.SetOnReconcileError([](FailedUpdate &) { return ReconcileAction::Abort; });
    EXPECT_EQ(entities.ApplyUpdates(-1), 1);
    EXPECT_EQ(storedEntities(), Untouched);
    EXPECT_EQ(entities.ChangeCount(), 4);
}

// A refused delete (entity 1 has group members), insert (a second entity 2) and key change
// (9 to 8) are dropped: the rows show as before; the change that was stored stays.
TEST_F(ApplyUpdatesTest, ReconcileCancelDropsTheRefusedChanges)
{
    ASSERT_TRUE(entities.FindKey({Value(1)}));
    entities.Delete();
    entities.Append();
    entities.FieldByName(u"EMPRESA").SetAsInteger(2);
    entities.FieldByName(u"NOME").SetAsString(QStringLiteral("REPETIDA"));
    entities.Post();
    ASSERT_TRUE(entities.FindKey({Value(9)}));
    entities.Edit();
    entities.FieldByName(u"EMPRESA").SetAsInteger(8);
    entities.Post();
    ASSERT_TRUE(entities.FindKey({Value(2)}));
    entities.Edit();
    entities.FieldByName(u"NOME").SetAsString(QStringLiteral("CÂMARA"));
    entities.Post();
    QList<UpdateKind> refused;
    entities.SetOnReconcileError([&refused](FailedUpdate &update) {
        refused.append(update.kind);
        return ReconcileAction::Cancel;
    });
    // Three refusals are counted as errors and reported in the order delete, insert, modify; the
    // edit of entity 2 is stored.
    EXPECT_EQ(entities.ApplyUpdates(-1), 3);
    EXPECT_EQ(refused, QList({UpdateKind::Delete, UpdateKind::Insert, UpdateKind::Modify}));
    EXPECT_EQ(entities.ChangeCount(), 0);
    QStringList shown;
    for (entities.First(); !entities.Eof(); entities.Next())
        shown.append(entities.FieldByName(u"EMPRESA").AsString() + u'|'
                     + entities.FieldByName(u"NOME").AsString());
    EXPECT_EQ(shown, QStringList({"1|PREFEITURA MUNICIPAL", "2|CÂMARA", "8|RPPS", "9|AUTARQUIA"}));
    EXPECT_EQ(storedEntities(), QStringList({"1|PREFEITURA MUNICIPAL||", "2|CÂMARA||",
                                             "8|RPPS|2019-03-31|", "9|AUTARQUIA||"}));
}

// Without a handler the database error is thrown, yet the rows that did not fail are stored and
// only the failed insert stays pending.
TEST_F(ApplyUpdatesTest, WithoutReconcileHandlerAFailureRaisesTheDatabaseError)
{
    makeChanges(1);
    EXPECT_THROW(entities.ApplyUpdates(-1), DatabaseError);
    EXPECT_EQ(storedEntities(), AllButInsert);
    EXPECT_EQ(entities.ChangeCount(), 1);
}

// The apply joins the caller's transaction. The second apply inside it returns 0 without writing
// again. After the rollback all four changes are pending again, and a later apply stores them.
TEST_F(ApplyUpdatesTest, RolledBackEnclosingTransactionLeavesEveryChangePending)
{
    makeChanges();
    database.connection().startTransaction();
    EXPECT_EQ(entities.ApplyUpdates(-1), 0);
    EXPECT_EQ(entities.ApplyUpdates(-1), 0); // nothing is applied twice in one transaction
    database.connection().rollback();
    EXPECT_EQ(storedEntities(), Untouched);
    EXPECT_EQ(entities.ChangeCount(), 4);

    EXPECT_EQ(entities.ApplyUpdates(-1), 0);
    EXPECT_EQ(storedEntities(), AllStored);
    EXPECT_EQ(entities.ChangeCount(), 0);
}

// Once the caller commits, the changes are settled and a second apply has nothing to store.
TEST_F(ApplyUpdatesTest, CommittedEnclosingTransactionIsNotAppliedAgain)
{
    makeChanges();
    database.connection().startTransaction();
    EXPECT_EQ(entities.ApplyUpdates(-1), 0);
    database.connection().commit();
    EXPECT_EQ(entities.ApplyUpdates(-1), 0);
    EXPECT_EQ(entities.ChangeCount(), 0);
    EXPECT_EQ(storedEntities(), AllStored);
}

// Rows stored inside a transaction are edited again, in it and after it ended.
class LaterEditTest : public ApplyUpdatesTest, public testing::WithParamInterface<bool>
{
protected:
    // The ASSERT returns only from rename when the code is missing.
    void rename(int code, const QString &name)
    {
        ASSERT_TRUE(entities.FindKey({Value(code)}));
        entities.Edit();
        entities.FieldByName(u"NOME").SetAsString(name);
        entities.Post();
    }
};

// The all-fields mode makes each later edit locate its row by the values the dataset believes are
// stored, so those values must match the table after either outcome.
TEST_P(LaterEditTest, LaterEditsOfStoredRowsAreStoredWhateverTheTransactionsOutcome)
{
    const bool commit = GetParam();
    open(UpdateMode::AllFields);
    makeChanges();
    database.connection().startTransaction();
    EXPECT_EQ(entities.ApplyUpdates(-1), 0);
    rename(8, QStringLiteral("RPPS NOVO")); // stored again in the same transaction
    EXPECT_EQ(entities.ApplyUpdates(-1), 0);
    rename(1, QStringLiteral("PREFEITURA")); // edited after the transaction ended
    if (commit)
        database.connection().commit();
    else
        database.connection().rollback();
    // Entity 5 was inserted by the apply inside the transaction; it is renamed and then deleted,
    // and the final table has no 5 in either case.
    rename(5, QStringLiteral("FUNDO"));
    ASSERT_TRUE(entities.FindKey({Value(5)}));
    entities.Delete();

    EXPECT_EQ(entities.ApplyUpdates(-1), 0);
    EXPECT_EQ(entities.ChangeCount(), 0);
    EXPECT_EQ(storedEntities(), QStringList({"1|PREFEITURA||", "2|CÂMARA MUNICIPAL DE VEREADORES||",
                                             "8|RPPS NOVO||"}));
}

// Names the two instances "Committed" and "RolledBack".
INSTANTIATE_TEST_SUITE_P(Outcomes, LaterEditTest, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool> &info) {
                             return info.param ? "Committed" : "RolledBack";
                         });

// A failed row with maxErrors 0 stores nothing, and the caller's transaction can still be
// committed. All four changes stay pending.
TEST_F(ApplyUpdatesTest, FailedRowInsideEnclosingTransactionLeavesTheTransactionUsable)
{
    makeChanges(1);
    database.connection().startTransaction();
    entities.SetOnReconcileError([](FailedUpdate &) { return ReconcileAction::Skip; });
    EXPECT_EQ(entities.ApplyUpdates(0), 1);
    database.connection().commit();
    EXPECT_EQ(storedEntities(), Untouched);
    EXPECT_EQ(entities.ChangeCount(), 4);
}

// An exception from the handler leaves the apply. After the caller commits, neither the lock edit
// nor the clashing insert is in the table, and both stay pending.
TEST_F(ApplyUpdatesTest, HandlerThatThrowsInsideEnclosingTransactionLeavesNothingStored)
{
    ASSERT_TRUE(entities.FindKey({Value(8)}));
    entities.Edit();
    entities.FieldByName(u"TRAVA").Clear();
    entities.Post();
    entities.Append();
    entities.FieldByName(u"EMPRESA").SetAsInteger(1);
    entities.FieldByName(u"NOME").SetAsString(QStringLiteral("REPETIDA"));
    entities.Post();
    database.connection().startTransaction();
    entities.SetOnReconcileError(
            [](FailedUpdate &) -> ReconcileAction { throw std::runtime_error("screen closed"); });
    EXPECT_THROW(entities.ApplyUpdates(-1), std::runtime_error);
    database.connection().commit();
    EXPECT_EQ(storedEntities(), Untouched);
    EXPECT_EQ(entities.ChangeCount(), 2);
}

// A COUNT(*) result names no table, and applying with no pending change still returns 0.
TEST_F(ApplyUpdatesTest, ApplyWithoutChangesNeedsNoTable)
{
    entities.Close();
    entities.SetCommandText(QStringLiteral("SELECT COUNT(*) AS TOTAL FROM TABEMPRESA"));
    entities.Open();
    EXPECT_EQ(entities.ApplyUpdates(0), 0);
}

// With field definitions, only those columns are read, in definition order, so NOME is Fields(0)
// although the select lists EMPRESA first. An edit through them is stored by key.
TEST_F(ApplyUpdatesTest, PersistentFieldsReadTheirColumnsAndApplyThroughThem)
{
    entities.Close();
    entities.AddFieldDef({.name = "NOME", .type = FieldType::String, .size = 80});
    entities.AddFieldDef({.name = "EMPRESA", .type = FieldType::Integer, .required = true});
    entities.Open();
    ASSERT_EQ(entities.FieldCount(), 2);
    ASSERT_TRUE(entities.FindKey({Value(9)}));
    EXPECT_EQ(entities.Fields(0).AsString(), QStringLiteral("AUTARQUIA"));
    entities.Edit();
    entities.Fields(0).SetAsString(QStringLiteral("AUTARQUIA MUNICIPAL"));
    entities.Post();
    EXPECT_EQ(entities.ApplyUpdates(0), 0);
    EXPECT_EQ(storedEntities().last(), QStringLiteral("9|AUTARQUIA MUNICIPAL||"));

    struct Case
    {
        FieldDef field;
        QString message;
    };
    // Each pass clears the definitions, so the single wrong one is what Open checks. The test
    // expects Open to throw DataSetError and leave the dataset closed.
    for (const Case &wrong :
         {Case {{.name = "CNPJ"}, "CdsTravaEntidade: Field 'CNPJ' not found"},
          Case {{.name = "TRAVA", .type = FieldType::Integer},
                "CdsTravaEntidade: Field 'TRAVA' is not of the expected type"}}) {
        entities.Close();
        entities.ClearFieldDefs();
        entities.AddFieldDef(wrong.field);
        try {
            entities.Open();
            ADD_FAILURE() << "opened with " << wrong.field.name.toStdString();
        } catch (const DataSetError &error) {
            EXPECT_EQ(error.message(), wrong.message);
        }
        EXPECT_FALSE(entities.Active());
    }
}

// Named parameters are bound by name. RPPS matches entity 8 by name and COD matches 2, giving two
// rows. Field types, the required flag, the key flag and the table name come from the select's
// table.
TEST_F(ApplyUpdatesTest, ProviderReadsParametersTypesAndRequiredFlags)
{
    entities.Close();
    entities.SetCommandText(EntitySelect + QStringLiteral(" WHERE NOME = :NOME OR EMPRESA = :COD"));
    entities.SetParam(QStringLiteral("NOME"), Value("RPPS"));
    entities.SetParam(QStringLiteral("COD"), Value(2));
    entities.Open();
    EXPECT_EQ(entities.RecordCount(), 2);
    EXPECT_EQ(entities.FieldByName(u"TRAVA").DataType(), FieldType::Date);
    EXPECT_EQ(entities.FieldByName(u"INCORPORADO").DataType(), FieldType::FixedChar);
    EXPECT_TRUE(entities.FieldByName(u"NOME").Required());
    EXPECT_TRUE(entities.FieldByName(u"EMPRESA").IsKey());
    EXPECT_FALSE(entities.FieldByName(u"NOME").IsKey());
    EXPECT_EQ(entities.TableName(), QStringLiteral("TABEMPRESA"));

    // Refresh reruns the query with the same parameters, so entity 1, now named RPPS, joins the
    // result and the count becomes 3.
    database.run(QStringLiteral("UPDATE TABEMPRESA SET NOME = 'RPPS' WHERE EMPRESA = 1"));
    entities.Last();
    entities.Refresh();
    EXPECT_EQ(entities.RecordCount(), 3);
    EXPECT_EQ(entities.RecNo(), 2);
}

} // namespace
