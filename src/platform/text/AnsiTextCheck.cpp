#include "AnsiTextCheck.h"

namespace {

bool isControl(unsigned char byte)
{
    return byte < 0x20 || byte == 0x7F || byte == 0x81 || byte == 0x8D || byte == 0x8F
           || byte == 0x90 || byte == 0x9D;
}

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The length of the UTF-8 sequence a byte above 0x7F begins; 0 for a byte that begins none.
qsizetype sequenceLength(unsigned char lead)
{
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// True when the bytes hold at least one multi-byte UTF-8 sequence and nothing that is not
// UTF-8. Windows-1252 text with accents almost never is: an accented letter there is one byte,
// and two of them in a row do not make a sequence.
bool isUtf8WithSequences(QByteArrayView bytes)
{
    bool sequences = false;
    for (qsizetype i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        const qsizetype length = sequenceLength(lead);
        if (length == 0 || i + length > bytes.size())
            return false;
        for (qsizetype next = 1; next < length; ++next) {
            if (!isContinuation(static_cast<unsigned char>(bytes[i + next])))
                return false;
        }
        sequences = true;
        i += length;
    }
    return sequences;
}

} // namespace

namespace AnsiTextCheck {

Fault faultOf(QByteArrayView bytes)
{
    if (isUtf8WithSequences(bytes))
        return Fault::Utf8;
    for (const char byte : bytes) {
        if (isControl(static_cast<unsigned char>(byte)))
            return Fault::ControlCharacter;
    }
    return Fault::None;
}

} // namespace AnsiTextCheck
