#include "platform/report/XlsxExporter.h"

#include "platform/db/Decimal.h"
#include "platform/report/ReportSettings.h"
#include "platform/report/SheetColumns.h"
#include "platform/text/AnsiTextWriter.h"
#include "platform/text/FileWriteError.h"
#include "platform/text/SystemErrorText.h"

#include <xlsxwriter.h>

#include <QFile>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <stdexcept>

namespace {

// Texts whose tops are closer than this share a row.
constexpr double rowToleranceMm = 1.0;

// A text as the sheet holds it: a wrapped text's lines joined into the cell of its first line.
struct SheetText
{
    const PageText *placed;
    QString cell;
};

QList<SheetText> readingOrder(const Page &page)
{
    QList<SheetText> texts;
    for (const PageText &text : page.texts) {
        const QString cell = text.text.trimmed();
        if (text.continuesAbove && !texts.isEmpty())
            texts.last().cell = (texts.last().cell + u' ' + cell).trimmed();
        else if (!cell.isEmpty())
            texts.append({&text, cell});
    }
    std::stable_sort(texts.begin(), texts.end(), [](const SheetText &a, const SheetText &b) {
        return std::pair(a.placed->rectMm.top(), a.placed->rectMm.left())
               < std::pair(b.placed->rectMm.top(), b.placed->rectMm.left());
    });
    return texts;
}

// How many decimals the report printed after the decimal comma.
int printedDecimals(const QString &printed)
{
    const qsizetype comma = printed.lastIndexOf(u',');
    int decimals = 0;
    while (comma >= 0 && comma + 1 + decimals < printed.size()
           && printed.at(comma + 1 + decimals).isDigit())
        ++decimals;
    return decimals;
}

// Whether the report printed the number as a percentage ("1,53%").
bool printedAsPercentage(const QString &printed)
{
    return printed.trimmed().endsWith(u'%');
}

// The cell format of a number: as many decimals as the report printed, and the percent sign
// where the report printed one.
QByteArray numberFormat(const QString &printed)
{
    const int decimals = printedDecimals(printed);
    const QByteArray digits
            = decimals > 0 ? "#,##0." + QByteArray(decimals, '0') : QByteArray("#,##0");
    return printedAsPercentage(printed) ? digits + '%' : digits;
}

// The number of a percentage printed as a bare text ("1,53%", "-0,5%"); none for other texts.
std::optional<double> percentageText(const QString &printed)
{
    static const QRegularExpression percentage(
            QStringLiteral("^-?\\d{1,3}(?:\\.\\d{3})*(?:,\\d+)?%$|^-?\\d+(?:,\\d+)?%$"));
    if (!percentage.match(printed).hasMatch())
        return std::nullopt;
    QString digits = printed.chopped(1);
    digits.remove(u'.').replace(u',', u'.');
    bool numeric = false;
    const double value = digits.toDouble(&numeric);
    return numeric ? std::optional(value) : std::nullopt;
}

// An amount printed with decimals is stored as printed, rounded half away from zero, so that
// sums in the sheet match the page. The rounding works on the shortest decimal text of the
// double (8615796.0075, not its binary neighbour), as the amount was kept before printing.
double cellNumber(double value, const QString &printed)
{
    const int decimals = printedDecimals(printed);
    if (decimals == 0)
        return value;
    const std::optional<Decimal> exact
            = Decimal::fromString(QString::number(value, 'f', QLocale::FloatingPointShortest));
    if (!exact || exact->scale() <= decimals)
        return value;
    try {
        return exact->rescaled(decimals).toDouble();
    } catch (const std::overflow_error &) {
        return value;
    }
}

// The longest name a spreadsheet program gives a sheet's tab.
constexpr int sheetNameLength = 31;

// The sheet's tab is named after the report: the title without the characters a tab cannot hold
// and cut to a tab's length, or "Relatório" for a report with no such title.
QByteArray sheetName(const QString &title)
{
    static const QRegularExpression refused(QStringLiteral("[\\[\\]:*?/\\\\\\x00-\\x1f]+"));
    QString name = QString(title).replace(refused, QStringLiteral(" ")).simplified();
    // A tab's name neither starts nor ends with an apostrophe.
    while (name.startsWith(u'\''))
        name = name.mid(1).trimmed();
    name = name.left(sheetNameLength).trimmed();
    while (name.endsWith(u'\''))
        name = name.chopped(1).trimmed();
    if (name.isEmpty() || name.compare(u"History", Qt::CaseInsensitive) == 0)
        name = QStringLiteral("Relatório");
    return name.toUtf8();
}

class SheetWriter
{
public:
    SheetWriter(lxw_workbook *workbook, const QString &title)
        : m_workbook(workbook)
        , m_sheetName(sheetName(title))
        , m_sheet(workbook_add_worksheet(workbook, m_sheetName.constData()))
    { }

