#pragma once

#include <QList>
#include <QString>

class ClientDataSet;

// The statements of the lists of tenders and contracts marked as sent to the court, for the
// entities whose integer codes are given, each bound as a parameter; no code lists nothing.
namespace SentLists {

// Tenders of CADLICITACAO marked "S" with their CADLIC data, by CADLIC.EMPRESA, the newest
// tender year first, then the highest number.
void prepareTenders(ClientDataSet &list, const QList<int> &entities);
// Contracts of CONTRATOS marked "S", by CONTRATOS.EMPRESA, by code.
void prepareContracts(ClientDataSet &list, const QList<int> &entities);

} // namespace SentLists
