#include "RecordingPadObserver.h"
#include "TestEnvironment.h"
#include "TextColumnReads.h"
#include "googletest.h"

#include "SamplePadRun.h"

#include "pad/PadFileItems.h"
#include "pad/PadRunSettings.h"

#include "platform/db/Query.h"

#include <QFile>
#include <QSet>

#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace {

// A text column a PAD file copies, and the line break put into its stored values.
struct BrokenText
{
    const char *table;
    const char *column;
    const char *lineBreak;
};

const char *const CR = "ascii_char(13)";
const char *const LF = "ascii_char(10)";
const char *const CRLF = "ascii_char(13) || ascii_char(10)";

// The names, titles, histories and notes that the files of a December run copy; every one gets
// a CR, an LF or a CR LF in place of its second character (the header's entity name too).
const BrokenText brokenTexts[] = {
        {"TABEMPRESA", "NOME", CRLF},
        {"TABORGAO", "NOME", CR},
        {"TABUNIDADE", "NOME", LF},
        {"TABFUNCAO", "NOME", CRLF},
        {"TABSUBFUNCAO", "NOME", CR},
        {"TABPROGRAMA", "NOME", LF},
        {"TABPROJATIV", "NOME", CRLF},
        {"TABCATEC", "NOME", CR},
        {"FONCODIGO", "FONCODIGODESC", LF},
        {"VINCODIGO", "VINCODIGONOME", CRLF},
        {"DESFOR", "NOME", CRLF},
        {"DESFOR", "ENDER", CR},
        {"DESFOR", "CEPCI", LF},
        {"DESFOR", "CARGO", CRLF},
        {"KOVAL_CADASTRO", "OBS", CRLF},
        {"KOVAL_CADASTRO", "OBS30", LF},
        {"RECTAB", "NOMRE", CRLF},
        {"CONPLA_TCE", "TITCO", CR},
        {"CADDECRETO", "LEI", CRLF},
        {"CONDIA_TCE", "DISCRI", LF},
        {"DESPES", "PRODU", CRLF},
        {"VIEWLIQ", "PRODU", CR},
};

// Every file of the run and the width of its detail lines by its layout; CTA_OPER never has
// any.
const std::map<QString, int> detailWidths {
        {QStringLiteral("EMPENHO.txt"), 725},  {QStringLiteral("LIQUIDAC.txt"), 709},
        {QStringLiteral("PAGAMENT.txt"), 673}, {QStringLiteral("BAL_REC.txt"), 243},
        {QStringLiteral("RECEITA.txt"), 259},  {QStringLiteral("BAL_DESP.txt"), 213},
        {QStringLiteral("DECRETO.txt"), 84},   {QStringLiteral("ORGAO.TXT"), 86},
        {QStringLiteral("UNIORCAM.TXT"), 104}, {QStringLiteral("FUNCAO.TXT"), 86},
        {QStringLiteral("SUBFUNC.TXT"), 87},   {QStringLiteral("PROGRAMA.TXT"), 88},
        {QStringLiteral("PROJATIV.TXT"), 91},  {QStringLiteral("RUBRICA.txt"), 132},
        {QStringLiteral("RECURSO.txt"), 244},  {QStringLiteral("CREDOR.TXT"), 238},
        {QStringLiteral("CTA_DISP.txt"), 60},  {QStringLiteral("CTA_OPER.txt"), 0},
        {QStringLiteral("BREC_ANT.TXT"), 230}, {QStringLiteral("REC_ANT.txt"), 187},
        {QStringLiteral("BRUB_ANT.txt"), 238}, {QStringLiteral("BVER_ANT.txt"), 257},
        {QStringLiteral("BVMOVANT.TXT"), 180}, {QStringLiteral("BAL_VER.txt"), 261},
        {QStringLiteral("BVER_ENC.txt"), 261}, {QStringLiteral("RD_EXTRA.txt"), 40},
        {QStringLiteral("TCE_4111.txt"), 260}, {QStringLiteral("CADASTRO.txt"), 468},
        {QStringLiteral("LEIAME.txt"), 1024},
};

// Codes that the statements match by their structure (by level, by prefix, against codes built
// in the statement): a line break at their end would leave rows out of the files instead of
// testing them. The writers format them as digits.
const QStringList unplantedCodes {QStringLiteral("CODRE"), QStringLiteral("BALCO"),
                                  QStringLiteral("BALCO_TCE")};

// Texts the writers read that no stored value can give a line break to, and why.
const std::map<QString, const char *> unbreakableReads {
        {QStringLiteral("=CATEC"), "an element code joined from parts that fill their widths"},
        {QStringLiteral("=NIVEL"), "the same element code, for its level"},
        {QStringLiteral("=DEBITO"), "the statement's own account where a commitment has none"},
        {QStringLiteral("KOVAL_BRUB_ANT.ORGAO"), "the run fills the table from last year's files"},
};

