/*
 * Tests the lists of tenders and contracts marked as sent to the TCE: which rows each entity or
 * group sees, how the search inputs narrow the lists, releasing a row, and the number formats of
 * SentNumbers. SetUp adjusts the fixture, marks July 2019 as sent, and opens the lists for
 * entities 1 and 2. TearDown clears both searches, because a search stays in force when the lists
 * are reopened. The release tests locate a row first, because desbloqueiaLicitacao and
 * desbloqueiaContrato act on the current row and report through MsgErro or the message sink.
 */
#include "googletest.h"

#include "ScreenFixture.h"

#include "licitacon/LicitaconRun.h"
#include "licitacon/LicitaconSentCandidates.h"
#include "licitacon/LicitaconSentMarking.h"
#include "licitacon/sent/SentNumbers.h"
#include "shell/Tdm.h"
#include "shell/TdmGeralKOVAL.h"

#include "platform/text/ConversionError.h"

namespace {

// The procurement fixture after the sent marking of July 2019 for both entities: tenders 110
// (entity 1, closed in May) and 120 (entity 2) and contracts C001/19 (entity 1) and C002/19
// (entity 2) are marked on 31/07/2019; tender 140 (entity 1) was sent on 31/01/2019. The
// tenders differ in situation, modality, process and object, so that each search input
// tells them apart.
class SentListsTest : public ScreenFixture
{
protected:
    SentListsTest()
        : ScreenFixture({QStringLiteral("licitacon.sql")})
    { }

    void SetUp() override
    {
        ScreenFixture::SetUp();
        // CADLIC rows 10, 20 and 40 back tenders 110, 120 and 140, as the release checks below
        // show. Row 10 also gets its own sent flag and date, and releasing tender 110 must clear
        // them. COMP gives 110 the closed situation and 120 and 140 the open one, which the
        // Situacao cases rely on.
        run(QStringLiteral(
                "UPDATE CADLIC SET COMP = '3', MODLIC = 'PE01', PROCESSO = '55', "
                "PROCESSO_ANO = '2019', ENVIOTCE = 'S', DTENVIO_TCE = '2019-07-31' "
                "WHERE NUMLIC = 10;"
                "UPDATE CADLIC SET COMP = '1', MODLIC = 'CON4', PROCESSO = '7', "
                "PROCESSO_ANO = '2018' WHERE NUMLIC = 20;"
                "UPDATE CADLIC SET COMP = '0', MODLIC = 'DIS1', PROCESSO = '55', "
                "PROCESSO_ANO = '2019' WHERE NUMLIC = 40;"
                "UPDATE CONTRATOS SET OBJETO = 'Papel e toner' WHERE CODIGO = 'C001/19';"
                "UPDATE CONTRATOS SET OBJETO = 'REFORMA DO PLENÁRIO' WHERE CODIGO = 'C002/19'"));
        LicitaconRun july;
        july.end = QDate(2019, 7, 31);
        // The entity filter is an SQL condition fragment, hence the leading space and AND. It
        // covers both entities so that one marking reaches the rows of each.
        july.entity.filter = QStringLiteral(" AND (TABEMPRESA.EMPRESA=1 OR TABEMPRESA.EMPRESA=2)");
        LicitaconSentMarking::MarcaEnviados(
                dm->Conexao, july,
                {.tenders = {10, 20},
                 .contracts = {QStringLiteral("C001/19"), QStringLiteral("C002/19")}});
        // Opened after the marking so that the lists hold the new marks.
        open({1, 2});
    }

    void TearDown() override
    {
        // Without this, a test's search would still narrow the lists in the next test.
        dmGeralKOVAL->pesquisa_licitacao({});
        dmGeralKOVAL->pesquisa_contrato({});
        ScreenFixture::TearDown();
    }

    // An empty list means no entity, and the lists then come out empty.
    static void open(const QList<int> &entities)
    {
        dmGeralKOVAL->_empresa = entities;
        dmGeralKOVAL->AbreTabela_SelecaoLicit();
    }

