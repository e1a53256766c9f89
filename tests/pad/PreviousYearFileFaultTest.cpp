#include "PreviousYearFolderFixture.h"

#include "TestEnvironment.h"
#include "WrittenPadFile.h"

#include "pad/PadFileItems.h"
#include "pad/PadRun.h"
#include "pad/previous_year/BrecAntFile.h"
#include "pad/previous_year/BrubAntFile.h"
#include "pad/previous_year/BverAntFile.h"
#include "pad/previous_year/BvmovAntBuilder.h"
#include "pad/previous_year/RecAntFile.h"

#include "export/ExportRunObserver.h"
#include "platform/db/Query.h"
#include "platform/text/Windows1252.h"

#include <QFile>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string_view>

// Every load and import of previous-year files fed the files a municipality really has: cut
// short by a pen drive pulled out too early, converted to UTF-8 by an editor, zero-filled, or no
// PAD file at all. Each is refused with what is wrong, naming the file and the line, and the
// tables stay as they were. The PAD run's writers that copy such a file into the run's own file
// refuse it the same way.
namespace {

const QString header = QStringLiteral("87612826000190") + QStringLiteral("0101")
                       + QStringLiteral("2018") + QStringLiteral("3112201831122018")
                       + QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOSÉ").leftJustified(80);

QString amount(int cents)
{
    return QString::number(cents).rightJustified(13, u'0');
}

// Detail line n of each file, as wide as its layout.
QString orgaoLine(int n)
{
    return QStringLiteral("2018") + QString::number(40 + n)
           + QStringLiteral("SECRETARIA DE INFRAESTRUTURA E AÇÃO SOCIAL").leftJustified(80);
}

QString balRecLine(int n)
{
    return QStringLiteral("11125%1").arg(n).leftJustified(20, u'0') + QStringLiteral("0201")
           + amount(100000 * n) + amount(5000 * n) + QStringLiteral("0001")
           + QStringLiteral("IMPOSTO SOBRE A PROPRIEDADE PREDIAL E TERRITORIAL URBANA - "
                            "ARRECADAÇÃO")
                     .leftJustified(170)
           + QStringLiteral("A07000") + QString(13, u'0');
}

QString receitaLine(int n)
{
    return QStringLiteral("11125%1").arg(n).leftJustified(20, u'0') + QStringLiteral("0201")
           + amount(1234 * n).repeated(12) + QString(72, u'0') + QStringLiteral("000")
           + QStringLiteral("0001");
}

QString movementsLine(int n)
{
    return QStringLiteral("1111%1").arg(n).leftJustified(20, u'0') + QStringLiteral("0201")
           + amount(700 * n).repeated(12);
}

QString commitmentLine(int n)
{
    return (QStringLiteral("02010412200010000") + QStringLiteral("2001")
            + QStringLiteral("033903000000000") + QStringLiteral("0001") + QStringLiteral("0000")
            + QStringLiteral("000201800000%1").arg(n) + QStringLiteral("15032018") + amount(250000)
            + u'+' + QStringLiteral("AQUISIÇÃO DE MATERIAL DE EXPEDIENTE"))
            .leftJustified(725);
}

QString trialBalanceLine(int n)
{
    return QStringLiteral("1111106%1").arg(n).leftJustified(20, u'0') + QStringLiteral("0201")
           + amount(49875000) + amount(0) + amount(1000 * n) + amount(2000 * n) + amount(48875000)
           + amount(0) + QStringLiteral("BANCO DO ESTADO - APLICAÇÃO").leftJustified(148)
           + QStringLiteral("A07 SPF0001");
}

// A whole PAD file of four detail lines, in Windows-1252.
QByteArray wholeFile(const std::function<QString(int)> &line)
{
    QString text = header + QStringLiteral("\r\n");
    for (int n = 1; n <= 4; ++n)
        text += line(n) + QStringLiteral("\r\n");
    return Windows1252::encode(text + QStringLiteral("FINALIZADOR0000000004"));
}

class PreviousYearFileTest;

struct Load
{
    const char *name;
    // The file read, in the previous-year folder.
    const char *fileName;
    std::function<QString(int)> line;
    int width;
    // Whether the detail lines hold accented letters.
    bool accented;
    // The tables the load writes, dumped whole.
    QStringList tables;
    // Runs the load as the screen runs it; its result.
    std::function<PreviousYearResult(PreviousYearFileTest &)> run;
    // A field of the detail lines that the load converts (an amount, or a code list's year):
    // its position and width, and the reason the load gives for a value it cannot convert.
    int valueAt;
    int valueWidth;
    std::function<QString(const QString &named, int line, const QString &field)> badValue;
    // The load's whole message from the file as named and the reason.
    std::function<QString(const QString &named, const QString &reason)> message;
    // The work table a load of the previous year's files leaves as it was, which its message
    // names last; none for the other loads.
    const char *keptTable = nullptr;
};

QString keptNote(const Load &load)
{
    if (!load.keptTable)
        return QString();
    return QStringLiteral("\r\rNenhuma tabela do ano anterior foi alterada: %1 continuam com os "
                          "registros que tinham antes da importação.")
            .arg(QLatin1String(load.keptTable));
}

QString loadMessage(const QString &named, const QString &reason)
{
    return QStringLiteral("Ocorreu erro na carga do arquivo : ") + named + u'\r' + reason;
}

QString buildMessage(const QString &, const QString &reason)
{
    return QStringLiteral("Ocorreu erro na criação do arquivo BVMOVANT.txt\r") + reason;
}

std::function<QString(const QString &, int, const QString &)> invalid(const char *what)
{
    return [what](const QString &, int line, const QString &field) {
        return QStringLiteral("Linha %1: %2 inválido \"%3\".")
                .arg(line)
                .arg(QString::fromLatin1(what), field);
    };
}

QString badLine(const QString &, int line, const QString &)
{
    return QStringLiteral("Erro ao importar arquivo. LINHA: %1").arg(line);
}

QString badBuilderLine(const QString &named, int line, const QString &)
{
    return QStringLiteral("Erro ao importar arquivo %1. LINHA: %2").arg(named).arg(line);
}

struct Fault
{
    const char *name;
    // The file as the user has it, from the whole file and the width of its detail lines.
    std::function<QByteArray(const QByteArray &whole, int width)> spoil;
    // The reason the load gives, from the file as named and the width.
    std::function<QString(const QString &named, int width)> reason;
    // The writers' finding as "code id error", from the file as named; empty for the import
    // error with the reason.
    std::function<QString(const QString &named)> writerFinding = {};
    // The file is not there at all.
    bool removesFile = false;
};

constexpr int headerEnd = 118 + 2;

QString incomplete(const QString &named, const QString &what)
{
    return QStringLiteral("O arquivo ") + named + QStringLiteral(" está incompleto: ") + what
           + QStringLiteral(". Copie-o novamente, inteiro, da geração do ano anterior.");
}

QString utf8(const QString &named, int line)
{
    return QStringLiteral("O arquivo %1 não está gravado em Windows-1252 (ANSI), como a geração "
                          "do PAD grava: a linha %2 tem letras acentuadas em UTF-8. Use o "
                          "arquivo como foi gerado, sem convertê-lo.")
            .arg(named)
            .arg(line);
}

const QString noTrailer
        = QStringLiteral("falta a última linha, o finalizador com a quantidade de registros");

QString countDiffers(const QString &named, const char *trailerCount, int lines)
{
    return QStringLiteral("O finalizador do arquivo %1 informa %2 registros, mas o arquivo tem %3.")
            .arg(named, QString::fromLatin1(trailerCount))
            .arg(lines);
}

const std::vector<Fault> faults {
        {"Empty", [](const QByteArray &, int) { return QByteArray(); },
         [](const QString &named, int) {
             return incomplete(named, QStringLiteral("não tem nenhuma linha"));
         }},
        {"HeaderOnly", [](const QByteArray &whole, int) { return whole.left(headerEnd); },
         [](const QString &named, int) {
             return incomplete(named, noTrailer);
         }},
        {"HalfAFile",
         [](const QByteArray &whole, int width) { return whole.left(headerEnd + 2 * (width + 2)); },
         [](const QString &named, int) {
             return incomplete(named, noTrailer);
         }},
        {"CutMidLine",
         [](const QByteArray &whole, int width) { return whole.left(headerEnd + width + 2 + 40); },
         [](const QString &named, int) {
             return incomplete(named, QStringLiteral("termina no meio da linha 3"));
         }},
        {"CutInTheTrailer", [](const QByteArray &whole, int) { return whole.chopped(4); },
         [](const QString &named, int) {
             return incomplete(named, QStringLiteral("o finalizador está cortado"));
         }},
        {"Utf8", [](const QByteArray &whole, int) { return Windows1252::decode(whole).toUtf8(); },
         [](const QString &named, int) {
             return utf8(named, 1);
         }},
        {"Utf8AfterTheHeader",
         [](const QByteArray &whole, int) {
             return whole.left(headerEnd) + Windows1252::decode(whole.mid(headerEnd)).toUtf8();
         },
         [](const QString &named, int) {
             return utf8(named, 2);
         }},
        // Zeros where the rest of the file should be, as a copy cut off by the drive leaves it.
        {"NulBytes",
         [](const QByteArray &whole, int width) {
             QByteArray bytes = whole;
             const qsizetype from = headerEnd + 2 * (width + 2) + 10;
             return bytes.replace(from, bytes.size() - from, QByteArray(bytes.size() - from, '\0'));
         },
         [](const QString &named, int) {
             return QStringLiteral("O arquivo %1 não é um texto válido: a linha 4 tem bytes nulos "
                                   "ou outros caracteres de controle.")
                     .arg(named);
         }},
        {"ShortLine",
         [](const QByteArray &whole, int width) {
             return whole.left(headerEnd + width - 1) + whole.mid(headerEnd + width);
         },
         [](const QString &named, int width) {
             return QStringLiteral("O arquivo %1 tem na linha 2 %2 caracteres; o leiaute do "
                                   "arquivo pede %3.")
                     .arg(named)
                     .arg(width - 1)
                     .arg(width);
         }},
        {"LongLine",
         [](const QByteArray &whole, int width) {
             return whole.left(headerEnd + width) + QByteArray(20, '0')
                    + whole.mid(headerEnd + width);
         },
         [](const QString &named, int width) {
             return QStringLiteral("O arquivo %1 tem na linha 2 %2 caracteres; o leiaute do "
                                   "arquivo pede %3.")
                     .arg(named)
                     .arg(width + 20)
                     .arg(width);
         }},
        // Two detail lines lost from the middle of a copy that kept its trailer.
        {"LinesRemoved",
         [](const QByteArray &whole, int width) {
             return whole.left(headerEnd + width + 2) + whole.mid(headerEnd + 3 * (width + 2));
         },
         [](const QString &named, int) {
             return countDiffers(named, "0000000004", 2);
         }},
        {"WrongTrailer",
         [](const QByteArray &whole, int) { return whole.chopped(10) + "0000000099"; },
         [](const QString &named, int) {
             return countDiffers(named, "0000000099", 4);
         }},
        // A line feed typed into the second detail line, 40 characters in.
        {"SplitLine",
         [](const QByteArray &whole, int width) {
             QByteArray bytes = whole;
             return bytes.insert(headerEnd + width + 2 + 40, '\n');
         },
         [](const QString &named, int width) {
             return QStringLiteral("O arquivo %1 tem a linha 3 partida por uma quebra de linha "
                                   "(LF sem CR) depois de 40 caracteres; o leiaute do arquivo "
                                   "pede %2 numa linha só.")
                     .arg(named)
                     .arg(width);
         }},
        // Line ends converted to the carriage return alone by another program.
        {"CrOnlyLineEnds",
         [](const QByteArray &whole, int) {
             QByteArray bytes = whole;
             return bytes.replace("\r\n", "\r");
         },
         [](const QString &named, int) {
             return QStringLiteral("O arquivo %1 tem as linhas terminadas só por CR (retorno de "
                                   "carro), sem o LF que a geração do PAD grava depois dele: foi "
                                   "convertido por outro programa. Use o arquivo como foi gerado.")
                     .arg(named);
         }},
        {"NotAPadFile",
         [](const QByteArray &, int) {
             return QByteArray("CODIGO;NOME;VALOR\r\n1112;IPTU;100,00\r\n");
         },
         [](const QString &named, int) {
             return QStringLiteral("O arquivo %1 não é um arquivo do PAD: a primeira linha não é "
                                   "o cabeçalho de um arquivo do PAD.")
                     .arg(named);
         }},
};

// The damages of the loads, a source of the year before the previous one, which the writers
// refuse as not the previous year's (the loads are shown it elsewhere), and no source at all.
const std::vector<Fault> writerFaults = [] {
    std::vector<Fault> all = faults;
    all.push_back({"Missing", {}, {}, {}, true});
    all.push_back({"OtherYear",
                   [](const QByteArray &whole, int) {
                       QByteArray bytes = whole;
                       return bytes.replace(18, 4, "2016");
                   },
                   {},
                   [](const QString &named) {
                       return QStringLiteral("ANT_06 ") + named
                              + QStringLiteral(" Verifique o arquivo : ") + named
                              + QStringLiteral("\r\rpois o mesmo não pertence ao ano "
                                               "correspondente\r\rAno do arquivo : 2016\rAno "
                                               "correto : 2018");
                   }});
    return all;
}();

// The fixture's folder and tables, with rows of entity 1 in every table a load writes.
class PreviousYearFileTest : public PreviousYearFolderFixture
{
public:
    void SetUp() override
    {
        PreviousYearFolderFixture::SetUp();
        execute(QStringLiteral("INSERT INTO KOVAL_BRUB_ANT (EMPENHO, EMPANTBIM1, TIPO, CODENTGRP) "
                               "VALUES ('0000000000042', 10, 'E', 1)"));
        execute(QStringLiteral(
                "INSERT INTO KOVAL_BVMOVANT (CODRECEITA, CODORGAO, MOVDEBPRIBIM, "
                "TIPO, CODENTGRP) VALUES ('11110000000000000000', '0201', 5, 'E', 1)"));
    }