// The stored columns a computed text that a writer reads is made from, where the result has a
// name of its own.
const std::map<QString, QStringList> computedSources {
        {QStringLiteral("UNIORCAM"), {QStringLiteral("TIPO_TCE"), QStringLiteral("TIPO_TCE4")}},
        {QStringLiteral("NR_LICITACAO"), {QStringLiteral("NUMPRO")}},
        {QStringLiteral("NUMERO"), {QStringLiteral("CONTRATONUM"), QStringLiteral("NUMCONV")}},
        {QStringLiteral("DEBITO"), {QStringLiteral("BALCO_CREDITO")}},
        {QStringLiteral("RUBRICA_DESPESA"), {QStringLiteral("SUBDESDOBRO")}},
};

int headerWidth(const QString &fileName)
{
    static const QStringList withRemittance {QStringLiteral("TCE_4111.txt"),
                                             QStringLiteral("CADASTRO.txt"),
                                             QStringLiteral("LEIAME.txt")};
    return withRemittance.contains(fileName) ? 130 : 118;
}

// A December run of entity 1 of the sample with every file checked, after line breaks were put
// into the texts the files copy: each file still has one line per record, each line of its
// layout's width and ended by CR LF, and a trailer that counts them.
//
// Which texts get a line break comes from the writers themselves. A first run, on the texts as
// they are, records every text column each writer reads through its row (PadRow tells the
// run observer's TextColumnReads of each text it hands out): a table column by its table and
// name, a computed one by its name in the result. Every stored text column of those names (and
// of the sources named for a computed one) in both years' databases then gets CR LF, or LF, at
// the end of each value that leaves room for it within the column's width; same-named key
// columns change alike, so the joins still match. The names above, which files also copy
// outside their rows, get theirs inside. The second run records its reads again, and the test
// fails for any text a writer read with room for a line break and none in it (a text column a
// writer starts to read that the planting does not reach), and for any file whose record count
// differs from the first run's.
class LineBreakRunTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        sample = std::make_unique<SamplePadRun>(
                SampleScale {.months = 12, .entities = 2, .rowsPerMonth = 2, .tenders = 0});
    }
    static void TearDownTestSuite() { sample.reset(); }

    // Puts the line breaks into the stored texts; the columns that had no text to change.
    QStringList breakTexts()
    {
        QStringList unchanged;
        for (const BrokenText &text : brokenTexts) {
            const QString column = QString::fromLatin1(text.column);
            Query update(sample->connection(),
                         QStringLiteral("update %1 set %2 = overlay(%2 placing %3 from 2) "
                                        "where char_length(%2) >= 3")
                                 .arg(QString::fromLatin1(text.table), column,
                                      QString::fromLatin1(text.lineBreak)));
            update.execute();
            if (update.rowsAffected() == 0)
                unchanged << QString::fromLatin1(text.table) + u'.' + column;
        }
        return unchanged;
    }

    // Ends every stored value of each table column the writers read with a line break, within
    // the column's width, and of every text column of the same name in the other tables, so
    // that the joins on it still match; the columns that had no value to change.
    QStringList breakReadColumns(const TextColumnReads &reads)
    {
        QSet<QString> names;
        for (const auto &[file, columns] : reads.byFile()) {
            for (const auto &[key, column] : columns) {
                const QString name = plantedName(column.info);
                names.insert(name);
                const auto sources = computedSources.find(name);
                if (!column.info.isTableColumn() && sources != computedSources.end())
                    names.unite(QSet<QString>(sources->second.begin(), sources->second.end()));
            }
        }
        for (const QString &name : unplantedCodes)
            names.remove(name);
        QStringList unchanged;
        for (Connection *database :
             {&sample->connection(), sample->previousYearJournal().connection})
            unchanged += breakColumnsNamed(*database, names);
        return unchanged;
    }

    // Puts the line breaks into every text column of those names in the database's tables.
    static QStringList breakColumnsNamed(Connection &database, const QSet<QString> &names)
    {
        Query textColumns(
                database,
                QStringLiteral(
                        "select trim(rf.rdb$relation_name), trim(rf.rdb$field_name), "
                        "f.rdb$field_type, "
                        "coalesce(f.rdb$character_length, 0) from rdb$relation_fields rf "
                        "join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
                        "join rdb$relations r on r.rdb$relation_name = rf.rdb$relation_name "
                        "where r.rdb$view_blr is null and coalesce(r.rdb$system_flag, 0) = 0 "
                        "and (f.rdb$field_type in (14, 37) or (f.rdb$field_type = 261 "
                        "and f.rdb$field_sub_type = 1)) order by 1, 2"));
        textColumns.execute();
        std::vector<std::tuple<QString, QString, int, int>> planted;
        while (textColumns.next()) {
            if (names.contains(textColumns.value(1).toString()))
                planted.emplace_back(
                        textColumns.value(0).toString(), textColumns.value(1).toString(),
                        int(textColumns.value(2).toInt64()), int(textColumns.value(3).toInt64()));
        }
        QStringList unchanged;
        for (const auto &[table, column, type, width] : planted) {
            if (!breakValues(database, table, column, type == 261 ? 0 : width))
                unchanged << table + u'.' + column;
        }
        return unchanged;
    }

    // Ends the column's values with CR LF where they fit within its width (0 for a text blob),
    // else with LF; values too long for either keep theirs. Whether any value changed.
    static bool breakValues(Connection &database, const QString &table, const QString &column,
                            int width)
    {
        const QString trimmed = QStringLiteral("trim(trailing from %1)").arg(column);
        qint64 changed = 0;
        for (const auto &[lineBreak, size] :
             {std::pair {"ascii_char(13) || ascii_char(10)", 2}, std::pair {"ascii_char(10)", 1}}) {
            Query update(database,
                         QStringLiteral("update %1 set %2 = %3 || %4 where %2 is not null "
                                        "and position(ascii_char(10) in %2) = 0 "
                                        "and (%5 = 0 or char_length(%3) + %6 <= %5)")
                                 .arg(table, column, trimmed, QString::fromLatin1(lineBreak))
                                 .arg(width)
                                 .arg(size));
            update.execute();
            changed += update.rowsAffected();
        }
        return changed > 0;
    }

    // The column whose stored values get the line break for a text a writer reads: the table
    // column it reads, else the column its computed result is named after.
    static QString plantedName(const ColumnInfo &column)
    {
        return column.isTableColumn() ? column.field : column.name;
    }

    static inline std::unique_ptr<SamplePadRun> sample;
};

