#include "FakePadWriter.h"
#include "FileSizeLimit.h"
#include "PadRunHarness.h"
#include "googletest.h"

#include "pad/PadErrorLog.h"
#include "pad/PadRunStopped.h"

#include "platform/text/InOutError.h"

#include <QDir>
#include <QFile>

namespace {

const QString NoRows = QStringLiteral("select EMPRESA, NOME from TABEMPRESA where EMPRESA < 0");
const QString AllEntities = QStringLiteral("select EMPRESA, NOME from TABEMPRESA order by EMPRESA");

class PadFileFrameTest : public testing::Test
{
protected:
    bool write(const QString &fileName, const QString &sql)
    {
        FakePadWriter writer(sql);
        return run.frame.write(FakePadWriter::file(fileName), writer);
    }

    void addEntities(int count)
    {
        for (int entity = 3; entity < 3 + count; ++entity)
            run.database.run(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES "
                                            "(%1, 'ENTIDADE %1')")
                                     .arg(entity));
    }

    PadRunHarness run;
};

const QString Header = QStringLiteral("87612826000190"
                                      "0101"
                                      "2019"
                                      "31012019"
                                      "31012019")
                       + QStringLiteral("PREFEITURA MUNICIPAL").leftJustified(80);

TEST_F(PadFileFrameTest, QueryWithoutRecordsGivesHeaderAndTrailerOnly)
{
    EXPECT_FALSE(write(QStringLiteral("EMPENHO.txt"), NoRows));

    EXPECT_EQ(run.outputBytes(QStringLiteral("EMPENHO.txt")),
              Header.toLatin1() + "\r\nFINALIZADOR0000000000");
    ASSERT_EQ(run.observer.rows.size(), 1);
    EXPECT_EQ(run.observer.rows[0].fileName, QStringLiteral("EMPENHO.txt"));
    EXPECT_EQ(run.observer.rows[0].state, PadFileState::NoRecords);
    EXPECT_FALSE(run.observer.rows[0].hasDetails);
    EXPECT_EQ(run.observer.filesDone, 1);
}

TEST_F(PadFileFrameTest, FiveRecordsGiveSevenLinesAndACompletedRow)
{
    addEntities(3);
    EXPECT_TRUE(write(QStringLiteral("ORGAO.TXT"), AllEntities));

    const QByteArray expected = Header.toLatin1() + "\r\n" + "1|PREFEITURA MUNICIPAL\r\n"
                                + "2|C\xC2MARA MUNICIPAL DE VEREADORES\r\n"
                                + "3|ENTIDADE 3\r\n4|ENTIDADE 4\r\n5|ENTIDADE 5\r\n"
                                + "FINALIZADOR0000000005";
    const QByteArray written = run.outputBytes(QStringLiteral("ORGAO.TXT"));
    EXPECT_EQ(written, expected);
    ASSERT_EQ(run.observer.rows.size(), 1);
    const RecordingPadObserver::Row &row = run.observer.rows[0];
    EXPECT_EQ(row.state, PadFileState::Written);
    ASSERT_TRUE(row.hasDetails);
    EXPECT_EQ(row.status.lines, 7);
    EXPECT_EQ(row.status.date, QDate::currentDate());
    EXPECT_EQ(row.status.path, run.runValue.outputFolder + QStringLiteral("ORGAO.TXT"));
    EXPECT_EQ(row.status.sizeText, PadFileFrame::sizeText(written.size()));
    EXPECT_EQ(run.observer.titles.last(), QStringLiteral("TESTE ORGAO.TXT"));
}

TEST_F(PadFileFrameTest, OldFileIsReplaced)
{
    QFile old(run.outputFile(QStringLiteral("FUNCAO.TXT")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(5000, 'x'));
    old.close();

    write(QStringLiteral("FUNCAO.TXT"), NoRows);

    EXPECT_EQ(run.outputBytes(QStringLiteral("FUNCAO.TXT")).size(), 118 + 2 + 21);
}

TEST_F(PadFileFrameTest, StopRequestLetsTheFileFinishThenStops)
{
    addEntities(1);
    run.observer.onProcessEvents = [this] {
        run.observer.stopAsked = true;
    };

    EXPECT_THROW(write(QStringLiteral("CREDOR.TXT"), AllEntities), PadRunStopped);

    EXPECT_TRUE(run.outputBytes(QStringLiteral("CREDOR.TXT")).endsWith("FINALIZADOR0000000003"));
    EXPECT_EQ(run.observer.rows[0].state, PadFileState::Written);
}

TEST_F(PadFileFrameTest, UnwritableFolderRaisesAnInputOutputError)
{
    run.runValue.outputFolder = run.outputFolder + QStringLiteral("/missing/");
    EXPECT_THROW(write(QStringLiteral("EMPENHO.txt"), NoRows), InOutError);
}

// The disk refuses the file half-way: the older file stays, no partial file appears, and the
// error names the file and the reason.
TEST_F(PadFileFrameTest, AFileThatCannotBeWrittenWhollyKeepsTheOlderFile)
{
    QFile older(run.outputFile(QStringLiteral("CREDOR.TXT")));
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    older.write("older file");
    older.close();

    try {
        const FileSizeLimit limit(64 * 1024);
        write(QStringLiteral("CREDOR.TXT"), FakePadWriter::manyRowsSql());
        FAIL() << "the write should have failed";
    } catch (const InOutError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Não foi possível gravar o arquivo ")
                                           + run.runValue.outputFolder
                                           + QStringLiteral("CREDOR.TXT: o arquivo excede o "
                                                            "tamanho permitido."));
    }
    EXPECT_EQ(run.outputBytes(QStringLiteral("CREDOR.TXT")), QByteArray("older file"));
    EXPECT_EQ(QDir(run.outputFolder).entryList(QDir::Files),
              QStringList {QStringLiteral("CREDOR.TXT")});
    EXPECT_EQ(run.observer.rows[0].state, PadFileState::Filling);
}

