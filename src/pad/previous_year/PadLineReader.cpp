/*
 * Reads a PAD text file line by line through AnsiTextReader, decoding each line from Windows-1252
 * and skipping lines of blanks. header() takes the first line, and nextDetail() takes each
 * following line until one starts with FINALIZADOR; that trailer's count is kept for
 * trailerCountDiffers(). With a Shape, every line is also checked for line ends, CR and LF, width
 * and Windows-1252 text. fault() keeps the first reason, and the reading stops there with nullopt.
 * field() and amount() cut values out of a detail line.
 */
#include "PadLineReader.h"

#include "platform/text/AnsiTextCheck.h"
#include "platform/text/Windows1252.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

const QString trailerWord = QStringLiteral("FINALIZADOR");
// A shaped trailer has exactly ten ASCII digits right after FINALIZADOR, with no blank between
// them.
constexpr int trailerDigits = 10;
constexpr int headerWidth = 118;

bool isDigits(QStringView text)
{
    // Also true for an empty view; only ASCII 0 to 9 count, not digits of other scripts.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// "0101", the year and the period's end date twice, as every PAD header carries them.
bool looksLikeHeader(QStringView line)
{
    return line.size() >= 38 && line.mid(14, 4) == u"0101" && isDigits(line.mid(18, 20));
}

QString incomplete(const QString &named, const QString &what)
{
    return QStringLiteral("O arquivo %1 está incompleto: %2. Copie-o novamente, inteiro, da "
                          "geração do ano anterior.")
            .arg(named, what);
}

} // namespace

QString PadLineReader::findInFolder(const QString &folder, const QString &fileName)
{
    const QDir dir(folder);
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden);
    // Hidden files are listed too, and the first entry that matches while ignoring case is taken,
    // in the order entryList gives.
    for (const QString &name : names) {
        if (name.compare(fileName, Qt::CaseInsensitive) == 0)
            return dir.filePath(name);
    }
    return {};
}

QString PadLineReader::namedInFolder(const QString &folder, const QString &path)
{
    // Plain concatenation with no separator added: folder "C:\PAD\" and a path ending in
    // "funcao.txt" give "C:\PAD\funcao.txt", with the name kept as it is on disk.
    return folder + QFileInfo(path).fileName();
}

PadLineReader::PadLineReader(const QString &path)
    : m_reader(path)
{ }

PadLineReader::PadLineReader(const QString &path, Shape shape)
    : m_reader(path)
    , m_shape(std::move(shape))
{ }

bool PadLineReader::open()
{
    return m_reader.open();
}

std::optional<QString> PadLineReader::header()
{
    std::optional<QString> line = nextLine();
    // Without a shape the first line comes back unchecked, and a read error of the underlying
    // reader is left for hasError() to report.
    if (!m_shape || hasError())
        return line;
    // An empty file, or one made only of blank lines, has no header.
    if (!line) {
        fault(incomplete(m_shape->named, QStringLiteral("não tem nenhuma linha")));
        return std::nullopt;
    }
    return headerFits(*line) ? line : std::nullopt;
}

std::optional<QString> PadLineReader::nextDetail()
{
    // Once the trailer, the end of the file or a bad line has been met, every later call returns
    // nullopt without reading further.
    if (m_atEnd)
        return std::nullopt;
    std::optional<QString> line = nextLine();
    if (!line) {
        m_atEnd = true;
        // Only a shaped reader demands the trailer, and not when an earlier fault or read error
        // already explains the end.
        if (m_shape && !hasError()) {
            fault(incomplete(m_shape->named,
                             QStringLiteral("falta a última linha, o finalizador com a "
                                            "quantidade de registros")));
        }
        return std::nullopt;
    }
    // Tested before the width check, so the trailer is never measured against detailWidth and is
    // never counted as a detail.
    if (line->startsWith(trailerWord)) {
        m_atEnd = true;
        readTrailer(*line);
        return std::nullopt;
    }
    if (m_shape && !detailFits(*line)) {
        m_atEnd = true;
        return std::nullopt;
    }
    // Only lines that passed the checks are counted, so detailCount() is the number the trailer is
    // compared with.
    ++m_detailCount;
    return line;
}

