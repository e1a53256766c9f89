#include "BalanceGolden.h"
#include "FixtureDatabase.h"
#include "GoldenLayout.h"
#include "PadRunHarness.h"
#include "RecordingMessageSink.h"
#include "TestEnvironment.h"
#include "WriterLines.h"
#include "googletest.h"

#include "pad/PadRun.h"
#include "pad/balance/BalDespFile.h"
#include "pad/balance/BalanceWriters.h"
#include "pad/balance/DecretoFile.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Query.h"
#include "platform/db/RowCursor.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <memory>
#include <set>

namespace {

QString fixtureScript(const QString &name)
{
    QFile file(TestEnvironment::fixturesFolder() + u'/' + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll());
}

PadRun marchOf(int empresa)
{
    PadRun run;
    run.year = "2019";
    run.start = QDate(2019, 3, 1);
    run.end = QDate(2019, 3, 31);
    run.entity.code = empresa;
    run.entity.filter = QStringLiteral(" AND (TABEMPRESA.EMPRESA = '%1') ").arg(empresa);
    run.parameters.vSIAPC = "V";
    return run;
}

using GoldenLayout::zeros;

// The writers' lines straight from their statements, on one fixture database for the suite.
class BalanceFilesTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        database = std::make_unique<FixtureDatabase>(QStringList {"basic.sql", "budget.sql"});
    }
    static void TearDownTestSuite() { database.reset(); }

    PadFindingSink recordFindings()
    {
        return [this](const PadFinding &finding) {
            findings << finding.code + u' ' + finding.id;
        };
    }

    static QStringList lines(PadRowFormat &format, const NamedStatement &statement)
    {
        return WriterLines::of(database->connection(), format, statement);
    }

    QStringList balDesp(const PadRun &run)
    {
        BalDespFile writer(run, database->connection(), recordFindings());
        writer.readMovements();
        return lines(writer, writer.statement());
    }

    QStringList decreto(const PadRun &run, PadFileState *state = nullptr)
    {
        DecretoFile writer(run, recordFindings());
        const QStringList written = lines(writer, writer.statement());
        if (state)
            *state = writer.finishedState();
        return written;
    }

    static inline std::unique_ptr<FixtureDatabase> database;
    QStringList findings;
};

TEST_F(BalanceFilesTest, BalDespSumsEachKeysMovementsOfTheYearToDate)
{
    WriterLines::expectEqual(balDesp(marchOf(1)), BalanceGolden::balDespWithResourceCodes());
    EXPECT_TRUE(findings.isEmpty());
}

TEST_F(BalanceFilesTest, BalDespWithSourceCodesSplitsTheKeyBySource)
{
    PadRun run = marchOf(1);
    run.parameters.vSIAPC = "F";
    WriterLines::expectEqual(balDesp(run), BalanceGolden::balDespWithSourceCodes());
}

TEST_F(BalanceFilesTest, AnotherEntityOnTheSameKeyHasItsOwnSums)
{
    WriterLines::expectEqual(balDesp(marchOf(2)), BalanceGolden::balDespOfEntityTwo());
}

// A null key column is a key of its own, apart from an empty text, as the grouping makes it.
TEST_F(BalanceFilesTest, NullKeyColumnMatchesOnlyNull)
{
    database->run(
            "INSERT INTO DESDIS (FICHA, EMPRESA, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, "
            "PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, VINGRUPO, "
            "VINCODIGO, EXTRA, DOTAC) VALUES (21, 1, '08', '01', '04', '122', '0001', NULL, "
            "'3', '3', '90', '39', '001', '040', 'N', 1.00);"
            "INSERT INTO DESDIS (FICHA, EMPRESA, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, "
            "PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, VINGRUPO, "
            "VINCODIGO, EXTRA, DOTAC) VALUES (22, 1, '08', '01', '04', '122', '0001', '', "
            "'3', '3', '90', '39', '001', '040', 'N', 2.00);"
            "INSERT INTO DESALD (FICHA, DTLAN, IE, VALOR) VALUES (21, '2019-03-01', 9, 5.00)");
    const QStringList written = balDesp(marchOf(1));
    database->run("DELETE FROM DESALD WHERE FICHA = 21; DELETE FROM DESDIS WHERE FICHA > 20");
    ASSERT_EQ(written.size(), 7);
    const QString key = "0801041220001000000003390391040";
    const QString nullAction = key + "0000000000100" + zeros(13 * 5) + "0000000000500";
    const QString emptyAction = key + "0000000000200" + zeros(13 * 6);
    EXPECT_EQ(written.at(5).left(nullAction.size()), nullAction);
    EXPECT_EQ(written.at(6).left(emptyAction.size()), emptyAction);
}

