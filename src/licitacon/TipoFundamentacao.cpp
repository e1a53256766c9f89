/*
 * Maps the full wording of a legal basis (article, clause and law) to the short code written for
 * it, by looking it up in one fixed table of text and code pairs. Most codes are the text before
 * the first bracket or space, but not all: the public call wording maps to "OUTC". Text with no
 * entry yields an empty string.
 */
#include "TipoFundamentacao.h"

#include <QStringView>

#include <iterator>
#include <utility>

namespace {

// clang-format off
const std::pair<const char16_t *, const char *> legalBases[] = {
        {u"A24I(Art. 24, inc. I, da Lei nº 8.666/93)", "A24I"},
        {u"A24II(Art. 24, inc. II, da Lei nº 8.666/93)", "A24II"},
        {u"A24III Art. 24, inc. III, da Lei n° 8.666/93", "A24III"},
        {u"A24IV(Art. 24, inc. IV, da Lei nº 8.666/93)", "A24IV"},
        {u"A24V(Art. 24, inc. V, da Lei nº 8.666/93)", "A24V"},
        {u"A24VII(Art. 24, inc. VII, da Lei nº 8.666/93)", "A24VII"},
        {u"A24VIII(Art. 24, inc. VIII, da Lei nº 8.666/93)", "A24VIII"},
        {u"A24X(Art. 24, inc. X, da Lei nº 8.666/93)", "A24X"},
        {u"A24XI(Art. 24, inc. XI, da Lei nº 8.666/93)", "A24XI"},
        {u"A24XII(Art. 24, inc. XII, da Lei nº 8.666/93)", "A24XII"},
        {u"A24XIII(Art. 24, inc. XIII, da Lei nº 8.666/93)", "A24XIII"},
        {u"A24XXIV Art. 24, inc. XXIV, da Lei nº 8.666/93", "A24XXIV"},
        {u"A24XVI(Art. 24, inc. XVI, da Lei nº 8.666/93)", "A24XVI"},
        {u"A24XVII Art. 24, inc. XVII, da Lei nº 8.666/93", "A24XVII"},
        {u"A24XXIII Art. 24, inc. XXIII, da Lei nº 8.666/93", "A24XXIII"},
        {u"A24XX(Art. 24, inc. XX, da Lei nº 8.666/93)", "A24XX"},
        {u"A24XXII(Art. 24, inc. XXII, da Lei nº 8.666/93)", "A24XXII"},
        {u"A24XXVI Art. 24, inc. XXVI, da Lei nº 8.666/93", "A24XXVI"},
        {u"A24XXVII Art. 24, inc. XXVII, da Lei nº 8.666/93", "A24XXVII"},
        {u"A24XXX Art. 24, inc. XXX, da Lei nº 8.666/93", "A24XXX"},
        {u"A24XXXIV Art. 24, inc. XXXIV, da Lei nº 8.666/93", "A24XXXIV"},
        {u"A28I(Art. 28, § 3º, inc. I, da Lei n° 13.303/2016)", "A28I"},
        {u"A28II(Art. 28, § 3º, inc. II, da Lei n° 13.303/2016)", "A28II"},
        {u"A29I(Art. 29, inc. I, da Lei n° 13.303/2016)", "A29I"},
        {u"A29II(Art. 29, inc. II, da Lei n° 13.303/2016)", "A29II"},
        {u"A29III(Art. 29, inc. III, da Lei n° 13.303/2016)", "A29III"},
        {u"A29IV(Art. 29, inc. IV, da Lei n° 13.303/2016)", "A29IV"},
        {u"A29IX(Art. 29, inc. IX, da Lei n° 13.303/2016)", "A29IX"},
        {u"A29V(Art. 29, inc. V, da Lei n° 13.303/2016)", "A29V"},
        {u"A29VI(Art. 29, inc. VI, da Lei n° 13.303/2016)", "A29VI"},
        {u"A29VII(Art. 29, inc. VII, da Lei n° 13.303/2016)", "A29VII"},
        {u"A29VIII(Art. 29, inc. VIII, da Lei n° 13.303/2016)", "A29VIII"},
        {u"A29X(Art. 29, inc. X, da Lei n° 13.303/2016)", "A29X"},
        {u"A29XI(Art. 29, inc. XI, da Lei n° 13.303/2016)", "A29XI"},
        {u"A29XII(Art. 29, inc. XII, da Lei n° 13.303/2016)", "A29XII"},
        {u"A29XIII(Art. 29, inc. XIII, da Lei n° 13.303/2016)", "A29XIII"},
        {u"A29XIV(Art. 29, inc. XIV, da Lei n° 13.303/2016)", "A29XIV"},
        {u"A29XV(Art. 29, inc.XV, da Lei n° 13.303/2016)", "A29XV"},
        {u"A29XVI(Art. 29, inc. XVI, da Lei n° 13.303/2016)", "A29XVI"},
        {u"A29XVII(Art. 29, inc. XVII, da Lei n° 13.303/2016)", "A29XVII"},
        {u"A29XVIII(Art. 29, inc. XVIII, da Lei n° 13.303/2016)", "A29XVIII"},
        {u"A30(Art. 30 da Lei nº 13.019/14)", "A30"},
        {u"LF13019(Lei Federal n° 13.019/14)", "LF13019"},
        {u"Chamada Publica - Lei Federal 11.947/2009", "OUTC"},
        {u"A25CAPT(Art. 25, \"caput\", da Lei nº 8.666/93)", "A25CAPT"},
        {u"A25I(Art. 25, \"inc. I\", da Lei nº 8.666/93)", "A25I"},
        {u"A25II(Art. 25, \"inc. II\", da Lei nº 8.666/93)", "A25II"},
        {u"A25III(Art. 25, \"inc. III\", da Lei nº 8.666/93)", "A25III"},
        {u"A30I(Art. 30, inc. I da Lei n° 13.303/2016)", "A30I"},
        {u"A30IIA(Art. 30, inc. II, alínea \"a\" da Lei n° 13.303/2016)", "A30IIA"},
        {u"A30IIB(Art. 30, inc. II, alínea \"b\" da Lei n° 13.303/2016)", "A30IIB"},
        {u"A30IIC(Art. 30, inc. II, alínea \"c\" da Lei n° 13.303/2016)", "A30IIC"},
        {u"A30IID(Art. 30, inc. II, alínea \"d\" da Lei n° 13.303/2016)", "A30IID"},
        {u"A30IIE(Art. 30, inc. II, alínea \"e\" da Lei n° 13.303/2016)", "A30IIE"},
        {u"A30IIF(Art. 30, inc. II, alínea \"f\" da Lei n° 13.303/2016)", "A30IIF"},
        {u"A30IIG(Art. 30, inc. II, alínea \"g\" da Lei n° 13.303/2016)", "A30IIG"},
        {u"A31(Art.31 da Lei nº 13.019/14)", "A31"},
};
// clang-format on

} // namespace

// The match is exact and case-sensitive over the whole text. The entries differ in their own
// spacing, brackets and "nº" or "n°" signs, so a caller must pass the wording exactly as the table
// holds it; "A24I" alone finds nothing.
QString TipoFundamentacao(const QString &artigoInciso)
{
    // Scans the table in order, and the first pair whose text equals the argument gives the code.
    // QStringView compares the UTF-16 literal with the QString directly, without building a string
    // per entry. The codes are plain ASCII, so fromLatin1 returns them unchanged.
    for (const auto &[text, code] : legalBases)
        if (artigoInciso == QStringView(text))
            return QString::fromLatin1(code);
    // Reached for an empty argument, for text with extra spaces or another case, and for any basis
    // not in the table; the result is a null QString, which is also empty.
    return QString();
}