    // Walking to Eof moves the current row, so a test must locate again before it releases a row.
    static QStringList column(ClientDataSet &list, const char *field)
    {
        QStringList values;
        for (list.First(); !list.Eof(); list.Next())
            values.append(list.FieldByName(QString::fromLatin1(field)).AsString());
        return values;
    }

    static QStringList tenders() { return column(dmGeralKOVAL->cdsLic, "NLICITACAO"); }
    static QStringList contracts() { return column(dmGeralKOVAL->cdsContratos, "CODIGO"); }

    // An ASSERT inside a void helper returns only from the helper; the calling test goes on after
    // the failure is recorded.
    static void locate(ClientDataSet &list, const char *field, const Value &key)
    {
        ASSERT_TRUE(list.Locate(QString::fromLatin1(field), {key}));
    }

    QString row(const QString &sql) const
    {
        const Value value = single(sql);
        return value.isNull() ? QStringLiteral("-") : value.toString();
    }
};

// Tenders are expected in this order, and the comparisons are order-sensitive.
const QStringList allTenders {QStringLiteral("110"), QStringLiteral("120"), QStringLiteral("140")};

TEST_F(SentListsTest, TheListsShowTheSentRowsOfTheEntityOrTheGroup)
{
    struct Case
    {
        QList<int> entities;
        QStringList tenders;
        QStringList contracts;
    };
    const Case cases[] = {
            {{1}, {QStringLiteral("110"), QStringLiteral("140")}, {QStringLiteral("C001/19")}},
            {{2}, {QStringLiteral("120")}, {QStringLiteral("C002/19")}},
            {{1, 2}, allTenders, {QStringLiteral("C001/19"), QStringLiteral("C002/19")}},
            // An entity without rows, and no entity at all: nothing of the others.
            {{99}, {}, {}},
            {{}, {}, {}},
    };
    for (const Case &c : cases) {
        open(c.entities);
        // Each case reopens the lists, so no case depends on the rows left by the one before.
        EXPECT_EQ(tenders(), c.tenders) << c.entities.size();
        EXPECT_EQ(contracts(), c.contracts) << c.entities.size();
    }
    // Entity 1's list is opened again to read the displayed columns of tender 110.
    open({1});
    locate(dmGeralKOVAL->cdsLic, "NLICITACAO", 110);
    const ClientDataSet &list = dmGeralKOVAL->cdsLic;
    // ANO holds the two-digit year and NUMERO the six-digit zero-padded number, the parts of 110's
    // number 000012/19 used by the searches below.
    EXPECT_EQ(list.FieldByName(u"ANO").AsString(), QStringLiteral("19"));
    EXPECT_EQ(list.FieldByName(u"NUMERO").AsString(), QStringLiteral("000012"));
    EXPECT_EQ(list.FieldByName(u"SITUACAO").AsString().trimmed(), QStringLiteral("ENCERRADA"));
    EXPECT_EQ(list.FieldByName(u"TIPOLIC").AsString().trimmed(), QStringLiteral("LOTE"));
    EXPECT_EQ(list.FieldByName(u"REGPRECO").AsString().trimmed(), QStringLiteral("Não"));
    EXPECT_EQ(list.FieldByName(u"DTENVIO_TCE").AsDate(), QDate(2019, 7, 31));
}

TEST_F(SentListsTest, TheTenderSearchKeepsTheRowsOfEveryFilledInput)
{
    // Each case sets one or more search inputs by designated initializer. Inputs left empty add no
    // condition.
    struct Case
    {
        const char *name;
        SentTenderSearch search;
        QStringList rows;
    };
    // Spaces around the code are ignored. An all-zero or blank masked date counts as empty, and so
    // does a blank tender mask. Ano matches the four-digit year only. An unknown modality matches
    // nothing, while a situation other than ABERTA or ENCERRADA adds no condition. The object
    // matches regardless of case, and filled inputs combine with AND.
    const Case cases[] = {
            {"all empty", {}, allTenders},
            {"code", {.CodTCE = QStringLiteral(" 12 ")}, {QStringLiteral("110")}},
            {"sent from",
             {.DtEnvioDe = QStringLiteral("01/07/2019")},
             {QStringLiteral("110"), QStringLiteral("120")}},
            {"sent to", {.DtEnvioAte = QStringLiteral("31/01/2019")}, {QStringLiteral("140")}},
            {"empty dates",
             {.DtEnvioDe = QStringLiteral("00/00/0000"),
              .DtEnvioAte = QStringLiteral("  /  /    ")},
             allTenders},
            {"tender", {.Licitacao = QStringLiteral("000003/19")}, {QStringLiteral("120")}},
            {"empty tender", {.Licitacao = QStringLiteral("      /  ")}, allTenders},
            {"year of four digits", {.Ano = QStringLiteral("2019")}, allTenders},
            {"year of two digits", {.Ano = QStringLiteral("19")}, {}},
            {"modality",
             {.Modalidade = QStringLiteral("PREGÃO ELETRÔNICO")},
             {QStringLiteral("110")}},
            {"unknown modality", {.Modalidade = QStringLiteral("LEILAO")}, {}},
            {"number in the modality",
             {.NroModalidade = QStringLiteral("1")},
             {QStringLiteral("140")}},
            {"process",
             {.ProcAdm = QStringLiteral("55")},
             {QStringLiteral("110"), QStringLiteral("140")}},
            {"process year", {.ProcAno = QStringLiteral("2018")}, {QStringLiteral("120")}},
            {"object in any case", {.Desc = QStringLiteral("plenário")}, {QStringLiteral("120")}},
            {"open",
             {.Situacao = QStringLiteral("ABERTA")},
             {QStringLiteral("120"), QStringLiteral("140")}},
            {"closed", {.Situacao = QStringLiteral("ENCERRADA")}, {QStringLiteral("110")}},
            {"other situation", {.Situacao = QStringLiteral("QUALQUER")}, allTenders},
            {"combined",
             {.ProcAdm = QStringLiteral("55"), .Situacao = QStringLiteral("ABERTA")},
             {QStringLiteral("140")}},
    };
    for (const Case &c : cases) {
        // Each search replaces the one before, since every case is checked against the full list.
        dmGeralKOVAL->pesquisa_licitacao(c.search);
        EXPECT_EQ(tenders(), c.rows) << c.name;
    }
}

TEST_F(SentListsTest, TheContractSearchKeepsTheRowsOfEveryFilledInput)
{
    struct Case
    {
        const char *name;
        SentContractSearch search;
        QStringList rows;
    };
    const QStringList both {QStringLiteral("C001/19"), QStringLiteral("C002/19")};
    // The date bounds include the day itself: sent to 30/07 drops both contracts, while sent from
    // 31/07 keeps both. 000012/19 is tender 110's number, so it keeps C001/19. Combined with
    // C002/19's object, it keeps nothing.
    const Case cases[] = {
            {"all empty", {}, both},
            {"contract", {.Contrato = QStringLiteral("C002/19 ")}, {QStringLiteral("C002/19")}},
            {"sent to", {.DtEnvioAte = QStringLiteral("30/07/2019")}, {}},
            {"sent from", {.DtEnvioDe = QStringLiteral("31/07/2019")}, both},
            {"tender", {.Licitacao = QStringLiteral("000012/19")}, {QStringLiteral("C001/19")}},
            {"object in any case", {.Desc = QStringLiteral("TONER")}, {QStringLiteral("C001/19")}},
            {"combined",
             {.Licitacao = QStringLiteral("000012/19"), .Desc = QStringLiteral("plenário")},
             {}},
    };
    for (const Case &c : cases) {
        dmGeralKOVAL->pesquisa_contrato(c.search);
        EXPECT_EQ(contracts(), c.rows) << c.name;
    }
}

TEST_F(SentListsTest, AFilterSurvivesReopeningAndABadDateKeepsIt)
{
    dmGeralKOVAL->pesquisa_licitacao({.Situacao = QStringLiteral("ENCERRADA")});
    // A date that does not exist throws ConversionError, and the search set before it stays in
    // force.
    EXPECT_THROW(dmGeralKOVAL->pesquisa_licitacao({.DtEnvioDe = QStringLiteral("31/02/2019")}),
                 ConversionError);
    // Reopening the lists keeps the closed-situation search, so only 110 shows until the search is
    // cleared.
    open({1, 2});
    EXPECT_EQ(tenders(), QStringList {QStringLiteral("110")});
    dmGeralKOVAL->pesquisa_licitacao({});
    EXPECT_EQ(tenders(), allTenders);
}

TEST_F(SentListsTest, ReleasingATenderClearsBothMarksInOneTransaction)
{
    locate(dmGeralKOVAL->cdsLic, "NLICITACAO", 110);

    // Releasing succeeds with an empty MsgErro, and the row leaves the list because it is no
    // longer marked.
    EXPECT_TRUE(dmGeralKOVAL->desbloqueiaLicitacao());

    EXPECT_EQ(dmGeralKOVAL->MsgErro, QString());
    EXPECT_EQ(tenders(), (QStringList {QStringLiteral("120"), QStringLiteral("140")}));
    // The tender's own mark and date are cleared, while the CADLIC column of CADLICITACAO keeps S.
    EXPECT_EQ(row(QStringLiteral("SELECT COALESCE(ENVIOU_TCE, '-') || ' ' || COALESCE(CAST("
                                 "DTENVIO_TCE AS VARCHAR(10)), '-') || ' ' || CADLIC FROM "
                                 "CADLICITACAO WHERE NLICITACAO = 110")),
              QStringLiteral("- - S"));
    // The backing CADLIC row 10 loses its flag and date in the same release.
    EXPECT_EQ(
            row(QStringLiteral("SELECT COALESCE(ENVIOTCE, '-') || ' ' || COALESCE(CAST("
                               "DTENVIO_TCE AS VARCHAR(10)), '-') FROM CADLIC WHERE NUMLIC = 10")),
            QStringLiteral("- -"));
    // Nothing else changed: the CADLIC columns of the list are not CADLICITACAO's.
    EXPECT_EQ(row(QStringLiteral("SELECT EMPRESA || PROCLIC FROM CADLICITACAO WHERE "
                                 "NLICITACAO = 110")),
              QStringLiteral("1000012/19"));
    // Tender 120, marked in the same SetUp, keeps its mark.
    EXPECT_EQ(row(QStringLiteral("SELECT ENVIOU_TCE FROM CADLICITACAO WHERE NLICITACAO = 120")),
              QStringLiteral("S"));
    // The release commits or rolls back before it returns; no transaction is left open.
    EXPECT_FALSE(dm->Conexao.inTransaction());
}

TEST_F(SentListsTest, ARowNotMarkedIsNotReleasedAndNothingIsWritten)
{
    ClientDataSet &list = dmGeralKOVAL->cdsLic;
    // The flag is changed only in the list's row through Edit and Post. The database still holds
    // S, as checked below, so the refusal is based on the list's value.
    locate(list, "NLICITACAO", 110);
    list.Edit();
    list.FieldByName(u"ENVIOU_TCE").SetAsString(QStringLiteral("X"));
    list.Post();
    EXPECT_FALSE(dmGeralKOVAL->desbloqueiaLicitacao());
    EXPECT_EQ(dmGeralKOVAL->MsgErro, QStringLiteral("Licitação não Enviada ao TCE!!!"));

    ClientDataSet &contracts = dmGeralKOVAL->cdsContratos;
    locate(contracts, "CODIGO", QStringLiteral("C001/19"));
    contracts.Edit();
    contracts.FieldByName(u"ENVIOU_TCE").SetAsString(QStringLiteral("N"));
    contracts.Post();
    EXPECT_FALSE(dmGeralKOVAL->desbloqueiaContrato());
    EXPECT_EQ(dmGeralKOVAL->MsgErro, QStringLiteral("Contrato não Enviado ao TCE!!!"));

    // Entity 99 opens empty lists, so there is no row to release and both calls answer false.
    open({99});
    EXPECT_FALSE(dmGeralKOVAL->desbloqueiaLicitacao());
    EXPECT_FALSE(dmGeralKOVAL->desbloqueiaContrato());
    EXPECT_EQ(row(QStringLiteral("SELECT ENVIOU_TCE FROM CADLICITACAO WHERE NLICITACAO = 110")),
              QStringLiteral("S"));
    EXPECT_EQ(row(QStringLiteral("SELECT ENVIOU_TCE FROM CONTRATOS WHERE CODIGO = 'C001/19'")),
              QStringLiteral("S"));
    // The refusals go to MsgErro only; nothing reaches the message sink.
    EXPECT_TRUE(sink->messages().isEmpty());
}

TEST_F(SentListsTest, AFailingStatementRollsTheReleaseBack)
{
    // With these checks, clearing the date in CADLIC or the flag in CONTRATOS fails, so each
    // release stops partway.
    run(QStringLiteral("ALTER TABLE CADLIC ADD CONSTRAINT CK_CADLIC_ENVIO CHECK (DTENVIO_TCE IS "
                       "NOT NULL);"
                       "ALTER TABLE CONTRATOS ADD CONSTRAINT CK_CONTRATOS_ENVIO CHECK "
                       "(ENVIOU_TCE IS NOT NULL)"));
    locate(dmGeralKOVAL->cdsLic, "NLICITACAO", 110);
    // The failure answers false with MsgErro framed by "Erro:" and the cancel notice. CADLICITACAO
    // still reads S2019-07-31, so its change is rolled back with the rest.
    EXPECT_FALSE(dmGeralKOVAL->desbloqueiaLicitacao());
    EXPECT_TRUE(dmGeralKOVAL->MsgErro.startsWith(QStringLiteral("Erro:")));
    EXPECT_TRUE(dmGeralKOVAL->MsgErro.endsWith(QStringLiteral("\r\rOperação Cancelada!")));
    EXPECT_EQ(tenders(), allTenders);
    EXPECT_EQ(row(QStringLiteral("SELECT ENVIOU_TCE || CAST(DTENVIO_TCE AS VARCHAR(10)) FROM "
                                 "CADLICITACAO WHERE NLICITACAO = 110")),
              QStringLiteral("S2019-07-31"));

    locate(dmGeralKOVAL->cdsContratos, "CODIGO", QStringLiteral("C001/19"));
    EXPECT_FALSE(dmGeralKOVAL->desbloqueiaContrato());
    EXPECT_TRUE(dmGeralKOVAL->MsgErro.endsWith(QStringLiteral("\r\rOperação Cancelada!")));
    // Both contracts stay listed after the rollback.
    EXPECT_EQ(contracts().size(), 2);
    EXPECT_FALSE(dm->Conexao.inTransaction());
}

// The database refuses the tender row: the error is shown, nothing is written, and the release
// answers true, the message having been shown.
TEST_F(SentListsTest, ARefusedTenderRowIsShownAndRolledBack)
{
    // Here the refused statement is the tender row's own; unlike the CADLIC failure above, the
    // release reports it through the sink and answers true.
    run(QStringLiteral("ALTER TABLE CADLICITACAO ADD CONSTRAINT CK_CADLICITACAO_ENVIO CHECK "
                       "(ENVIOU_TCE IS NOT NULL)"));
    locate(dmGeralKOVAL->cdsLic, "NLICITACAO", 110);
    EXPECT_TRUE(dmGeralKOVAL->desbloqueiaLicitacao());
    EXPECT_FALSE(sink->messages().isEmpty());
    // CADLIC row 10 keeps its flag, so its change is rolled back too.
    EXPECT_EQ(row(QStringLiteral("SELECT ENVIOTCE FROM CADLIC WHERE NUMLIC = 10")),
              QStringLiteral("S"));
    EXPECT_EQ(tenders(), allTenders);
}

TEST_F(SentListsTest, ReleasingAContractClearsItsMarkAndDate)
{
    // C002/19 is entity 2's contract; after the release only C001/19 stays listed.
    locate(dmGeralKOVAL->cdsContratos, "CODIGO", QStringLiteral("C002/19"));
    EXPECT_TRUE(dmGeralKOVAL->desbloqueiaContrato());
    EXPECT_EQ(contracts(), QStringList {QStringLiteral("C001/19")});
    // Both columns are null after the release, so each COALESCE gives "-".
    EXPECT_EQ(row(QStringLiteral("SELECT COALESCE(ENVIOU_TCE, '-') || COALESCE(CAST(DTENVIO_TCE "
                                 "AS VARCHAR(10)), '-') FROM CONTRATOS WHERE CODIGO = 'C002/19'")),
              QStringLiteral("--"));
}

TEST_F(SentListsTest, AStatusClickOnASentRowChangesNothing)
{
    locate(dmGeralKOVAL->cdsLic, "NLICITACAO", 110);
    // Clicking the ENVIOU_TCE column of a sent row leaves both tables unchanged and the list with
    // no pending change.
    dmGeralKOVAL->atualizaStatusLicitacao(QStringLiteral("ENVIOU_TCE"));
    locate(dmGeralKOVAL->cdsContratos, "CODIGO", QStringLiteral("C001/19"));
    dmGeralKOVAL->atualizaStatusContrato(QStringLiteral("ENVIOU_TCE"));
    EXPECT_EQ(row(QStringLiteral("SELECT ENVIOU_TCE || CADLIC FROM CADLICITACAO WHERE "
                                 "NLICITACAO = 110")),
              QStringLiteral("SS"));
    EXPECT_EQ(row(QStringLiteral("SELECT ENVIOTCE FROM CADLIC WHERE NUMLIC = 10")),
              QStringLiteral("S"));
    EXPECT_EQ(dmGeralKOVAL->cdsLic.ChangeCount(), 0);
}

TEST(SentNumbers, TheNumbersAreCompletedWithTheYear)
{
    // The number is zero-padded to six digits. A blank year after the slash takes the last two
    // digits of the given year, and a one-digit year gets a leading zero.
    EXPECT_EQ(SentNumbers::tender(QStringLiteral("12    /  "), QStringLiteral("2019")),
              QStringLiteral("000012/19"));
    EXPECT_EQ(SentNumbers::tender(QStringLiteral("12    /5 "), QStringLiteral("2019")),
              QStringLiteral("000012/05"));
    // A right-aligned number with its own year works too.
    EXPECT_EQ(SentNumbers::tender(QStringLiteral("    12/18"), QStringLiteral("2019")),
              QStringLiteral("000012/18"));
    // Contract numbers are padded to four digits. A number with no slash takes the year from the
    // second argument.
    EXPECT_EQ(SentNumbers::contract(QStringLiteral("12"), QStringLiteral("2019")),
              QStringLiteral("0012/19"));
    EXPECT_EQ(SentNumbers::contract(QStringLiteral("7   /20"), QStringLiteral("2019")),
              QStringLiteral("0007/20"));
    // Letters in the number throw ConversionError.
    EXPECT_THROW(SentNumbers::tender(QStringLiteral("ab    /19"), QStringLiteral("2019")),
                 ConversionError);
}

} // namespace