TEST_F(BalanceFilesTest, DecretoChecksEachLineAndWritesItAllTheSame)
{
    PadFileState state = PadFileState::Filling;
    WriterLines::expectEqual(decreto(marchOf(1), &state), BalanceGolden::decreto());
    // Both findings of decree 030/2019 are reported; the error log keeps the first of its ID.
    EXPECT_EQ(findings, QStringList({"DEC_04 DECRETO: 010/2019, FICHA: 1",
                                     "DEC_10 DECRETO: 020/2019, FICHA: 1",
                                     "DEC_10 DECRETO: 020/2019, FICHA: 2",
                                     "DEC_05 DECRETO: 030/2019", "DEC_06 DECRETO: 030/2019"}));
    EXPECT_EQ(state, PadFileState::Incorrect);
}

// An alteration whose decree is not registered gets no line, as the layout's inner join leaves
// it out, and each one is a finding naming the decree and the allocation.
TEST_F(BalanceFilesTest, DecretoLeavesOutAndLogsTheAlterationsOfAnUnregisteredDecree)
{
    database->run("DELETE FROM CADDECRETO WHERE DECRETO = '020/2019'");
    PadFileState state = PadFileState::Filling;
    const QStringList written = decreto(marchOf(1), &state);
    database->run("INSERT INTO CADDECRETO (DECRETO, LEI, DTLEI, DTLAN) "
                  "VALUES ('020/2019', '1.250/2019', '2019-02-01', '2019-02-05')");

    QStringList expected = BalanceGolden::decreto();
    expected.removeIf([](const QString &line) {
        return line.mid(28, 20) == QStringLiteral("020/2019").leftJustified(20);
    });
    ASSERT_LT(expected.size(), BalanceGolden::decreto().size());
    WriterLines::expectEqual(written, expected);
    EXPECT_TRUE(findings.contains("DEC_12 DECRETO: 020/2019, FICHA: 1"))
            << findings.join('\n').toStdString();
    EXPECT_TRUE(findings.contains("DEC_12 DECRETO: 020/2019, FICHA: 2"))
            << findings.join('\n').toStdString();
    EXPECT_FALSE(findings.contains("DEC_10 DECRETO: 020/2019, FICHA: 1"));
    EXPECT_EQ(state, PadFileState::Incorrect);
}

TEST_F(BalanceFilesTest, DecretoWithoutFindingIsWritten)
{
    PadRun january = marchOf(1);
    january.end = QDate(2019, 1, 31);
    PadFileState state = PadFileState::Filling;
    database->run("UPDATE DESALD SET TIPOANULA = '1' WHERE TIPOANULA = '9'");
    const QStringList written = decreto(january, &state);
    database->run("UPDATE DESALD SET TIPOANULA = '9' WHERE TIPOANULA = '1'");
    EXPECT_EQ(written.size(), 5);
    EXPECT_TRUE(findings.isEmpty());
    EXPECT_EQ(state, PadFileState::Written);
}

struct CutCase
{
    const char *name;
    // Added to the fixture for entity 1 and removed after the case.
    const char *rows;
    const char *undo;
    int line;
    int position;
    QString written;
    QString finding;
};

class BalanceCutFieldTest : public BalanceFilesTest, public testing::WithParamInterface<CutCase>
{ };

