#include "FixtureDatabase.h"
#include "JournalReads.h"
#include "RecordingMessageSink.h"
#include "RecordingPadObserver.h"
#include "TestEnvironment.h"
#include "WrittenPadFile.h"
#include "googletest.h"

#include "pad/PadFileFrame.h"
#include "pad/PadFileItems.h"
#include "pad/PadItemRun.h"
#include "pad/PadRun.h"
#include "pad/previous_year/BvmovAntFile.h"
#include "pad/previous_year/BvmovAntWriters.h"

#include <QFile>

#include <array>
#include <map>
#include <memory>

namespace {

const QString Z = QStringLiteral("0000000000000");

// A detail line by hand: account, unit, then D1, C1, ... D6, C6 (empty for zero).
QString line(const QString &account, const QString &unit, const QStringList &amounts)
{
    QString text = account + unit;
    for (int amount = 0; amount < 12; ++amount)
        text += amounts.value(amount).isEmpty() ? Z : amounts.at(amount);
    return text;
}

const QString D1_100 = QStringLiteral("0000000010000");
const QString C2_40 = QStringLiteral("0000000004000");
const QString D3_20 = QStringLiteral("0000000002000");
const QString C4_3 = QStringLiteral("0000000000300");
const QString D6_7 = QStringLiteral("0000000000700");

// Entity 1 in 2020: the synthetic accounts of levels 1 and 2 (the one without lines left
// out), the bank in unit 0201, the cash (zero lines) left out, the investment with its opening
// entry only.
const QStringList entityLines {
        line(QStringLiteral("00000001000000000000"), QStringLiteral("0000"),
             {D1_100, {}, {}, C2_40, {}, {}, {}, {}, {}, {}, D6_7}),
        line(QStringLiteral("00000001100000000000"), QStringLiteral("0000"),
             {D1_100, {}, {}, C2_40, {}, {}, {}, {}, {}, {}, D6_7}),
        line(QStringLiteral("00000001111101000000"), QStringLiteral("0201"),
             {D1_100, {}, {}, C2_40, {}, {}, {}, {}, {}, {}, D6_7}),
        line(QStringLiteral("00000001141101000000"), QStringLiteral("0201"), {}),
};

// Group 1 under VALDORA: entity 4 joins; entity 2's lines without unit carry "0000".
const QStringList valdoraGroupLines {
        line(QStringLiteral("00000001000000000000"), QStringLiteral("0000"),
             {D1_100, {}, {}, C2_40, D3_20, {}, {}, C4_3, {}, {}, D6_7}),
        line(QStringLiteral("00000001100000000000"), QStringLiteral("0000"),
             {D1_100, {}, {}, C2_40, D3_20, {}, {}, C4_3, {}, {}, D6_7}),
        line(QStringLiteral("00000001111101000000"), QStringLiteral("0000"),
             {{}, {}, {}, {}, D3_20}),
        line(QStringLiteral("00000001111101000000"), QStringLiteral("0201"),
             {D1_100, {}, {}, C2_40, {}, {}, {}, {}, {}, {}, D6_7}),
        line(QStringLiteral("00000001111101000000"), QStringLiteral("0401"),
             {{}, {}, {}, {}, {}, {}, {}, C4_3}),
        line(QStringLiteral("00000001141101000000"), QStringLiteral("0201"), {}),
};

// The amounts of a file's lines by account and unit.
std::map<QString, std::array<qint64, 12>> amountsByLine(const QStringList &lines)
{
    std::map<QString, std::array<qint64, 12>> amounts;
    for (const QString &text : lines) {
        std::array<qint64, 12> &sums = amounts[text.left(24)];
        for (int amount = 0; amount < 12; ++amount)
            sums.at(amount) = text.mid(24 + 13 * amount, 13).toLongLong();
    }
    return amounts;
}

class BvmovAntFileTest : public testing::Test
{
protected:
    void SetUp() override
    {
        database = std::make_unique<FixtureDatabase>(
                QStringList {QStringLiteral("basic.sql"), QStringLiteral("bvmovant.sql")});
        run.year = QStringLiteral("2021");
        run.start = QDate(2021, 12, 1);
        run.end = QDate(2021, 12, 31);
        run.referenceMonth = 12;
        run.entity.code = 1;
        run.entity.filter = QStringLiteral(" AND (TABEMPRESA.EMPRESA = '1') ");
        run.entity.cnpj = QStringLiteral("87612826000190");
        run.entity.name = QStringLiteral("PREFEITURA MUNICIPAL");
        run.outputFolder = TestEnvironment::newFolder() + u'/';
    }

    void asGroup(const QString &customerKey)
    {
        run.entity.setGroup(1);
        run.parameters.vMunicipio = customerKey;
    }

    WrittenPadFile write(BvmovAntFile::Routine routine, Connection *journal)
    {
        const PadFindingSink sink = [this](const PadFinding &finding) {
            findings << finding.code + u' ' + finding.error;
        };
        BvmovAntFile writer(run, database->connection(), sink, routine, journal);
        return WrittenPadFile::write(database->connection(), writer, BvmovAntFile::runFile(), run,
                                     observer);
    }

