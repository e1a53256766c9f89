/*
 * Exercises the in-memory ClientDataSet without a database. It covers field definitions and
 * CreateDataSet, cursor moves, indexes, FindKey and Locate, filters, the change log with
 * CancelUpdates, RevertRecord and MergeChangeLog, field-change and insert/post hooks, the exact
 * error wording, typed accessors, blobs, and calculated and lookup fields. The EntityDataSet
 * fixture appends entities 3, 1 and 2 out of code order and merges the change log, so each test
 * starts with three rows and no pending change. column walks the cursor from First to Eof
 * collecting one field's text, leaving the cursor at the end.
 */
#include "googletest.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/ConversionError.h"
#include "platform/dataset/DataSetError.h"

#include <functional>

namespace {

// The error log of a PAD run: the shape the dataset is used in most.
void defineErrorLog(ClientDataSet &dataSet)
{
    // All definitions are added before CreateDataSet builds the dataset from them.
    dataSet.AddFieldDef({.name = QStringLiteral("SEQ"), .type = FieldType::FixedChar, .size = 10});
    dataSet.AddFieldDef({.name = QStringLiteral("TIPO"), .type = FieldType::FixedChar, .size = 60});
    dataSet.AddFieldDef({.name = QStringLiteral("ID"), .type = FieldType::FixedChar, .size = 60});
    dataSet.AddFieldDef({.name = QStringLiteral("SOLUCAO"), .type = FieldType::Memo});
    dataSet.AddFieldDef({.name = QStringLiteral("CORRIGIR"),
                         .type = FieldType::String,
                         .size = 250,
                         .kind = FieldKind::Calculated});
    // left(250) keeps the calculated text within CORRIGIR's size of 250; a 300-character solution
    // yields 250 characters, as the calculated-field test checks.
    dataSet.SetOnCalcFields([](ClientDataSet &cds) {
        cds.FieldByName(u"CORRIGIR").SetAsString(cds.FieldByName(u"SOLUCAO").AsString().left(250));
    });
    dataSet.CreateDataSet();
}

// Leaves the cursor at Eof, so a caller that needs a position afterwards must move it.
QStringList column(ClientDataSet &dataSet, const QString &fieldName)
{
    QStringList values;
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next())
        values.append(dataSet.FieldByName(fieldName).AsString());
    return values;
}

class EntityDataSet : public testing::Test
{
protected:
    // The codes go in as 3, 1, 2 so that insertion order and index order differ. One name is lower
    // case and one accented, for the case-sensitive Locate checks.
    EntityDataSet()
        : dataSet(QStringLiteral("CdsTravaEntidade"))
    {
        dataSet.AddFieldDef(
                {.name = QStringLiteral("EMPRESA"), .type = FieldType::Integer, .required = true});
        dataSet.AddFieldDef(
                {.name = QStringLiteral("NOME"), .type = FieldType::String, .size = 80});
        dataSet.AddFieldDef({.name = QStringLiteral("TRAVA"), .type = FieldType::Date});
        dataSet.CreateDataSet();
        for (const auto &[code, name] :
             {std::pair(3, "Câmara"), std::pair(1, "Prefeitura"), std::pair(2, "fundo de saúde")}) {
            dataSet.Append();
            dataSet.FieldByName(u"EMPRESA").SetAsInteger(code);
            dataSet.FieldByName(u"NOME").SetAsString(QString::fromUtf8(name));
            dataSet.Post();
        }
        // Merging makes the three appends the baseline: ChangeCount starts at 0, and CancelUpdates
        // or RevertRecord go back to these rows.
        dataSet.MergeChangeLog();
        dataSet.First();
    }

    ClientDataSet dataSet;
};

TEST_F(EntityDataSet, CursorWalksRecordsInInsertionOrderAndStopsAtTheEnd)
{
    EXPECT_EQ(dataSet.RecordCount(), 3);
    // Without an index, rows come in the order they were appended.
    EXPECT_EQ(column(dataSet, QStringLiteral("EMPRESA")), QStringList({"3", "1", "2"}));
    EXPECT_TRUE(dataSet.Eof());
    // At Eof the cursor still reports the last record's number, 3.
    EXPECT_EQ(dataSet.RecNo(), 3);
    dataSet.First();
    EXPECT_EQ(dataSet.RecNo(), 1);
    EXPECT_FALSE(dataSet.Eof());
}