// A code or amount wider than its field keeps its last digits, the line its width, and the line
// is reported.
TEST_P(BalanceCutFieldTest, CutValueKeepsTheWidthAndIsReported)
{
    const CutCase &cut = GetParam();
    database->run(QString::fromLatin1(cut.rows));
    const bool decree = QString::fromLatin1(cut.name).startsWith(u"Decreto");
    const QStringList written = decree ? decreto(marchOf(1)) : balDesp(marchOf(1));
    database->run(QString::fromLatin1(cut.undo));
    for (const QString &line : written)
        EXPECT_EQ(line.size(), decree ? 84 : 213);
    ASSERT_GT(written.size(), cut.line);
    EXPECT_EQ(written.at(cut.line).mid(cut.position, cut.written.size()), cut.written);
    EXPECT_TRUE(findings.contains(cut.finding)) << findings.join('\n').toStdString();
}

const char *const wideAllocation
        = "INSERT INTO DESDIS (FICHA, EMPRESA, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, "
          "PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, VINGRUPO, VINCODIGO, EXTRA, DOTAC, "
          "CREDITO) VALUES (20, 1, '08', '01', '04', '122', '0001', '2001', '3', '3', '90', '39', "
          "'001', '2345', 'N', 1234567890123.45, 'OR');";

INSTANTIATE_TEST_SUITE_P(
        Fields, BalanceCutFieldTest,
        testing::Values(
                // Resource 1 and 2345 in four digits; the appropriation's cents in 13.
                CutCase {"BalDespResourceAndAppropriation", wideAllocation,
                         "DELETE FROM DESDIS WHERE FICHA = 20", 5, 27,
                         "2345"
                         "3456789012345",
                         "BAL_01 DOTAÇÃO: 08 01 04 122 0001 2001 339039 12345"},
                CutCase {"DecretoAmount",
                         "INSERT INTO DESALD (FICHA, DTLAN, IE, VALOR, DECRETO) VALUES "
                         "(6, '2019-03-10', 1, 123456789012.34, '030/2019')",
                         "DELETE FROM DESALD WHERE FICHA = 6", 10, 56, "2345678901234",
                         "DEC_11 DECRETO: 030/2019, FICHA: 6, VALOR"}),
        [](const testing::TestParamInfo<CutCase> &info) { return info.param.name; });

// Whole runs of the two files through the run controller and the file frame.
class BalanceRunTest : public testing::Test
{
protected:
    BalanceRunTest()
    {
        run.database.run(fixtureScript("budget.sql"));
        run.database.run("INSERT INTO KOVAL_PARAM (SIAPC) VALUES ('V')");
        run.settings.mes = 2;
        run.settings.edIni = QStringLiteral("01/03/2019");
        run.settings.edFim = QStringLiteral("31/03/2019");
        BalanceWriters::registerIn(run.controller);
    }

    void generate()
    {
        const PadValidation validation = run.validate();
        ASSERT_FALSE(validation.hasError()) << run.observer.errors.join('\n').toStdString();
        run.controller.GERA_PAD(*validation.run);
    }

    static QByteArray file(const QStringList &lines)
    {
        const QString header = QStringLiteral("87612826000190010120193103201931032019")
                               + QStringLiteral("PREFEITURA MUNICIPAL").leftJustified(80);
        QString text = header + QStringLiteral("\r\n");
        for (const QString &line : lines)
            text += line + QStringLiteral("\r\n");
        text += QStringLiteral("FINALIZADOR")
                + QString::number(lines.size()).rightJustified(10, u'0');
        return text.toLatin1();
    }

    const RecordingPadObserver::Row *row(const QString &fileName) const
    {
        for (const RecordingPadObserver::Row &row : run.observer.rows) {
            if (row.fileName == fileName)
                return &row;
        }
        return nullptr;
    }

    PadRunHarness run;
    RecordingMessageSink sink;
};