    PreviousYearResult loadPreviousYear(PadItem item)
    {
        check({item});
        return PreviousYearFolderFixture::loadPreviousYear().result;
    }

    PreviousYearResult loadRegisters(PadItem item)
    {
        check({item});
        return PreviousYearFolderFixture::loadRegisters().result;
    }

    // Builds the movements from six bimonthly trial balances, the first the file under test.
    PreviousYearResult buildMovements(const QString &fileName)
    {
        ExportRunObserver progress;
        return BvmovAntBuilder(database->connection(), {QStringLiteral("E"), 1},
                               {QStringList(6, named(fileName)), BvmovAntPeriods::Mode::Bimestral,
                                prefeitura, QStringLiteral("2019")},
                               progress)
                .CriaArquivoBVMOVANT();
    }

    QString named(const QString &fileName) const { return folder + u'/' + fileName; }

    void execute(const QString &sql) { Query(database->connection(), sql).execute(); }

    QStringList dump(const QString &table)
    {
        QStringList all = rows(QStringLiteral("select * from ") + table);
        all.sort();
        return all;
    }
};

const QStringList workTables {QStringLiteral("KOVAL_BREC_ANT"), QStringLiteral("KOVAL_REC_ANT"),
                              QStringLiteral("KOVAL_BRUB_ANT"), QStringLiteral("KOVAL_BVER_ANT"),
                              QStringLiteral("KOVAL_BVMOVANT")};

std::function<PreviousYearResult(PreviousYearFileTest &)> previousYearLoad(PadItem item)
{
    return [item](PreviousYearFileTest &test) {
        return test.loadPreviousYear(item);
    };
}

const std::vector<Load> loads {
        {"BrecAnt", "BAL_REC.TXT", balRecLine, 243, true, workTables,
         previousYearLoad(PadItem::BREC_ANT), 25, 13, invalid("valor"), loadMessage,
         "KOVAL_BREC_ANT"},
        {"RecAnt", "RECEITA.TXT", receitaLine, 259, false, workTables,
         previousYearLoad(PadItem::REC_ANT), 25, 13, invalid("valor"), loadMessage,
         "KOVAL_REC_ANT"},
        {"BrubAnt", "EMPENHO.TXT", commitmentLine, 725, true, workTables,
         previousYearLoad(PadItem::BRUB_ANT), 66, 13, badLine, loadMessage, "KOVAL_BRUB_ANT"},
        {"BverAnt", "BVER_ENC.TXT", trialBalanceLine, 261, true, workTables,
         previousYearLoad(PadItem::BVER_ANT), 25, 13, badLine, loadMessage, "KOVAL_BVER_ANT"},
        {"BvmovAnt", "BVMOVANT_2018.TXT", movementsLine, 180, false, workTables,
         previousYearLoad(PadItem::BVMOVANT), 25, 13, invalid("valor"), loadMessage,
         "KOVAL_BVMOVANT"},
        {"Orgao",
         "ORGAO.TXT",
         orgaoLine,
         86,
         true,
         {QStringLiteral("KOVAL_ORGAO")},
         [](PreviousYearFileTest &test) { return test.loadRegisters(PadItem::ORGAO); },
         1,
         4,
         invalid("ano"),
         loadMessage},
        {"BvmovAntBuilder", "BAL_VER.TXT", trialBalanceLine, 261, true, workTables,
         [](PreviousYearFileTest &test) {
             return test.buildMovements(QStringLiteral("BAL_VER.TXT"));
         },
         51, 13, badBuilderLine, buildMessage},
};

void PrintTo(const Load &load, std::ostream *out)
{
    *out << load.name;
}

void PrintTo(const Fault &fault, std::ostream *out)
{
    *out << fault.name;
}

class PreviousYearFileFaultTest : public PreviousYearFileTest,
                                  public testing::WithParamInterface<std::tuple<Load, Fault>>
{ };

class WholePreviousYearFileTest : public PreviousYearFileTest,
                                  public testing::WithParamInterface<Load>
{ };

TEST_P(PreviousYearFileFaultTest, IsRefusedWithItsReasonAndTheTablesStayAsTheyWere)
{
    const auto &[load, fault] = GetParam();
    if (!load.accented && QByteArrayView(fault.name).startsWith("Utf8AfterTheHeader"))
        GTEST_SKIP() << "no accented letter after the header: the file is the same in UTF-8";
    const QString fileName = QString::fromLatin1(load.fileName);
    file(fileName, fault.spoil(wholeFile(load.line), load.width));
    QList<QStringList> before;
    for (const QString &table : load.tables)
        before << dump(table);

    const PreviousYearResult result = load.run(*this);

    EXPECT_FALSE(result.ok);
    const QString reason = fault.reason(named(fileName), load.width);
    EXPECT_TRUE(result.message.endsWith(u'\r' + reason + keptNote(load)))
            << result.message.toStdString() << "\nexpected to end with\n"
            << reason.toStdString();
    for (qsizetype i = 0; i < load.tables.size(); ++i)
        EXPECT_EQ(dump(load.tables.at(i)), before.at(i)) << load.tables.at(i).toStdString();
}

// The whole file with line n (counted from 1, the header) changed by change.
QByteArray withLine(const QByteArray &whole, int n, const std::function<void(QString &)> &change)
{
    QStringList lines = Windows1252::decode(whole).split(QStringLiteral("\r\n"));
    change(lines[n - 1]);
    return Windows1252::encode(lines.join(QStringLiteral("\r\n")));
}

// Each message names the file read, under the name it has in the folder, and the line at fault
// as its number in the file: a letter in a converted value on line 5, a NUL byte on line 4, a
// line one character short on line 3.
TEST_P(WholePreviousYearFileTest, NamesTheFileReadAndTheLineAtFault)
{
    const Load &load = GetParam();
    // The loads look for their file in any letter case, as a user's copy may have it; the
    // builder reads the path the user picked.
    const bool picked = std::string_view(load.name) == "BvmovAntBuilder";
    const QString fileName = picked ? QString::fromLatin1(load.fileName)
                                    : QString::fromLatin1(load.fileName).toLower();
    const QString path = named(fileName);
    const QByteArray whole = wholeFile(load.line);
    QString badValueLine;
    const QByteArray badValue = withLine(whole, 5, [&](QString &line) {
        line[load.valueAt - 1] = u'X';
        badValueLine = line;
    });
    struct Case
    {
        const char *fault;
        QByteArray bytes;
        QString reason;
    };
    const Case cases[] = {
            {"value", badValue,
             load.badValue(path, 5, badValueLine.mid(load.valueAt - 1, load.valueWidth))},
            {"NUL", withLine(whole, 4, [](QString &line) { line[30] = QChar(u'\0'); }),
             QStringLiteral("O arquivo %1 não é um texto válido: a linha 4 tem bytes nulos ou "
                            "outros caracteres de controle.")
                     .arg(path)},
            {"short", withLine(whole, 3, [](QString &line) { line.chop(1); }),
             QStringLiteral("O arquivo %1 tem na linha 3 %2 caracteres; o leiaute do arquivo "
                            "pede %3.")
                     .arg(path)
                     .arg(load.width - 1)
                     .arg(load.width)},
    };
    for (const Case &fault : cases) {
        SCOPED_TRACE(fault.fault);
        file(fileName, fault.bytes);
        const PreviousYearResult result = load.run(*this);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.message, load.message(path, fault.reason) + keptNote(load));
    }
}