TEST_F(EntityDataSet, IndexOrdersRecordsAndFindKeyAndLocateMoveTheCursor)
{
    dataSet.SetIndexFieldNames(QStringLiteral("EMPRESA"));
    EXPECT_EQ(column(dataSet, QStringLiteral("EMPRESA")), QStringList({"1", "2", "3"}));

    ASSERT_TRUE(dataSet.FindKey({Value(2)}));
    EXPECT_EQ(dataSet.FieldByName(u"NOME").AsString(), QStringLiteral("fundo de saúde"));
    EXPECT_FALSE(dataSet.FindKey({Value(9)}));

    // A case-sensitive Locate misses "Câmara" when searching for "CÂMARA"; the CaseInsensitive
    // option finds it, accents included.
    EXPECT_FALSE(dataSet.Locate(QStringLiteral("NOME"), {Value("CÂMARA")}));
    ASSERT_TRUE(dataSet.Locate(QStringLiteral("NOME"), {Value("CÂMARA")},
                               LocateOption::CaseInsensitive));
    EXPECT_EQ(dataSet.FieldByName(u"EMPRESA").AsInteger(), 3);

    // A posted record takes its place in the index.
    dataSet.Append();
    dataSet.FieldByName(u"EMPRESA").SetAsInteger(0);
    // Code 0 sorts before 1 under the EMPRESA index, so the posted record lands at RecNo 1.
    dataSet.Post();
    EXPECT_EQ(dataSet.RecNo(), 1);
}

TEST_F(EntityDataSet, NamedDescendingIndexOrdersBackwardsAndTakesThePlaceOfTheFieldNames)
{
    // The descending index lists 3, 2, 1. Choosing an index by name clears IndexFieldNames and the
    // reverse also holds; an unknown index name throws.
    dataSet.AddIndex({QStringLiteral("porEmpresa"), QStringLiteral("EMPRESA"),
                      ClientDataSet::IndexOrder::Descending});
    dataSet.SetIndexFieldNames(QStringLiteral("NOME"));
    dataSet.SetIndexName(QStringLiteral("porEmpresa"));
    EXPECT_EQ(column(dataSet, QStringLiteral("EMPRESA")), QStringList({"3", "2", "1"}));
    EXPECT_EQ(dataSet.IndexFieldNames(), QString());
    dataSet.SetIndexFieldNames(QStringLiteral("EMPRESA"));
    EXPECT_EQ(dataSet.IndexName(), QString());
    EXPECT_EQ(column(dataSet, QStringLiteral("EMPRESA")), QStringList({"1", "2", "3"}));
    EXPECT_THROW(dataSet.SetIndexName(QStringLiteral("porNome")), DataSetError);
}

TEST_F(EntityDataSet, FilterHidesRecordsUntilSwitchedOff)
{
    // The filter hides entity 1 while it is on; RecordCount is 3 again once it is switched off.
    dataSet.SetFilter(
            [](const ClientDataSet &cds) { return cds.FieldByName(u"EMPRESA").AsInteger() != 1; });
    dataSet.SetFiltered(true);
    EXPECT_EQ(column(dataSet, QStringLiteral("EMPRESA")), QStringList({"3", "2"}));
    dataSet.SetFiltered(false);
    EXPECT_EQ(dataSet.RecordCount(), 3);
}

TEST_F(EntityDataSet, ChangeLogCountsEditsInsertsAndDeletesAndCancelUpdatesRestores)
{
    dataSet.First();
    dataSet.Edit();
    dataSet.FieldByName(u"NOME").SetAsString(QStringLiteral("Câmara de Vereadores"));
    EXPECT_EQ(dataSet.FieldByName(u"NOME").OldValue(), Value("Câmara"));
    dataSet.Post();
    dataSet.Next();
    dataSet.Delete();
    dataSet.Append();
    dataSet.FieldByName(u"EMPRESA").SetAsInteger(5);
    dataSet.Post();
    dataSet.Last();
    // Appending 5 and then deleting it adds and removes one change, so the count ends at 3: the
    // edit of 3, the delete of 1 and the insert of 4.
    dataSet.Delete(); // an inserted record that is deleted leaves no trace
    dataSet.Append();
    dataSet.FieldByName(u"EMPRESA").SetAsInteger(4);
    dataSet.Post();
    EXPECT_EQ(dataSet.ChangeCount(), 3);
    EXPECT_EQ(column(dataSet, QStringLiteral("EMPRESA")), QStringList({"3", "2", "4"}));

    // CancelUpdates brings back the deleted entity 1 and the old name of 3, and drops the inserted
    // 4.
    dataSet.CancelUpdates();
    EXPECT_EQ(dataSet.ChangeCount(), 0);
    EXPECT_EQ(column(dataSet, QStringLiteral("NOME")),
              QStringList({"Câmara", "Prefeitura", "fundo de saúde"}));
}

