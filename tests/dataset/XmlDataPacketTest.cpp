/*
 * Checks that a ClientDataSet writes its field definitions, rows and change log as an XML data
 * packet and reads one back, through a file, bytes or a database blob column. Shared helpers
 * define one field per type, append a row of edge values and check that row on the current record,
 * so a round trip can be compared value by value. Other tests pin the exact text written and load
 * hand-written packets, including one with no encoding declaration. They also expect DataSetError
 * for malformed input.
 */
#include "FixtureDatabase.h"
#include "TestEnvironment.h"
#include "googletest.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSetError.h"

namespace {

// Accents, typographic quotes, the euro sign and the XML specials <, &, " and ' must all survive
// escaping as attribute values.
const QString Accented = QStringLiteral(u"Ação São João – “Ok” € <&> \"aspas\" 'x'");
// Mixes CR LF, a lone LF, a tab and trailing blanks, so any change to whitespace on save or load
// would show.
const QString MemoText = QStringLiteral("linha 1\r\nlinha 2\n\tfim  ");
// The length is given so the leading zero byte does not end the array; the blob must carry every
// byte unchanged.
const QByteArray BlobBytes("\x00\x01\xFF\xFEGIF89a\r\n", 12);
// Carries milliseconds and UTC, so a loaded value equals it only if both are kept.
const QDateTime Moment(QDate(2019, 12, 31), QTime(23, 59, 58, 123), Qt::UTC);

// Defines twelve fields, one per type used here, with SEQ the only required one, then creates the
// empty dataset.
void defineAllTypes(ClientDataSet &dataSet)
{
    const std::vector<FieldDef> fields = {
            {.name = "SEQ", .type = FieldType::FixedChar, .size = 10, .required = true},
            {.name = "NOME", .type = FieldType::String, .size = 80},
            {.name = "QTDE", .type = FieldType::Integer},
            {.name = "ANO", .type = FieldType::SmallInt},
            {.name = "GRANDE", .type = FieldType::LargeInt},
            {.name = "TAXA", .type = FieldType::Float},
            {.name = "VALOR", .type = FieldType::Decimal, .size = 15, .scale = 2},
            {.name = "DATA", .type = FieldType::Date},
            {.name = "MOMENTO", .type = FieldType::DateTime},
            {.name = "ATIVO", .type = FieldType::Boolean},
            {.name = "SOLUCAO", .type = FieldType::Memo},
            {.name = "FOTO", .type = FieldType::Blob},
    };
    for (const FieldDef &field : fields)
        dataSet.AddFieldDef(field);
    dataSet.CreateDataSet();
}

// Appends and posts one record with a value in every field, several near their type's limits, so a
// lossy conversion in the packet shows as a mismatch.
void appendFullRow(ClientDataSet &dataSet)
{
    dataSet.Append();
    dataSet.FieldByName(u"SEQ").SetAsString("DEC_04");
    dataSet.FieldByName(u"NOME").SetAsString(Accented);
    dataSet.FieldByName(u"QTDE").SetAsInteger(-2147483647);
    dataSet.FieldByName(u"ANO").SetAsInteger(2019);
    dataSet.FieldByName(u"GRANDE").SetAsLargeInt(9007199254740993);
    dataSet.FieldByName(u"TAXA").SetAsFloat(0.1);
    dataSet.FieldByName(u"VALOR").SetAsDecimal(Decimal(-123456, 2));
    dataSet.FieldByName(u"DATA").SetAsDate(QDate(2019, 2, 28));
    dataSet.FieldByName(u"MOMENTO").SetAsDateTime(Moment);
    dataSet.FieldByName(u"ATIVO").SetAsBoolean(false);
    dataSet.FieldByName(u"SOLUCAO").SetAsString(MemoText);
    dataSet.FieldByName(u"FOTO").SetAsBytes(BlobBytes);
    dataSet.Post();
}

// Compares the current record with what appendFullRow wrote; the caller positions the dataset
// first.
void expectFullRow(ClientDataSet &dataSet)
{
    EXPECT_EQ(dataSet.FieldByName(u"SEQ").AsString(), QStringLiteral("DEC_04"));
    EXPECT_EQ(dataSet.FieldByName(u"NOME").AsString(), Accented);
    EXPECT_EQ(dataSet.FieldByName(u"QTDE").AsInteger(), -2147483647);
    EXPECT_EQ(dataSet.FieldByName(u"ANO").AsInteger(), 2019);
    EXPECT_EQ(dataSet.FieldByName(u"GRANDE").AsLargeInt(), 9007199254740993);
    EXPECT_EQ(dataSet.FieldByName(u"TAXA").AsFloat(), 0.1);
    EXPECT_EQ(dataSet.FieldByName(u"VALOR").AsDecimal(), Decimal(-123456, 2));
    EXPECT_EQ(dataSet.FieldByName(u"DATA").AsDate(), QDate(2019, 2, 28));
    EXPECT_EQ(dataSet.FieldByName(u"MOMENTO").AsDateTime(), Moment);
    // ATIVO holds false, which must load as a value and not as null.
    EXPECT_FALSE(dataSet.FieldByName(u"ATIVO").IsNull());
    EXPECT_FALSE(dataSet.FieldByName(u"ATIVO").AsBoolean());
    EXPECT_EQ(dataSet.FieldByName(u"SOLUCAO").AsString(), MemoText);
    EXPECT_EQ(dataSet.FieldByName(u"FOTO").AsBytes(), BlobBytes);
}

TEST(XmlDataPacketTest, PacketWrittenAndReadBackKeepsEveryValueAndNull)
{
    ClientDataSet original;
    defineAllTypes(original);
    appendFullRow(original);
    // The second row sets only SEQ, so every other field must come back null.
    original.Append();
    original.FieldByName(u"SEQ").SetAsString("ONLY_SEQ");
    original.Post();
    const QString path = TestEnvironment::newFolder() + QStringLiteral("/LOG_ERROS_KOVAL.XML");
    original.SaveToFile(path);

    ClientDataSet loaded;
    loaded.LoadFromFile(path);
    ASSERT_EQ(loaded.FieldCount(), original.FieldCount());
    for (int i = 0; i < loaded.FieldCount(); ++i) {
        EXPECT_EQ(loaded.Fields(i).FieldName(), original.Fields(i).FieldName());
        EXPECT_EQ(loaded.Fields(i).DataType(), original.Fields(i).DataType());
        EXPECT_EQ(loaded.Fields(i).Size(), original.Fields(i).Size());
    }
    EXPECT_TRUE(loaded.FieldByName(u"SEQ").Required());
    ASSERT_EQ(loaded.RecordCount(), 2);
    expectFullRow(loaded);
    loaded.Next();
    // Starts at 1 to skip SEQ, the only field the second row set.
    for (int i = 1; i < loaded.FieldCount(); ++i)
        EXPECT_TRUE(loaded.Fields(i).IsNull()) << loaded.Fields(i).FieldName().toStdString();
    // Saving the loaded copy must give the very same bytes as the original.
    EXPECT_EQ(loaded.SaveToBytes(), original.SaveToBytes());
}

TEST(XmlDataPacketTest, ChangeLogTravelsWithThePacket)
{
    ClientDataSet original;
    defineAllTypes(original);
    for (const char *seq : {"A", "B"}) {
        original.Append();
        original.FieldByName(u"SEQ").SetAsString(QString::fromLatin1(seq));
        original.Post();
    }
    // A and B become base rows, so only three changes are logged: the edit of A, the deletion of B
    // and the appended full row.
    original.MergeChangeLog();
    original.First();
    original.Edit();
    original.FieldByName(u"NOME").SetAsString(Accented);
    original.Post();
    original.Next();
    original.Delete();
    appendFullRow(original);

    ClientDataSet loaded;
    loaded.LoadFromBytes(original.SaveToBytes());
    EXPECT_EQ(loaded.ChangeCount(), 3);
    // B is deleted, so A and the new row remain, giving 2.
    EXPECT_EQ(loaded.RecordCount(), 2);
    EXPECT_EQ(loaded.FieldByName(u"NOME").AsString(), Accented);
    // A had no NOME before the edit, so its old value is null.
    EXPECT_TRUE(loaded.FieldByName(u"NOME").OldValue().isNull());
    loaded.Next();
    expectFullRow(loaded);

    // Cancelling undoes all three changes: B returns, the new row goes and A's NOME is null again,
    // so each entry is just the code, e.g. "A" plus "" gives "A".
    loaded.CancelUpdates();
    QStringList seqs;
    for (loaded.First(); !loaded.Eof(); loaded.Next())
        seqs.append(loaded.FieldByName(u"SEQ").AsString() + loaded.FieldByName(u"NOME").AsString());
    EXPECT_EQ(seqs, QStringList({"A", "B"}));
}

TEST(XmlDataPacketTest, WritesTheDocumentedLayout)
{
    ClientDataSet dataSet;
    dataSet.AddFieldDef({.name = "SEQ", .type = FieldType::Integer, .required = true});
    dataSet.AddFieldDef({.name = "DESCRICAO", .type = FieldType::String, .size = 80});
    dataSet.AddFieldDef({.name = "VALOR", .type = FieldType::Decimal, .size = 15, .scale = 2});
    dataSet.AddFieldDef({.name = "DATA", .type = FieldType::Date});
    dataSet.AddFieldDef({.name = "OBS", .type = FieldType::Memo});
    dataSet.CreateDataSet();
    dataSet.Append();
    dataSet.FieldByName(u"SEQ").SetAsInteger(1);
    dataSet.FieldByName(u"DESCRICAO").SetAsString("Receitas PSF e PACS");
    // Given with a decimal comma; the expected packet holds 10.50, padded to the field's two
    // decimals.
    dataSet.FieldByName(u"VALOR").SetAsString("10,5");
    dataSet.FieldByName(u"DATA").SetAsDate(QDate(2019, 1, 31));
    dataSet.FieldByName(u"OBS").SetAsString("a\r\nb");
    dataSet.Post();

    // Compared as whole text, so attribute order, the yyyymmdd date, CR LF written as &#13;&#10;
    // and the RowState of the unmerged append must all match.
    EXPECT_EQ(QString::fromUtf8(dataSet.SaveToBytes()),
              QStringLiteral(
                      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                      "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                      "<FIELD attrname=\"SEQ\" fieldtype=\"i4\" required=\"true\"/>"
                      "<FIELD attrname=\"DESCRICAO\" fieldtype=\"string\" WIDTH=\"80\"/>"
                      "<FIELD attrname=\"VALOR\" fieldtype=\"fixed\" DECIMALS=\"2\" WIDTH=\"15\"/>"
                      "<FIELD attrname=\"DATA\" fieldtype=\"date\"/>"
                      "<FIELD attrname=\"OBS\" fieldtype=\"bin.hex\" SUBTYPE=\"Text\"/>"
                      "</FIELDS><PARAMS/></METADATA><ROWDATA>"
                      "<ROW RowState=\"4\" SEQ=\"1\" DESCRICAO=\"Receitas PSF e PACS\" "
                      "VALOR=\"10.50\" DATA=\"20190131\" OBS=\"a&#13;&#10;b\"/>"
                      "</ROWDATA></DATAPACKET>\n"));
}

TEST(XmlDataPacketTest, HandWrittenPacketWithRowStatesLoads)
{
    // The CR LF between elements must be ignored. The first row has no RowState and acts as a base
    // row; the test outcomes show the others act as an inserted row, old and new images of row 3,
    // and a deleted row.
    const QByteArray packet
            = QStringLiteral(
                      "<?xml version=\"1.0\" standalone=\"yes\"?>\r\n"
                      "<DATAPACKET Version=\"2.0\">\r\n<METADATA><FIELDS>\r\n"
                      "<FIELD attrname=\"SEQ\" fieldtype=\"i4\"/>\r\n"
                      "<FIELD attrname=\"DESCRICAO\" fieldtype=\"string\" WIDTH=\"80\"/>\r\n"
                      "<FIELD attrname=\"CONTAS\" fieldtype=\"string\" WIDTH=\"255\"/>\r\n"
                      "<FIELD attrname=\"VALOR\" fieldtype=\"fixed\" DECIMALS=\"2\" "
                      "WIDTH=\"15\"/>\r\n"
                      "<FIELD attrname=\"OBS\" fieldtype=\"bin.hex\" SUBTYPE=\"Text\" "
                      "WIDTH=\"8\"/>\r\n"
                      "<FIELD attrname=\"INICIO\" fieldtype=\"dateTime\"/>\r\n"
                      "<FIELD attrname=\"FIXO\" fieldtype=\"string\" SUBTYPE=\"FixedChar\" "
                      "WIDTH=\"1\"/>\r\n"
                      "</FIELDS><PARAMS CHANGE_LOG=\"2 0 4 4 3 8 5 0 2\"/></METADATA>\r\n"
                      "<ROWDATA>\r\n"
                      "<ROW SEQ=\"1\" DESCRICAO=\"Receitas PSF e PACS\" CONTAS=\"1001;1002\" "
                      "VALOR=\"-7.5\" "
                      "OBS=\"um&#13;&#10;dois\" INICIO=\"20190131T10:30:15000\" FIXO=\"S\"/>\r\n"
                      "<ROW RowState=\"4\" SEQ=\"2\" DESCRICAO=\"Inserida\"/>\r\n"
                      "<ROW RowState=\"1\" SEQ=\"3\" DESCRICAO=\"Antes\"/>\r\n"
                      "<ROW RowState=\"8\" SEQ=\"3\" DESCRICAO=\"Depois\"/>\r\n"
                      "<ROW RowState=\"2\" SEQ=\"4\" DESCRICAO=\"Excluída\"/>\r\n"
                      "</ROWDATA>\r\n</DATAPACKET>\r\n")
                      .toUtf8();
    ClientDataSet dataSet;
    dataSet.LoadFromBytes(packet);

    // fieldtype and SUBTYPE pick the type: fixed loads as Decimal, bin.hex with SUBTYPE Text as
    // Memo, string with SUBTYPE FixedChar as FixedChar.
    EXPECT_EQ(dataSet.FieldByName(u"VALOR").DataType(), FieldType::Decimal);
    EXPECT_EQ(dataSet.FieldByName(u"OBS").DataType(), FieldType::Memo);
    EXPECT_EQ(dataSet.FieldByName(u"FIXO").DataType(), FieldType::FixedChar);
    EXPECT_EQ(dataSet.FieldByName(u"CONTAS").Size(), 255);
    // The deleted row is hidden, leaving three records: base, inserted and row 3's new image. The
    // three changes are the insertion, the modification and the deletion.
    EXPECT_EQ(dataSet.RecordCount(), 3);
    EXPECT_EQ(dataSet.ChangeCount(), 3);
    EXPECT_EQ(dataSet.FieldByName(u"CONTAS").AsString(), QStringLiteral("1001;1002"));
    // -7.5 at scale 2 is -750 hundredths.
    EXPECT_EQ(dataSet.FieldByName(u"VALOR").AsDecimal(), Decimal(-750, 2));
    EXPECT_EQ(dataSet.FieldByName(u"OBS").AsString(), QStringLiteral("um\r\ndois"));
    EXPECT_EQ(dataSet.FieldByName(u"INICIO").AsDateTime(),
              QDateTime(QDate(2019, 1, 31), QTime(10, 30, 15), Qt::UTC));
    dataSet.Last();
    EXPECT_EQ(dataSet.FieldByName(u"DESCRICAO").AsString(), QStringLiteral("Depois"));
    EXPECT_EQ(dataSet.FieldByName(u"DESCRICAO").OldValue(), Value("Antes"));

    // Cancelling drops the inserted row, restores row 3's old image and brings back the deleted
    // row, in that order of rows.
    dataSet.CancelUpdates();
    QStringList rows;
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next())
        rows.append(dataSet.FieldByName(u"DESCRICAO").AsString());
    EXPECT_EQ(rows, QStringList({"Receitas PSF e PACS", "Antes", "Excluída"}));
}