// The whole file of each load is taken, so that the faults above are what is refused.
TEST_P(WholePreviousYearFileTest, Loads)
{
    const Load &load = GetParam();
    file(QString::fromLatin1(load.fileName), wholeFile(load.line));
    const PreviousYearResult result = load.run(*this);
    EXPECT_TRUE(result.ok) << result.message.toStdString();
}

// A writer of the PAD run that copies a previous-year file when the run does not take the work
// tables, and the load that reads the same file.
struct CopyingWriter
{
    const char *name;
    PadItem item;
    const char *load;
    std::function<std::unique_ptr<PreviousYearFile>(const PadRun &, Connection &, PadFindingSink)>
            make;
    // The lines the whole file of four lines gives (the commitments share one classification).
    int linesWritten;
    // How the writer's finding of a missing source file reads after its code and id.
    std::function<QString(const QString &named)> missing;
    // The other files the writer reads, there whole without detail lines.
    QStringList companions = {};
};

std::function<QString(const QString &)> notInFolder(const char *label)
{
    return [label](const QString &named) {
        return QString::fromUtf8(label) + named
               + QStringLiteral(", não encontrado no diretório dos Arquivos Auxiliares");
    };
}

template<typename Writer>
std::unique_ptr<PreviousYearFile> makeWriter(const PadRun &run, Connection &connection,
                                             PadFindingSink findings)
{
    return std::make_unique<Writer>(run, connection, std::move(findings));
}

