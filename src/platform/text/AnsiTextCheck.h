#pragma once

#include <QByteArrayView>

// Whether bytes read from a file are Windows-1252 text as the system writes it: printable
// characters of the code page only. A file saved in another encoding, or damaged, shows here.
namespace AnsiTextCheck {

enum class Fault {
    None,
    // NUL and the other control bytes, the five bytes the code page leaves undefined among them.
    ControlCharacter,
    // Accented letters written as UTF-8 sequences (two to four bytes each).
    Utf8,
};

Fault faultOf(QByteArrayView bytes);

} // namespace AnsiTextCheck