TEST_F(BalanceRunTest, MarchRunWritesBothFilesAndLogsTheDecreeFindings)
{
    generate();

    EXPECT_EQ(run.outputBytes("BAL_DESP.txt"), file(BalanceGolden::balDespWithResourceCodes()));
    EXPECT_EQ(run.outputBytes("DECRETO.txt"), file(BalanceGolden::decreto()));
    ASSERT_EQ(run.observer.fileNames(), QStringList({"BAL_DESP.txt", "DECRETO.txt"}));
    // Ficha 8 has no appropriation: its key's line sums the others' and the file reports it,
    // once as the allocation's empty appropriation and once as the key's total that the source
    // cannot make.
    EXPECT_EQ(row("BAL_DESP.txt")->state, PadFileState::Incorrect);
    EXPECT_EQ(row("DECRETO.txt")->state, PadFileState::Incorrect);
    EXPECT_EQ(row("DECRETO.txt")->status.lines, 12);
    ASSERT_EQ(sink.messages().size(), 1);
    EXPECT_EQ(sink.messages()[0].text,
              "Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!");
    EXPECT_EQ(run.observer.errorLogShown, 1);

    ClientDataSet saved;
    saved.LoadFromFile(run.programFolder + QStringLiteral("/LOG_ERROS_KOVAL.XML"));
    QStringList records;
    QStringList lawRecord;
    for (saved.First(); !saved.Eof(); saved.Next()) {
        const QString seq = saved.FieldByName(u"SEQ").AsString().trimmed();
        records << seq + u' ' + saved.FieldByName(u"ID").AsString().trimmed();
        if (seq == u"DEC_05") {
            for (const QStringView field : {u"STATUS", u"TIPO", u"ERRO", u"SOLUCAO"})
                lawRecord << saved.FieldByName(field).AsString().trimmed();
        }
    }
    EXPECT_EQ(
            records,
            QStringList({"BAL_03 FICHA: 8, DESDIS.DOTAC",
                         "TOT_01 DOTAÇÃO: 05 01 10 301 0004 000 02010 339030 1040",
                         "DEC_04 DECRETO: 010/2019, FICHA: 1", "DEC_10 DECRETO: 020/2019, FICHA: 1",
                         "DEC_10 DECRETO: 020/2019, FICHA: 2", "DEC_05 DECRETO: 030/2019"}));
    EXPECT_EQ(lawRecord,
              QStringList({"E", "DECRETO", "Campo Número da Lei não pode estar em branco.",
                           "INFORME NO MODULO CONTAS MENU DESPESA > 06 - MANUTENÇÃO DE DOTAÇÃO > "
                           "01 - SUPLEMENTAÇÃO, ALTERE O DECRETO E INFORME O NÚMERO DA LEI."}));
}

TEST_F(BalanceRunTest, DecreesAfterThePeriodAreLeftOut)
{
    run.database.run("DELETE FROM DESALD WHERE DECRETO <> '040/2019';"
                     "UPDATE DESDIS SET DOTAC = 0.00 WHERE FICHA = 8");
    generate();
    EXPECT_EQ(run.outputBytes("DECRETO.txt"), file({}));
    EXPECT_EQ(row("DECRETO.txt")->state, PadFileState::NoRecords);
    ASSERT_EQ(sink.messages().size(), 1);
    EXPECT_EQ(sink.messages()[0].text, "Arquivos Gerados Com Sucesso!");
}

// An allocation without appropriation whose kind of credit is empty text (not null, which is
// an ordinary credit): its alteration tells no kind of allocation, leaves DECRETO and is
// reported under the allocation's decree.
TEST_F(BalanceRunTest, AnEmptyKindOfCreditLeavesDecretoWithAFinding)
{
    run.database.run("UPDATE DESDIS SET CREDITO = '' WHERE FICHA = 5");
    generate();

    // Ficha 5's special credit of 2.500,00 under decree 020/2019, of type 2.
    QStringList decreto = BalanceGolden::decreto();
    const qsizetype before = decreto.size();
    decreto.removeIf([](const QString &line) {
        return line.mid(28, 8) == u"020/2019" && line.mid(56, 13) == u"0000000250000"
               && line.mid(82, 1) == u"2";
    });
    ASSERT_EQ(decreto.size(), before - 1);
    EXPECT_EQ(run.outputBytes("DECRETO.txt"), file(decreto));
    EXPECT_EQ(row("DECRETO.txt")->state, PadFileState::Incorrect);
    bool logged = false;
    ClientDataSet &log = run.cdsXML_Erros;
    for (log.First(); !log.Eof(); log.Next()) {
        logged = logged
                 || (log.FieldByName(u"SEQ").AsString().trimmed() == u"DEC_13"
                     && log.FieldByName(u"ID").AsString().trimmed()
                                == u"DECRETO: 020/2019, FICHA: 5, DESDIS.CREDITO");
    }
    EXPECT_TRUE(logged);
}

