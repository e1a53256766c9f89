#pragma once

#include <QString>

// The court's tender type ("MPR.CSE" and the like) of a tender: from its court modality code,
// its works flag ("S" for works) and the text of its judging criterion, searched for the
// criterion phrases in lower case without accents. Empty for a modality without a type.
QString TipoLicitacaoTCE(const QString &modalidade, const QString &obra, const QString &criterio);