void PadLineReader::readTrailer(const QString &line)
{
    m_trailerSeen = true;
    // For "FINALIZADOR0000000042" the text is "0000000042" and the count is 42; text that is no
    // integer leaves m_trailerCount empty, which counts as differing.
    m_trailerText = line.mid(trailerWord.size()).trimmed();
    bool number = false;
    const int count = m_trailerText.toInt(&number);
    if (number)
        m_trailerCount = count;
    // An unshaped reader records no trailer fault; a trailer with bad bytes gets the text fault
    // instead.
    if (!m_shape || !textFits())
        return;
    const QStringView digits = QStringView(line).mid(trailerWord.size());
    // The digits are read untrimmed, so a blank before or after them makes the trailer count as
    // cut; with 42 in the trailer and 41 details read, the mismatch is recorded.
    if (digits.size() != trailerDigits || !isDigits(digits))
        fault(incomplete(m_shape->named, QStringLiteral("o finalizador está cortado")));
    else if (trailerCountDiffers())
        fault(trailerMismatch(m_shape->named));
}

bool PadLineReader::trailerCountDiffers() const
{
    return m_trailerSeen && m_trailerCount != m_detailCount;
}

QString PadLineReader::trailerMismatch(const QString &fileName) const
{
    return QStringLiteral("O finalizador do arquivo %1 informa %2 registros, mas o arquivo tem %3.")
            .arg(fileName, m_trailerText)
            .arg(m_detailCount);
}

std::optional<QString> PadLineReader::nextLine()
{
    while (std::optional<QByteArray> bytes = m_reader.readBytes()) {
        // Every line read, blank ones included, advances m_lineNumber so that messages name the
        // line as it sits in the file; m_bytes keeps the raw bytes for the text checks.
        ++m_lineNumber;
        m_bytes = std::move(*bytes);
        QString line = Windows1252::decode(m_bytes);
        // A line of blanks is skipped, one of control characters is not.
        if (!line.trimmed().isEmpty() || (m_shape && !textFits()))
            return line;
    }
    return std::nullopt;
}

// A file whose first line is no PAD header is refused as not a PAD file, before its text is
// judged: a document or a spreadsheet is named for what it is not.
bool PadLineReader::headerFits(const QString &line)
{
    const QString &named = m_shape->named;
    // UTF-8 is judged before the header test, so a converted file is named as converted rather
    // than as not a PAD file.
    if (AnsiTextCheck::faultOf(m_bytes) == AnsiTextCheck::Fault::Utf8)
        return textFits();
    // A CR left in the first line's bytes is reported as lines ended by CR alone.
    if (m_bytes.contains('\r')) {
        fault(QStringLiteral("O arquivo %1 tem as linhas terminadas só por CR (retorno de carro), "
                             "sem o LF que a geração do PAD grava depois dele: foi convertido "
                             "por outro programa. Use o arquivo como foi gerado.")
                      .arg(named));
        return false;
    }
    if (!m_reader.lineEnded()) {
        fault(incomplete(named, QStringLiteral("termina no meio da linha 1")));
        return false;
    }
    if (!looksLikeHeader(line)) {
        fault(QStringLiteral("O arquivo %1 não é um arquivo do PAD: a primeira linha não é o "
                             "cabeçalho de um arquivo do PAD.")
                      .arg(named));
        return false;
    }
    if (!textFits())
        return false;
    // A line that passed looksLikeHeader must still be exactly 118 characters wide; a
    // 117-character header is refused here.
    if (line.size() != headerWidth) {
        fault(QStringLiteral("O arquivo %1 tem na linha 1 (o cabeçalho) %2 caracteres; o "
                             "cabeçalho de um arquivo do PAD tem %3.")
                      .arg(named)
                      .arg(line.size())
                      .arg(headerWidth));
        return false;
    }
    return true;
}

