/*
 * Exercises ReportFileStore, which moves XML packets between a disk folder and the XMLFORFILES
 * table of the current- or previous-year database. The fixture gives each test its own pair of
 * databases and a new folder, and builds the store over both connections and that folder. Its
 * helpers write and read disk files, and list or insert table rows directly, so outcomes are
 * checked without going through the store. The tests cover importing, which upper-cases names and
 * renames the file to _IMPORTADO_ once it is stored, replacing a stored name, creating the PI file
 * twice, ReportFileError on failure, and reading the chosen year. The last test checks
 * AccountCondition::build.
 */
#include "AccountListFile.h"
#include "FiscalDatabases.h"
#include "TestEnvironment.h"
#include "googletest.h"

#include "platform/db/Query.h"
#include "reports/AccountCondition.h"
#include "reports/ReportFileStore.h"

#include <QDir>
#include <QFile>

using namespace Qt::Literals::StringLiterals;

namespace {

// The store is declared after databases and folder, so both exist before its initializer uses
// them.
class ReportFileStoreTest : public testing::Test
{
protected:
    void writeDiskFile(const QString &name, const QByteArray &contents)
    {
        QFile file(folder + u'/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }

    QByteArray diskFile(const QString &name) const
    {
        QFile file(folder + u'/' + name);
        // A missing file reads as empty bytes instead of failing the test.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Lists files only, sorted by name, so folders never appear in the comparisons.
    QStringList diskFiles() const { return QDir(folder).entryList(QDir::Files, QDir::Name); }

    // NOMEARQUIVO and ARQUIVO of every stored row.
    std::vector<std::pair<QString, QByteArray>> storedRows(FixtureDatabase &database)
    {
        // Ordering by name keeps row lists comparable between calls.
        Query query(database.connection(), u"select NOMEARQUIVO, ARQUIVO from XMLFORFILES "
                                           "order by NOMEARQUIVO"_s);
        query.execute();
        std::vector<std::pair<QString, QByteArray>> rows;
        while (query.next())
            rows.emplace_back(query.value(0).toString(), query.value(1).toBytes());
        return rows;
    }

    void storeRow(FixtureDatabase &database, const QString &name, const QByteArray &contents)
    {
        Query insert(database.connection(),
                     u"insert into XMLFORFILES (NOMEARQUIVO, ARQUIVO) values (?, ?)"_s);
        // Inserts bypass the store, so the name is stored exactly as given.
        insert.bindAll({name, contents});
        insert.execute();
    }

    FiscalDatabases databases;
    QString folder = TestEnvironment::newFolder();
    ReportFileStore store {databases.current().connection(), databases.previous().connection(),
                           folder};
};

TEST_F(ReportFileStoreTest, DiskFileOfAnyCaseIsStoredUnderItsUpperCaseNameThenRenamed)
{
    const QByteArray packet = AccountListFile::packet(u"0101"_s);
    writeDiskFile(u"despsa_pessoal_pi.xml"_s, packet);
    // An older import already holds the target name; after the import it holds the new packet, so
    // the rename replaces it.
    writeDiskFile(u"_IMPORTADO_DESPSA_PESSOAL_PI.XML"_s, "older import");

    // The name is asked for in upper case, yet the lower-case file on disk is found.
    EXPECT_TRUE(store.ImportaArquivoXML(u"DESPSA_PESSOAL_PI.XML"_s));

    const auto rows = storedRows(databases.current());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].first, u"DESPSA_PESSOAL_PI.XML");
    EXPECT_EQ(rows[0].second, packet);
    EXPECT_EQ(diskFiles(), QStringList {u"_IMPORTADO_DESPSA_PESSOAL_PI.XML"_s});
    EXPECT_EQ(diskFile(u"_IMPORTADO_DESPSA_PESSOAL_PI.XML"_s), packet);
    // An import writes only to the current year's table.
    EXPECT_TRUE(storedRows(databases.previous()).empty());
}

TEST_F(ReportFileStoreTest, StoringANameTwiceKeepsOneRowWithTheLastContents)
{
    ClientDataSet file;
    file.LoadFromBytes(AccountListFile::packet(u"0101"_s));
    store.GravaArquivoXML(file, u"despsa_pessoal_ro.xml"_s);
    file.Edit();
    file.FieldByName(u"CONTAS").SetAsString(u"0202"_s);
    file.Post();
    // The same name in another case replaces the first row instead of adding a second one.
    store.GravaArquivoXML(file, u"DESPSA_PESSOAL_RO.XML"_s);

    const auto rows = storedRows(databases.current());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].first, u"DESPSA_PESSOAL_RO.XML");
    ClientDataSet stored;
    store.CarregaArquivoXML(stored, u"DESPSA_PESSOAL_RO.XML"_s, false);
    EXPECT_EQ(AccountCondition::contas(stored), u"0202");
}

TEST_F(ReportFileStoreTest, CreatingThePiFileTwiceChangesNothing)
{
    store.CRIA_XML_PI();
    const auto first = storedRows(databases.current());
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].first, u"DESPSA_PESSOAL_PI.XML");

    ClientDataSet stored;
    store.CarregaArquivoXML(stored, ReportFileStore::ArquivoPI, false);
    ASSERT_EQ(stored.RecordCount(), 1);
    EXPECT_EQ(stored.FieldByName(u"SEQ").AsInteger(), 1);
    EXPECT_EQ(stored.FieldByName(u"DESCRICAO").AsString(), u"Receitas PSF e PACS");
    EXPECT_EQ(AccountCondition::contas(stored), QString());

    // A new store instance, so creating the file again cannot lean on state held by the first
    // store.
    ReportFileStore again(databases.current().connection(), databases.previous().connection(),
                          folder);
    again.CRIA_XML_PI();
    EXPECT_EQ(storedRows(databases.current()), first);
}

