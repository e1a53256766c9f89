#pragma once

#include "licitacon/LicitaconValues.h"

#include <QString>

// When a bid line (LOTE_PROP at batch level "L", ITEM_PROP at item level "I") carries the
// tender's homologation date and the bid's results: only at the file's own judging level.
struct LicitaconBidFields
{
    QString level;
    QString fileLevel;
    QString modality;

    bool atOwnLevel() const { return level.trimmed() == fileLevel; }
    bool showsHomologation() const { return atOwnLevel() && modality.trimmed() == u"CPC"; }
    bool showsResult() const
    {
        return atOwnLevel()
               && !LicitaconValues::occursIn(modality, QStringLiteral("CPC,MAI,RPO,PRD,PRI"));
    }
};