// An allocation whose appropriation is null: its alterations tell no kind of allocation and
// leave DECRETO, each decree of the allocation a finding; BAL_DESP writes its key with the
// appropriation of the key's other allocations and reports it. Both files end as incorrect. The
// expected lines are the clean run's, recomputed from the allocation's stored rows.
struct AppropriationCase
{
    const char *name;
    int ficha;
};

class BalanceAppropriationRunTest : public BalanceRunTest,
                                    public testing::WithParamInterface<AppropriationCase>
{
protected:
    QStringList rowsOf(const QString &sql, int ficha)
    {
        Query query(run.database.connection(), sql);
        query.bind(0, Value(qint64(ficha)));
        query.execute();
        QStringList rows;
        while (query.next())
            rows << query.value(0).toString();
        return rows;
    }

    // Decree number (20), credit and debit (13 each) of the allocation's DECRETO lines.
    QStringList decreeLinesOf(int ficha)
    {
        return rowsOf("SELECT RPAD(A.DECRETO, 20) || LPAD(CASE WHEN A.VALOR >= 0 THEN "
                      "CAST(A.VALOR * 100 AS BIGINT) ELSE 0 END, 13, '0') || LPAD(CASE WHEN "
                      "A.VALOR < 0 THEN CAST(-A.VALOR * 100 AS BIGINT) ELSE 0 END, 13, '0') "
                      "FROM DESALD A INNER JOIN CADDECRETO B ON B.DECRETO = A.DECRETO "
                      "WHERE A.FICHA = ? AND A.IE <= 4 AND B.DTLAN <= '2019-03-31'",
                      ficha);
    }

    // The key of the allocation's BAL_DESP line (31 characters, the project or activity in five
    // digits), then the appropriation of
    // the key's other allocations in cents (13).
    QStringList balanceKeyOf(int ficha)
    {
        return rowsOf(
                "SELECT K.ORGAO || K.UNIDADE || K.FUNCAO || K.SUBFUNCAO || K.PROGRAMA || "
                "'000' || LPAD(K.PROJATIV, 5, '0') || K.CATEGORIA || K.GRUPO || K.MODALIDADE || "
                "K.ELEMENTO || SUBSTRING(K.VINGRUPO FROM 3 FOR 1) || K.VINCODIGO || "
                "LPAD(CAST(COALESCE(SUM(Y.DOTAC), 0) * 100 AS BIGINT), 13, '0') "
                "FROM DESDIS K LEFT JOIN DESDIS Y ON Y.EMPRESA = K.EMPRESA AND "
                "NOT Y.EXTRA = 'S' AND Y.FICHA <> K.FICHA AND Y.ORGAO = K.ORGAO AND "
                "Y.UNIDADE = K.UNIDADE AND Y.FUNCAO = K.FUNCAO AND Y.SUBFUNCAO = "
                "K.SUBFUNCAO AND Y.PROGRAMA = K.PROGRAMA AND Y.PROJATIV = K.PROJATIV AND "
                "Y.CATEGORIA = K.CATEGORIA AND Y.GRUPO = K.GRUPO AND Y.MODALIDADE = "
                "K.MODALIDADE AND Y.ELEMENTO = K.ELEMENTO AND SUBSTRING(Y.VINGRUPO FROM 3 "
                "FOR 1) = SUBSTRING(K.VINGRUPO FROM 3 FOR 1) AND Y.VINCODIGO = K.VINCODIGO "
                "WHERE K.FICHA = ? "
                "GROUP BY K.ORGAO, K.UNIDADE, K.FUNCAO, K.SUBFUNCAO, K.PROGRAMA, "
                "K.PROJATIV, K.CATEGORIA, K.GRUPO, K.MODALIDADE, K.ELEMENTO, K.VINGRUPO, "
                "K.VINCODIGO",
                ficha);
    }

    std::set<QString> logged()
    {
        std::set<QString> records;
        ClientDataSet &log = run.cdsXML_Erros;
        for (log.First(); !log.Eof(); log.Next()) {
            const QString seq = log.FieldByName(u"SEQ").AsString().trimmed();
            if (seq == u"BAL_03" || seq == u"DEC_13")
                records.insert(seq + u' ' + log.FieldByName(u"ID").AsString().trimmed());
        }
        return records;
    }
};

