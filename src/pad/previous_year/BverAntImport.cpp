/*
 * Finds BVER_ENC.TXT in the source folder and checks its header against the entity's CNPJ and
 * accounting year. It then sums the detail lines per account and unit with BverEncTotals, deletes
 * the owner's KOVAL_BVER_ANT rows and inserts the sums, all under one TransactionGuard. Every file
 * check runs before the transaction opens, so a bad file touches no rows. Only the commit() at the
 * end keeps the delete and the inserts, and each earlier return leaves without it.
 */
#include "BverAntImport.h"

#include "BverEncTotals.h"
#include "PadLineReader.h"
#include "PreviousYearHeader.h"
#include "PreviousYearMessages.h"

#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionGuard.h"
#include "platform/fs/WindowsPath.h"

namespace {

const QString fileName = QStringLiteral("BVER_ENC.TXT");

const QString insertRow = QStringLiteral(
        "INSERT INTO KOVAL_BVER_ANT (CODRECEITA, CODORGAO, SALANTCDEV, SALANTCCRED, MOVCDEB, "
        "MOVCCRED, SALATUCDEV, SALATUCCRED, ESPECCONTABAL, TPNIVCONTA, NUMNIVCONTA, CODCONTROLE, "
        "ESCRITURACAO, NATINFORMACAO, INDSUPFIN, TIPO, CODENTGRP) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', ?, ?, ?, ?, ?)");

// Clears every row of this owner (entity type and group code) so the inserts that follow replace
// them rather than add to them; a DatabaseError is left to the caller.
void deleteOwnerRows(Connection &connection, const PadOwner &owner)
{
    Query remove(connection,
                 QStringLiteral("delete from KOVAL_BVER_ANT where TIPO=? and CODENTGRP=?"));
    remove.bindAll({Value(owner.TipoEntidade), Value(owner.CodGrpEnt)});
    remove.execute();
}

// Inserts the rows; the message naming the row the database refused, or empty.
QString insertRows(Connection &connection, const PadOwner &owner, const BverEncTotals &totals)
{
    // One prepared statement is rebound for each row. The values are pushed in placeholder order:
    // account, unit, the six amounts, the six texts, then TIPO and CODENTGRP. CODCONTROLE is fixed
    // to an empty string in the SQL itself.
    Query insert(connection, insertRow);
    for (const auto &[key, row] : totals.rows()) {
        std::vector<Value> values {Value(row.account), Value(row.unit)};
        for (const Decimal &amount : row.amounts)
            values.emplace_back(amount);
        for (const QString *text :
             {&row.title, &row.type, &row.level, &row.takesEntries, &row.nature, &row.surplus})
            values.emplace_back(*text);
        values.emplace_back(owner.TipoEntidade);
        values.emplace_back(owner.CodGrpEnt);
        try {
            insert.bindAll(values);
            insert.execute();
        } catch (const DatabaseError &error) {
            // Stops at the first refused row; the rows inserted before it stay in the caller's
            // transaction, which then returns without commit.
            return QStringLiteral("CONTA: %1 %2").arg(row.account, row.unit) + CR
                   + QString::fromUtf8(error.what());
        }
    }
    return {};
}

} // namespace

PreviousYearResult BverAntImport::BVER_ANT_IMPORTAR(Connection &connection, const PadOwner &owner,
                                                    const Source &source)
{
    // A blank folder skips the search, so it fails the same way as a file that is not there.
    const QString path = source.folder.trimmed().isEmpty()
                                 ? QString()
                                 : PadLineReader::findInFolder(
                                         WindowsPath::toLocal(source.folder.trimmed()), fileName);
    if (path.isEmpty()) {
        return PreviousYearResult::failure(QStringLiteral("Arquivo ") + source.folder + fileName
                                           + QStringLiteral(", não encontrado no caminho "
                                                            "especificado"));
    }
    // named is the name every message below uses, while path is the one actually opened.
    const QString named = PadLineReader::namedInFolder(source.folder, path);
    PadLineReader reader(path, {named, BverEncTotals::lineWidth});
    if (!reader.open())
        return PreviousYearResult::failure(loadError(named, reader.errorString()));
    const std::optional<QString> header = reader.header();
    if (!header)
        return PreviousYearResult::failure(loadError(named, reader.errorString()));
    const PreviousYearResult checked = PreviousYearHeader::ValidaArquivoAnt(
            *header, named, source.cnpj, source.accountingYear);
    if (!checked.ok)
        return checked;
    BverEncTotals totals;
    if (!totals.read(reader)) {
        return PreviousYearResult::failure(loadError(
                named,
                QStringLiteral("Erro ao importar arquivo. LINHA: %1").arg(reader.lineNumber())));
    }
    // read() also ends when nextDetail() stops on a reader error, such as a trailer count unlike
    // the lines read, so hasError() tells that apart from a normal end.
    if (reader.hasError())
        return PreviousYearResult::failure(loadError(named, reader.errorString()));

    TransactionGuard transaction(connection);
    try {
        deleteOwnerRows(connection, owner);
    } catch (const DatabaseError &error) {
        return PreviousYearResult::failure(
                QStringLiteral("Ocorreu erro na exclusão dos registros da tabela KOVAL_BVER_ANT")
                + CR + QString::fromUtf8(error.what()));
    }
    const QString refused = insertRows(connection, owner, totals);
    if (!refused.isEmpty())
        return PreviousYearResult::failure(loadError(named, refused));
    transaction.commit();
    return PreviousYearResult::success();
}
