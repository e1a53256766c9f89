/*
 * Tests that the previous-year builder turns year-to-date trial balance files into per-bimester
 * debit and credit movements in KOVAL_BVMOVANT, and that period validation reports blank, missing
 * and reused paths. The fixture loads a database from two SQL scripts and writes files in a
 * scratch folder, each with a CNPJ header and a FINALIZADOR trailer. It runs the builder for type
 * "E" and owner 1, then reads that owner's rows back as text. Set previousYear before calling
 * file(), because the header takes the year at write time, and build() passes the following year.
 */
#include "FixtureDatabase.h"
#include "TestEnvironment.h"
#include "googletest.h"

#include "pad/previous_year/BvmovAntBuilder.h"
#include "pad/previous_year/BvmovAntPeriods.h"

#include "export/ExportRunObserver.h"
#include "platform/db/Query.h"

#include <QFile>

#include <memory>

namespace {

// Entity CNPJ passed to the builder; files written under any other CNPJ are expected to be
// refused.
const QString cnpj = QStringLiteral("87612826000190");

QString header(const QString &cnpjOfFile, const QString &year)
{
    // The header is the CNPJ, then three eight-character fields each ending in the year, then the
    // entity name padded to 80 characters.
    return cnpjOfFile + QStringLiteral("0101") + year + QStringLiteral("3112") + year
           + QStringLiteral("3112") + year
           + QStringLiteral("PREFEITURA MUNICIPAL").leftJustified(80);
}

// A trial balance line: account, unit, 26 characters not read, debit and credit in cents,
// then the rest of the layout.
QString balanceLine(const QString &account, const QString &unit, int debitCents,
                    int creditCents = 0)
{
    // Each line has fixed widths. The 13-digit account is left-padded with zeros to 20 characters,
    // and debit and credit are written in cents as 13 digits, so 25000 becomes 0000000025000,
    // which rows() later shows as 250.00.
    return account.rightJustified(20, u'0') + unit + QString(26, u'9')
           + QString::number(debitCents).rightJustified(13, u'0')
           + QString::number(creditCents).rightJustified(13, u'0') + QString(185, u' ');
}

class BvmovAntBuilderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        database = std::make_unique<FixtureDatabase>(
                QStringList {QStringLiteral("basic.sql"), QStringLiteral("bvmovant.sql")});
        // Each test gets a fresh folder; the trailing slash lets file() append a bare name.
        folder = TestEnvironment::newFolder() + u'/';
    }

    // Writes a file of the previous year with these lines; its path.
    QString file(const QString &name, const QStringList &lines, const QString &cnpjOfFile = cnpj)
    {
        QString text = header(cnpjOfFile, previousYear) + QStringLiteral("\r\n");
        for (const QString &line : lines)
            text += line + QStringLiteral("\r\n");
        // The trailer holds the number of body lines, zero-padded to ten digits; the header is not
        // counted.
        text += QStringLiteral("FINALIZADOR")
                + QString::number(lines.size()).rightJustified(10, u'0');
        QFile out(folder + name);
        // A failed open is recorded, but the path is still returned.
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        // Written as Latin-1 bytes with CRLF line ends.
        out.write(text.toLatin1());
        return folder + name;
    }

    PreviousYearResult build(const QStringList &paths, BvmovAntPeriods::Mode mode)
    {
        // The builder is given the year after previousYear, e.g. "2019" when the files carry 2018.
        BvmovAntBuilder builder(database->connection(), {QStringLiteral("E"), 1},
                                {paths, mode, cnpj, QString::number(previousYear.toInt() + 1)},
                                progress);
        return builder.CriaArquivoBVMOVANT();
    }

    // The owner's rows as "account unit D1..D6 C1..C6" with "-" for an empty column.
    QStringList rows(const QString &tipo = QStringLiteral("E"), int owner = 1)
    {
        // The first column joins the trimmed account and the unit, so rows sort by account; the
        // remaining columns are six debit and six credit bimester columns.
        Query query(database->connection(),
                    QStringLiteral("SELECT TRIM(CODRECEITA) || ' ' || CODORGAO, MOVDEBPRIBIM, "
                                   "MOVDEBSEGBIM, MOVDEBTERBIM, MOVDEBQUABIM, MOVDEBQUIBIM, "
                                   "MOVDEBSEXBIM, MOVCREPRIBIM, MOVCRESEGBIM, MOVCRETERBIM, "
                                   "MOVCREQUABIM, MOVCREQUIBIM, MOVCRESEXBIM FROM KOVAL_BVMOVANT "
                                   "WHERE TIPO = ? AND CODENTGRP = ? ORDER BY 1"));
        query.bindAll({Value(tipo), Value(owner)});
        query.execute();
        QStringList result;
        while (query.next()) {
            QStringList fields {query.value(0).toString()};
            for (int column = 1; column <= 12; ++column) {
                // A null column prints as "-", which tells an account absent from a bimester apart
                // from one with zero movement.
                fields << (query.value(column).isNull() ? QStringLiteral("-")
                                                        : query.value(column).toString());
            }
            result << fields.join(u' ');
        }
        return result;
    }

    std::unique_ptr<FixtureDatabase> database;
    QString folder;
    QString previousYear = QStringLiteral("2018");
    ExportRunObserver progress;
};