TEST_P(BalanceAppropriationRunTest, TheAllocationsAlterationsAndAppropriationAreReported)
{
    const int ficha = GetParam().ficha;
    const QStringList decrees = decreeLinesOf(ficha);
    ASSERT_FALSE(decrees.isEmpty());
    const QStringList key = balanceKeyOf(ficha);
    ASSERT_EQ(key.size(), 1);
    run.database.run(QStringLiteral("UPDATE DESDIS SET DOTAC = NULL WHERE FICHA = %1").arg(ficha));
    generate();

    QStringList decreto = BalanceGolden::decreto();
    std::set<QString> expected {"BAL_03 FICHA: 8, DESDIS.DOTAC",
                                QStringLiteral("BAL_03 FICHA: %1, DESDIS.DOTAC").arg(ficha)};
    for (const QString &decree : decrees) {
        const qsizetype at = decreto.indexOf(
                QRegularExpression(QStringLiteral(".{28}%1.{8}%2.*")
                                           .arg(QRegularExpression::escape(decree.left(20)),
                                                QRegularExpression::escape(decree.mid(20)))));
        ASSERT_GE(at, 0) << decree.toStdString();
        decreto.removeAt(at);
        expected.insert(QStringLiteral("DEC_13 DECRETO: %1, FICHA: %2, DESDIS.DOTAC")
                                .arg(decree.left(20).trimmed())
                                .arg(ficha));
    }
    QStringList balDesp = BalanceGolden::balDespWithResourceCodes();
    const QString prefix = key.at(0).left(31);
    for (QString &line : balDesp) {
        if (line.startsWith(prefix))
            line.replace(31, 13, key.at(0).mid(31));
    }

    EXPECT_EQ(run.outputBytes("DECRETO.txt"), file(decreto));
    EXPECT_EQ(run.outputBytes("BAL_DESP.txt"), file(balDesp));
    EXPECT_EQ(logged(), expected);
    EXPECT_EQ(row("BAL_DESP.txt")->state, PadFileState::Incorrect);
    EXPECT_EQ(row("DECRETO.txt")->state, PadFileState::Incorrect);
}

INSTANTIATE_TEST_SUITE_P(
        Allocations, BalanceAppropriationRunTest,
        testing::Values(
                // Ordinary, its key shared with ficha 2, altered by three decrees.
                AppropriationCase {"Ordinary", 1},
                // A special credit and an extraordinary credit, each alone in its key.
                AppropriationCase {"SpecialCredit", 5},
                AppropriationCase {"ExtraordinaryCredit", 9}),
        [](const testing::TestParamInfo<AppropriationCase> &info) { return info.param.name; });

// An allocation of no kind, neither budgetary nor extra-budgetary: whether it belongs in the
// balance cannot be told, so BAL_DESP leaves it out with its movements and reports it; the key's
// line goes when the allocation was alone in it, and else keeps the key's other allocations.
// DECRETO, whose lines do not depend on the kind, is the clean run's.
struct KindCase
{
    const char *name;
    int ficha;
    QStringList (*balDesp)();
};

