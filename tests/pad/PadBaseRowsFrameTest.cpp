#include "FakePadWriter.h"
#include "PadFrameFindings.h"
#include "googletest.h"

#include "pad/PadFileFrame.h"

#include <QList>

namespace {

// A file whose lines are records of the entity table (two rows in the fixture), named by their
// entity: its statement, what the writer declares as its base rows, and what the frame must make
// of it.
struct BaseRowsCase
{
    const char *name;
    const char *statement;
    const char *baseCount;
    // The identification and text of the base finding, empty when the file accounts for its
    // rows: the first record no row of the statement carried, and each of them.
    const char *baseId;
    const char *baseFinding;
    // The file's detail lines.
    int lines;
    PadFileState state;
};

class PadBaseRowsFrameTest : public testing::TestWithParam<BaseRowsCase>, protected PadFrameFindings
{ };

TEST_P(PadBaseRowsFrameTest, TheFileAccountsForItsBaseRowsOrAFindingSaysWhatIsMissing)
{
    const BaseRowsCase &base = GetParam();
    FakePadWriter writer(QString::fromLatin1(base.statement));
    writer.setBaseCount(QString::fromLatin1(base.baseCount));
    writer.setRecordKeys(QString::fromLatin1(base.baseCount)
                                 .replace(QStringLiteral("count(*)"), QStringLiteral("EMPRESA")));

    frame.write(FakePadWriter::file(QStringLiteral("EMPENHO.txt")), writer);

    QStringList baseFindings;
    for (const PadFinding &finding : std::as_const(findings)) {
        if (finding.code == u"BASE_01") {
            EXPECT_EQ(finding.type, QStringLiteral("EMPENHO"));
            EXPECT_EQ(finding.id, QString::fromUtf8(base.baseId));
            baseFindings << finding.error;
        }
    }
    const QString expected = QString::fromUtf8(base.baseFinding);
    if (expected.isEmpty()) {
        EXPECT_TRUE(baseFindings.isEmpty()) << baseFindings.join(u'\n').toStdString();
    } else {
        ASSERT_EQ(baseFindings.size(), 1);
        EXPECT_EQ(baseFindings.first(), expected);
    }
    // The file is complete whatever it lacks: its trailer counts the lines written.
    const QByteArray written = run.outputBytes(QStringLiteral("EMPENHO.txt"));
    EXPECT_EQ(written.count('\n'), base.lines + 1);
    EXPECT_TRUE(written.endsWith("FINALIZADOR"
                                 + QByteArray::number(base.lines).rightJustified(10, '0')));
    ASSERT_EQ(run.observer.rows.size(), 1);
    EXPECT_EQ(run.observer.rows[0].state, base.state);
}

INSTANTIATE_TEST_SUITE_P(
        Files, PadBaseRowsFrameTest,
        testing::Values(
                BaseRowsCase {"EveryRowWritten", "select EMPRESA, NOME from TABEMPRESA",
                              "select count(*) from TABEMPRESA", "", "", 2, PadFileState::Written},
                // A join that finds no row for the second entity drops it without a word.
                BaseRowsCase {"RowDroppedByAJoin",
                              "select a.EMPRESA, a.NOME from TABEMPRESA a inner join TABEMPRESA "
                              "b on b.EMPRESA = a.EMPRESA and b.EMPRESA = 1",
                              "select count(*) from TABEMPRESA", "BASE: TESTE, EMPRESA: 2",
                              "O arquivo EMPENHO não confere com TESTE: 1 registro(s) de TESTE do "
                              "período ficaram fora do arquivo sem aviso (2 registro(s) em TESTE, "
                              "1 gravado(s), 0 relatado(s) como deixado(s) de fora). Sem linha no "
                              "arquivo: EMPRESA: 2.",
                              1, PadFileState::Incorrect},
                // The row with a null is left out by the frame and reported: accounted for.
                BaseRowsCase {"RowLeftOutForANullIsAccountedFor",
                              "select EMPRESA, case when EMPRESA = 2 then null else NOME end "
                              "from TABEMPRESA",
                              "select count(*) from TABEMPRESA", "", "", 1,
                              PadFileState::Incorrect},
                // A join that finds two rows for each entity writes each twice.
                BaseRowsCase {"RowsMultipliedByAJoin",
                              "select a.EMPRESA, a.NOME from TABEMPRESA a cross join TABEMPRESA b",
                              "select count(*) from TABEMPRESA", "BASE: TESTE",
                              "O arquivo EMPENHO não confere com TESTE: o arquivo tem 2 "
                              "registro(s) a mais que TESTE do período (2 registro(s) em TESTE, 4 "
                              "gravado(s), 0 relatado(s) como deixado(s) de fora).",
                              4, PadFileState::Incorrect},
                // Without a single line the file is still not one of a period without records.
                BaseRowsCase {"EveryRowDropped",
                              "select a.EMPRESA, a.NOME from TABEMPRESA a inner join TABEMPRESA "
                              "b on b.EMPRESA = a.EMPRESA + 10",
                              "select count(*) from TABEMPRESA", "BASE: TESTE, EMPRESA: 1",
                              "O arquivo EMPENHO não confere com TESTE: 2 registro(s) de TESTE do "
                              "período ficaram fora do arquivo sem aviso (2 registro(s) em TESTE, "
                              "0 gravado(s), 0 relatado(s) como deixado(s) de fora). Sem linha no "
                              "arquivo: EMPRESA: 1; EMPRESA: 2.",
                              0, PadFileState::Incorrect},
                // A period without records is one.
                BaseRowsCase {"NoBaseRowsAndNoLines",
                              "select EMPRESA, NOME from TABEMPRESA where EMPRESA < 0",
                              "select count(*) from TABEMPRESA where EMPRESA < 0", "", "", 0,
                              PadFileState::NoRecords}),
        [](const testing::TestParamInfo<BaseRowsCase> &info) { return info.param.name; });

} // namespace