    // A percentage is stored as its fraction (1,53% as 0.0153) in a percentage format.
    void write(lxw_row_t row, lxw_col_t column, const SheetText &text)
    {
        const PageText &placed = *text.placed;
        const std::optional<double> number
                = placed.number ? placed.number : percentageText(text.cell);
        if (number) {
            const double value = cellNumber(*number, placed.text);
            worksheet_write_number(m_sheet, row, column,
                                   printedAsPercentage(placed.text) ? value / 100 : value,
                                   format(placed.text));
        } else {
            worksheet_write_string(m_sheet, row, column, text.cell.toUtf8().constData(), nullptr);
        }
    }

private:
    lxw_format *format(const QString &printed)
    {
        const QByteArray key = numberFormat(printed);
        lxw_format *&cellFormat = m_formats[key];
        if (!cellFormat) {
            cellFormat = workbook_add_format(m_workbook);
            format_set_num_format(cellFormat, key.constData());
        }
        return cellFormat;
    }

    lxw_workbook *m_workbook;
    QByteArray m_sheetName;
    lxw_worksheet *m_sheet;
    QHash<QByteArray, lxw_format *> m_formats;
};

void writeCells(lxw_workbook *workbook, const PageModel &model)
{
    SheetWriter sheet(workbook, model.title);
    const SheetColumns columns(model);
    lxw_row_t row = 0;
    for (const Page &page : model.pages) {
        double rowTop = -1;
        for (const SheetText &text : readingOrder(page)) {
            const double top = text.placed->rectMm.top();
            const bool startsRow = rowTop < 0 || std::abs(top - rowTop) >= rowToleranceMm;
            if (startsRow && rowTop >= 0)
                ++row;
            if (startsRow)
                rowTop = top;
            sheet.write(row, lxw_col_t(columns.columnOf(*text.placed)), text);
        }
        ++row;
    }
}

} // namespace

// The workbook is made in a temporary folder and its bytes put in place only once it is
// complete, so that a full disk never leaves a cut sheet under its name nor destroys an older one.
bool XlsxExporter::write(const PageModel &model, const ReportSettings &settings,
                         const QString &fileName, QString *errorMessage)
{
    QString reason;
    const std::optional<QByteArray> sheet = build(model, settings, &reason);
    if (sheet && AnsiTextWriter::writeWhole(fileName, *sheet, &reason))
        return true;
    if (errorMessage)
        *errorMessage = fileWriteError(fileName, reason).message();
    return false;
}

std::optional<QByteArray> XlsxExporter::build(const PageModel &model,
                                              const ReportSettings &settings, QString *reason)
{
    const QTemporaryDir folder;
    errno = 0;
    const QByteArray path = QFile::encodeName(folder.filePath(QStringLiteral("planilha.xlsx")));
    lxw_workbook *workbook = folder.isValid() ? workbook_new(path.constData()) : nullptr;
    if (!workbook) {
        *reason = buildFailure(LXW_ERROR_MEMORY_MALLOC_FAILED);
        return std::nullopt;
    }
    QByteArray title = model.title.toUtf8();
    QByteArray author = settings.spreadsheetAuthor.toUtf8();
    lxw_doc_properties properties = {};
    properties.title = title.data();
    properties.author = author.data();
    workbook_set_properties(workbook, &properties);
    writeCells(workbook, model);
    errno = 0;
    const lxw_error error = workbook_close(workbook);
    QFile sheet(QString::fromLocal8Bit(path));
    if (error != LXW_NO_ERROR || !sheet.open(QIODevice::ReadOnly)) {
        *reason = buildFailure(error);
        return std::nullopt;
    }
    return sheet.readAll();
}

// The system's reason where it left one; the library's own codes name no disk condition.
QString XlsxExporter::buildFailure(int libraryError)
{
    if (errno != 0)
        return QStringLiteral("a planilha não pôde ser montada na pasta temporária (%1)")
                .arg(SystemErrorText::describe(errno));
    return QStringLiteral("a planilha não pôde ser montada (erro %1 da biblioteca de planilhas)")
            .arg(libraryError);
}
