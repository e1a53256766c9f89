#include "funcoes.h"

#include "platform/text/AnsiTextReader.h"
#include "platform/text/ConversionError.h"
#include "platform/text/Delphi.h"
#include "platform/text/FloatFormat.h"
#include "platform/text/FormatSettings.h"
#include "platform/text/InOutError.h"
#include "platform/ui/Messages.h"

#include <QStringList>

#include <algorithm>

namespace {

const QString accentedLetters
        = QStringLiteral("áâãàäåÁÂÃÀÄÅéêèëÉÊÈËíîìïÍÎÌÏóôõòöÓÔÕÒÖúûùüÚÛÙÜçÇñÑýÿÝ");
const QString plainLetters
        = QStringLiteral("aaaaaaAAAAAAeeeeEEEEiiiiIIIIoooooOOOOOuuuuUUUUcCnNyyY");

bool becomesBlankInCleaner(char16_t code)
{
    return code == u' ' || code == u'\'' || code == u'"' || code == u'\\' || code == u'/'
           || code == u'\r';
}

bool isDroppedByCleaner(char16_t code)
{
    return code == u'-' || code == u'`' || code == u'\u00B4' || code == u'\u2013' || code == u'_'
           || code == u'.';
}

// A run of blanks whose pairs each became one blank.
QChar *putHalfTheBlanks(QChar *out, int blanks)
{
    return std::fill_n(out, (blanks + 1) / 2, QChar(u' '));
}

// The letter without its accent, a to z upper-cased.
QChar plainUpperLetter(QChar character)
{
    if (character.unicode() >= 0x80) {
        const qsizetype index = accentedLetters.indexOf(character);
        if (index >= 0)
            character = plainLetters.at(index);
    }
    if (character >= u'a' && character <= u'z')
        return QChar(character.unicode() - (u'a' - u'A'));
    return character;
}

bool isAsciiDigit(QChar character)
{
    return character >= u'0' && character <= u'9';
}

bool isDigitOrX(QChar character)
{
    return isAsciiDigit(character) || character == u'x' || character == u'X';
}

template<typename Predicate>
QString keepOnly(const QString &text, Predicate keep)
{
    QString kept;
    for (const QChar character : text) {
        if (keep(character))
            kept += character;
    }
    return kept;
}

// count times the fill character appended to line; blanks and zeros, the fill of nearly every
// field, are copied from a run of them.
void appendFill(QString &line, qsizetype count, QChar fill)
{
    static const QString blanks(512, u' ');
    static const QString zeros(512, u'0');
    const QString *run = fill == u' ' ? &blanks : fill == u'0' ? &zeros : nullptr;
    if (!run) {
        line.resize(line.size() + count, fill);
        return;
    }
    for (; count > 0; count -= run->size())
        line.append(QStringView(*run).left(count));
}

// The first N characters of the text with fill up to N on the given side, appended to line.
void appendPadded(QString &line, QStringView text, int N, QChar fill, Qt::Edge side)
{
    if (N <= 0)
        return;
    const QStringView head = text.left(N);
    if (side == Qt::RightEdge)
        line.append(head);
    appendFill(line, N - head.size(), fill);
    if (side == Qt::LeftEdge)
        line.append(head);
}

QString padWith(const QString &text, int N, QChar fill, Qt::Edge side)
{
    QString padded;
    appendPadded(padded, text, N, fill, side);
    return padded;
}

// Fills the N characters from first with the last N characters of the text that keep()
// accepts, after zeros up to N: a longer text loses its leading characters. One pass from the
// end. Returns how many characters of the text keep() accepts.
template<typename Predicate>
qsizetype fillLastKept(QChar *first, int N, QStringView text, Predicate keep)
{
    QChar *out = first + N;
    qsizetype kept = 0;
    for (qsizetype i = text.size(); i > 0; --i) {
        if (!keep(text[i - 1]))
            continue;
        ++kept;
        if (out != first)
            *--out = text[i - 1];
    }
    std::fill(first, out, QChar(u'0'));
    return kept;
}

template<typename Predicate>
QString lastKeptZeroPadded(QStringView text, int N, Predicate keep)
{
    if (N <= 0)
        return QString();
    QString result(N, Qt::Uninitialized);
    fillLastKept(result.data(), N, text, keep);
    return result;
}

// The two digits of a number below 100.
void putTwoDigits(QChar *out, int value)
{
    out[0] = QChar(u'0' + value / 10);
    out[1] = QChar(u'0' + value % 10);
}

bool isAnyCharacter(QChar)
{
    return true;
}

// The characters of a code or amount that can reach a fixed-width field.
QString codeCharacters(const QString &Texto)
{
    return TiraEspacos(TiraCaracteres(TiraPontos(Texto)));
}

// Modulus 11 check digit with weights 2, 3, ... from the right, restarting after maxWeight.
int checkDigit(const QString &digits, int maxWeight)
{
    int sum = 0;
    int weight = 2;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        sum += digits.at(i).digitValue() * weight;
        weight = weight == maxWeight ? 2 : weight + 1;
    }
    const int digit = 11 - sum % 11;
    return digit >= 10 ? 0 : digit;
}

