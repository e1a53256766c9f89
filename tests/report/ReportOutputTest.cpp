/*
 * Tests the writers that take a laid-out PageModel to files: PdfExporter, XlsxExporter and
 * ReportMailer. Each file is read back with command-line tools through runTool, or with
 * SpreadsheetGrid. A fixture lays out a small two-column statement with a heading, PDF/A output
 * and an author. Further tests build pages by hand to check how the spreadsheet stores rounded
 * numbers, turns boxes into cells, merges wrapped captions and reads percentages. Under a
 * FileSizeLimit, each writer has to fail with a message and leave any older file as it was. Mail
 * must fail without a mail client.
 */
#include "googletest.h"

#include "FileSizeLimit.h"
#include "SpreadsheetGrid.h"
#include "TestEnvironment.h"
#include "ToolOutput.h"

#include "platform/report/PdfExporter.h"
#include "platform/report/Report.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportMailer.h"
#include "platform/report/ReportSettings.h"
#include "platform/report/TablePipeline.h"
#include "platform/report/XlsxExporter.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace {

// A two-column statement with a heading, one row per line and a total.
class ReportOutputTest : public testing::Test
{
protected:
    ReportOutputTest()
    {
        m_rows.addRow({QStringLiteral("Receita de Impostos"), 1234567.891});
        m_rows.addRow({QStringLiteral("Dedução para Formação do FUNDEB"), -2500.5});
        m_report.setTitle(QStringLiteral("ANEXO III"));
        // Checked in the PDF metadata as part 1, conformance B.
        m_report.settings().pdfA = true;
        m_report.settings().pdfAuthor = QStringLiteral("Meridia Sociedade Civil Ltda. - Software");
        // The same author goes into the spreadsheet's document properties, checked in
        // docProps/core.xml.
        m_report.settings().spreadsheetAuthor = m_report.settings().pdfAuthor;
        Band &header = m_report.pageHeader();
        header.setHeightMm(10);
        header.add(Label(QStringLiteral("Descrição"), QRectF(0, 0, 100, 5)));
        header.add(Label(QStringLiteral("Valor Contábil"), QRectF(120, 0, 50, 5)));
        header.add(Line(QRectF(0, 6, 190, 0)));
        Band &detail = m_report.section().detail();
        detail.setHeightMm(5);
        detail.add(DataField(QStringLiteral("DESCRICAO"), QRectF(0, 0, 100, 5)));
        DataField value(QStringLiteral("VALOR"), QRectF(120, 0, 50, 5));
        value.setDisplayFormat(QStringLiteral("#,0.00;-#,0.00"));
        value.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        detail.add(value);
        // A shaded strip across the whole 190 mm width behind each detail row.
        detail.add(ShadedStrip(QRectF(0, 0, 190, 5), QColor(230, 230, 230)));
    }

    // Lays the report out afresh on every call, so each test gets pages from the fixture as it
    // stands.
    PageModel layout() const { return ReportLayout::layout(m_report); }

    TablePipeline m_rows {{QStringLiteral("DESCRICAO"), QStringLiteral("VALOR")}};
    Report m_report {&m_rows};
};

TEST_F(ReportOutputTest, pdfIsPdfA1bWithTheAuthorAndBrazilianNumbers)
{
    const QString fileName = TestEnvironment::newFolder() + QStringLiteral("/anexo.pdf");
    QString errorMessage;

    ASSERT_TRUE(PdfExporter::write(layout(), m_report.settings(), fileName, &errorMessage))
            << errorMessage.toStdString();

    const QString metadata
            = runTool(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), fileName});
    EXPECT_THAT(metadata.toStdString(), testing::HasSubstr("pdfaid:part=\"1\""));
    EXPECT_THAT(metadata.toStdString(), testing::HasSubstr("pdfaid:conformance=\"B\""));
    EXPECT_THAT(metadata.toStdString(),
                testing::HasSubstr("<rdf:li>Meridia Sociedade Civil Ltda. - Software</rdf:li>"));
    const QString info = runTool(QStringLiteral("pdfinfo"), {fileName});
    EXPECT_THAT(info.toStdString(), testing::HasSubstr("Title:           ANEXO III"));
    // pdffonts: two heading lines, then one line per font: its name first, whether it is
    // embedded in the fifth column from the end. Every text is in the one face that stands for
    // Arial, whichever faces the machine's font configuration offers.
    const QStringList fonts
            = runTool(QStringLiteral("pdffonts"), {fileName}).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GT(fonts.size(), 2);
    for (const QString &font : fonts.mid(2)) {
        const QStringList columns = font.split(u' ', Qt::SkipEmptyParts);
        // Counted from the end because a font's type column can hold more than one word.
        EXPECT_EQ(columns.end()[-5], "yes") << font.toStdString();
        // Drops a subset tag such as "ABCDEF+" before the face name.
        EXPECT_EQ(columns.first().section(u'+', -1), "LiberationSans") << font.toStdString();
    }
    const QString text = runTool(QStringLiteral("pdftotext"),
                                 {QStringLiteral("-layout"), fileName, QStringLiteral("-")});
    for (const char *expected : {"Descrição", "Valor Contábil", "Receita de Impostos",
                                 "1.234.567,89", "Dedução para Formação do FUNDEB", "-2.500,50"})
        EXPECT_THAT(text.toStdString(), testing::HasSubstr(expected));
}