TEST(XmlDataPacketTest, AnsiPacketWithoutEncodingDeclarationLoads)
{
    // With no encoding declared, these raw bytes must still load as the accented text below.
    const QByteArray packet("<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\">"
                            "<METADATA><FIELDS><FIELD attrname=\"NOME\" fieldtype=\"string\" "
                            "WIDTH=\"20\"/></FIELDS><PARAMS/></METADATA><ROWDATA>"
                            "<ROW NOME=\"A\xE7\xE3o \x80\"/></ROWDATA></DATAPACKET>");
    ClientDataSet dataSet;
    dataSet.LoadFromBytes(packet);
    EXPECT_EQ(dataSet.FieldByName(u"NOME").AsString(), QStringLiteral(u"Ação €"));
}

TEST(XmlDataPacketTest, MalformedPacketRaises)
{
    ClientDataSet dataSet;
    // One packet is cut off and the other has a different root element; both must raise
    // DataSetError.
    EXPECT_THROW(dataSet.LoadFromBytes("<DATAPACKET><METADATA>"), DataSetError);
    EXPECT_THROW(dataSet.LoadFromBytes("<?xml version=\"1.0\"?><OTHER/>"), DataSetError);
}

TEST(XmlDataPacketTest, PacketStoredInABlobColumnLoadsFromIt)
{
    // The fixture schema has the table of report files kept in the database.
    FixtureDatabase database;
    ClientDataSet accounts;
    accounts.AddFieldDef({.name = "SEQ", .type = FieldType::Integer});
    accounts.AddFieldDef({.name = "DESCRICAO", .type = FieldType::String, .size = 80});
    accounts.AddFieldDef({.name = "CONTAS", .type = FieldType::String, .size = 255});
    accounts.CreateDataSet();
    accounts.Append();
    accounts.FieldByName(u"SEQ").SetAsInteger(1);
    accounts.FieldByName(u"DESCRICAO").SetAsString("Receitas PSF e PACS");
    accounts.Post();
    // Merged so the stored packet carries no pending change and the loaded copy reports none;
    // CONTAS stays unset to show a null survives.
    accounts.MergeChangeLog();

    ClientDataSet files;
    files.SetConnection(&database.connection());
    files.SetCommandText(QStringLiteral("select * from XMLFORFILES where NOMEARQUIVO =:NOME"));
    // The parameter restricts the query to this file name, so the reopened dataset holds only the
    // row inserted here.
    files.SetParam(QStringLiteral("NOME"), Value("DESPSA_PESSOAL_PI.XML"));
    files.Open();
    files.Append();
    files.FieldByName(u"NOMEARQUIVO").SetAsString("DESPSA_PESSOAL_PI.XML");
    files.FieldByName(u"ARQUIVO").SetAsBytes(accounts.SaveToBytes());
    files.Post();
    // Writes the appended row to the table; the test requires a result of 0 before reading it
    // back.
    ASSERT_EQ(files.ApplyUpdates(-1), 0);

    files.Close();
    // Reopening runs the query again, so the bytes loaded below come from the stored row.
    files.Open();
    ASSERT_EQ(files.RecordCount(), 1);
    ClientDataSet loaded;
    loaded.LoadFromBytes(files.FieldByName(u"ARQUIVO").AsBytes());
    EXPECT_EQ(loaded.FieldByName(u"DESCRICAO").AsString(), QStringLiteral("Receitas PSF e PACS"));
    EXPECT_TRUE(loaded.FieldByName(u"CONTAS").IsNull());
    EXPECT_EQ(loaded.ChangeCount(), 0);
}

} // namespace
