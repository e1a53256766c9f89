#include "RecordingMessageSink.h"
#include "TenderFilesHarness.h"
#include "googletest.h"

#include "export/ExportFileState.h"

#include <QByteArrayList>

#include <algorithm>
#include <map>
#include <vector>

namespace {

using Fields = std::map<int, QByteArray>;

// A null or a missing register row in a record that files hang on. Either the record stays in
// every file that carries it, as the clean run writes it but for the fields the missing value
// empties; or it leaves them all and the log names the record: then the file that lists such
// records ends as incorrect. A tender or a contract that a logged record belongs to is not
// marked as sent, and the log says so.
struct LeftOutCase
{
    const char *name;
    const char *fixture;
    const char *damage;
    std::vector<LicitaconFile> files;
    // The fields that make a line one of the record's: tender number and year (fields 1 and 2)
    // or contract number and year (4 and 5), and what else singles it out.
    Fields record;
    bool leftOut = false;
    // A record kept: the fields its lines get from the missing value.
    Fields written = {};
    // "CODE|TIPO|ID" of the finding that names the record left out, or the value it lacks;
    // null when the record is kept whole and nothing is logged.
    const char *finding = nullptr;
    // The file that lists the record left out and its finding, and the contract the clean run
    // marks as sent.
    LicitaconFile listing = LicitaconFile::CONTRATO;
    const char *contract = nullptr;
    // The tender (NUMLIC) the clean run marks as sent and the damaged one does not.
    int tender = 0;
    // The further findings of the case: the record's in other files, and the one that says
    // its tender or contract stays unmarked.
    std::vector<const char *> alsoFound = {};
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

// The clean run's lines as the damaged run must write them.
QList<QByteArrayList> expectedOf(const QList<QByteArrayList> &clean, const LeftOutCase &c)
{
    if (c.leftOut)
        return without(clean, c.record);
    QList<QByteArrayList> expected = clean;
    for (QByteArrayList &fields : expected)
        if (isOf(fields, c.record))
            for (const auto &[field, value] : c.written)
                fields[field - 1] = value;
    return expected;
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
        // In any order: a field the missing value empties may be one the file sorts by.
        QList<QByteArrayList> expected = expectedOf(cleanRecords, c);
        QList<QByteArrayList> records = damaged.records(file);
        std::sort(expected.begin(), expected.end());
        std::sort(records.begin(), records.end());
        EXPECT_EQ(records, expected);
        // The header counts the lines it counted before, less those left out (LOTE and ITEM
        // count rows of their own statement).
        EXPECT_EQ(damaged.headerCount(file) - clean.headerCount(file),
                  expected.size() - cleanRecords.size());
    }
    // The findings of the case, and otherwise only findings of the clean run.
    QList<QString> expectedFindings;
    if (c.finding)
        expectedFindings << QString::fromUtf8(c.finding);
    for (const char *finding : c.alsoFound)
        expectedFindings << QString::fromUtf8(finding);
    const QList<QString> findings = damaged.files.findings();
    const QList<QString> cleanFindings = clean.files.findings();
    for (const QString &finding : expectedFindings) {
        EXPECT_TRUE(findings.contains(finding)) << finding.toStdString() << "\nlogged:\n"
                                                << findings.join(u'\n').toStdString();
    }
    for (const QString &other : findings)
        EXPECT_TRUE(expectedFindings.contains(other) || cleanFindings.contains(other))
                << other.toStdString();
    if (c.leftOut) {
        EXPECT_EQ(damaged.state(c.listing), ExportFileState::Incorrect);
    }
    if (c.contract) {
        const QString contract = QString::fromLatin1(c.contract);
        EXPECT_EQ(clean.files.run.contractMark(contract), QStringLiteral("S 31/07/2019"));
        EXPECT_EQ(damaged.files.run.contractMark(contract), QStringLiteral("- -"));
    }
    if (c.tender) {
        EXPECT_EQ(clean.files.run.tenderMark(c.tender), QStringLiteral("S 31/07/2019"));
        EXPECT_EQ(damaged.files.run.tenderMark(c.tender), QStringLiteral("- -"));
    }
}

const std::vector<LicitaconFile> contractFiles {
        LicitaconFile::CONTRATO,      LicitaconFile::DOTACAO_CON,     LicitaconFile::EVENTO_CON,
        LicitaconFile::DOCUMENTO_CON, LicitaconFile::RESPONSAVEL_CON, LicitaconFile::LOTE_CON,
        LicitaconFile::ITEM_CON,      LicitaconFile::ALTERACAO};

// Contract K100/19 (number 100 of 2019), written by the clean run to every contract file and
// marked as sent by its closing event.
LeftOutCase contractCase(const char *name, const char *damage, const char *finding)
{
    return {.name = name,
            .fixture = "licitacon_contracts.sql",
            .damage = damage,
            .files = contractFiles,
            .record = {{4, "100"}, {5, "2019"}},
            .leftOut = true,
            .finding = finding,
            .listing = LicitaconFile::CONTRATO,
            .contract = "K100/19"};
}

// Tender 50 (number 5) of the tender fixture: judged globally, with bidders and a budget line.
LeftOutCase tenderCase(const char *name, const char *damage, const LeftOutCase &outcome)
{
    LeftOutCase c = outcome;
    c.name = name;
    c.fixture = "licitacon_tenders.sql";
    c.damage = damage;
    c.record.insert({{1, "5"}, {2, "2019"}});
    return c;
}

// Item 2 of the auction 50 of the item fixture (a service, unit HR): its product not in the
// product register. The item stays, without what the product gives it, and so do its bids.
LeftOutCase productCase(const char *name, const std::vector<LicitaconFile> &files,
                        const Fields &record, const Fields &written)
{
    LeftOutCase c {.name = name,
                   .fixture = "licitacon_items.sql",
                   .damage = "UPDATE CADPROLIC SET CADPRO = 'P999' WHERE NUMLIC = 50 AND ITEM = 2",
                   .files = files,
                   .record = {{1, "50"}, {2, "2019"}},
                   .written = written,
                   .finding = "LIT98|ITEM|LICITAÇÃO: 000050/19, ITEM: 2",
                   .alsoFound = {"LLO98|LOTE|LICITAÇÃO: 000050/19, ITEM: 2"}};
    c.record.insert(record.begin(), record.end());
    return c;
}

// An event of K100/19 without its date: its lines leave the event files that carry it, each
// file names it, and the contract is not marked as sent.
LeftOutCase undatedEventCase(const char *name, const char *damage, const char *sequence,
                             const std::vector<LicitaconFile> &files,
                             std::vector<const char *> findings)
{
    LeftOutCase c = contractCase(name, damage, findings.front());
    c.files = files;
    c.record.insert({7, sequence});
    c.listing = files.front();
    c.alsoFound.assign(findings.begin() + 1, findings.end());
    c.alsoFound.push_back("ENV02|CONTRATO|CONTRATO: K100/19, ENVIO");
    return c;
}

// Tender 50 of the tender fixture, adjudicated and homologated, without the final result of
// its winner: its batch and item name no winner and no homologated value, the log names each
// in its file, and the tender is not marked as sent.
LeftOutCase winnerlessCase(const char *name, LicitaconFile file, const Fields &written)
{
    return tenderCase(name, "DELETE FROM CADPRO_FINAL WHERE NUMLIC = 50",
                      {.files = {file},
                       .written = written,
                       .tender = 50,
                       .alsoFound = {"LLO99|LOTE|LICITAÇÃO: 000050/19, LOTE: 1, VENCEDOR",
                                     "LIT99|ITEM|LICITAÇÃO: 000050/19, ITEM: 1, VENCEDOR",
                                     "ENV01|LICITACAO|LICITAÇÃO: 000050/19, ENVIO"}});
}

INSTANTIATE_TEST_SUITE_P(
        NullsAndRegisters, LeftOutRecordsTest,
        testing::Values(
                // Without an opening date the tender's sessions still place its bidders,
                // budget lines and bids in the period, by its date; the tender file names the
                // missing date.
                tenderCase("TenderOpeningDateOfBidders",
                           "UPDATE CADLIC SET DTREAL = NULL WHERE NUMLIC = 50",
                           {.files = {LicitaconFile::LICITANTE, LicitaconFile::DOTACAO_LIC},
                            .finding = "LIC46|LICITACAO|LICITAÇÃO: 000050/19"}),
                // The auction 50 judged by item; its estimate given, so that the log has room
                // for the tender's missing opening date (one finding a tender).
                LeftOutCase {.name = "TenderOpeningDateOfBids",
                             .fixture = "licitacon_items.sql",
                             .damage = "UPDATE CADLIC SET DTREAL = NULL, VALOR = 125 WHERE "
                                       "NUMLIC = 50",
                             .files = {LicitaconFile::PROPOSTA, LicitaconFile::LOTE_PROP,
                                       LicitaconFile::ITEM_PROP},
                             .record = {{1, "50"}, {2, "2019"}},
                             .finding = "LIC46|LICITACAO|LICITAÇÃO: 000050/19"},
                // Item 2 of the auction 50: its product's unit (HR) is not registered; the
                // bids on it are written all the same (their line carries no unit), the item
                // is left out of ITEM, which names its missing unit.
                LeftOutCase {.name = "BidUnitNotRegistered",
                             .fixture = "licitacon_items.sql",
                             .damage = "DELETE FROM CADUNIMEDIDA WHERE SIGLA = 'HR'",
                             .files = {LicitaconFile::ITEM_PROP},
                             .record = {{1, "50"}, {2, "2019"}, {7, "2"}},
                             .finding = "NUL01|ITEM|LICITAÇÃO: 000050/19, LOTE: 2, ITEM: 2, "
                                        "SG_UNIDADE_MEDIDA"},
                // Description (ITEM 7, LOTE 5) and unit (ITEM 9) empty, a material ("M") for
                // want of the product's kind (ITEM 22).
                productCase("ItemProductNotRegistered", {LicitaconFile::ITEM}, {{5, "2"}},
                            {{7, ""}, {9, ""}, {22, "M"}}),
                productCase("BatchProductNotRegistered", {LicitaconFile::LOTE}, {{4, "2"}},
                            {{5, ""}}),
                productCase("BidsProductNotRegistered",
                            {LicitaconFile::LOTE_PROP, LicitaconFile::ITEM_PROP}, {{6, "2"}}, {}),
                // Tender 50's one item of a product not registered: its bidders and budget
                // line stay.
                tenderCase("BiddersProductNotRegistered",
                           "UPDATE CADPROLIC SET CADPRO = 'P999' WHERE NUMLIC = 50",
                           {.files = {LicitaconFile::LICITANTE, LicitaconFile::DOTACAO_LIC},
                            .finding = "LIT98|ITEM|LICITAÇÃO: 000050/19, ITEM: 1",
                            .tender = 50,
                            .alsoFound = {"ENV01|LICITACAO|LICITAÇÃO: 000050/19, ENVIO"}}),
                // The budget line of tender 50's item not given, or not registered.
                tenderCase("ItemBudgetLineNull",
                           "UPDATE CADPROLIC SET FICHA = NULL WHERE NUMLIC = 50",
                           {.files = {LicitaconFile::DOTACAO_LIC},
                            .leftOut = true,
                            .finding = "LDT07|DOTACAO_LIC|LICITAÇÃO: 000050/19, ITEM: 1",
                            .listing = LicitaconFile::DOTACAO_LIC,
                            .tender = 50,
                            .alsoFound = {"ENV01|LICITACAO|LICITAÇÃO: 000050/19, ENVIO"}}),
                tenderCase("ItemBudgetLineNotRegistered",
                           "UPDATE CADPROLIC SET FICHA = 999 WHERE NUMLIC = 50",
                           {.files = {LicitaconFile::DOTACAO_LIC},
                            .leftOut = true,
                            .finding = "LDT07|DOTACAO_LIC|LICITAÇÃO: 000050/19, ITEM: 1",
                            .listing = LicitaconFile::DOTACAO_LIC,
                            .tender = 50,
                            .alsoFound = {"ENV01|LICITACAO|LICITAÇÃO: 000050/19, ENVIO"}}),
                // The contractor not registered leaves its person out of PESSOAS too, which
                // that file's account of its base rows tells.
                [] {
                    LeftOutCase c = contractCase(
                            "ContractorNotRegistered",
                            "UPDATE CONTRATOS SET CODIF = 999 WHERE CODIGO = 'K100/19'",
                            "CON98|CONTRATO|CONTRATO: 100/2019, CODIF");
                    c.alsoFound = {"BAS01|PESSOAS|ARQUIVO: PESSOAS, REGISTROS"};
                    return c;
                }(),
                contractCase("ContractorNull",
                             "UPDATE CONTRATOS SET CODIF = NULL WHERE CODIGO = 'K100/19'",
                             "CON98|CONTRATO|CONTRATO: 100/2019, CODIF"),
                // Without its value the contract leaves CONTRATO alone; its other files keep
                // their lines, and the contract is not marked as sent.
                [] {
                    LeftOutCase c = contractCase(
                            "ContractValueNull",
                            "UPDATE CONTRATOS SET VALCON = NULL WHERE CODIGO = 'K100/19'",
                            "NUL01|CONTRATO|CONTRATO: 100/2019, VALCON");
                    c.files = {LicitaconFile::CONTRATO};
                    c.alsoFound = {"ENV02|CONTRATO|CONTRATO: K100/19, ENVIO"};
                    return c;
                }(),
                // The extract (event 9) without its type: no kind of event takes it, and the
                // file's account of its base rows names the file and holds back every contract
                // of its base, K100/19 and C001/19.
                [] {
                    LeftOutCase c = contractCase(
                            "ContractEventWithoutType",
                            "UPDATE KOVAL_EVENTO SET TIPO_EVENTO = NULL WHERE CODEVENTO = 3009",
                            "BAS01|EVENTO_CON|ARQUIVO: EVENTO_CON, REGISTROS");
                    c.files = {LicitaconFile::EVENTO_CON};
                    c.record.insert({7, "9"});
                    c.listing = LicitaconFile::EVENTO_CON;
                    c.alsoFound = {"ENV02|CONTRATO|CONTRATO: K100/19, ENVIO",
                                   "ENV02|CONTRATO|CONTRATO: C001/19, ENVIO"};
                    return c;
                }(),
                contractCase("ContractTenderHeaderMissing",
                             "UPDATE CONTRATOS SET NUMLIC = 999 WHERE CODIGO = 'K100/19'",
                             "CON97|CONTRATO|CONTRATO: 100/2019, NUMLIC"),
                contractCase("ContractTenderNull",
                             "UPDATE CONTRATOS SET NUMLIC = NULL WHERE CODIGO = 'K100/19'",
                             "CON97|CONTRATO|CONTRATO: 100/2019, NUMLIC"),
                // The extract (event 9) is in both event files; the signature (event 1), whose
                // document is the contract itself, only in DOCUMENTO_CON.
                undatedEventCase("ContractExtractWithoutDate",
                                 "UPDATE KOVAL_EVENTO SET DT_EVENTO = NULL WHERE CODEVENTO = 3009",
                                 "9", {LicitaconFile::EVENTO_CON, LicitaconFile::DOCUMENTO_CON},
                                 {"ECO99|EVENTO_CON|CONTRATO: 100/2019, EVENTO: 9, DT_EVENTO",
                                  "DCO99|DOCUMENTO_CON|CONTRATO: 100/2019, EVENTO: 9, "
                                  "DT_EVENTO"}),
                undatedEventCase("ContractSignatureWithoutDate",
                                 "UPDATE KOVAL_EVENTO SET DT_EVENTO = NULL WHERE CODEVENTO = 3001",
                                 "1", {LicitaconFile::DOCUMENTO_CON},
                                 {"DCO99|DOCUMENTO_CON|CONTRATO: 100/2019, EVENTO: 1, "
                                  "DT_EVENTO"}),
                // Homologated value (LOTE 7, ITEM 18 and 19), the works' homologated rates (ITEM
                // 20 and 21) and winner (LOTE 9 and 10, ITEM 25 and 26) empty.
                winnerlessCase("BatchesWithoutWinnerRow", LicitaconFile::LOTE,
                               {{7, ""}, {9, ""}, {10, ""}}),
                winnerlessCase("ItemsWithoutWinnerRow", LicitaconFile::ITEM,
                               {{18, ""}, {19, ""}, {20, ""}, {21, ""}, {25, ""}, {26, ""}}),
                // Commission 9 of tender 50 without its appointment date: it leaves COMISSAO
                // and MEMCOMISSAO, and the tender that cites it is not marked as sent.
                LeftOutCase {.name = "CommissionWithoutDate",
                             .fixture = "licitacon_tenders.sql",
                             .damage = "UPDATE COMISSAO SET DATA = NULL WHERE CODCOMISS = 9",
                             .files = {LicitaconFile::COMISSAO, LicitaconFile::MEMCOMISSAO},
                             .record = {{1, "9"}},
                             .leftOut = true,
                             .finding = "NUL01|COMISSAO|NR_COMISSAO: 9, DATA",
                             .listing = LicitaconFile::COMISSAO,
                             .tender = 50,
                             .alsoFound = {"NUL01|MEMCOMISSAO|FORNECEDOR: , NOME: , DATA",
                                           "ENV01|LICITACAO|LICITAÇÃO: 000050/19, ENVIO"}},
                // The fiscal 301 of K100/19 not registered: the line stays, of a person
                // ("P") without a number, and the log names the person. The person is left out
                // of PESSOAS, so the contract is not marked as sent.
                LeftOutCase {.name = "ResponsibleNotRegistered",
                             .fixture = "licitacon_contracts.sql",
                             .damage = "UPDATE CONTRATOS_RESPONSAVEL SET CODIF = 999 WHERE "
                                       "NUMERO = 'K100/19' AND CODIF = 301",
                             .files = {LicitaconFile::RESPONSAVEL_CON},
                             .record = {{4, "100"}, {5, "2019"}, {9, "F"}},
                             .written = {{7, "P"}, {8, ""}},
                             .finding = "RCO08|RESPONSAVEL_CON|FORNECEDOR: 999, NOME:",
                             .alsoFound = {"BAS01|PESSOAS|ARQUIVO: PESSOAS, REGISTROS",
                                           "ENV02|CONTRATO|CONTRATO: K100/19, ENVIO"}}),
        [](const testing::TestParamInfo<LeftOutCase> &info) { return info.param.name; });

} // namespace