TEST_F(ReportOutputTest, spreadsheetHoldsNumbersAsNumbersInReadingOrder)
{
    const QString fileName = TestEnvironment::newFolder() + QStringLiteral("/anexo.xlsx");
    QString errorMessage;

    ASSERT_TRUE(XlsxExporter::write(layout(), m_report.settings(), fileName, &errorMessage))
            << errorMessage.toStdString();

    // Tests the archive as a whole before its parts are read.
    runTool(QStringLiteral("unzip"), {QStringLiteral("-tq"), fileName});
    const std::string sheet
            = runTool(QStringLiteral("unzip"),
                      {QStringLiteral("-p"), fileName, QStringLiteral("xl/worksheets/sheet1.xml")})
                      .toStdString();
    // Row 1 the headings (shared strings), rows 2 and 3 the lines: text in A, number in B, the
    // number as printed.
    EXPECT_THAT(sheet, testing::ContainsRegex("<c r=\"A1\" t=\"s\">"));
    EXPECT_THAT(sheet, testing::ContainsRegex("<c r=\"B1\" t=\"s\">"));
    // 1234567.891 was printed with two decimals, so it is stored as 1234567.89.
    EXPECT_THAT(sheet, testing::ContainsRegex("<c r=\"B2\" s=\"[0-9]+\"><v>1234567.89</v></c>"));
    EXPECT_THAT(sheet, testing::ContainsRegex("<c r=\"B3\" s=\"[0-9]+\"><v>-2500.5</v></c>"));
    // The header's rule and the detail's shaded strip add no cells: nothing lands in row 4.
    EXPECT_THAT(sheet, testing::Not(testing::HasSubstr("r=\"A4\"")));
    const std::string strings
            = runTool(QStringLiteral("unzip"),
                      {QStringLiteral("-p"), fileName, QStringLiteral("xl/sharedStrings.xml")})
                      .toStdString();
    EXPECT_THAT(strings, testing::HasSubstr("Dedução para Formação do FUNDEB"));
    const std::string core = runTool(QStringLiteral("unzip"), {QStringLiteral("-p"), fileName,
                                                               QStringLiteral("docProps/core.xml")})
                                     .toStdString();
    EXPECT_THAT(core, testing::HasSubstr("Meridia Sociedade Civil Ltda. - Software"));
}

// Amounts kept at four decimals are stored as printed, rounded half away from zero, so that a
// sum in the sheet matches the page; a number printed without decimals keeps its value.
TEST(SpreadsheetNumbers, AmountsPrintedWithDecimalsAreStoredAsPrinted)
{
    struct Case
    {
        double value;
        const char *printed;
        const char *stored;
    };
    // 2.005 as a double lies just below 2.005, yet it is stored as the printed 2.01. -0.125 rounds
    // away from zero to -0.13. "12.5" carries no decimal comma, so its full value is kept, and
    // "7,250" stores 7.25.
    const Case cases[] = {{8615796.0075, "8.615.796,01", "8615796.01"},
                          {2.005, "2,01", "2.01"},
                          {-0.125, "-0,13", "-0.13"},
                          {-2500.5, "-2.500,50", "-2500.5"},
                          {12.5, "12.5", "12.5"},
                          {7.25, "7,250", "7.25"}};
    Page page;
    double top = 0;
    for (const Case &item : cases) {
        // Rows 5 mm apart, so each case lands in its own spreadsheet row, 1 to 6 in column A.
        page.texts.append({QRectF(0, top, 40, 5), QString::fromLatin1(item.printed), ReportFont(),
                           Qt::AlignRight, QColor(), item.value});
        top += 5;
    }
    PageModel model;
    model.pages.append(page);
    const QString fileName = TestEnvironment::newFolder() + QStringLiteral("/valores.xlsx");
    QString errorMessage;

    ASSERT_TRUE(XlsxExporter::write(model, ReportSettings(), fileName, &errorMessage))
            << errorMessage.toStdString();

    const std::string sheet
            = runTool(QStringLiteral("unzip"),
                      {QStringLiteral("-p"), fileName, QStringLiteral("xl/worksheets/sheet1.xml")})
                      .toStdString();
    int row = 1;
    for (const Case &item : cases) {
        EXPECT_THAT(sheet, testing::HasSubstr("<c r=\"A" + std::to_string(row++) + "\" s=\""))
                << item.printed;
        EXPECT_THAT(sheet, testing::HasSubstr(std::string("<v>") + item.stored + "</v>"))
                << item.printed;
    }
}

