#pragma once

#include "pad/PadFinding.h"

#include <QString>

// The 13-character commitment number of the expenditure files: "000", the commitment's year,
// under the customer keys VALDORA and CANTAREL the entity code, then the commitment number
// zero-padded to the width that is left. A number that does not fit is cut as the code
// formatter cuts (its last digits) and reported, so that the line keeps its width.
class CommitmentNumber
{
public:
    static constexpr int width = 13;

    CommitmentNumber(const QString &vMunicipio, const QString &ano, const QString &empresa,
                     const QString &nempg);

    // The number's text; a year that is not four digits, or a number that does not fit, goes
    // to the findings.
    static QString textOf(const QString &vMunicipio, const QString &ano, const QString &empresa,
                          const QString &nempg, const PadFindingSink &findings);

    const QString &text() const { return m_text; }
    bool fits() const { return m_fits; }
    // False when the year is not four digits (a carried-over commitment's year typed short).
    bool yearValid() const { return m_yearValid; }
    // The error-log record of a number that did not fit.
    PadFinding finding() const;
    // The error-log record of a year that is not four digits.
    PadFinding yearFinding() const;

    // True for the customer keys whose numbers carry the entity code (VALDORA, CANTAREL).
    static bool withEntityCode(const QString &vMunicipio);

private:
    QString m_ano;
    QString m_empresa;
    QString m_nempg;
    QString m_text;
    bool m_fits = true;
    bool m_yearValid = true;
};
