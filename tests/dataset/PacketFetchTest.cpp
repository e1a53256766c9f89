/*
 * Checks that a ClientDataSet with a packet size of 50 reads its query in packets and fetches the
 * rest on demand. The fixture inserts 120 creditors and opens an ordered query that reads only the
 * first packet. The tests show that GetNextPacket, walking forward, Locate, Last and an index
 * order each reach rows not yet read. They also check that DataSetTableModel announces each packet
 * to views as inserted rows.
 */
#include "FixtureDatabase.h"
#include "googletest.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSetTableModel.h"
#include "platform/db/Query.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <memory>

namespace {

// 120 creditors whose names run backwards against their codes: code 1 is "NOME 120".
class PacketFetchTest : public testing::Test
{
protected:
    PacketFetchTest()
    {
        Query insert(database.connection(),
                     QStringLiteral("INSERT INTO DESFOR (CODIF, NOME) VALUES (?, ?)"));
        for (int codif = 1; codif <= rowCount; ++codif) {
            // Names are padded to three digits and run backwards (121 minus the code), so code 1
            // gets "NOME 120" and code 120 "NOME 001"; ordering by name reverses the codes.
            insert.bindAll({codif, QStringLiteral("NOME %1").arg(rowCount + 1 - codif, 3, 10,
                                                                 QLatin1Char('0'))});
            insert.execute();
        }
        creditors.SetConnection(&database.connection());
        creditors.SetCommandText(QStringLiteral("SELECT CODIF, NOME FROM DESFOR ORDER BY CODIF"));
        creditors.SetPacketRecords(50);
        creditors.Open();
    }

    static constexpr int rowCount = 120;
    FixtureDatabase database;
    ClientDataSet creditors;
};

TEST_F(PacketFetchTest, OpenReadsOnePacketAndEachNextPacketTheFollowingRecords)
{
    EXPECT_EQ(creditors.RecordCount(), 50);
    EXPECT_TRUE(creditors.MoreRecordsAvailable());
    creditors.SetRecNo(10);
    // Each call returns the number of records it read, 50 then the last 20 of 120, then 0, and
    // leaves the current record where it was.
    EXPECT_EQ(creditors.GetNextPacket(), 50);
    EXPECT_EQ(creditors.RecNo(), 10);
    EXPECT_EQ(creditors.GetNextPacket(), 20);
    EXPECT_EQ(creditors.RecordCount(), rowCount);
    EXPECT_FALSE(creditors.MoreRecordsAvailable());
    EXPECT_EQ(creditors.GetNextPacket(), 0);

    creditors.Close();
    creditors.Open();
    EXPECT_EQ(creditors.RecordCount(), 50);
}

TEST_F(PacketFetchTest, WalkingForwardReadsEveryRecordInOrder)
{
    int visited = 0;
    // Next reads the following packet when it passes records 50 and 100, so the count stays equal
    // to the code.
    for (creditors.First(); !creditors.Eof(); creditors.Next()) {
        ++visited;
        ASSERT_EQ(creditors.FieldByName(u"CODIF").AsInteger(), visited);
    }
    EXPECT_EQ(visited, rowCount);
}

TEST_F(PacketFetchTest, IndexOrderLastAndLocateSeeTheRecordsNotYetRead)
{
    // Code 110 lies in the third packet, not yet read; its name is "NOME 011" because 121 minus
    // 110 is 11.
    ASSERT_TRUE(creditors.Locate(QStringLiteral("CODIF"), {Value(110)}));
    EXPECT_EQ(creditors.FieldByName(u"NOME").AsString(), QStringLiteral("NOME 011"));

    creditors.Close();
    creditors.Open();
    creditors.Last();
    EXPECT_EQ(creditors.FieldByName(u"CODIF").AsInteger(), rowCount);

    creditors.Close();
    creditors.Open();
    // Ordering by name needs every row, so all 120 are read and the first record is code 120,
    // named "NOME 001".
    creditors.SetIndexFieldNames(QStringLiteral("NOME"));
    EXPECT_EQ(creditors.RecordCount(), rowCount);
    creditors.First();
    EXPECT_EQ(creditors.FieldByName(u"CODIF").AsInteger(), rowCount);
    // Reopened in index order, every record comes at once.
    creditors.Close();
    creditors.Open();
    EXPECT_EQ(creditors.RecordCount(), rowCount);
    EXPECT_FALSE(creditors.MoreRecordsAvailable());
    EXPECT_EQ(creditors.FieldByName(u"NOME").AsString(), QStringLiteral("NOME 001"));
}

TEST_F(PacketFetchTest, GridModelAnnouncesEachPacketAsInsertedRows)
{
    DataSetTableModel model(creditors, {{.fieldName = QStringLiteral("NOME")}});
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    EXPECT_EQ(model.rowCount(), 50);
    ASSERT_TRUE(model.canFetchMore(QModelIndex()));
    model.fetchMore(QModelIndex());
    ASSERT_EQ(inserted.size(), 1);
    // rowsInserted carries parent, first and last row: the second packet fills rows 50 to 99,
    // taking the count to 100.
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 50);
    EXPECT_EQ(inserted.at(0).at(2).toInt(), 99);
    EXPECT_EQ(model.rowCount(), 100);
    // The tester checks the counts around each announcement and fetches the rest itself.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    while (model.canFetchMore(QModelIndex()))
        model.fetchMore(QModelIndex());
    EXPECT_EQ(model.rowCount(), rowCount);
    EXPECT_EQ(model.index(rowCount - 1, 0).data().toString(), QStringLiteral("NOME 001"));
}

} // namespace