class BalanceKindRunTest : public BalanceRunTest, public testing::WithParamInterface<KindCase>
{
protected:
    std::set<QString> logged()
    {
        std::set<QString> records;
        ClientDataSet &log = run.cdsXML_Erros;
        for (log.First(); !log.Eof(); log.Next()) {
            const QString seq = log.FieldByName(u"SEQ").AsString().trimmed();
            if (seq.startsWith(u"BAL_"))
                records.insert(seq + u' ' + log.FieldByName(u"ID").AsString().trimmed());
        }
        return records;
    }
};

// The clean run's BAL_DESP without the line of the key that begins with prefix (organ, unit).
QStringList balDespWithout(const QString &prefix)
{
    QStringList lines = BalanceGolden::balDespWithResourceCodes();
    lines.removeIf([&prefix](const QString &line) { return line.startsWith(prefix); });
    return lines;
}

// The clean run's BAL_DESP whose first key (fichas 1 and 2, resource 1040) has only the other
// allocation: the line that allocation has alone under its source code (sourceLine of the
// source-code run), with the key's resource and the extra-budgetary ficha 4's supplement, which
// the key keeps.
QStringList balDespWithSharedKeyOf(int sourceLine)
{
    QString line = BalanceGolden::balDespWithSourceCodes().at(sourceLine);
    line.replace(27, 4, QStringLiteral("1040"));
    line.replace(83, 13, QStringLiteral("0000000025000"));
    QStringList lines = BalanceGolden::balDespWithResourceCodes();
    lines[0] = line;
    return lines;
}

TEST_P(BalanceKindRunTest, TheAllocationAndItsMovementsAreLeftOutAndReported)
{
    const KindCase &kind = GetParam();
    run.database.run(
            QStringLiteral("UPDATE DESDIS SET EXTRA = NULL WHERE FICHA = %1").arg(kind.ficha));
    generate();

    std::set<QString> expected {QStringLiteral("BAL_04 FICHA: %1, DESDIS.EXTRA").arg(kind.ficha)};
    // Ficha 8's null appropriation is reported while it is of a kind.
    if (kind.ficha != 8)
        expected.insert(QStringLiteral("BAL_03 FICHA: 8, DESDIS.DOTAC"));
    EXPECT_EQ(run.outputBytes("BAL_DESP.txt"), file(kind.balDesp()));
    EXPECT_EQ(run.outputBytes("DECRETO.txt"), file(BalanceGolden::decreto()));
    EXPECT_EQ(logged(), expected);
    EXPECT_EQ(row("BAL_DESP.txt")->state, PadFileState::Incorrect);
}

INSTANTIATE_TEST_SUITE_P(
        Allocations, BalanceKindRunTest,
        testing::Values(
                // Fichas 1 and 2 share a key: each leaves the other's appropriation, supplements,
                // reallocations, commitments, settlements and payments.
                KindCase {"SharedKeyOrdinary", 1,
                          [] {
                              return balDespWithSharedKeyOf(1);
                          }},
                KindCase {"SharedKeyWithoutCreditKind", 2,
                          [] {
                              return balDespWithSharedKeyOf(0);
                          }},
                // Alone in their keys: a special credit, an allocation without movement and one
                // without appropriation (its commitment left out with it).
                KindCase {"SpecialCredit", 5,
                          [] {
                              return balDespWithout("0401");
                          }},
                KindCase {"WithoutMovement", 6,
                          [] {
                              return balDespWithout("0601");
                          }},
                KindCase {"WithoutAppropriation", 8,
                          [] {
                              return balDespWithout("0501");
                          }}),
        [](const testing::TestParamInfo<KindCase> &info) { return info.param.name; });

// A null that keeps a movement out of BAL_DESP's sums or an alteration out of DECRETO, in a March
// run: the finding names the movement and the column, the file ends as incorrect, and both files
// are those of a run without the movement, so that no half of it is counted.
struct NullMovementCase
{
    const char *name;
    const char *damage;
    // The finding's code and identification.
    const char *finding;
    const char *withoutMovement;
};

