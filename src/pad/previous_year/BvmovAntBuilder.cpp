/*
 * Reads one trial balance per period and sums its debits and credits per account and unit. It
 * turns those year-to-date sums into per-bimester movements in m_rows, and store() then swaps the
 * owner's KOVAL_BVMOVANT rows for m_rows. CriaArquivoBVMOVANT reads every file in period order
 * before the database is touched, since each bimester subtracts the ones already set. The observer
 * gets the file count as total progress and each file's line count as part progress.
 */
#include "BvmovAntBuilder.h"

#include "PadLineReader.h"
#include "PreviousYearHeader.h"
#include "PreviousYearMessages.h"

#include "export/ExportRunObserver.h"
#include "pad/PadFileFrame.h"

#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionGuard.h"
#include "platform/fs/WindowsPath.h"

namespace {

// BAL_VER and BVER_ENC lines.
constexpr int trialBalanceWidth = 261;

const QString insertRow = QStringLiteral(
        "INSERT INTO KOVAL_BVMOVANT (CODRECEITA, CODORGAO, MOVDEBPRIBIM, MOVCREPRIBIM, "
        "MOVDEBSEGBIM, MOVCRESEGBIM, MOVDEBTERBIM, MOVCRETERBIM, MOVDEBQUABIM, MOVCREQUABIM, "
        "MOVDEBQUIBIM, MOVCREQUIBIM, MOVDEBSEXBIM, MOVCRESEXBIM, TIPO, CODENTGRP) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

PreviousYearResult buildError(const QString &reason)
{
    return PreviousYearResult::failure(
            QStringLiteral("Ocorreu erro na criação do arquivo BVMOVANT.txt") + CR + reason);
}

qint64 cents(const Decimal &value)
{
    // Rescales to two decimals and takes the integer count of cents, so every sum in this file is
    // done in whole cents.
    return value.rescaled(2).scaledValue();
}

// The year-to-date amount less the bimesters before this one (an empty one counts as zero).
Decimal ownMovement(const Decimal &yearToDate, const BvmovAntBuilder::Movements &row, int first,
                    int bimester)
{
    // Subtracts the same row's slots for bimesters 1 to bimester-1, counted from first (0 for
    // debits, 6 for credits). Example: bimester 3 with a year-to-date debit of 500.00, D1 100.00
    // and D2 150.00 gives 250.00. An account first seen in bimester 3 has empty D1 and D2 and
    // keeps the whole 500.00.
    qint64 amount = cents(yearToDate);
    for (int earlier = 0; earlier < bimester - 1; ++earlier)
        amount -= cents(row.at(first + earlier).value_or(Decimal()));
    return Decimal(amount, 2);
}

} // namespace

BvmovAntBuilder::BvmovAntBuilder(Connection &connection, PadOwner owner, Source source,
                                 ExportRunObserver &progress)
    : m_connection(connection)
    , m_owner(std::move(owner))
    , m_source(std::move(source))
    , m_progress(progress)
{ }

PreviousYearResult BvmovAntBuilder::CriaArquivoBVMOVANT()
{
    // Drops the rows of any earlier call, so each run starts with every bimester empty.
    m_rows.clear();
    const int periods = BvmovAntPeriods::count(m_source.mode);
    m_progress.setTotalProgress(0, periods);
    m_progress.setStatusTitle(QString());
    for (int period = 0; period < periods; ++period) {
        const PreviousYearResult read = readPeriod(period);
        if (!read.ok)
            return read;
        m_progress.stepTotalProgress();
    }
    return store();
}

// In monthly mode the odd months' files are checked and read for nothing: the even month's
// file holds their movements as well.
PreviousYearResult BvmovAntBuilder::readPeriod(int period)
{
    const QString path = m_source.paths.value(period);
    m_progress.setStatusTitle(QStringLiteral("Importando arquivo : ") + path);
    // Only the last period's file is the trial balance with closing; both readers share readFile.
    const bool last = period == BvmovAntPeriods::count(m_source.mode) - 1;
    FileTotals totals;
    const PreviousYearResult read
            = last ? LerArquivo_BVerEnc(path, totals) : LerArquivo_BalVer(path, totals);
    if (!read.ok)
        return read;
    // Bimonthly periods 0 to 5 are bimesters 1 to 6. In monthly mode only periods 1, 3, …, 11
    // count, so period 3 (April) gives (3 + 1) / 2 = bimester 2.
    if (m_source.mode == BvmovAntPeriods::Mode::Bimestral)
        Inserir_BVMOVANT(totals, period + 1);
    else if (period % 2 == 1)
        Inserir_BVMOVANT(totals, (period + 1) / 2);
    return read;
}

PreviousYearResult BvmovAntBuilder::LerArquivo_BalVer(const QString &Arquivo, FileTotals &totals)
{
    return readFile(Arquivo, totals);
}

PreviousYearResult BvmovAntBuilder::LerArquivo_BVerEnc(const QString &Arquivo, FileTotals &totals)
{
    return readFile(Arquivo, totals);
}

PreviousYearResult BvmovAntBuilder::readFile(const QString &Arquivo, FileTotals &totals)
{
    const QString path = WindowsPath::toLocal(Arquivo.trimmed());
    PadLineReader reader(path, {Arquivo, trialBalanceWidth});
    if (!reader.open())
        return buildError(reader.errorString());
    // The line count includes header and trailer, which is why the bar is set to full after the
    // loop.
    const int lines = PadFileFrame::ContaLinhasArquivo(path);
    m_progress.setPartProgress(0, lines);
    const std::optional<QString> header = reader.header();
    if (!header)
        return buildError(reader.errorString());
    const PreviousYearResult checked = PreviousYearHeader::ValidaArquivoAnt(
            *header, Arquivo, m_source.cnpj, m_source.accountingYear);
    if (!checked.ok)
        return checked;
    // Only the 13-character debit (offset 51) and credit (offset 64) fields are read, with the key
    // of account (20) and unit (4). operator[] starts a new key with default Decimals.
    while (const std::optional<QString> line = reader.nextDetail()) {
        const std::optional<Decimal> debit
                = PadLineReader::amount(PadLineReader::field(*line, 51, 13));
        const std::optional<Decimal> credit
                = PadLineReader::amount(PadLineReader::field(*line, 64, 13));
        if (!debit || !credit) {
            return buildError(QStringLiteral("Erro ao importar arquivo %1. LINHA: %2")
                                      .arg(Arquivo)
                                      .arg(reader.lineNumber()));
        }
        auto &sums = totals[{line->left(20), line->mid(20, 4)}];
        sums.first = Decimal(cents(sums.first) + cents(*debit), 2);
        sums.second = Decimal(cents(sums.second) + cents(*credit), 2);
        m_progress.setPartProgress(reader.detailCount(), lines);
    }
    // nextDetail() ends the loop on error as well as at the end, so hasError() is checked before
    // the file counts as read.
    if (reader.hasError())
        return buildError(reader.errorString());
    // The header and the trailer were read too: the file is done.
    m_progress.setPartProgress(lines, lines);
    return PreviousYearResult::success();
}

void BvmovAntBuilder::Inserir_BVMOVANT(const FileTotals &totals, int bimester)
{
    for (const auto &[key, sums] : totals) {
        Movements &row = m_rows[key];
        // Each account and unit in the file gets this bimester's debit and credit; accounts absent
        // from the file keep this bimester empty.
        const Decimal debit = ownMovement(sums.first, row, 0, bimester);
        const Decimal credit = ownMovement(sums.second, row, 6, bimester);
        row.at(bimester - 1) = debit;
        row.at(6 + bimester - 1) = credit;
    }
}

// The owner's rows are replaced only when every row is stored.
PreviousYearResult BvmovAntBuilder::store()
{
    try {
        TransactionGuard transaction(m_connection);
        Query remove(m_connection,
                     QStringLiteral("DELETE FROM KOVAL_BVMOVANT WHERE TIPO = ? AND CODENTGRP = ?"));
        remove.bindAll({Value(m_owner.TipoEntidade), Value(m_owner.CodGrpEnt)});
        remove.execute();
        Query insert(m_connection, insertRow);
        for (const auto &[key, row] : m_rows) {
            // Movements keeps D1 to D6 and then C1 to C6, but the columns alternate debit and
            // credit per bimester, so slots b and 6 + b are pushed together.
            std::vector<Value> values {Value(key.first), Value(key.second)};
            for (int bimester = 0; bimester < 6; ++bimester) {
                values.emplace_back(row.at(bimester));
                values.emplace_back(row.at(6 + bimester));
            }
            values.emplace_back(m_owner.TipoEntidade);
            values.emplace_back(m_owner.CodGrpEnt);
            insert.bindAll(values);
            insert.execute();
        }
        transaction.commit();
    } catch (const DatabaseError &error) {
        // The guard lives inside the try, so it is gone without commit before the error becomes a
        // failure; the delete is not kept.
        return buildError(QString::fromUtf8(error.what()));
    }
    return PreviousYearResult::success();
}