const std::vector<CopyingWriter> copyingWriters {
        {"BrecAnt", PadItem::BREC_ANT, "BrecAnt", makeWriter<BrecAntFile>, 4,
         notInFolder("Arquivo: ")},
        {"RecAnt", PadItem::REC_ANT, "RecAnt", makeWriter<RecAntFile>, 4, notInFolder("Arquivo: ")},
        {"BverAnt", PadItem::BVER_ANT, "BverAnt", makeWriter<BverAntFile>, 4,
         notInFolder("Arquivo : ")},
        {"BrubAnt",
         PadItem::BRUB_ANT,
         "BrubAnt",
         makeWriter<BrubAntFile>,
         1,
         [](const QString &) {
             return QStringLiteral("Arquivo EMPENHO.TXT não encontrado no diretório dos Arquivos "
                                   "Auxiliares");
         },
         {QStringLiteral("LIQUIDAC.TXT"), QStringLiteral("PAGAMENT.TXT")}},
};

const Load &loadNamed(const char *name)
{
    return *std::find_if(loads.begin(), loads.end(),
                         [name](const Load &load) { return std::string_view(load.name) == name; });
}

void PrintTo(const CopyingWriter &writer, std::ostream *out)
{
    *out << writer.name;
}

// The December run of entity 1 on the fixture's previous-year folder, its findings recorded as
// code, id and error.
class PreviousYearWriterTest : public PreviousYearFileTest
{
protected:
    void SetUp() override
    {
        PreviousYearFileTest::SetUp();
        run.year = QStringLiteral("2019");
        run.start = QDate(2019, 12, 1);
        run.end = QDate(2019, 12, 31);
        run.referenceMonth = 12;
        run.entity.code = 1;
        run.entity.cnpj = prefeitura;
        run.entity.name = QStringLiteral("PREFEITURA MUNICIPAL");
        run.outputFolder = TestEnvironment::newFolder() + u'/';
        run.previousYearFolder = folder + u'/';
    }

