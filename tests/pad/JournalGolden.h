#pragma once

#include <QString>
#include <QStringList>

// The detail lines of the journal, supplementary register and read-me files on the journal
// fixture (basic.sql, cadastro.sql, journal.sql), written by hand from the layouts, for February
// 2019.
namespace JournalGolden {

// A TCE_4111 line from its fields as written, the history before padding.
QString tce4111(const QString &balco, const QString &uniorcam, const QString &seqSagres,
                const QString &documento, const QString &data, const QString &valor,
                const QString &dC, const QString &historico, const QString &tipoDoc,
                const QString &grupo, const QString &isf);

QStringList tce4111OfEntity1();
QStringList tce4111OfEntity2();
// Entities 1 and 12 under the customer key VALDORA.
QStringList tce4111OfEntities1And12Valdora();
// Entity 1's two records, written on 10 March 2019.
QStringList cadastroOfEntity1();

} // namespace JournalGolden
