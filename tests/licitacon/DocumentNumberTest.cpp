#include "TenderFilesHarness.h"
#include "googletest.h"

#include "platform/db/Query.h"

namespace {

// A number the court refuses, in a file that writes it: a document number that does not fit its
// type, a company's CNPJ written without its type, a tender number that is not a whole number.
// The line carries the number as the file writes it and the finding names the person or the
// tender, whatever file it is.
struct DocumentCase
{
    const char *name;
    const char *fixture;
    // Changes the person's or the tender's register before the run.
    const char *update;
    LicitaconFile file;
    // The number's field as written, with its neighbours or separators.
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
const char *const tenders = "licitacon_tenders.sql";
// Tender 50 of either fixture, process 000050/19, numbered "A7".
const char *const letterInNumber = "update CADLIC set NUMPRO = 'A7' where NUMLIC = 50";
const QByteArray numberA7 = "\r\nA7|2019|";
const QString tender50 = QStringLiteral("|LICITAÇÃO: 000050/19");

DocumentCase tenderNumberCase(const char *name, const char *fixture, LicitaconFile file)
{
    return {name, fixture,  letterInNumber,
            file, numberA7, QStringLiteral("NRLIC|") + LicitaconFiles::info(file).name + tender50};
}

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
                                             "FISCAL")},
                // The managing organ of a price-registration adhesion (field 31).
                DocumentCase {"LicitacaoManagingOrganCnpj", tenders,
                              "update DESFOR set AUDESP_NUMERO = '11.222.333/0001-8X' where "
                              "CODIF = 110",
                              LicitaconFile::LICITACAO,
                              "|11.222.333/0001-8X|CONSORCIO INTERMUNICIPAL|",
                              QStringLiteral("NRDOC|LICITACAO|FORNECEDOR: 110, NOME: CONSORCIO "
                                             "INTERMUNICIPAL")},
                // The consortium of a contract of a tender of several entities (field 21).
                DocumentCase {"ContratoConsortiumCnpj", contracts,
                              "update DESFOR set INSMF = 'ABCDE12' where CODIF = 304",
                              LicitaconFile::CONTRATO, "|N||ABCDE12||",
                              QStringLiteral("NRDOC|CONTRATO|FORNECEDOR: 304, NOME: CONSÓRCIO "
                                             "PRAÇA")},
                tenderNumberCase("LicitacaoTenderNumber", tenders, LicitaconFile::LICITACAO),
                tenderNumberCase("LicitanteTenderNumber", tenders, LicitaconFile::LICITANTE),
                tenderNumberCase("DotacaoLicTenderNumber", tenders, LicitaconFile::DOTACAO_LIC),
                tenderNumberCase("EventoLicTenderNumber", tenders, LicitaconFile::EVENTO_LIC),
                tenderNumberCase("DocumentoLicTenderNumber", tenders, LicitaconFile::DOCUMENTO_LIC),
                tenderNumberCase("LoteTenderNumber", items, LicitaconFile::LOTE),
                tenderNumberCase("ItemTenderNumber", items, LicitaconFile::ITEM),
                tenderNumberCase("PropostaTenderNumber", items, LicitaconFile::PROPOSTA),
                tenderNumberCase("LotePropTenderNumber", items, LicitaconFile::LOTE_PROP),
                tenderNumberCase("ItemPropTenderNumber", items, LicitaconFile::ITEM_PROP)),
        [](const testing::TestParamInfo<DocumentCase> &info) { return info.param.name; });

} // namespace