TEST_F(ReportFileStoreTest, RefusedFileIsReportedAndKeepsItsName)
{
    // The CHECK constraint makes the insert of this one name fail.
    databases.current().run(
            u"ALTER TABLE XMLFORFILES ADD CONSTRAINT CK_RECUSADO CHECK (NOMEARQUIVO <> "
            "'DESPSA_PESSOAL_PI.XML')"_s);
    writeDiskFile(u"Despsa_Pessoal_PI.xml"_s, AccountListFile::packet(u"0101"_s));

    try {
        store.ImportaArquivoXML(ReportFileStore::ArquivoPI);
        ADD_FAILURE() << "a refused file was taken as imported";
    } catch (const ReportFileError &error) {
        EXPECT_TRUE(error.message().startsWith(
                u"O arquivo DESPSA_PESSOAL_PI.XML não foi gravado no banco de dados: "_s))
                << error.message().toStdString();
    }
    // A failed insert leaves the file under its original mixed-case name, and no row is stored.
    EXPECT_EQ(diskFiles(), QStringList {u"Despsa_Pessoal_PI.xml"_s});
    EXPECT_TRUE(storedRows(databases.current()).empty());
}

TEST_F(ReportFileStoreTest, FileThatCannotBeRenamedIsReportedAndKeepsItsName)
{
    // A folder in the way of the new name cannot be replaced by the file.
    ASSERT_TRUE(QDir(folder).mkpath(u"_IMPORTADO_DESPSA_PESSOAL_PI.XML/dentro"_s));
    const QByteArray packet = AccountListFile::packet(u"0101"_s);
    writeDiskFile(u"DESPSA_PESSOAL_PI.XML"_s, packet);

    EXPECT_THROW(store.ImportaArquivoXML(ReportFileStore::ArquivoPI), ReportFileError);
    EXPECT_EQ(diskFile(u"DESPSA_PESSOAL_PI.XML"_s), packet);
    const auto rows = storedRows(databases.current());
    ASSERT_EQ(rows.size(), 1u);
    // The error is thrown after storing, so the row stays while the file keeps its name.
    EXPECT_EQ(rows[0].second, packet);
}

TEST_F(ReportFileStoreTest, ReadingForACalculationImportsNothingAndReadsTheChosenYear)
{
    storeRow(databases.previous(), ReportFileStore::ArquivoRO, AccountListFile::packet(u"0303"_s));
    writeDiskFile(u"DESPSA_PESSOAL_RO.XML"_s, AccountListFile::packet(u"0909"_s));

    ClientDataSet previous;
    // true reads the previous year's row, 0303; the 0909 file on disk is not read.
    store.CarregaArquivoXML(previous, ReportFileStore::ArquivoRO, true);
    EXPECT_EQ(AccountCondition::contas(previous), u"0303");

    ClientDataSet current;
    current.AddFieldDef({.name = u"CONTAS"_s, .size = 255});
    current.CreateDataSet();
    // The current year has no row, so the prepared set stays empty, and the disk file is neither
    // imported nor renamed.
    store.CarregaArquivoXML(current, ReportFileStore::ArquivoRO, false);
    EXPECT_TRUE(current.IsEmpty());
    EXPECT_EQ(diskFiles(), QStringList {u"DESPSA_PESSOAL_RO.XML"_s});
    EXPECT_TRUE(storedRows(databases.current()).empty());
}

TEST_F(ReportFileStoreTest, UnreadableStoredPacketIsAnError)
{
    // A truncated packet must throw instead of loading as empty.
    storeRow(databases.current(), ReportFileStore::ArquivoPI, "<DATAPACKET");
    ClientDataSet file;
    EXPECT_THROW(store.CarregaArquivoXML(file, ReportFileStore::ArquivoPI, false), ReportFileError);
}

TEST(AccountConditionTest, OneLikeTestPerPrefixAndNothingForAnEmptyList)
{
    // The field text, trailing blanks included, is pasted verbatim before like.
    const QString campo = u"(Y.VINGRUPO||Y.VINCODIGO)  "_s;
    const struct
    {
        const char *contas;
        const char *condition;
    } cases[] = {
            {"0101;0202", " AND (((Y.VINGRUPO||Y.VINCODIGO)   like '0101%') OR "
                          "((Y.VINGRUPO||Y.VINCODIGO)   like '0202%'))"},
            {"0101;", " AND (((Y.VINGRUPO||Y.VINCODIGO)   like '0101%'))"},
            {" 0101 ; ; 0202", " AND (((Y.VINGRUPO||Y.VINCODIGO)   like '0101%') OR "
                               "((Y.VINGRUPO||Y.VINCODIGO)   like '0202%'))"},
            {"", " AND (1 = 0)"},
            {" ; ", " AND (1 = 0)"},
            {"01'X", " AND (((Y.VINGRUPO||Y.VINCODIGO)   like '01''X%'))"},
    };
    // Blanks around items are trimmed and empty items skipped; a list with no prefix gives 1 = 0,
    // which matches no row; a quote is doubled inside the literal.
    for (const auto &testCase : cases)
        EXPECT_EQ(AccountCondition::build(campo, QString::fromUtf8(testCase.contas)),
                  QString::fromUtf8(testCase.condition))
                << testCase.contas;
}

} // namespace
