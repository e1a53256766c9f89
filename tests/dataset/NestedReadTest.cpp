#include "FixtureDatabase.h"
#include "googletest.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/Field.h"
#include "platform/db/Query.h"

#include <QTimer>

namespace {

constexpr int creditorCount = 60;

// Sorting the creditors three times over (216,000 rows) keeps the engine busy well beyond a
// round of the window's events.
const QString slowRead = QStringLiteral(
        "SELECT FIRST 5 A.CODIF, A.NOME FROM DESFOR A CROSS JOIN DESFOR B CROSS JOIN DESFOR C "
        "ORDER BY A.CODIF DESC, B.CODIF, C.CODIF");

class NestedReadTest : public testing::Test
{
protected:
    NestedReadTest()
    {
        Query insert(database.connection(),
                     QStringLiteral("INSERT INTO DESFOR (CODIF, NOME) VALUES (?, ?)"));
        for (int codif = 1; codif <= creditorCount; ++codif) {
            insert.bindAll({codif, QStringLiteral("NOME %1").arg(codif)});
            insert.execute();
        }
        creditors.SetConnection(&database.connection());
    }

    FixtureDatabase database;
    ClientDataSet creditors;
};

// The window's events are handled while a read waits on the engine; one of them (a screen opened
// over the read) closes the same dataset and reads it again with another statement. The read
// below it ends on its own statement, with its own columns and rows, and the dataset holds them.
TEST_F(NestedReadTest, AReadOfTheDatasetFromAnEventHandledDuringItsReadLeavesThatReadWhole)
{
    bool reading = false;
    bool nestedDuringTheRead = false;
    QString nestedName;
    QTimer::singleShot(0, [&] {
        nestedDuringTheRead = reading;
        creditors.Close();
        creditors.SetCommandText(QStringLiteral("SELECT NOME FROM DESFOR WHERE CODIF = 7"));
        creditors.Open();
        nestedName = creditors.FieldByName(u"NOME").AsString();
        creditors.Close();
    });
    creditors.SetCommandText(slowRead);
    reading = true;
    creditors.Open();
    reading = false;

    ASSERT_TRUE(nestedDuringTheRead) << "the read ended before the window's events were handled";
    EXPECT_EQ(nestedName, QStringLiteral("NOME 7"));
    ASSERT_TRUE(creditors.Active());
    EXPECT_EQ(creditors.RecordCount(), 5);
    for (creditors.First(); !creditors.Eof(); creditors.Next()) {
        EXPECT_EQ(creditors.FieldByName(u"CODIF").AsInteger(), creditorCount);
        EXPECT_EQ(creditors.FieldByName(u"NOME").AsString(),
                  QStringLiteral("NOME %1").arg(creditorCount));
    }
    EXPECT_FALSE(creditors.MoreRecordsAvailable());
}

} // namespace