// The lines of each file of a run.
std::map<QString, QList<QByteArray>> linesOfFiles(const QString &output)
{
    std::map<QString, QList<QByteArray>> files;
    for (const auto &[fileName, width] : detailWidths) {
        QFile file(output + fileName);
        if (file.open(QIODevice::ReadOnly))
            files[fileName] = file.readAll().split('\n');
    }
    return files;
}

TEST_F(LineBreakRunTest, EveryFileKeepsOneLineOfItsWidthPerRecord)
{
    RecordingPadObserver cleanRun;
    TextColumnReads cleanReads(cleanRun);
    cleanRun.reads = &cleanReads;
    const std::map<QString, QList<QByteArray>> cleanFiles
            = linesOfFiles(sample->runDecemberOfEveryFile(cleanRun));

    ASSERT_EQ(breakTexts(), QStringList());
    breakReadColumns(cleanReads);
    RecordingPadObserver observer;
    TextColumnReads reads(observer);
    observer.reads = &reads;
    const QString output = sample->runDecemberOfEveryFile(observer);
    ASSERT_FALSE(output.isEmpty());
    EXPECT_EQ(observer.rows.size(), qsizetype(detailWidths.size()));

    for (const auto &[fileName, columns] : reads.byFile()) {
        for (const auto &[key, column] : columns) {
            EXPECT_TRUE(column.heldLineBreak || !column.leftRoom
                        || unplantedCodes.contains(plantedName(column.info))
                        || unbreakableReads.contains(key))
                    << fileName.toStdString() << " read " << key.toStdString()
                    << " with room for a line break and none in it";
        }
    }

    for (const auto &[fileName, width] : detailWidths) {
        SCOPED_TRACE(fileName.toStdString());
        QFile file(output + fileName);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        ASSERT_GE(lines.size(), width == 0 ? 2 : 3);
        EXPECT_EQ(lines.size(), cleanFiles.at(fileName).size());
        EXPECT_EQ(lines.first().size(), headerWidth(fileName) + 1);
        const QByteArray trailer = lines.last();
        EXPECT_FALSE(trailer.contains('\r'));
        EXPECT_EQ(trailer,
                  "FINALIZADOR" + QByteArray::number(lines.size() - 2).rightJustified(10, '0'));
        for (qsizetype line = 0; line + 1 < lines.size(); ++line) {
            const QByteArray &text = lines.at(line);
            EXPECT_TRUE(text.endsWith('\r') && text.count('\r') == 1) << line;
            if (line > 0) {
                EXPECT_EQ(text.size(), width + 1) << line;
            }
        }
    }
}

} // namespace