bool PadLineReader::detailFits(const QString &line)
{
    if (!textFits())
        return false;
    // The last detail line must end with a line break too; otherwise the file counts as cut in the
    // middle of that line.
    if (!m_reader.lineEnded()) {
        fault(incomplete(m_shape->named,
                         QStringLiteral("termina no meio da linha %1").arg(m_lineNumber)));
        return false;
    }
    // A wrong width gets one of two messages: if the line ended in LF without CR, it is reported
    // as split by that LF; otherwise only the width is named.
    if (line.size() != m_shape->detailWidth && m_reader.endedWithBareLineFeed()) {
        fault(QStringLiteral("O arquivo %1 tem a linha %2 partida por uma quebra de linha (LF "
                             "sem CR) depois de %3 caracteres; o leiaute do arquivo pede %4 "
                             "numa linha só.")
                      .arg(m_shape->named)
                      .arg(m_lineNumber)
                      .arg(line.size())
                      .arg(m_shape->detailWidth));
        return false;
    }
    if (line.size() != m_shape->detailWidth) {
        fault(QStringLiteral("O arquivo %1 tem na linha %2 %3 caracteres; o leiaute do arquivo "
                             "pede %4.")
                      .arg(m_shape->named)
                      .arg(m_lineNumber)
                      .arg(line.size())
                      .arg(m_shape->detailWidth));
        return false;
    }
    return true;
}

bool PadLineReader::textFits()
{
    // Judges m_bytes, the raw last line, and not the decoded text.
    switch (AnsiTextCheck::faultOf(m_bytes)) {
    case AnsiTextCheck::Fault::None:
        return true;
    case AnsiTextCheck::Fault::Utf8:
        fault(QStringLiteral("O arquivo %1 não está gravado em Windows-1252 (ANSI), como a "
                             "geração do PAD grava: a linha %2 tem letras acentuadas em UTF-8. "
                             "Use o arquivo como foi gerado, sem convertê-lo.")
                      .arg(m_shape->named)
                      .arg(m_lineNumber));
        return false;
    case AnsiTextCheck::Fault::ControlCharacter:
        fault(QStringLiteral("O arquivo %1 não é um texto válido: a linha %2 tem bytes nulos ou "
                             "outros caracteres de controle.")
                      .arg(m_shape->named)
                      .arg(m_lineNumber));
        return false;
    }
    return false;
}

void PadLineReader::fault(const QString &message)
{
    // Only the first fault is kept, so a later check cannot replace the reason that stopped the
    // reading.
    if (m_fault.isEmpty())
        m_fault = message;
}

QStringView PadLineReader::field(QStringView line, int pos, int width)
{
    // Position 1 is index 0. A start past the end is clamped to the line size and gives an empty
    // view, and a width running past the end is cut short: field("ABCDEF", 5, 4) is "EF".
    return line.mid(qMin<qsizetype>(pos - 1, line.size()), width);
}

std::optional<Decimal> PadLineReader::amount(QStringView field)
{
    const bool negative = field.startsWith(u'-');
    const QStringView digits = negative ? field.mid(1) : field;
    // At most 18 digits keeps the value inside qint64, whose maximum has 19; a lone "-", an empty
    // field or blanks give nullopt.
    if (digits.isEmpty() || digits.size() > 18)
        return std::nullopt;
    qint64 cents = 0;
    for (const QChar c : digits) {
        // isDigit alone would accept the decimal digits of other scripts, hence the ASCII bound.
        if (!c.isDigit() || c.unicode() > 127)
            return std::nullopt;
        cents = cents * 10 + (c.unicode() - u'0');
    }
    // For "-0000000012345" the digits give 12345 cents, and the result is Decimal(-12345, 2).
    return Decimal(negative ? -cents : cents, 2);
}