// Each bimester gets its year-to-date sum less the bimesters before it; an account on two
// lines (two resources) is summed first; an account first seen in bimester 3 has nothing
// before it.
TEST_F(BvmovAntBuilderTest, BimonthlyFilesGiveEachBimesterItsOwnMovement)
{
    const QString bank = QStringLiteral("1111101000000");
    const QString cash = QStringLiteral("1111102000000");
    const QStringList paths {
            file(QStringLiteral("b1.txt"), {balanceLine(bank, QStringLiteral("0201"), 25000)}),
            file(QStringLiteral("b2.txt"), {balanceLine(bank, QStringLiteral("0201"), 95000)}),
            file(QStringLiteral("b3.txt"), {balanceLine(bank, QStringLiteral("0201"), 95000),
                                            balanceLine(cash, QStringLiteral("0201"), 1000, 300),
                                            balanceLine(cash, QStringLiteral("0201"), 500, 200)}),
            file(QStringLiteral("b4.txt"), {balanceLine(bank, QStringLiteral("0201"), 95000)}),
            file(QStringLiteral("b5.txt"), {balanceLine(bank, QStringLiteral("0201"), 95000)}),
            file(QStringLiteral("b6.txt"),
                 {balanceLine(bank, QStringLiteral("0201"), 100000, 100)})};
    const PreviousYearResult result = build(paths, BvmovAntPeriods::Mode::Bimestral);
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    // Bank debit: 25000 cents gives 250.00; 95000 − 25000 gives 700.00; three bimesters repeat
    // 95000, so 0.00; 100000 − 95000 gives 50.00. The credit of 100 appears only in bimester 6, as
    // 1.00. Cash: 1000 + 500 gives a 15.00 debit and 300 + 200 a 5.00 credit in bimester 3, null
    // elsewhere.
    EXPECT_EQ(rows(), (QStringList {
                              QStringLiteral("00000001111101000000 0201 250.00 700.00 0.00 0.00 "
                                             "0.00 50.00 0.00 0.00 0.00 0.00 0.00 1.00"),
                              QStringLiteral("00000001111102000000 0201 - - 15.00 - - - - - 5.00 "
                                             "- - -"),
                      }));
    // Other owners keep their rows.
    EXPECT_EQ(rows(QStringLiteral("E"), 2).size(), 1);
}

// Bimester k comes from month 2k; the odd month's file is read but adds nothing.
TEST_F(BvmovAntBuilderTest, MonthlyFilesTakeTheBimestersLastMonth)
{
    // Set before any file() call so the headers carry 2020 and build() passes 2021.
    previousYear = QStringLiteral("2020");
    const QString bank = QStringLiteral("1111101000000");
    const int yearToDate[12]
            = {10000, 25000, 30000, 40000, 40000, 40000, 40000, 40000, 40000, 40000, 40000, 40000};
    QStringList paths;
    for (int month = 0; month < 12; ++month) {
        paths << file(QStringLiteral("m%1.txt").arg(month + 1),
                      {balanceLine(bank, QStringLiteral("0201"), yearToDate[month])});
    }
    const PreviousYearResult result = build(paths, BvmovAntPeriods::Mode::Mensal);
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    // Months 2 and 4 give 25000 → 250.00 and 40000 − 25000 → 150.00; months 6 to 12 stay at 40000,
    // so 0.00; the values of months 1 and 3 (10000, 30000) do not enter.
    EXPECT_EQ(rows(), QStringList {QStringLiteral("00000001111101000000 0201 250.00 150.00 0.00 "
                                                  "0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 "
                                                  "0.00")});

    // An odd month of another entity refuses the whole build.
    paths[2] = file(QStringLiteral("m3.txt"), {balanceLine(bank, QStringLiteral("0201"), 1)},
                    QStringLiteral("01612826000110"));
    // Month 3 adds nothing to the totals, yet its foreign CNPJ still fails the build.
    EXPECT_FALSE(build(paths, BvmovAntPeriods::Mode::Mensal).ok);
}

