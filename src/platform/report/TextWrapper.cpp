#include "platform/report/TextWrapper.h"

#include <QFontMetricsF>
#include <QImage>
#include <QRegularExpression>

namespace {

// Measuring at a high resolution keeps rounding well below the width of a character.
QFontMetricsF metricsFor(const ReportFont &font)
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(TextWrapper::measureDpi / 0.0254));
        image.setDotsPerMeterY(qRound(TextWrapper::measureDpi / 0.0254));
        return image;
    }();
    return QFontMetricsF(font.toQFont(), &device);
}

double toMm(double pixels)
{
    return pixels * 25.4 / TextWrapper::measureDpi;
}

// How many leading characters of text fit the width after the indent; at least one, so that
// breaking ends.
qsizetype fittingLength(const QString &indent, const QString &text, const QFontMetricsF &metrics,
                        double widthMm)
{
    qsizetype length = 1;
    while (length < text.size()
           && toMm(metrics.horizontalAdvance(indent + text.left(length + 1))) <= widthMm)
        ++length;
    return length;
}

// Where a word wider than the line breaks, given how many of its characters fit: after the last
// "/" or "\\" among them, so that a file's path breaks between its folders, else between
// characters.
qsizetype breakLength(const QString &word, qsizetype fits)
{
    const QString fitting = word.left(fits);
    const qsizetype slash = qMax(fitting.lastIndexOf(u'/'), fitting.lastIndexOf(u'\\'));
    return slash > 0 ? slash + 1 : fits;
}

// The paragraph's leading blanks (the indentation of a statement's row) start each of its lines.
// Words go on a line while they fit; a word wider than the whole width is broken after a path
// separator or between characters rather than run into what is printed right of it.
QStringList wrapParagraph(const QString &paragraph, const QFontMetricsF &metrics, double widthMm)
{
    qsizetype indentLength = 0;
    while (indentLength < paragraph.size() && paragraph.at(indentLength) == u' ')
        ++indentLength;
    const QString indent = paragraph.left(indentLength);
    QStringList lines;
    QString line;
    for (const QString &word : paragraph.mid(indentLength).split(u' ')) {
        const QString candidate = line.isEmpty() ? word : line + u' ' + word;
        if (!line.isEmpty() && toMm(metrics.horizontalAdvance(indent + candidate)) > widthMm) {
            lines.append(indent + line);
            line = word;
        } else {
            line = candidate;
        }
        while (line.size() > 1 && toMm(metrics.horizontalAdvance(indent + line)) > widthMm) {
            const qsizetype fits = breakLength(line, fittingLength(indent, line, metrics, widthMm));
            lines.append(indent + line.left(fits));
            line = line.mid(fits);
        }
    }
    lines.append(indent + line);
    return lines;
}

} // namespace

QStringList TextWrapper::wrap(const QString &text, const ReportFont &font, double widthMm)
{
    const QFontMetricsF metrics = metricsFor(font);
    QStringList lines;
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    for (const QString &paragraph : text.split(lineBreak))
        lines.append(wrapParagraph(paragraph, metrics, widthMm));
    return lines;
}

double TextWrapper::lineHeightMm(const ReportFont &font)
{
    return toMm(metricsFor(font).lineSpacing());
}

double TextWrapper::widthMm(const QString &text, const ReportFont &font)
{
    return toMm(metricsFor(font).horizontalAdvance(text));
}