// Every text is centred vertically. continuesAbove marks a line that goes on from the text above
// it.
PageText placed(const QRectF &box, const QString &text, Qt::Alignment alignment,
                std::optional<double> number = std::nullopt, bool continuesAbove = false)
{
    return {box,      text,   ReportFont(),  alignment | Qt::AlignVCenter,
            QColor(), number, continuesAbove};
}

// A monthly table as the module reports print it: month headings centred over boxes that
// touch each other, each box a little wider than its figures; a caption in three lines over the
// total; a description with a trailing blank; percentages printed with their sign, one of them
// a bare text. Each heading stands over its figures, the caption is one cell, the text has no
// trailing blank and a percentage is a fraction in a percentage format.
TEST(SpreadsheetCells, HeadingsStandOverTheirFiguresInOneCellEach)
{
    Page page;
    const QStringList months {QStringLiteral("JUL/2018"), QStringLiteral("AGO/2018"),
                              QStringLiteral("SET/2018")};
    for (int month = 0; month < 3; ++month) {
        // Month boxes 15.5 mm wide touching at 20, 35.5 and 51 mm. The figures under them are
        // right-aligned in boxes 0.5 mm narrower, starting at the same left edge.
        const double left = 20 + month * 15.5;
        page.texts.append(placed(QRectF(left, 0, 15.5, 4), months[month], Qt::AlignHCenter));
        page.texts.append(placed(QRectF(left, 13, 15, 4),
                                 QString::number(month + 1) + QStringLiteral(",00"), Qt::AlignRight,
                                 month + 1.0));
    }
    const QStringList caption {QStringLiteral("TOTAL"), QStringLiteral("(ÚLTIMOS"),
                               QStringLiteral("12 MESES)")};
    for (int line = 0; line < 3; ++line)
        page.texts.append(placed(QRectF(66.5, line * 4.3, 19, 4.3), caption[line], Qt::AlignHCenter,
                                 std::nullopt, line > 0));
    page.texts.append(placed(QRectF(66.5, 13, 18, 4), QStringLiteral("6,00"), Qt::AlignRight, 6));
    page.texts.append(placed(QRectF(0, 13, 20, 4), QStringLiteral("RECEITA "), Qt::AlignLeft));
    // Centred over the descriptions, which stand at the left of the same box.
    page.texts.append(
            placed(QRectF(0, 0, 20.5, 4), QStringLiteral("ESPECIFICAÇÃO"), Qt::AlignHCenter));
    // A bare text under the third month column; it must still be stored as the fraction 0.005.
    page.texts.append(placed(QRectF(51, 18, 15, 4), QStringLiteral("0,5%"), Qt::AlignRight));
    page.texts.append(
            placed(QRectF(66.5, 18, 18, 4), QStringLiteral("1,53%"), Qt::AlignRight, 1.53));
    PageModel model;
    model.pages.append(page);
    const QString fileName = TestEnvironment::newFolder() + QStringLiteral("/meses.xlsx");
    QString errorMessage;

    ASSERT_TRUE(XlsxExporter::write(model, ReportSettings(), fileName, &errorMessage))
            << errorMessage.toStdString();

    const SpreadsheetGrid grid(fileName);
    // Cell text only when the cell holds no number, so a number cannot pass as text.
    const auto text = [&grid](int row, int column) {
        const SpreadsheetGrid::Cell *cell = grid.at(row, column);
        return cell && !cell->number ? cell->text : QString();
    };
    const auto number = [&grid](int row, int column) {
        const SpreadsheetGrid::Cell *cell = grid.at(row, column);
        return cell ? cell->number : std::nullopt;
    };
    EXPECT_EQ(text(0, 0), QStringLiteral("ESPECIFICAÇÃO"));
    EXPECT_EQ(text(0, 1), QStringLiteral("JUL/2018"));
    EXPECT_EQ(text(0, 2), QStringLiteral("AGO/2018"));
    EXPECT_EQ(text(0, 3), QStringLiteral("SET/2018"));
    EXPECT_EQ(text(0, 4), QStringLiteral("TOTAL (ÚLTIMOS 12 MESES)"));
    EXPECT_EQ(text(1, 0), QStringLiteral("RECEITA"));
    for (int column = 1; column <= 3; ++column)
        EXPECT_EQ(number(1, column), std::optional<double>(column)) << column;
    EXPECT_EQ(number(1, 4), std::optional<double>(6));
    ASSERT_TRUE(number(2, 3).has_value());
    EXPECT_NEAR(*number(2, 3), 0.005, 1e-12);
    ASSERT_TRUE(number(2, 4).has_value());
    EXPECT_NEAR(*number(2, 4), 0.0153, 1e-12);
    const std::string styles = runTool(QStringLiteral("unzip"), {QStringLiteral("-p"), fileName,
                                                                 QStringLiteral("xl/styles.xml")})
                                       .toStdString();
    // One percentage format with two decimals and one with one, for the two percentages.
    EXPECT_THAT(styles, testing::HasSubstr("formatCode=\"#,##0.00%\""));
    EXPECT_THAT(styles, testing::HasSubstr("formatCode=\"#,##0.0%\""));
}