bool hasValidCheckDigits(const QString &text, qsizetype length, int maxWeight)
{
    if (text.size() != length || keepOnly(text, isAsciiDigit).size() != length)
        return false;
    QString digits = text.left(length - 2);
    digits += QString::number(checkDigit(digits, maxWeight));
    digits += QString::number(checkDigit(digits, maxWeight));
    return digits == text;
}

// Every term but the last is trimmed; all are upper-cased with apostrophes doubled, so a typed
// name such as SANT'ANA stays inside its SQL literal.
QStringList searchTerms(const QString &Texto)
{
    QStringList terms = Texto.split(u';');
    for (qsizetype i = 0; i < terms.size(); ++i) {
        const QString term = i + 1 < terms.size() ? Delphi::Trim(terms.at(i)) : terms.at(i);
        terms[i] = Delphi::UpperCase(term).replace(u'\'', QStringLiteral("''"));
    }
    return terms;
}

} // namespace

QString EspacosDireita(int N, const QString &Texto)
{
    return padWith(Texto, N, u' ', Qt::RightEdge);
}

QString ZerosEsquerda(const QString &Texto, int N)
{
    return padWith(Texto, N, u'0', Qt::LeftEdge);
}

QString ZerosDireita(const QString &Texto, int N)
{
    return padWith(Texto, N, u'0', Qt::RightEdge);
}

QString DigitosZerosEsquerda(const QString &Texto, int N)
{
    return lastKeptZeroPadded(Texto, N, isAsciiDigit);
}

QString DigitosXZerosEsquerda(const QString &Texto, int N)
{
    return lastKeptZeroPadded(Texto, N, isDigitOrX);
}

QString ZerosEsquerdaInt(qint64 Valor, int N)
{
    return lastKeptZeroPadded(QString::number(Valor), N, isAnyCharacter);
}

QString Direita(const QString &Texto, int N)
{
    return N <= 0 ? QString() : Texto.right(N);
}

QString Replica(int N, QChar C)
{
    return N <= 0 ? QString() : QString(N, C);
}

// The same as DigitosZerosEsquerda(codeCharacters(Texto), N) without the cleaning: the cleaner
// only blanks, drops, replaces and upper-cases characters that are not ASCII digits, and keeps
// the order, so the digits it leaves are the digits of the text.
QString FormataCodigoTXT(const QString &Texto, int N)
{
    return DigitosZerosEsquerda(Texto, N);
}

QString FormataCodigoXTXT(const QString &Texto, int N)
{
    return DigitosXZerosEsquerda(codeCharacters(Texto), N);
}

QString FormataValorTXT(const QString &Texto, int N)
{
    return FormataCodigoTXT(Texto, N);
}

QString FormataDecimal(double Valor, int Casas)
{
    return FloatFormat::fixed(Valor, Casas, FormatSettings::brazilian());
}

QString FormataDataTXT(const QDate &Data)
{
    QString text;
    appendDateTXT(text, Data);
    return text;
}

void appendRepeated(QString &line, int N, QChar C)
{
    if (N > 0)
        appendFill(line, N, C);
}

void appendBlankPadded(QString &line, QStringView text, int N)
{
    appendPadded(line, text, N, u' ', Qt::RightEdge);
}

qsizetype appendCodeTXT(QString &line, QStringView text, int N)
{
    const int width = std::max(N, 0);
    const qsizetype start = line.size();
    line.resize(start + width);
    return fillLastKept(line.data() + start, width, text, isAsciiDigit);
}

void appendDateTXT(QString &line, const QDate &date)
{
    // A missing date is the platform's zero date, as an empty date field reads.
    const QDate day = date.isValid() ? date : QDate(1899, 12, 30);
    int year = 0;
    int month = 0;
    int dayOfMonth = 0;
    day.getDate(&year, &month, &dayOfMonth);
    if (year < 1 || year > 9999) {
        line += day.toString(QStringLiteral("ddMMyyyy"));
        return;
    }
    const qsizetype start = line.size();
    line.resize(start + 8);
    QChar *out = line.data() + start;
    putTwoDigits(out, dayOfMonth);
    putTwoDigits(out + 2, month);
    putTwoDigits(out + 4, year / 100);
    putTwoDigits(out + 6, year % 100);
}

QString RemoveAcentos(const QString &Texto)
{
    QString text = Texto;
    for (QChar &character : text) {
        const qsizetype index = accentedLetters.indexOf(character);
        if (index >= 0)
            character = plainLetters.at(index);
    }
    return text;
}

