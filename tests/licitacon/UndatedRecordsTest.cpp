#include "TenderFilesHarness.h"
#include "googletest.h"

#include "export/ExportFileState.h"

#include <QByteArrayList>

namespace {

// A tender or a contract the run exports, whose date that places it in the period is emptied:
// every file selects by that date, so the record leaves them, and the file that lists such
// records says so, naming it, and ends as incorrect. Every other line is the clean run's.
struct UndatedCase
{
    const char *name;
    const char *fixture;
    LicitaconFile file;
    const char *damage;
    // "CODE|TIPO|ID" of the finding.
    const char *finding;
};

class UndatedRecordsTest : public testing::TestWithParam<UndatedCase>
{
protected:
    // The record lines, without the header that counts them.
    static QByteArrayList recordsOf(const QByteArray &file)
    {
        QByteArrayList lines = file.split('\n');
        return lines.mid(1);
    }
};

TEST_P(UndatedRecordsTest, TheRecordIsLeftOutAndReported)
{
    const UndatedCase &undated = GetParam();
    const QString fixture = QString::fromLatin1(undated.fixture);
    TenderFilesHarness clean(fixture);
    const QByteArrayList cleanRecords = recordsOf(clean.write(undated.file));
    const QString code = QString::fromLatin1(undated.finding).section(u'|', 0, 0);
    for (const QString &finding : clean.findings())
        EXPECT_FALSE(finding.startsWith(code)) << finding.toStdString();

    TenderFilesHarness files(fixture);
    files.run.database.run(QString::fromLatin1(undated.damage));
    const QByteArrayList records = recordsOf(files.write(undated.file));

    EXPECT_LT(records.size(), cleanRecords.size());
    for (const QByteArray &record : records)
        EXPECT_TRUE(cleanRecords.contains(record)) << record.toStdString();
    EXPECT_TRUE(files.findings().contains(QString::fromUtf8(undated.finding)))
            << files.findings().join(u'\n').toStdString();
    ASSERT_EQ(files.run.observer.rows.size(), 1);
    EXPECT_EQ(files.run.observer.rows.value(0).state, ExportFileState::Incorrect);
}

INSTANTIATE_TEST_SUITE_P(
        Dates, UndatedRecordsTest,
        testing::Values(UndatedCase {"TenderDate", "licitacon_tenders.sql",
                                     LicitaconFile::LICITACAO,
                                     "UPDATE CADLIC SET DATAE = NULL WHERE NUMLIC = 50",
                                     "LIC99|LICITACAO|LICITAÇÃO: 000050/19, DATAE"},
                        UndatedCase {"ContractSigningDate", "licitacon_contracts.sql",
                                     LicitaconFile::CONTRATO,
                                     "UPDATE CONTRATOS SET DTASSI = NULL WHERE CODIGO = 'K100/19'",
                                     "CON99|CONTRATO|CONTRATO: 100/2019, DTASSI"}),
        [](const testing::TestParamInfo<UndatedCase> &info) { return info.param.name; });

} // namespace