    WrittenPadFile fromJournal()
    {
        return write(BvmovAntFile::Routine::GERA_BVMOVANT_CONEXAO, &database->connection());
    }

    std::unique_ptr<FixtureDatabase> database;
    PadRun run;
    RecordingPadObserver observer;
    QStringList findings;
};

TEST_F(BvmovAntFileTest, ThePreviousYearsJournalOfOneEntity)
{
    const WrittenPadFile file = fromJournal();
    EXPECT_EQ(file.lines, entityLines);
    EXPECT_EQ(file.trailer, QStringLiteral("FINALIZADOR0000000004"));
    EXPECT_EQ(file.state, PadFileState::Written);
    EXPECT_TRUE(findings.isEmpty());
}

// The previous year's lines of the entity are found through the entity: the lines of another
// entity add nothing to what the file reads.
TEST_F(BvmovAntFileTest, AnEntityReadsItsOwnJournalLinesOnly)
{
    const JournalReads::Counts reads = JournalReads::of(
            database->connection(), 1, [this] { EXPECT_EQ(fromJournal().lines, entityLines); });
    EXPECT_GT(reads.alone, 0);
    EXPECT_EQ(reads.withAnotherEntity, reads.alone);
}

TEST_F(BvmovAntFileTest, EntityFourJoinsTheGroupOnlyForValdoraAndCantarel)
{
    asGroup(QStringLiteral("VALDORA"));
    EXPECT_EQ(fromJournal().lines, valdoraGroupLines);
    asGroup(QStringLiteral("CANTAREL"));
    EXPECT_EQ(fromJournal().lines, valdoraGroupLines);

    // The plain group has no entity 4; the single entity never gets it.
    asGroup(QStringLiteral("TORVIA"));
    const QStringList groupLines = fromJournal().lines;
    EXPECT_EQ(groupLines.size(), 5);
    EXPECT_FALSE(groupLines.join(u'\n').contains(QStringLiteral("0401")));
    run = PadRun {};
    SetUp();
    run.parameters.vMunicipio = QStringLiteral("VALDORA");
    EXPECT_EQ(fromJournal().lines, entityLines);
}

// A group's file sums its members' files, each member counted once, also where the previous
// year's database lacks a member's entity (5: its lines count in the synthetic accounts only,
// as for that entity alone) or a member has no lines (6).
TEST_F(BvmovAntFileTest, AGroupsFileSumsItsMembersFiles)
{
    database->run(QStringLiteral(
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, INCORPORADO) VALUES (5, 'FUNDO', 3, 'N');"
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, INCORPORADO) VALUES (6, 'CONSÓRCIO', 3, "
            "'N');"
            "INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (1, 4);"
            "INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (1, 5);"
            "INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (1, 6)"));
    FixtureDatabase journal({QStringLiteral("basic.sql"), QStringLiteral("bvmovant.sql")});
    journal.run(QStringLiteral("INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI) "
                               "VALUES (5, '1111101000000', '2020-09-01', 2, 11.00, 0.00);"
                               "INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI) "
                               "VALUES (5, '1141101000000', '2020-11-30', 2, 0.00, 2.00)"));

    std::map<QString, std::array<qint64, 12>> members;
    for (const int member : {1, 2, 4, 5, 6}) {
        run.entity.code = member;
        run.entity.filter = QStringLiteral(" AND (TABEMPRESA.EMPRESA = '%1') ").arg(member);
        const QStringList lines
                = write(BvmovAntFile::Routine::GERA_BVMOVANT_CONEXAO, &journal.connection()).lines;
        EXPECT_EQ(lines.isEmpty(), member == 6) << member;
        if (member == 5) {
            // The two synthetic accounts above its lines, no analytic account.
            EXPECT_EQ(lines.size(), 2);
            for (const QString &text : lines)
                EXPECT_EQ(text.mid(20, 4), QStringLiteral("0000")) << text.toStdString();
        }
        for (const auto &[key, amounts] : amountsByLine(lines)) {
            for (int amount = 0; amount < 12; ++amount)
                members[key].at(amount) += amounts.at(amount);
        }
    }

    asGroup(QStringLiteral("TORVIA"));
    const QStringList group
            = write(BvmovAntFile::Routine::GERA_BVMOVANT_CONEXAO, &journal.connection()).lines;
    EXPECT_EQ(amountsByLine(group), members);
    EXPECT_EQ(std::size_t(group.size()), members.size());
    EXPECT_TRUE(findings.isEmpty());
}