// A file of another entity, an unreadable line or a missing file refuses the build and the
// owner keeps its rows.
TEST_F(BvmovAntBuilderTest, AFailingFileKeepsTheOldRows)
{
    // Snapshot of owner 1's fixture rows; each failed build must leave them equal.
    const QStringList before = rows();
    const QString bank = QStringLiteral("1111101000000");
    QStringList paths;
    for (int bimester = 1; bimester <= 6; ++bimester) {
        paths << file(QStringLiteral("b%1.txt").arg(bimester),
                      {balanceLine(bank, QStringLiteral("0201"), 100 * bimester)});
    }
    struct Case
    {
        const char *name;
        QString path;
        QString messageStart;
    };
    // An empty messageStart makes startsWith true for any message, so the CNPJ case only checks
    // that some message is given. The short line is the bare 13-character account, and the missing
    // path is never written.
    const Case cases[] {
            {"another CNPJ",
             file(QStringLiteral("other.txt"), {balanceLine(bank, QStringLiteral("0201"), 1)},
                  QStringLiteral("01612826000110")),
             QString()},
            {"short line", file(QStringLiteral("short.txt"), {bank}),
             QStringLiteral("Ocorreu erro na criação do arquivo BVMOVANT.txt\r")},
            {"missing file", folder + QStringLiteral("none.txt"),
             QStringLiteral("Ocorreu erro na criação do arquivo BVMOVANT.txt\r")},
    };
    for (const Case &failing : cases) {
        SCOPED_TRACE(failing.name);
        QStringList withFailure = paths;
        // Only the third bimester's file is replaced; the other five are valid.
        withFailure[2] = failing.path;
        const PreviousYearResult result = build(withFailure, BvmovAntPeriods::Mode::Bimestral);
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.message.isEmpty());
        EXPECT_TRUE(result.message.startsWith(failing.messageStart));
        EXPECT_EQ(rows(), before);
    }
}

TEST(BvmovAntPeriodsTest, ValidationReportsEveryPeriodWithItsOwnComma)
{
    const QString folder = TestEnvironment::newFolder() + u'/';
    QStringList paths;
    for (int period = 1; period <= 12; ++period) {
        paths << folder + QStringLiteral("p%1.txt").arg(period);
        QFile file(paths.last());
        // Opening for writing creates each empty file, so these paths exist.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Twelve existing, distinct paths pass in bimonthly mode.
    EXPECT_TRUE(BvmovAntPeriods::ValidaArquivosBAL_VER(paths, BvmovAntPeriods::Mode::Bimestral,
                                                       QStringLiteral("2019"))
                        .ok);
    QStringList bimonthly = paths;
    // A blank path is reported as not given, the absent file as not found, and the path reused
    // from index 1 as a duplicate.
    bimonthly[0] = QStringLiteral("  ");
    bimonthly[2] = folder + QStringLiteral("none.txt");
    bimonthly[4] = paths.at(1);
    // Messages come in period order, each ending with \r, and name the year before 2019. The
    // expected text keeps each message's own spacing after its comma, so the match must be exact.
    EXPECT_EQ(BvmovAntPeriods::ValidaArquivosBAL_VER(bimonthly, BvmovAntPeriods::Mode::Bimestral,
                                                     QStringLiteral("2019"))
                      .message,
              QStringLiteral("Arquivo referente ao 1º bimestre de 2018, não foi informado\r")
                      + QStringLiteral("Arquivo ") + folder
                      + QStringLiteral("none.txt, referente ao 3º bimestre de 2018,não foi "
                                       "encontrado\r")
                      + BvmovAntPeriods::duplicateMessage(paths.at(1)) + u'\r');
    // Monthly mode names months: index 0 is Janeiro and index 3 is Abril, of 2020 for the year
    // 2021; index 5 repeats index 1.
    QStringList monthly = paths;
    monthly[0] = QString();
    monthly[3] = QString();
    monthly[5] = paths.at(1);
    EXPECT_EQ(BvmovAntPeriods::ValidaArquivosBAL_VER(monthly, BvmovAntPeriods::Mode::Mensal,
                                                     QStringLiteral("2021"))
                      .message,
              QStringLiteral("Arquivo referente ao mês de Janeiro de 2020,não foi informado\r"
                             "Arquivo referente ao mês de Abril de 2020, não foi informado\r"
                             "Arquivo : ")
                      + paths.at(1) + QStringLiteral(", já informado para períodos diferentes.\r"));
}

TEST(BvmovAntPeriodsTest, APathServesOnePeriod)
{
    // Shared record of which period holds which path across the calls below.
    BvmovAntPeriods::AcceptedPaths accepted;
    const auto check = [&accepted](const QString &path, int period) {
        return BvmovAntPeriods::ValidaArquivosBAL_VER_II(path, period, accepted);
    };
    EXPECT_TRUE(check(QStringLiteral("/a/JAN.TXT"), 0).ok);
    // The same path again for the same period is accepted.
    EXPECT_TRUE(check(QStringLiteral("/a/JAN.TXT"), 0).ok);
    // Comparison ignores case, so jan.txt clashes with JAN.TXT, held by period 0; this message has
    // no trailing \r.
    EXPECT_EQ(check(QStringLiteral("/a/jan.txt"), 1).message,
              QStringLiteral("Arquivo : /a/jan.txt, já informado para períodos diferentes."));
    // An empty path claims nothing and passes.
    EXPECT_TRUE(check(QString(), 1).ok);
    // January gives up its path when it takes another one.
    EXPECT_TRUE(check(QStringLiteral("/a/FEV.TXT"), 0).ok);
    // Period 0 now holds FEV.TXT, so JAN.TXT is free for period 1.
    EXPECT_TRUE(check(QStringLiteral("/a/JAN.TXT"), 1).ok);
    // fev.txt clashes with FEV.TXT, now held by period 0.
    EXPECT_FALSE(check(QStringLiteral("/a/fev.txt"), 2).ok);
}

} // namespace
