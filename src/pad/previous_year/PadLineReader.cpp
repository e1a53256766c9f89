#include "PadLineReader.h"

#include <QDir>

namespace {
const QString trailerWord = QStringLiteral("FINALIZADOR");
} // namespace

QString PadLineReader::findInFolder(const QString &folder, const QString &fileName)
{
    const QDir dir(folder);
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString &name : names) {
        if (name.compare(fileName, Qt::CaseInsensitive) == 0)
            return dir.filePath(name);
    }
    return {};
}

PadLineReader::PadLineReader(const QString &path)
    : m_reader(path)
{ }

bool PadLineReader::open()
{
    return m_reader.open();
}

std::optional<QString> PadLineReader::header()
{
    return nextLine();
}

std::optional<QString> PadLineReader::nextDetail()
{
    if (m_atEnd)
        return std::nullopt;
    std::optional<QString> line = nextLine();
    if (!line) {
        m_atEnd = true;
        return std::nullopt;
    }
    if (line->startsWith(trailerWord)) {
        m_atEnd = true;
        m_trailerSeen = true;
        m_trailerText = line->mid(trailerWord.size()).trimmed();
        bool number = false;
        const int count = m_trailerText.toInt(&number);
        if (number)
            m_trailerCount = count;
        return std::nullopt;
    }
    ++m_detailCount;
    return line;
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
    while (std::optional<QString> line = m_reader.readLine()) {
        if (!line->trimmed().isEmpty())
            return line;
    }
    return std::nullopt;
}

QStringView PadLineReader::field(QStringView line, int pos, int width)
{
    return line.mid(qMin<qsizetype>(pos - 1, line.size()), width);
}

std::optional<Decimal> PadLineReader::amount(QStringView field)
{
    const bool negative = field.startsWith(u'-');
    const QStringView digits = negative ? field.mid(1) : field;
    if (digits.isEmpty() || digits.size() > 18)
        return std::nullopt;
    qint64 cents = 0;
    for (const QChar c : digits) {
        if (!c.isDigit() || c.unicode() > 127)
            return std::nullopt;
        cents = cents * 10 + (c.unicode() - u'0');
    }
    return Decimal(negative ? -cents : cents, 2);
}
