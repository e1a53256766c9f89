#include "Windows1252.h"

#include <array>
#include <cstring>

namespace {

// Bytes 0x80 to 0x9F; the five bytes Windows leaves undefined map to the C1 control of the same
// value, as Windows' own conversion does, so every byte survives a round trip.
constexpr std::array<char16_t, 32> highControls = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr char searchHighControls(char16_t unit)
{
    for (std::size_t i = 0; i < highControls.size(); ++i) {
        if (highControls[i] == unit)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

constexpr char encodeBySearch(char16_t unit)
{
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
        return static_cast<char>(unit);
    return searchHighControls(unit);
}

// The byte of each code unit below 0x100, so that the common characters need no search.
constexpr std::array<char, 0x100> latin1Bytes = [] {
    std::array<char, 0x100> bytes {};
    for (char16_t unit = 0; unit < 0x100; ++unit)
        bytes[unit] = encodeBySearch(unit);
    return bytes;
}();

// The bits that are set in one of four packed UTF-16 code units that are not ASCII.
constexpr quint64 nonAscii = 0xFF80FF80FF80FF80;

// Copies four code units that are all ASCII, the bulk of every line, at once; false (nothing
// copied) when one of them is not.
bool copyFourAscii(const char16_t *in, char *out)
{
    quint64 units;
    std::memcpy(&units, in, sizeof units);
    if ((units & nonAscii) != 0)
        return false;
    for (int lane = 0; lane < 4; ++lane)
        out[lane] = static_cast<char>(in[lane]);
    return true;
}

char encodeOne(char16_t unit)
{
    return unit < 0x100 ? latin1Bytes[unit] : searchHighControls(unit);
}

} // namespace

namespace Windows1252 {

QString decode(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        *out++ = (value >= 0x80 && value < 0xA0) ? QChar(highControls[value - 0x80]) : QChar(value);
    }
    return text;
}

QByteArray encode(QStringView text)
{
    QByteArray bytes;
    appendEncoded(text, bytes);
    return bytes;
}

void appendEncoded(QStringView text, QByteArray &bytes)
{
    const qsizetype start = bytes.size();
    // One byte at most for each code unit; the size is set to what was written at the end.
    bytes.resize(start + text.size());
    char *out = bytes.data() + start;
    const char16_t *in = text.utf16();
    const char16_t *const end = in + text.size();
    while (in != end) {
        if (end - in >= 4 && copyFourAscii(in, out)) {
            in += 4;
            out += 4;
            continue;
        }
        const char16_t unit = *in++;
        if (unit < 0x80) {
            *out++ = static_cast<char>(unit);
            continue;
        }
        // A character outside the basic plane is one character: one "?", not two.
        if (QChar::isHighSurrogate(unit) && in != end && QChar::isLowSurrogate(*in))
            ++in;
        *out++ = encodeOne(unit);
    }
    bytes.resize(out - bytes.constData());
}

} // namespace Windows1252