// One pass with the result of the classic sequence: quotes, slashes and CR become blanks; dashes,
// accents of the keyboard, underscores and dots go; each pair of blanks, left to right, becomes
// one; accented letters lose their accent; a to z are upper-cased; the ends are trimmed.
QString TiraCaracteres(const QString &Texto)
{
    // No character becomes more than one: the text is written in place of its own length.
    QString text(Texto.size(), Qt::Uninitialized);
    QChar *out = text.data();
    int blanks = 0;
    for (const QChar character : Texto) {
        const char16_t code = character.unicode();
        if (isDroppedByCleaner(code))
            continue;
        if (becomesBlankInCleaner(code)) {
            ++blanks;
            continue;
        }
        out = putHalfTheBlanks(out, blanks);
        blanks = 0;
        *out++ = plainUpperLetter(character);
    }
    out = putHalfTheBlanks(out, blanks);
    text.truncate(out - text.constData());
    return Delphi::Trim(text);
}

QString TiraQuebraLinha(const QString &Texto)
{
    return QString(Texto).remove(u'\r').remove(u'\n');
}

QString TiraPontos(const QString &Texto)
{
    return QString(Texto).remove(u'.');
}

QString TiraEspacos(const QString &Texto)
{
    return QString(Texto).remove(u' ');
}

QString SoNumeros(const QString &Texto)
{
    return keepOnly(Texto, isAsciiDigit);
}

bool EstaVazio(const QString &Texto)
{
    return TiraEspacos(Texto).isEmpty();
}

bool EhDigito(const QString &C)
{
    return C.size() == 1 && isAsciiDigit(C.at(0));
}

double Arredonda(double Valor, int Casas)
{
    const QString text = FormataDecimal(Valor, Casas);
    const std::optional<double> value = FloatFormat::parse(text, FormatSettings::brazilian());
    if (!value)
        throw ConversionError::invalidFloat(text);
    return *value;
}

quint16 UltimoDiaMes(quint16 Mes, quint16 Ano)
{
    const QDate firstDay(Ano, Mes, 1);
    if (Ano < 1 || Ano > 9999 || !firstDay.isValid())
        throw ConversionError(QStringLiteral("Invalid argument to date encode"));
    return firstDay.daysInMonth();
}

int QtdeLinhasArquivo(const QString &Arquivo)
{
    AnsiTextReader reader(Arquivo);
    if (!reader.open())
        throw InOutError(reader.errorString());
    int count = 0;
    while (reader.readLine())
        ++count;
    if (reader.hasError())
        throw InOutError(reader.errorString());
    return count;
}

QString BoolToSN(bool Valor)
{
    return Valor ? QStringLiteral("S") : QStringLiteral("N");
}

bool SNToBool(const QString &Texto)
{
    return Texto == u"S";
}

bool ValidaCPF(const QString &CPF)
{
    return hasValidCheckDigits(CPF, 11, 11);
}

bool ValidaCNPJ(const QString &CNPJ)
{
    return hasValidCheckDigits(CNPJ, 14, 9);
}

QString MontaFiltroAND(const QString &Campo, const QString &Texto)
{
    const QStringList terms = searchTerms(Texto);
    QStringList conditions;
    for (qsizetype i = 0; i < terms.size(); ++i) {
        const QString pattern = i == 0 ? terms.at(i) + u'%' : u'%' + terms.at(i) + u'%';
        conditions << QStringLiteral(" (Upper(%1) like '%2')").arg(Campo, pattern);
    }
    return conditions.join(QStringLiteral(" AND "));
}

QString MontaFiltroOR(const QString &Campo, const QString &Texto)
{
    QStringList conditions;
    for (const QString &term : searchTerms(Texto))
        conditions << QStringLiteral(" (%1 like '%2%')").arg(Campo, term);
    return Delphi::Trim(conditions.join(QStringLiteral(" OR ")));
}

bool DataVazia(const QString &Texto)
{
    static const QStringList emptyDates = {
            QStringLiteral("30.12.1899"), QStringLiteral("12.30.1899"),
            QStringLiteral("30/12/1899"), QStringLiteral("12/30/1899"),
            QStringLiteral("30121899"),   QStringLiteral("12301899"),
            QStringLiteral("/  /"),       QStringLiteral("00/00/0000"),
            QStringLiteral("00.00.0000"), QStringLiteral("00000000"),
    };
    const QString text = Delphi::Trim(Texto);
    return text.isEmpty() || emptyDates.contains(text);
}

void MostraMensagem(const QString &Texto, Message::Type Tipo, Message::Buttons Botoes)
{
    Messages::dialog(Texto, Tipo, Botoes);
}