TEST_F(EntityDataSet, RevertRecordDropsOnlyTheCurrentRecordsChange)
{
    dataSet.Edit();
    dataSet.FieldByName(u"NOME").SetAsString(QStringLiteral("Câmara de Vereadores"));
    dataSet.Post();
    dataSet.Next();
    dataSet.Edit();
    dataSet.FieldByName(u"NOME").SetAsString(QStringLiteral("Prefeitura Municipal"));
    dataSet.Post();
    // Only the edit of 1 is reverted; the edit of 3 remains as the single change.
    dataSet.RevertRecord();
    EXPECT_EQ(dataSet.FieldByName(u"NOME").AsString(), QStringLiteral("Prefeitura"));
    EXPECT_EQ(dataSet.ChangeCount(), 1);

    // An inserted record goes.
    dataSet.Append();
    dataSet.FieldByName(u"EMPRESA").SetAsInteger(4);
    dataSet.Post();
    // Reverting the appended 4 removes the record, leaving three.
    dataSet.RevertRecord();
    EXPECT_EQ(dataSet.RecordCount(), 3);
    dataSet.First();
    dataSet.RevertRecord();
    EXPECT_EQ(dataSet.ChangeCount(), 0);
    EXPECT_EQ(column(dataSet, QStringLiteral("NOME")),
              QStringList({"Câmara", "Prefeitura", "fundo de saúde"}));
}

// A second edit back to the merged value "Câmara" leaves no change at all.
TEST_F(EntityDataSet, EditThatRestoresTheOriginalValuesLeavesNoChange)
{
    dataSet.Edit();
    dataSet.FieldByName(u"NOME").SetAsString(QStringLiteral("x"));
    dataSet.Post();
    dataSet.Edit();
    dataSet.FieldByName(u"NOME").SetAsString(QStringLiteral("Câmara"));
    dataSet.Post();
    EXPECT_EQ(dataSet.ChangeCount(), 0);
}

TEST_F(EntityDataSet, ChangeHookSeesTheOldValueAndMayRejectSilently)
{
    QStringList seen;
    // The hook receives the field holding the new value and the previous value. Reject restores
    // the previous value without raising. For example "0100" has "00" at offset 2 and is rejected,
    // "0101" is accepted, and "0200" is rejected, leaving "0101". Each later old value is the
    // current one, not the merged original.
    dataSet.SetOnFieldChange(QStringLiteral("NOME"), [&seen](Field &field, const Value &old) {
        seen.append(old.toString() + QStringLiteral(">") + field.AsString());
        return field.AsString().mid(2, 2) == QStringLiteral("00") ? FieldChange::Reject
                                                                  : FieldChange::Accept;
    });
    dataSet.Edit();
    dataSet.FieldByName(u"NOME").SetAsString(QStringLiteral("0100"));
    dataSet.FieldByName(u"NOME").SetAsString(QStringLiteral("0101"));
    EXPECT_EQ(dataSet.FieldByName(u"NOME").AsString(), QStringLiteral("0101"));
    dataSet.FieldByName(u"NOME").SetAsString(QStringLiteral("0200"));
    EXPECT_EQ(dataSet.FieldByName(u"NOME").AsString(), QStringLiteral("0101"));
    EXPECT_EQ(seen, QStringList({"Câmara>0100", "Câmara>0101", "0101>0200"}));
}

TEST_F(EntityDataSet, HooksRunAroundInsertAndPost)
{
    QStringList calls;
    // The expected order is before insert, after insert, before post, after post. The after-insert
    // hook fills EMPRESA, which Post then keeps.
    dataSet.SetBeforeInsert([&calls](ClientDataSet &) { calls.append("before insert"); });
    dataSet.SetAfterInsert([&calls](ClientDataSet &cds) {
        calls.append("after insert");
        cds.FieldByName(u"EMPRESA").SetAsInteger(9);
    });
    dataSet.SetBeforePost([&calls](ClientDataSet &) { calls.append("before post"); });
    dataSet.SetAfterPost([&calls](ClientDataSet &) { calls.append("after post"); });
    dataSet.Insert();
    dataSet.Post();
    EXPECT_EQ(calls, QStringList({"before insert", "after insert", "before post", "after post"}));
    EXPECT_EQ(dataSet.FieldByName(u"EMPRESA").AsInteger(), 9);
    EXPECT_EQ(dataSet.RecNo(), 1); // Insert puts the record before the current one
}