    // The writer's source file whole, and the other files it reads.
    void placeSources(const CopyingWriter &writer)
    {
        const Load &source = loadNamed(writer.load);
        file(QString::fromLatin1(source.fileName), wholeFile(source.line));
        for (const QString &companion : writer.companions)
            file(companion,
                 Windows1252::encode(header + QStringLiteral("\r\nFINALIZADOR0000000000")));
    }

    WrittenPadFile write(const CopyingWriter &writer)
    {
        const PadFindingSink sink = [this](const PadFinding &finding) {
            findings << finding.code + u' ' + finding.id + u' ' + finding.error;
        };
        const std::unique_ptr<PreviousYearFile> file
                = writer.make(run, database->connection(), sink);
        return WrittenPadFile::write(database->connection(), *file, PadFileItems::file(writer.item),
                                     run);
    }

    PadRun run;
    QStringList findings;
};

class PreviousYearWriterFaultTest
    : public PreviousYearWriterTest,
      public testing::WithParamInterface<std::tuple<CopyingWriter, Fault>>
{ };

class WholePreviousYearWriterTest : public PreviousYearWriterTest,
                                    public testing::WithParamInterface<CopyingWriter>
{ };

// The run's file made from the damaged or missing source is not put in place: the file the
// whole source gave stays byte for byte, the status row shows the failure and the finding the
// reason. No damage is taken: a line of another width or split in two, lines lost behind a
// trailer that still counts them, a file cut or converted.
TEST_P(PreviousYearWriterFaultTest, KeepsTheOlderFileAndShowsTheFailure)
{
    const auto &[writer, fault] = GetParam();
    const Load &source = loadNamed(writer.load);
    if (!source.accented && std::string_view(fault.name) == "Utf8AfterTheHeader")
        GTEST_SKIP() << "no accented letter after the header: the file is the same in UTF-8";
    const QString fileName = QString::fromLatin1(source.fileName);
    placeSources(writer);
    const WrittenPadFile older = write(writer);
    ASSERT_EQ(older.state, PadFileState::Written);
    ASSERT_EQ(findings, QStringList());
    if (fault.removesFile)
        ASSERT_TRUE(QFile::remove(named(fileName)));
    else
        file(fileName, fault.spoil(wholeFile(source.line), source.width));

    const WrittenPadFile written = write(writer);

    EXPECT_EQ(written.bytes, older.bytes);
    EXPECT_EQ(written.state, PadFileState::Failed);
    EXPECT_FALSE(written.exported);
    QString finding;
    if (fault.removesFile)
        finding = QStringLiteral("ANT_01 ") + named(fileName) + u' '
                  + writer.missing(named(fileName));
    else if (fault.writerFinding)
        finding = fault.writerFinding(named(fileName));
    else
        finding = QStringLiteral("ANT_02 ") + named(fileName)
                  + QStringLiteral(" Erro ao importar arquivo.\r")
                  + fault.reason(named(fileName), source.width);
    EXPECT_EQ(findings, QStringList {finding});
}

