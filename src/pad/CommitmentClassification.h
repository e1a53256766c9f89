#pragma once

#include <QString>

// A commitment's budget classification as the expenditure files write it: a carried-over
// commitment's old classification (DESPES under the alias A: CODLO_ANT, CFPRO_ANT, CATEC_ANT)
// where it has one, else its allocation's (DESDIS under the alias B). The register files look
// up the codes the commitments use through the same expressions.
namespace CommitmentClassification {

inline QString organ()
{
    return QStringLiteral("COALESCE(SUBSTRING(A.CODLO_ANT FROM 3 FOR 2), B.ORGAO)");
}

inline QString unit()
{
    return QStringLiteral("COALESCE(SUBSTRING(A.CODLO_ANT FROM 5 FOR 2), B.UNIDADE)");
}

// The part of the old functional classification (CFPRO_ANT) from position from, else the
// allocation's column.
inline QString functional(int from, int length, const QString &column)
{
    return QStringLiteral("COALESCE(SUBSTRING(A.CFPRO_ANT FROM %1 FOR %2), B.%3)")
            .arg(from)
            .arg(length)
            .arg(column);
}

inline QString function()
{
    return functional(1, 2, QStringLiteral("FUNCAO"));
}
inline QString subfunction()
{
    return functional(4, 3, QStringLiteral("SUBFUNCAO"));
}
inline QString program()
{
    return functional(8, 4, QStringLiteral("PROGRAMA"));
}
inline QString project()
{
    return functional(13, 4, QStringLiteral("PROJATIV"));
}

// The element with its breakdown and sub-breakdown, 14 digits.
inline QString element()
{
    return QStringLiteral("COALESCE(SUBSTRING(A.CATEC_ANT FROM 1 FOR 1), B.CATEGORIA) || "
                          "COALESCE(SUBSTRING(A.CATEC_ANT FROM 3 FOR 1), B.GRUPO) || "
                          "COALESCE(SUBSTRING(A.CATEC_ANT FROM 5 FOR 2), B.MODALIDADE) || "
                          "COALESCE(SUBSTRING(A.CATEC_ANT FROM 8 FOR 2), B.ELEMENTO) || "
                          "COALESCE(SUBSTRING(A.CATEC_ANT FROM 11 FOR 2), A.DESDOBRO) || "
                          "COALESCE(REPLACE(A.SUBDESDOBRO,'.',''), '000000')");
}

} // namespace CommitmentClassification