// name becomes the test name, action must throw, and message is the exact wording expected.
struct ErrorCase
{
    const char *name;
    std::function<void(ClientDataSet &)> action;
    QString message;
};

class DataSetErrorTest : public EntityDataSet, public testing::WithParamInterface<ErrorCase>
{ };

TEST_P(DataSetErrorTest, RaisesThePlatformWording)
{
    // Both error types are compared by message; reaching FAIL means nothing was thrown.
    try {
        GetParam().action(dataSet);
        FAIL() << "no error";
    } catch (const DataSetError &error) {
        EXPECT_EQ(error.message(), GetParam().message);
    } catch (const ConversionError &error) {
        EXPECT_EQ(error.message(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
        Errors, DataSetErrorTest,
        testing::Values(
                ErrorCase {"UnknownField", [](ClientDataSet &cds) { cds.FieldByName(u"CNPJ"); },
                           "CdsTravaEntidade: Field 'CNPJ' not found"},
                ErrorCase {"RequiredField",
                           [](ClientDataSet &cds) {
                               // EMPRESA is required, and posting the appended record without it
                               // fails.
                               cds.Append();
                               cds.Post();
                           },
                           "Field 'EMPRESA' must have a value"},
                ErrorCase {"NotEditing",
                           [](ClientDataSet &cds) { cds.FieldByName(u"NOME").SetAsString("x"); },
                           "Dataset not in edit or insert mode"},
                ErrorCase {"PostInBrowse", [](ClientDataSet &cds) { cds.Post(); },
                           "Dataset not in edit or insert mode"},
                ErrorCase {"Closed",
                           [](ClientDataSet &cds) {
                               cds.Close();
                               cds.Edit();
                           },
                           "Cannot perform this operation on a closed dataset"},
                ErrorCase {"DeleteOnEmpty",
                           [](ClientDataSet &cds) {
                               // The fourth delete finds the three records already gone.
                               for (int i = 0; i < 4; ++i)
                                   cds.Delete();
                           },
                           "Cannot perform this operation on an empty dataset"},
                ErrorCase {"KeyViolation",
                           [](ClientDataSet &cds) {
                               // A unique key on EMPRESA makes a second record with code 2 fail on
                               // Post.
                               cds.SetUniqueKeyFields("EMPRESA");
                               cds.Append();
                               cds.FieldByName(u"EMPRESA").SetAsInteger(2);
                               cds.Post();
                           },
                           "Key violation"},
                ErrorCase {
                        "IntegerOutOfRange",
                        [](ClientDataSet &cds) {
                            cds.Edit();
                            // 3000000000 exceeds the 32-bit integer range given in the message.
                            cds.FieldByName(u"EMPRESA").SetAsLargeInt(3000000000);
                        },
                        "3000000000 is not a valid value for field 'EMPRESA'. The allowed range is "
                        "-2147483648 to 2147483647"},
                ErrorCase {"TextThatIsNoInteger",
                           [](ClientDataSet &cds) {
                               cds.Edit();
                               cds.FieldByName(u"EMPRESA").SetAsString("12a");
                           },
                           "'12a' is not a valid integer value"},
                ErrorCase {"TextThatIsNoDate",
                           [](ClientDataSet &cds) {
                               cds.Edit();
                               // February has no 31st day, so the text does not convert to a date.
                               cds.FieldByName(u"TRAVA").SetAsString("31/02/2019");
                           },
                           "'31/02/2019' is not a valid date"}),
        [](const testing::TestParamInfo<ErrorCase> &info) { return info.param.name; });

TEST(ClientDataSetTest, TypedAccessorsReadAndWriteTheScreensTexts)
{
    ClientDataSet dataSet;
    dataSet.AddFieldDef({.name = QStringLiteral("VALOR"), .type = FieldType::Decimal, .scale = 2});
    dataSet.AddFieldDef({.name = QStringLiteral("DATA"), .type = FieldType::Date});
    dataSet.AddFieldDef({.name = QStringLiteral("SIGLA"), .type = FieldType::String, .size = 3});
    dataSet.AddFieldDef({.name = QStringLiteral("ATIVO"), .type = FieldType::Boolean});
    dataSet.CreateDataSet();
    dataSet.Append();
    // A comma is the decimal separator: "1234,5" reads as Decimal(123450, 2), that is 1234.50, and
    // reads back as "1234,50". Dates are day/month/year.
    dataSet.FieldByName(u"VALOR").SetAsString(QStringLiteral("1234,5"));
    dataSet.FieldByName(u"DATA").SetAsString(QStringLiteral("31/12/2019"));
    // SIGLA is three characters wide, so "KGMS" is stored as "KGM".
    dataSet.FieldByName(u"SIGLA").SetAsString(QStringLiteral("KGMS"));
    dataSet.FieldByName(u"ATIVO").SetAsBoolean(true);
    dataSet.Post();

    EXPECT_EQ(dataSet.FieldByName(u"VALOR").AsDecimal(), Decimal(123450, 2));
    EXPECT_EQ(dataSet.FieldByName(u"VALOR").AsString(), QStringLiteral("1234,50"));
    EXPECT_EQ(dataSet.FieldByName(u"DATA").AsDate(), QDate(2019, 12, 31));
    EXPECT_EQ(dataSet.FieldByName(u"SIGLA").AsString(), QStringLiteral("KGM"));
    EXPECT_TRUE(dataSet.FieldByName(u"ATIVO").AsBoolean());
    dataSet.Edit();
    // Clear leaves the date NULL.
    dataSet.FieldByName(u"DATA").Clear();
    dataSet.Post();
    EXPECT_TRUE(dataSet.FieldByName(u"DATA").IsNull());
}

// A blob holds the database's Windows-1252 bytes: text written into it reads back unchanged.
TEST(ClientDataSetTest, BlobTextIsStoredAsWindows1252)
{
    ClientDataSet dataSet;
    dataSet.AddFieldDef({.name = QStringLiteral("OBS"), .type = FieldType::Blob});
    dataSet.CreateDataSet();
    dataSet.Append();
    // Four characters go in and four bytes are stored, one per character, and the text reads back
    // the same.
    dataSet.FieldByName(u"OBS").SetAsString(QStringLiteral("Ação"));
    dataSet.Post();

    EXPECT_EQ(dataSet.FieldByName(u"OBS").AsBytes(), QByteArray("A\xE7\xE3o"));
    EXPECT_EQ(dataSet.FieldByName(u"OBS").AsString(), QStringLiteral("Ação"));
}

TEST(ClientDataSetTest, CalculatedFieldIsComputedWhenTheRecordIsPosted)
{
    ClientDataSet log;
    defineErrorLog(log);
    log.Append();
    // The 300-character solution yields a 250-character CORRIGIR once the record is posted.
    log.FieldByName(u"SOLUCAO").SetAsString(QString(300, QLatin1Char('x')));
    log.Post();
    EXPECT_EQ(log.FieldByName(u"CORRIGIR").AsString(), QString(250, QLatin1Char('x')));
}

TEST(ClientDataSetTest, LookupFieldShowsTheValueOfTheOtherDataSet)
{
    ClientDataSet codes;
    codes.AddFieldDef({.name = QStringLiteral("CODRE"), .type = FieldType::String, .size = 25});
    codes.AddFieldDef({.name = QStringLiteral("NOMRE"), .type = FieldType::String, .size = 60});
    codes.CreateDataSet();
    codes.Append();
    codes.FieldByName(u"CODRE").SetAsString(QStringLiteral("1.1.1"));
    codes.FieldByName(u"NOMRE").SetAsString(QStringLiteral("Impostos"));
    codes.Post();

    ClientDataSet grid;
    grid.AddFieldDef({.name = QStringLiteral("CODRE"), .type = FieldType::String, .size = 25});
    // NOMRE shows the codes row whose CODRE equals this row's CODRE. A code with no match, such as
    // "9.9", shows an empty string, both while editing and after the post.
    grid.AddFieldDef({.name = QStringLiteral("NOMRE"),
                      .type = FieldType::String,
                      .size = 60,
                      .kind = FieldKind::Lookup,
                      .lookupDataSet = &codes,
                      .keyFields = QStringLiteral("CODRE"),
                      .lookupKeyFields = QStringLiteral("CODRE"),
                      .lookupResultField = QStringLiteral("NOMRE")});
    grid.CreateDataSet();
    for (const char *code : {"1.1.1", "9.9"}) {
        grid.Append();
        grid.FieldByName(u"CODRE").SetAsString(QString::fromLatin1(code));
        // The record being edited shows the looked-up value before it is posted.
        EXPECT_EQ(grid.FieldByName(u"NOMRE").AsString(),
                  QString::fromLatin1(code) == u"1.1.1" ? QStringLiteral("Impostos") : QString());
        grid.Post();
    }
    EXPECT_EQ(column(grid, QStringLiteral("NOMRE")), QStringList({"Impostos", ""}));
}

} // namespace
