/*
 * Measures how many CONDIA_TCE records a run reads, first on the journal as it stands and then
 * with a copy of one entity's lines booked to entity 999. The copy is deleted before both counts
 * are returned.
 */
#include "JournalReads.h"

#include "TableReads.h"

#include "platform/db/Query.h"

namespace {

const int anotherEntity = 999;
// Added to SEQ_SAGRES so the copied lines get control numbers apart from the originals'; for
// example, 15 becomes 10000015.
const int numberOffset = 10000000;

const QString copyLines = QStringLiteral(
        "INSERT INTO CONDIA_TCE (UG, BALCO, CHAVE, SEQ_SAGRES, DATAE, EVENTO, ANO_DOC, NDOC, ISF, "
        "IE, DEBIT, CREDI, DISCRI, VINGRUPO, VINCODIGO, FONCODIGO) "
        "SELECT ?, BALCO, CHAVE, SEQ_SAGRES + ?, DATAE, EVENTO, ANO_DOC, NDOC, ISF, IE, DEBIT, "
        "CREDI, DISCRI, VINGRUPO, VINCODIGO, FONCODIGO FROM CONDIA_TCE WHERE UG = ?");

// Takes the table's read count before and after run, so the difference holds only that run's
// reads.
qint64 readsOf(Connection &connection, const std::function<void()> &run)
{
    const qint64 before = TableReads::all(connection, QStringLiteral("CONDIA_TCE"));
    run();
    return TableReads::all(connection, QStringLiteral("CONDIA_TCE")) - before;
}

} // namespace

JournalReads::Counts JournalReads::of(Connection &connection, int copiedEntity,
                                      const std::function<void()> &run)
{
    Counts counts;
    // Measured before the copy exists, so the two counts differ only by the copied lines.
    counts.alone = readsOf(connection, run);
    Query copy(connection, copyLines);
    copy.bindAll({Value(anotherEntity), Value(numberOffset), Value(copiedEntity)});
    copy.execute();
    counts.withAnotherEntity = readsOf(connection, run);
    // Removing entity 999's lines leaves the journal as it was for the next caller.
    Query remove(connection, QStringLiteral("DELETE FROM CONDIA_TCE WHERE UG = ?"));
    remove.bind(0, Value(anotherEntity));
    remove.execute();
    return counts;
}
