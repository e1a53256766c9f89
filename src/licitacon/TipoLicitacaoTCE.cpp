/*
 * Maps a tender's court modality code, works flag and judging criterion text to the court's tender
 * type: a judging code and an object suffix joined by a dot. Most modalities search the criterion
 * for a fixed list of phrases in a set order. The first phrase found gives MDE, MTC, MPR or TPR,
 * and finding none gives MPR. The works flag then picks between a works suffix and another one. A
 * few modalities have a fixed type, and an unlisted modality gives the empty text.
 */
#include "TipoLicitacaoTCE.h"

#include <QStringList>

namespace {

// The criterion phrases in the order a modality examines them; the first found decides.
const QString maiorDesconto = QStringLiteral("maior desconto");
const QString melhorTecnica = QStringLiteral("melhor tecnica");
const QString menorPreco = QStringLiteral("menor preco");
const QString tecnicaEPreco = QStringLiteral("tecnica e preco");

// The judging part of a criterion text, or the fallback when no phrase is found.
QString judging(const QString &criterio, const QStringList &phrases, const QString &fallback)
{
    // Each of the first three phrases maps to its own code, and every other phrase falls to TPR,
    // which is how tecnicaEPreco gets its code.
    static const auto codeOf = [](const QString &phrase) {
        if (phrase == maiorDesconto)
            return QStringLiteral("MDE");
        if (phrase == melhorTecnica)
            return QStringLiteral("MTC");
        if (phrase == menorPreco)
            return QStringLiteral("MPR");
        return QStringLiteral("TPR");
    };
    // The order of the list decides. A criterion "melhor tecnica e preco" contains both "melhor
    // tecnica" and "tecnica e preco". Every list here puts melhorTecnica first, so that criterion
    // gives MTC.
    for (const QString &phrase : phrases)
        if (criterio.contains(phrase))
            return codeOf(phrase);
    return fallback;
}

// The comparison is exact and case-sensitive, and an empty list gives false.
bool isOneOf(const QString &code, std::initializer_list<const char *> codes)
{
    for (const char *candidate : codes)
        if (code == QLatin1String(candidate))
            return true;
    return false;
}

// The type by works flag: "S" takes the first, anything else the second.
QString byFlag(const QString &obra, const QString &works, const QString &other)
{
    // Only exactly "S" counts as works, so "s", " S" or an empty flag take the second value.
    return obra == u"S" ? works : other;
}

} // namespace

QString TipoLicitacaoTCE(const QString &modalidade, const QString &obra, const QString &criterio)
{
    const QString &m = modalidade;
    if (m == u"CPC")
        return QStringLiteral("NSA.OUS");
    if (m == u"CPP")
        return QStringLiteral("NSA.COM");
    // This modality does not search for "maior desconto", so a discount criterion falls back to
    // MPR. The suffix is ".CSE" whatever the works flag says.
    if (m == u"CHP")
        return judging(criterio, {melhorTecnica, menorPreco, tecnicaEPreco}, QStringLiteral("MPR"))
               + QStringLiteral(".CSE");
    // Example: with flag "N" and criterion "melhor tecnica", RDC gives "MTC.OUS" while CNC gives
    // "MTC.CSE". With flag "S", both give "MTC.OSE".
    if (isOneOf(m, {"CNC", "RDC"})) {
        const QString type
                = judging(criterio, {maiorDesconto, melhorTecnica, menorPreco, tecnicaEPreco},
                          QStringLiteral("MPR"));
        // RDC's best-technique tenders of other objects are "OUS", not "CSE".
        if (m == u"RDC" && type == u"MTC")
            return type + byFlag(obra, QStringLiteral(".OSE"), QStringLiteral(".OUS"));
        return type + byFlag(obra, QStringLiteral(".OSE"), QStringLiteral(".CSE"));
    }
    if (isOneOf(m, {"CNV", "RIN", "TMP"}))
        return judging(criterio, {melhorTecnica, menorPreco, tecnicaEPreco}, QStringLiteral("MPR"))
               + byFlag(obra, QStringLiteral(".OSE"), QStringLiteral(".CSE"));
    // Only the discount phrase is searched here, so "menor preco" and "melhor tecnica" alike give
    // MPR, for instance "MPR.OSE" with flag "S".
    if (isOneOf(m, {"PRE", "PRP", "PDE"}))
        return judging(criterio, {maiorDesconto}, QStringLiteral("MPR"))
               + byFlag(obra, QStringLiteral(".OSE"), QStringLiteral(".CSE"));
    if (m == u"CNS")
        return byFlag(obra, QStringLiteral("MTC.OSE"), QStringLiteral("MTC.OUS"));
    if (m == u"LEI")
        return QStringLiteral("MLO.ALB");
    if (isOneOf(m, {"MAI", "PRD", "PRI", "RPO"}))
        return byFlag(obra, QStringLiteral("NSA.OSE"), QStringLiteral("NSA.OUS"));
    // Any modality not listed above, the empty one included, reaches this line.
    return QString();
}
