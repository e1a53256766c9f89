#pragma once

#include "pad/PadFinding.h"

#include "platform/db/Decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QStringView>

// Appends the fields of one fixed-width line and keeps the code and amount fields whose value
// has more digits than the field holds. The formatters keep the last digits (the element code
// its first ones), so the line keeps its width; the writer reports the cut fields as a finding
// of the line.
class LineFields
{
public:
    explicit LineFields(QString &line)
        : m_line(line)
    { }

    // The value's digits, zero-padded on the left to width.
    void code(QStringView name, const QString &value, int width);
    // The value's digits and letters X, zero-padded on the left to width (a bank account with
    // its check letter).
    void codeX(QStringView name, const QString &value, int width);
    // The absolute value in whole cents, width digits.
    void amount(QStringView name, const Decimal &value, int width = 13);
    // Below zero "-" and the absolute value in width - 1 digits, otherwise width digits.
    void signedAmount(QStringView name, const Decimal &value, int width = 13);
    // The expenditure element code as PadFields::element writes it: its first digits kept.
    void element(QStringView name, const QString &code);
    // The first width characters of the text, each run of control characters made one blank
    // first, blank-padded on the right; a longer text is cut silently.
    void text(const QString &value, int width);
    // The first width characters of the value as it is, blank-padded on the right.
    void padded(QStringView value, int width);
    // count times the character.
    void repeated(QChar character, int count);
    // The date as ddMMyyyy: eight digits for every date a DATE column holds.
    void date(const QDate &date);
    // The 400-character history field of the free text (PadFields::history).
    void history(const QString &text);
    void literal(QStringView text) { m_line += text; }

    bool hasCuts() const { return !m_cut.isEmpty() || !m_cutTail.isEmpty(); }
    // The finding of a line with cut fields: the fields, their values and widths.
    PadFinding cutFinding(const QString &code, const QString &type, const QString &id) const;

private:
    void noteCut(QStringView name, const QString &value, int width);

    QString &m_line;
    // The fields whose last digits were kept, and those whose first digits were.
    QStringList m_cut;
    QStringList m_cutTail;
};
