#include "TenderFilesHarness.h"
#include "googletest.h"

#include "export/ExportFileState.h"

#include <QByteArrayList>

namespace {

// A record the run exports loses what a file needs to write or place it (the date that places a
// tender or contract in the period, a commission's date, the amendment an event is tied to):
// the record leaves the file, the log names it and what it lacks, and the file ends as
// incorrect. Every other line is the clean run's.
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
                                     "CON99|CONTRATO|CONTRATO: 100/2019, DTASSI"},
                        // The commission's appointment date, which its line carries.
                        UndatedCase {"CommissionDate", "licitacon_tenders.sql",
                                     LicitaconFile::COMISSAO,
                                     "UPDATE COMISSAO SET DATA = NULL WHERE CODCOMISS = 9",
                                     "NUL01|COMISSAO|NR_COMISSAO: 9, DATA"},
                        // An additive term's event whose term matches no additive term nor
                        // apostille of the contract.
                        UndatedCase {"AmendmentOfAnEvent", "licitacon_contracts.sql",
                                     LicitaconFile::EVENTO_CON,
                                     "UPDATE KOVAL_EVENTO SET TERMO = '9/2019' WHERE CODEVENTO = "
                                     "3003",
                                     "ECO98|EVENTO_CON|CONTRATO: 100/2019, EVENTO: 3, TERMO"}),
        [](const testing::TestParamInfo<UndatedCase> &info) { return info.param.name; });

} // namespace
