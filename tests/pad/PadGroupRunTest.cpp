#include "RecordingPadObserver.h"
#include "TestFiles.h"
#include "googletest.h"

#include "SamplePadRun.h"

#include "pad/PadRunEntity.h"

#include <memory>

namespace {

// December runs of the sample's group 2, every entity but the council (entity 2), with every
// file checked and every writer.
class PadGroupRunTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        sample = std::make_unique<SamplePadRun>(
                SampleScale {.months = 12, .entities = 3, .rowsPerMonth = 2, .tenders = 10});
    }
    static void TearDownTestSuite() { sample.reset(); }

    static inline std::unique_ptr<SamplePadRun> sample;
};

// The statements join the group's members: every file, the previous-year files included, is
// byte for byte the file of the same run whose statements name the members one by one, so the
// council's rows stay out of each, and no statement lacks the join its filter needs.
TEST_F(PadGroupRunTest, FilesAreThoseOfTheMembersNamedOneByOne)
{
    RecordingPadObserver joinedObserver;
    const QString joined = sample->runDecemberOfEveryFile(joinedObserver, QStringLiteral("2"));
    ASSERT_FALSE(joined.isEmpty());

    RecordingPadObserver listedObserver;
    const QString listed = sample->runDecemberOfEveryFile(
            listedObserver, QStringLiteral("2"), [](PadRunEntity &entity) {
                entity.join.clear();
                entity.filter
                        = QStringLiteral(" AND (TABEMPRESA.EMPRESA=1 OR TABEMPRESA.EMPRESA=3)");
            });
    ASSERT_FALSE(listed.isEmpty());

    const auto files = filesIn(joined);
    EXPECT_GE(files.size(), 25u);
    EXPECT_EQ(files, filesIn(listed));
    EXPECT_EQ(joinedObserver.errors, listedObserver.errors);
}

} // namespace