// The export of 2020 from the same journal writes what the run of 2021 writes.
TEST_F(BvmovAntFileTest, TheExportOfTheYearInForce)
{
    run.year = QStringLiteral("2020");
    run.end = QDate(2020, 12, 31);
    QString path;
    EXPECT_TRUE(BvmovAntWriters::exportFile(run, database->connection(), observer, {}, path));
    EXPECT_EQ(path, run.outputFolder + QStringLiteral("BVMOVANT_2020.TXT"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.mid(1, lines.size() - 2), entityLines);
    EXPECT_TRUE(observer.titles.contains(QStringLiteral("Analíticas Nível 11")));
}

TEST_F(BvmovAntFileTest, TheWorkTableSignsNegativeAmounts)
{
    const WrittenPadFile file = write(BvmovAntFile::Routine::GERA_BVMOVANT_TABELA, nullptr);
    EXPECT_EQ(file.lines,
              QStringList {line(QStringLiteral("00000001111101000000"), QStringLiteral("0201"),
                                {QStringLiteral("-000000001234"),
                                 {},
                                 {},
                                 {},
                                 {},
                                 {},
                                 {},
                                 {},
                                 {},
                                 {},
                                 {},
                                 QStringLiteral("0000000000500")})});
    EXPECT_EQ(file.state, PadFileState::Written);

    // An owner without rows: a complete file of two lines that counts as written.
    run.entity.code = 9;
    const WrittenPadFile empty = write(BvmovAntFile::Routine::GERA_BVMOVANT_TABELA, nullptr);
    EXPECT_TRUE(empty.lines.isEmpty());
    EXPECT_EQ(empty.trailer, QStringLiteral("FINALIZADOR0000000000"));
    EXPECT_EQ(empty.state, PadFileState::Written);
}

// Without the previous year's database the file fails: no file of header and trailer stands
// in for the previous year's movements.
TEST_F(BvmovAntFileTest, WithoutThePreviousYearsDatabaseTheFileFails)
{
    const WrittenPadFile file = write(BvmovAntFile::Routine::GERA_BVMOVANT_CONEXAO, nullptr);
    EXPECT_FALSE(file.onDisk);
    EXPECT_EQ(file.state, PadFileState::Failed);
}

// A failing source is logged and fails the file: the older file of its name stays as it was.
TEST_F(BvmovAntFileTest, AFailingRoutineIsLoggedAndKeepsTheOlderFile)
{
    const WrittenPadFile older = write(BvmovAntFile::Routine::GERA_BVMOVANT_TABELA, nullptr);
    ASSERT_EQ(older.state, PadFileState::Written);
    findings.clear();
    database->run(QStringLiteral("DROP TABLE KOVAL_BVMOVANT"));
    const WrittenPadFile file = write(BvmovAntFile::Routine::GERA_BVMOVANT_TABELA, nullptr);
    EXPECT_EQ(file.bytes, older.bytes);
    EXPECT_EQ(file.state, PadFileState::Failed);
    ASSERT_EQ(findings.size(), 1);
    EXPECT_TRUE(findings.at(0).startsWith(
            QStringLiteral("ANT_02 Ocorreu um problema no procedimento PROCEDURE "
                           "GERA_BVMOVANT_TABELA;.\r")));
}

// The run's file with the work tables chosen: an owner without rows there reads the previous
// year's database, as the other previous-year files read their other source. Without that
// database the missing source is a finding and the file fails: the file of the first run stays
// on disk as it was.
TEST_F(BvmovAntFileTest, AnOwnerWithoutWorkTableRowsFallsBackToThePreviousYearsDatabase)
{
    database->run(QStringLiteral("DELETE FROM KOVAL_BVMOVANT WHERE TIPO = 'E' AND CODENTGRP = 1"));
    run.previousYearFromWorkTables = true;
    RecordingMessageSink sink;
    const auto runFile = [this](Connection *journal) {
        const PadFindingSink findingSink = [this](const PadFinding &finding) {
            findings << finding.code + u' ' + finding.error;
        };
        PadFileFrame frame(run, database->connection(), observer);
        BvmovAntWriters::writeRunFile(
                {run, frame, database->connection(), findingSink}, [journal](const QString &year) {
                    EXPECT_EQ(year, QStringLiteral("2020"));
                    return PreviousYearJournal {journal, QStringLiteral("VESKA2020.FDB")};
                });
        QFile file(run.outputFolder + BvmovAntFile::runFile().fileName);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
        return lines.mid(1, lines.size() - 2);
    };

    EXPECT_EQ(runFile(&database->connection()), entityLines);
    EXPECT_EQ(observer.rows.last().state, PadFileState::Written);
    EXPECT_TRUE(findings.isEmpty());

    EXPECT_EQ(runFile(nullptr), entityLines);
    EXPECT_EQ(observer.rows.last().state, PadFileState::Failed);
    EXPECT_EQ(findings, QStringList {QStringLiteral("ANT_01 Base de dados : VESKA2020.FDB, não "
                                                    "foi encontrada; o arquivo BVMOVANT.TXT não "
                                                    "foi gerado.")});
    EXPECT_EQ(sink.texts(), QStringList {QStringLiteral("Base de dados : VESKA2020.FDB, não foi "
                                                        "encontrada")});
}

} // namespace