struct HeaderCase
{
    const char *name;
    QString cnpj;
    QString entityName;
    PadHeader form;
    QString expected;
};

class PadHeaderTest : public testing::TestWithParam<HeaderCase>
{ };

TEST_P(PadHeaderTest, HasItsFixedWidth)
{
    const HeaderCase &test = GetParam();
    PadRun run;
    run.entity.cnpj = test.cnpj;
    run.entity.name = test.entityName;
    run.year = QStringLiteral("2019");
    run.end = QDate(2019, 2, 28);
    const QString header = PadFileFrame::CabecalhoPAD(run, test.form);
    EXPECT_EQ(header, test.expected);
    EXPECT_EQ(header.size(), test.form == PadHeader::Plain ? 118 : 130);
}

const QString Name90 = QString(90, u'N');

INSTANTIATE_TEST_SUITE_P(
        Headers, PadHeaderTest,
        testing::Values(HeaderCase {"ShortNamePadded", QStringLiteral("87612826000190"),
                                    QStringLiteral("CÂMARA"), PadHeader::Plain,
                                    QStringLiteral("87612826000190010120192802201928022019CÂMARA")
                                            + QString(74, u' ')},
                        HeaderCase {"LongNameCut", QStringLiteral("87612826000190"), Name90,
                                    PadHeader::Plain,
                                    QStringLiteral("87612826000190010120192802201928022019")
                                            + QString(80, u'N')},
                        HeaderCase {"CnpjOfElevenDigits", QStringLiteral("12345678901"), QString(),
                                    PadHeader::Plain,
                                    QStringLiteral("00012345678901010120192802201928022019")
                                            + QString(80, u' ')},
                        HeaderCase {"RemittanceForm", QStringLiteral("87612826000190"), Name90,
                                    PadHeader::WithRemittance,
                                    QStringLiteral("87612826000190010120192802201928022019")
                                            + QString(80, u'N') + QStringLiteral("000000000000")}),
        [](const testing::TestParamInfo<HeaderCase> &info) { return info.param.name; });

TEST(PadFileFrame, TrailerAndSizeTexts)
{
    EXPECT_EQ(PadFileFrame::FinalizadorPAD(1234), QStringLiteral("FINALIZADOR0000001234"));
    EXPECT_EQ(PadFileFrame::sizeText(3584), QStringLiteral("3,5 Kb"));
    EXPECT_EQ(PadFileFrame::sizeText(2048), QStringLiteral("2 Kb"));
    EXPECT_EQ(PadFileFrame::sizeText(1000), QStringLiteral("0,98 Kb"));
    EXPECT_EQ(PadFileFrame::sizeText(2 * 1024 * 1024), QStringLiteral("2048 Kb"));
}

TEST_F(PadFileFrameTest, ErrorLogKeepsOneFindingPerTypeAndIdentifier)
{
    PadErrorLog::recreate(run.cdsXML_Erros, run.programFolder + u'/');
    const QString solution = QString(300, u'S');
    EXPECT_TRUE(PadErrorLog::GravaErroXML(run.cdsXML_Erros, QStringLiteral("DEC_04"),
                                          QStringLiteral("Decreto"), QStringLiteral("12/2019"),
                                          QStringLiteral("primeiro"), solution));
    EXPECT_FALSE(PadErrorLog::GravaErroXML(run.cdsXML_Erros, QStringLiteral("DEC_05"),
                                           QStringLiteral("DECRETO"), QStringLiteral("12/2019"),
                                           QStringLiteral("segundo"), QString()));
    EXPECT_TRUE(PadErrorLog::GravaErroXML(run.cdsXML_Erros, QStringLiteral("DEC_04"),
                                          QStringLiteral("Decreto"), QStringLiteral("13/2019"),
                                          QStringLiteral("outro"), QString()));
    PadErrorLog::save(run.cdsXML_Erros, run.programFolder + u'/');

    ClientDataSet saved;
    saved.LoadFromFile(run.programFolder + QStringLiteral("/LOG_ERROS_KOVAL.XML"));
    ASSERT_EQ(saved.RecordCount(), 2);
    saved.First();
    EXPECT_EQ(saved.FieldByName(u"ERRO").AsString().trimmed(), QStringLiteral("primeiro"));
    EXPECT_EQ(saved.FieldByName(u"STATUS").AsString(), QStringLiteral("E"));
    EXPECT_EQ(saved.FieldByName(u"SEQ").AsString().trimmed(), QStringLiteral("DEC_04"));
    EXPECT_EQ(saved.FieldByName(u"CORRIGIR").AsString(), QString(250, u'S'));
    EXPECT_EQ(saved.FieldByName(u"SOLUCAO").AsString(), solution);

    ClientDataSet empty;
    empty.LoadFromFile(run.programFolder + QStringLiteral("/LOG_ERROS_KROVAL.XML"));
    EXPECT_EQ(empty.RecordCount(), 0);
    EXPECT_NE(empty.FindField(u"SOLUCAO"), nullptr);
}

} // namespace
