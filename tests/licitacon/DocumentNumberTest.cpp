#include "TenderFilesHarness.h"
#include "googletest.h"

#include "platform/db/Query.h"

namespace {

// A document number the court refuses for its type, in a file that writes it: the line carries
// the number as the file writes it and the finding names the person, whatever file it is.
struct DocumentCase
{
    const char *name;
    const char *fixture;
    // Changes the person's register before the run.
    const char *update;
    LicitaconFile file;
    // The type and number fields as written, between their separators.
    QByteArray written;
    QString finding;
};

class DocumentNumberTest : public testing::TestWithParam<DocumentCase>
{ };

TEST_P(DocumentNumberTest, RefusedNumberIsWrittenAsItStandsAndLogged)
{
    const DocumentCase &c = GetParam();
    TenderFilesHarness files {QString::fromLatin1(c.fixture)};
    files.run.runValue.parameters.vLicAno = 2019;
    Query(files.run.database.connection(), QString::fromLatin1(c.update)).execute();

    const QByteArray written = files.write(c.file);

    EXPECT_TRUE(written.contains(c.written)) << written.toStdString();
    EXPECT_TRUE(files.findings().contains(c.finding)) << files.findings().join('\n').toStdString();
}

const char *const items = "licitacon_items.sql";
const char *const contracts = "licitacon_contracts.sql";
const char *const company13 = "update DESFOR set AUDESP_NUMERO = '1234567890123' where CODIF = 101";
const char *const personLetters
        = "update DESFOR set CODTIP = '02', AUDESP_NUMERO = 'ABCDEFGHIJK' where CODIF = 101";
const QString winner = QStringLiteral("FORNECEDOR: 101, NOME: CONSTRUTORA ALVORADA LTDA");

INSTANTIATE_TEST_SUITE_P(
        Files, DocumentNumberTest,
        testing::Values(
                DocumentCase {"LoteCompanyOf13Digits", items, company13, LicitaconFile::LOTE,
                              "|J|1234567890123|", "NRDOC|LOTE|" + winner},
                DocumentCase {"LotePersonOfLetters", items, personLetters, LicitaconFile::LOTE,
                              "|F|ABCDEFGHIJK|", "NRDOC|LOTE|" + winner},
                DocumentCase {"ItemCompanyOf13Digits", items, company13, LicitaconFile::ITEM,
                              "|J|1234567890123|", "NRDOC|ITEM|" + winner},
                DocumentCase {"ItemPersonOfLetters", items, personLetters, LicitaconFile::ITEM,
                              "|F|ABCDEFGHIJK|", "NRDOC|ITEM|" + winner},
                DocumentCase {"ContratoCompanyOf13Digits", contracts, company13,
                              LicitaconFile::CONTRATO, "|J|1234567890123|",
                              "NRDOC|CONTRATO|" + winner},
                // Field 8 keeps the digits only: a number of letters is written empty, which is
                // the file's own finding.
                DocumentCase {"ResponsavelConPersonOfLetters", contracts,
                              "update DESFOR set AUDESP_NUMERO = 'ABCDEFGHIJK' where CODIF = 301",
                              LicitaconFile::RESPONSAVEL_CON, "|C|F||F|",
                              QStringLiteral("RCO08|RESPONSAVEL_CON|FORNECEDOR: 301, NOME: PEDRO "
                                             "FISCAL")},
                DocumentCase {"ResponsavelConCompanyOf13Digits", contracts,
                              "update DESFOR set CODTIP = '01', AUDESP_NUMERO = '1234567890123' "
                              "where CODIF = 301",
                              LicitaconFile::RESPONSAVEL_CON, "|C|J|1234567890123|F|",
                              QStringLiteral("NRDOC|RESPONSAVEL_CON|FORNECEDOR: 301, NOME: PEDRO "
                                             "FISCAL")}),
        [](const testing::TestParamInfo<DocumentCase> &info) { return info.param.name; });

} // namespace
