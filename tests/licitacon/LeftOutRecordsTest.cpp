#include "RecordingMessageSink.h"
#include "TenderFilesHarness.h"
#include "googletest.h"

#include "export/ExportFileState.h"

#include <QByteArrayList>

#include <map>
#include <vector>

namespace {

using Fields = std::map<int, QByteArray>;

// A null or a missing register row in a record that files hang on. Either the record stays in
// every file that carries it, line for line as the clean run writes it, and the log names the
// value it lacks; or it leaves them all and the log names the record: then the file that lists
// such records ends as incorrect, and a contract left out is not marked as sent.
struct LeftOutCase
{
    const char *name;
    const char *fixture;
    const char *damage;
    std::vector<LicitaconFile> files;
    // The fields that make a line one of the record's: tender number and year (fields 1 and 2)
    // or contract number and year (4 and 5).
    Fields record;
    bool leftOut;
    // "CODE|TIPO|ID" of the finding that names the record left out, or the value it lacks.
    const char *finding;
    // The file that lists the record and its finding; the contract, marked by the clean run.
    LicitaconFile listing = LicitaconFile::CONTRATO;
    const char *contract = nullptr;
};

// A whole run, marks included, on a fresh copy of the fixture.
class WholeRun
{
public:
    explicit WholeRun(const char *fixture, const char *damage = nullptr)
        : files(QString::fromLatin1(fixture))
    {
        if (damage)
            files.run.database.run(QString::fromLatin1(damage));
        files.run.controller.GERA_LICITACON(files.run.runValue);
    }

    // The record lines of the file, split at their separators, without the header.
    QList<QByteArrayList> records(LicitaconFile file) const
    {
        QList<QByteArrayList> records;
        for (const QByteArray &line : lines(file).mid(1))
            records.append(line.split('|'));
        return records;
    }
    // The line count its header gives.
    int headerCount(LicitaconFile file) const
    {
        return lines(file).value(0).split('|').value(5).toInt();
    }
    ExportFileState state(LicitaconFile file) const
    {
        for (const auto &row : files.run.observer.rows)
            if (row.fileName == LicitaconFiles::info(file).fileName())
                return row.state;
        return ExportFileState::Filling;
    }

