#pragma once

#include "licitacon/LicitaconValues.h"

#include <QString>
#include <QStringList>

// When the batch and item lines show the award: phase codes are the three letters of the
// tender's latest phase, modality codes those of LicitaconValues::modalityCode.
namespace LicitaconAwardRules {

// The homologated values: adjudicated, in a modality with a bidding.
inline bool showsHomologation(const QString &phase, const QString &modality)
{
    return LicitaconValues::equals(phase, QStringLiteral("ADH"))
           && !LicitaconValues::occursIn(modality, QStringLiteral("CPC,RPO,PRD,PRI,MAI"));
}

// The winner's document among the bidders: adjudicated, in a modality with bidders.
inline bool showsWinner(const QString &phase, const QString &modality)
{
    return LicitaconValues::occursIn(phase, QStringLiteral("ADH"))
           && !LicitaconValues::occursIn(modality, QStringLiteral("PRD,PRI,RPO"));
}

// The winner's document as the contracted party of a direct contract.
inline bool showsContracted(const QString &modality)
{
    return LicitaconValues::occursIn(modality, QStringLiteral("PRD,PRI,RPO"));
}

// The micro-enterprise benefit: at the line's own judging level, in a modality that has it.
inline bool showsMicroBenefit(const QString &level, const QString &lineLevel,
                              const QString &modality)
{
    static const QStringList modalities
            = {QStringLiteral("RIN"), QStringLiteral("CNC"), QStringLiteral("CNV"),
               QStringLiteral("PRE"), QStringLiteral("PRP"), QStringLiteral("RDC"),
               QStringLiteral("CHP"), QStringLiteral("RDE"), QStringLiteral("EST"),
               QStringLiteral("ESE"), QStringLiteral("TMP")};
    return LicitaconValues::equals(level, lineLevel) && modalities.contains(modality.trimmed());
}

} // namespace LicitaconAwardRules