QByteArray bytesOf(const QString &fileName)
{
    QFile file(fileName);
    // An empty array when the file cannot be opened, so a missing file compares unequal to any
    // content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// On a full disk (here a file-size limit, which refuses a write the same way) a report file is
// not written: nothing under its name but a complete file, an older file kept as it was, no
// temporary file left behind, and a message that names the file and the reason. Once there is
// room the same write replaces the older file.
TEST_F(ReportOutputTest, aReportFileThatCannotBeWrittenKeepsTheOlderOneAndSaysWhy)
{
    using Writer = bool (*)(const PageModel &, const ReportSettings &, const QString &, QString *);
    struct Case
    {
        const char *name;
        Writer write;
        bool olderFile;
    };
    // Each writer is tried without and with an older file under the same name.
    const Case cases[] = {{"anexo.pdf", &PdfExporter::write, false},
                          {"anexo.pdf", &PdfExporter::write, true},
                          {"anexo.xlsx", &XlsxExporter::write, false},
                          {"anexo.xlsx", &XlsxExporter::write, true}};
    const PageModel pages = layout();
    const QByteArray older = "relatório da semana passada";
    for (const Case &item : cases) {
        // A new folder for each case, so the listing below shows only what that write left.
        const QString folder = TestEnvironment::newFolder();
        const QString fileName = folder + u'/' + QString::fromLatin1(item.name);
        if (item.olderFile) {
            QFile file(fileName);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(older) == older.size());
        }
        QString errorMessage;
        bool written = true;
        {
            // The limit lives only in this block, so the retry further down runs without it.
            const FileSizeLimit fullDisk(1024);
            written = item.write(pages, m_report.settings(), fileName, &errorMessage);
        }

        EXPECT_FALSE(written) << item.name;
        EXPECT_THAT(errorMessage.toStdString(),
                    testing::StartsWith("Não foi possível gravar o arquivo "
                                        + fileName.toStdString() + ": "));
        EXPECT_THAT(errorMessage.toStdString(),
                    testing::HasSubstr("o arquivo excede o tamanho permitido"));
        // Hidden files are listed too, so a hidden temporary file left by the failed write would
        // show up.
        const QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        EXPECT_EQ(left,
                  item.olderFile ? QStringList {QString::fromLatin1(item.name)} : QStringList())
                << item.name;
        if (item.olderFile) {
            EXPECT_EQ(bytesOf(fileName), older) << item.name;
        }

        EXPECT_TRUE(item.write(pages, m_report.settings(), fileName, &errorMessage))
                << errorMessage.toStdString();
        // The successful write is larger than the 1024-byte limit, so the first write could not
        // have fit under it.
        EXPECT_GT(bytesOf(fileName).size(), 1024) << item.name;
    }
}

TEST_F(ReportOutputTest, mailWithoutMailClientFailsWithAMessageAndWritesNothing)
{
    // Only on a machine without a mail client can the failure path be checked.
    if (ReportMailer::hasMailClient())
        GTEST_SKIP() << "this machine has a mail client";
    const QString fileName = TestEnvironment::newFolder() + QStringLiteral("/anexo.pdf");
    QString errorMessage;

    EXPECT_FALSE(ReportMailer::send(layout(), m_report.settings(), fileName, &errorMessage));

    EXPECT_EQ(errorMessage, "Nenhum programa de e-mail está configurado neste computador.");
    // Sending fails before anything is written at the attachment's path.
    EXPECT_FALSE(QFile::exists(fileName));
}

} // namespace