    RecordingMessageSink sink;
    TenderFilesHarness files;

private:
    QByteArrayList lines(LicitaconFile file) const
    {
        QByteArrayList lines
                = files.run.outputBytes(LicitaconFiles::info(file).fileName()).split('\n');
        lines.removeLast();
        for (QByteArray &line : lines)
            line.chop(1);
        return lines;
    }
};

bool isOf(const QByteArrayList &fields, const Fields &record)
{
    for (const auto &[field, value] : record)
        if (fields.value(field - 1) != value)
            return false;
    return true;
}

QList<QByteArrayList> without(const QList<QByteArrayList> &records, const Fields &record)
{
    QList<QByteArrayList> others;
    for (const QByteArrayList &fields : records)
        if (!isOf(fields, record))
            others.append(fields);
    return others;
}

class LeftOutRecordsTest : public testing::TestWithParam<LeftOutCase>
{ };

TEST_P(LeftOutRecordsTest, TheRecordIsWrittenOrLeftOutWithAFinding)
{
    const LeftOutCase &c = GetParam();
    WholeRun clean(c.fixture);
    WholeRun damaged(c.fixture, c.damage);
    for (const LicitaconFile file : c.files) {
        SCOPED_TRACE(LicitaconFiles::info(file).fileName().toStdString());
        const QList<QByteArrayList> cleanRecords = clean.records(file);
        ASSERT_NE(without(cleanRecords, c.record).size(), cleanRecords.size())
                << "the clean run writes lines of the record";
        const QList<QByteArrayList> expected
                = c.leftOut ? without(cleanRecords, c.record) : cleanRecords;
        EXPECT_EQ(damaged.records(file), expected);
        EXPECT_EQ(damaged.headerCount(file), expected.size() + 1);
    }
    // The finding of the case, and otherwise only findings of the clean run.
    const QString finding = QString::fromUtf8(c.finding);
    const QList<QString> findings = damaged.files.findings();
    const QList<QString> cleanFindings = clean.files.findings();
    EXPECT_TRUE(findings.contains(finding)) << findings.join(u'\n').toStdString();
    for (const QString &other : findings)
        EXPECT_TRUE(other == finding || cleanFindings.contains(other)) << other.toStdString();
    if (!c.leftOut)
        return;
    EXPECT_EQ(damaged.state(c.listing), ExportFileState::Incorrect);
    const QString contract = QString::fromLatin1(c.contract);
    EXPECT_EQ(clean.files.run.contractMark(contract), QStringLiteral("S 31/07/2019"));
    EXPECT_EQ(damaged.files.run.contractMark(contract), QStringLiteral("- -"));
}

const std::vector<LicitaconFile> contractFiles {
        LicitaconFile::CONTRATO,      LicitaconFile::DOTACAO_CON,     LicitaconFile::EVENTO_CON,
        LicitaconFile::DOCUMENTO_CON, LicitaconFile::RESPONSAVEL_CON, LicitaconFile::LOTE_CON,
        LicitaconFile::ITEM_CON,      LicitaconFile::ALTERACAO};

// Contract K100/19 (number 100 of 2019), written by the clean run to every contract file and
// marked as sent by its closing event.
LeftOutCase contractCase(const char *name, const char *damage, const char *finding)
{
    return {name,          "licitacon_contracts.sql", damage,
            contractFiles, {{4, "100"}, {5, "2019"}}, true,
            finding,       LicitaconFile::CONTRATO,   "K100/19"};
}

INSTANTIATE_TEST_SUITE_P(
        NullsAndRegisters, LeftOutRecordsTest,
        testing::Values(
                // Tender 50 (number 5), judged globally, with bidders and a budget line; and
                // the auction 50 by item with its bids. Without an opening date their
                // sessions still place them in the period by their date.
                LeftOutCase {"TenderOpeningDateOfBidders",
                             "licitacon_tenders.sql",
                             "UPDATE CADLIC SET DTREAL = NULL WHERE NUMLIC = 50",
                             {LicitaconFile::LICITANTE, LicitaconFile::DOTACAO_LIC},
                             {{1, "5"}, {2, "2019"}},
                             false,
                             "LIC46|LICITACAO|LICITAÇÃO: 000050/19"},
                LeftOutCase {"TenderOpeningDateOfBids",
                             "licitacon_items.sql",
                             // Its estimate given, so that the log has room for the tender's
                             // missing opening date (one finding a tender).
                             "UPDATE CADLIC SET DTREAL = NULL, VALOR = 125 WHERE NUMLIC = 50",
                             {LicitaconFile::PROPOSTA, LicitaconFile::LOTE_PROP,
                              LicitaconFile::ITEM_PROP},
                             {{1, "50"}, {2, "2019"}},
                             false,
                             "LIC46|LICITACAO|LICITAÇÃO: 000050/19"},
                contractCase("ContractorNotRegistered",
                             "UPDATE CONTRATOS SET CODIF = 999 WHERE CODIGO = 'K100/19'",
                             "CON98|CONTRATO|CONTRATO: 100/2019, CODIF"),
                contractCase("ContractorNull",
                             "UPDATE CONTRATOS SET CODIF = NULL WHERE CODIGO = 'K100/19'",
                             "CON98|CONTRATO|CONTRATO: 100/2019, CODIF"),
                contractCase("ContractTenderHeaderMissing",
                             "UPDATE CONTRATOS SET NUMLIC = 999 WHERE CODIGO = 'K100/19'",
                             "CON97|CONTRATO|CONTRATO: 100/2019, NUMLIC"),
                contractCase("ContractTenderNull",
                             "UPDATE CONTRATOS SET NUMLIC = NULL WHERE CODIGO = 'K100/19'",
                             "CON97|CONTRATO|CONTRATO: 100/2019, NUMLIC")),
        [](const testing::TestParamInfo<LeftOutCase> &info) { return info.param.name; });

} // namespace
