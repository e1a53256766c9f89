#include "FixtureDatabase.h"
#include "googletest.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/Field.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/LockWait.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionGuard.h"

#include <functional>
#include <memory>
#include <stdexcept>

namespace {

// A wait for held rows whose first round between tries runs what an event handled meanwhile
// does (the screen's wait handles the window's events there), then lets the holder go, so that
// the next try stores the row.
class EventDuringTheWait final : public LockWait
{
public:
    EventDuringTheWait(std::function<void()> event, std::function<void()> release)
        : m_event(std::move(event))
        , m_release(std::move(release))
    { }

    int seconds() const override { return 10; }
    void waiting(const DatabaseError &) override
    {
        ++m_rounds;
        if (m_rounds > 1)
            return;
        m_event();
        m_release();
    }
    void waitOver() override { }
    [[noreturn]] void giveUp(const DatabaseError &error) override { throw error; }

    int rounds() const { return m_rounds; }

private:
    std::function<void()> m_event;
    std::function<void()> m_release;
    int m_rounds = 0;
};

// What an event handled while the dataset's change is stored may do to that dataset.
struct EventCase
{
    const char *name;
    std::function<void(ClientDataSet &creditors)> event;
    // Whether the dataset is still open after the apply.
    bool openAfter;
};

class ApplyDuringWaitTest : public testing::TestWithParam<EventCase>
{
protected:
    ApplyDuringWaitTest()
    {
        database.run(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME) VALUES (1, 'UM');"
                                    "INSERT INTO DESFOR (CODIF, NOME) VALUES (2, 'DOIS');"
                                    "INSERT INTO DESFOR (CODIF, NOME) VALUES (3, 'TRES')"));
        creditors = std::make_unique<ClientDataSet>();
        creditors->SetConnection(&database.connection());
        creditors->SetCommandText(QStringLiteral("SELECT CODIF, NOME FROM DESFOR ORDER BY CODIF"));
        creditors->SetPacketRecords(1);
        creditors->Open();
    }

    QString storedName(int codif)
    {
        Connection reader(database.parameters());
        Query read(reader, QStringLiteral("SELECT NOME FROM DESFOR WHERE CODIF = ?"));
        read.bindAll({codif});
        read.execute();
        return read.next() ? read.value(0).toString() : QString();
    }

    FixtureDatabase database;
    std::unique_ptr<ClientDataSet> creditors;
};

// The first creditor's name is changed and stored while a colleague holds that row. While the
// store waits, an event closes the dataset, reads its next rows or reads it again: the store goes
// on with the rows it was given and ends once the colleague lets the row go, the row stored, and
// the dataset is as the event left it, with no row of the apply among its own.
TEST_P(ApplyDuringWaitTest, AnEventHandledWhileTheStoreWaitsLeavesTheStoreWhole)
{
    creditors->Edit();
    creditors->FieldByName(u"NOME").SetAsString(QStringLiteral("PRIMEIRO"));
    creditors->Post();

    Connection colleague(database.parameters());
    auto holding = std::make_unique<TransactionGuard>(colleague);
    Query(colleague, QStringLiteral("UPDATE DESFOR SET NOME = NOME WHERE CODIF = 1")).execute();
    EventDuringTheWait wait([this] { GetParam().event(*creditors); },
                            [&holding] { holding.reset(); });
    database.connection().setLockWait(&wait);

    const int errors = creditors->ApplyUpdates(-1);
    database.connection().setLockWait(nullptr);

    EXPECT_GE(wait.rounds(), 1) << "the store did not wait on the held row";
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(storedName(1), QStringLiteral("PRIMEIRO"));
    EXPECT_EQ(creditors->Active(), GetParam().openAfter);
    if (GetParam().openAfter) {
        EXPECT_EQ(creditors->ChangeCount(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
        Events, ApplyDuringWaitTest,
        testing::Values(
                EventCase {"Closed", [](ClientDataSet &creditors) { creditors.Close(); }, false},
                EventCase {"NextPacketRead",
                           [](ClientDataSet &creditors) { creditors.GetNextPacket(); }, true},
                EventCase {"ReadAgain",
                           [](ClientDataSet &creditors) {
                               creditors.Close();
                               creditors.Open();
                           },
                           true}),
        [](const testing::TestParamInfo<EventCase> &info) { return std::string(info.param.name); });

} // namespace