// The whole file is copied, so that the faults above are what is refused.
TEST_P(WholePreviousYearWriterTest, CopiesEveryLine)
{
    const CopyingWriter &writer = GetParam();
    placeSources(writer);

    const WrittenPadFile written = write(writer);

    EXPECT_EQ(written.lines.size(), writer.linesWritten);
    EXPECT_EQ(written.trailer,
              QStringLiteral("FINALIZADOR%1").arg(writer.linesWritten, 10, 10, QChar(u'0')));
    EXPECT_EQ(findings, QStringList());
}

INSTANTIATE_TEST_SUITE_P(PreviousYearFiles, PreviousYearWriterFaultTest,
                         testing::Combine(testing::ValuesIn(copyingWriters),
                                          testing::ValuesIn(writerFaults)),
                         [](const testing::TestParamInfo<std::tuple<CopyingWriter, Fault>> &info) {
                             return std::string(std::get<0>(info.param).name) + "_"
                                    + std::get<1>(info.param).name;
                         });

INSTANTIATE_TEST_SUITE_P(PreviousYearFiles, WholePreviousYearWriterTest,
                         testing::ValuesIn(copyingWriters),
                         [](const testing::TestParamInfo<CopyingWriter> &info) {
                             return std::string(info.param.name);
                         });

INSTANTIATE_TEST_SUITE_P(PreviousYearFiles, PreviousYearFileFaultTest,
                         testing::Combine(testing::ValuesIn(loads), testing::ValuesIn(faults)),
                         [](const testing::TestParamInfo<std::tuple<Load, Fault>> &info) {
                             return std::string(std::get<0>(info.param).name) + "_"
                                    + std::get<1>(info.param).name;
                         });

INSTANTIATE_TEST_SUITE_P(PreviousYearFiles, WholePreviousYearFileTest, testing::ValuesIn(loads),
                         [](const testing::TestParamInfo<Load> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