class BalanceNullRunTest : public BalanceRunTest,
                           public testing::WithParamInterface<NullMovementCase>
{
protected:
    BalanceNullRunTest() { run.database.run("ALTER TABLE DESALD ALTER VALOR DROP NOT NULL"); }

    std::set<QString> logged()
    {
        std::set<QString> records;
        ClientDataSet &log = run.cdsXML_Erros;
        for (log.First(); !log.Eof(); log.Next()) {
            records.insert(log.FieldByName(u"SEQ").AsString().trimmed() + u' '
                           + log.FieldByName(u"ID").AsString().trimmed());
        }
        return records;
    }
};

TEST_P(BalanceNullRunTest, MovementIsReportedAndCountsNowhere)
{
    const NullMovementCase &nullCase = GetParam();
    run.database.run(QString::fromLatin1(nullCase.damage));
    generate();
    const QByteArray balDesp = run.outputBytes("BAL_DESP.txt");
    const QByteArray decreto = run.outputBytes("DECRETO.txt");
    const QString finding = QString::fromLatin1(nullCase.finding);
    EXPECT_EQ(logged().count(finding), 1u) << finding.toStdString();
    const QString file = finding.startsWith(u"DEC") ? "DECRETO.txt" : "BAL_DESP.txt";
    EXPECT_EQ(row(file)->state, PadFileState::Incorrect);

    run.database.run(QString::fromLatin1(nullCase.withoutMovement));
    generate();
    EXPECT_EQ(logged().count(finding), 0u);
    EXPECT_EQ(run.outputBytes("BAL_DESP.txt"), balDesp);
    EXPECT_EQ(run.outputBytes("DECRETO.txt"), decreto);
}

INSTANTIATE_TEST_SUITE_P(
        Nulls, BalanceNullRunTest,
        testing::Values(
                // Its settlement and payments go with it.
                NullMovementCase {"CommitmentWithoutAllocation",
                                  "UPDATE DESPES SET FICHA = NULL WHERE PKEMP = 1",
                                  "BAL_05 PKEMP: 1, DESPES.FICHA",
                                  "DELETE FROM DESPES WHERE PKEMP = 1"},
                NullMovementCase {"CommittedAmount",
                                  "UPDATE DESPES SET VADEM = NULL WHERE PKEMP = 2",
                                  "BAL_05 PKEMP: 2, DESPES.VADEM",
                                  "UPDATE DESPES SET VADEM = 0.00 WHERE PKEMP = 2"},
                NullMovementCase {"SettledAmount",
                                  "UPDATE VIEWLIQ SET VADEM = NULL WHERE PKEMP = 2",
                                  "BAL_05 PKEMP: 2, VIEWLIQ.VADEM",
                                  "DELETE FROM VIEWLIQ WHERE VADEM IS NULL"},
                NullMovementCase {"PaidAmount",
                                  "UPDATE VIEWVAPAG SET VAPAG = NULL WHERE PKEMP = 1 AND DTPAG = "
                                  "'2019-03-25'",
                                  "BAL_05 PKEMP: 1, VIEWVAPAG.VAPAG",
                                  "DELETE FROM VIEWVAPAG WHERE VAPAG IS NULL"},
                // The reallocation is neither a positive nor a negative one.
                NullMovementCase {"ReallocatedAmount",
                                  "UPDATE DESALD SET VALOR = NULL WHERE FICHA = 1 AND IE = 9 AND "
                                  "DTLAN = '2019-02-05'",
                                  "BAL_05 FICHA: 1, DATA: 05/02/2019, DESALD.VALOR",
                                  "DELETE FROM DESALD WHERE VALOR IS NULL"},
                // A supplement without value has neither credit nor debit in DECRETO.
                NullMovementCase {"SupplementInTheDecree",
                                  "UPDATE DESALD SET VALOR = NULL WHERE FICHA = 1 AND DTLAN = "
                                  "'2019-03-10'",
                                  "DEC_14 DECRETO: 030/2019, FICHA: 1, DESALD.VALOR",
                                  "DELETE FROM DESALD WHERE VALOR IS NULL"}),
        [](const testing::TestParamInfo<NullMovementCase> &info) { return info.param.name; });

} // namespace
