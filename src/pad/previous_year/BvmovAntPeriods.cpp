/*
 * Names the BVMOVANT periods and checks the file paths picked for them. modeOf chooses six
 * bimesters for accounting years up to 2019 and twelve months after that. count, periodName and
 * the two message helpers word each period from that mode. ValidaArquivosBAL_VER checks every
 * period at once and reports the first refused one. ValidaArquivosBAL_VER_II checks a single
 * period against an AcceptedPaths map that the caller keeps between calls. Both use
 * duplicateMessage, so a repeated path reads the same from either check.
 */
#include "BvmovAntPeriods.h"

#include "PreviousYearMessages.h"
#include "platform/fs/WindowsPath.h"

#include <QFileInfo>

namespace {

// period is zero-based: Bimestral period 2 gives "3º bimestre", and Mensal period 2 gives "mês de
// Março". For Mensal, period must lie in 0..11 because monthNames has twelve entries.
QString periodName(BvmovAntPeriods::Mode mode, int period)
{
    if (mode == BvmovAntPeriods::Mode::Bimestral)
        return QStringLiteral("%1º bimestre").arg(period + 1);
    return QStringLiteral("mês de ") + BvmovAntPeriods::monthNames().at(period);
}

// The messages' blank after the comma is there only for the periods that always had it.
QString notInformed(BvmovAntPeriods::Mode mode, int period)
{
    // Only the first bimester and April (Mensal period 3) get ", não foi informado"; every other
    // period gets ",não foi informado".
    const bool spaced = (mode == BvmovAntPeriods::Mode::Bimestral && period == 0)
                        || (mode == BvmovAntPeriods::Mode::Mensal && period == 3);
    return spaced ? QStringLiteral(", não foi informado") : QStringLiteral(",não foi informado");
}

QString notFound(BvmovAntPeriods::Mode mode, int period)
{
    // Unlike notInformed, April gets no blank here; only the first bimester does.
    const bool spaced = mode == BvmovAntPeriods::Mode::Bimestral && period == 0;
    return spaced ? QStringLiteral(", não foi encontrado") : QStringLiteral(",não foi encontrado");
}

bool fileExists(const QString &path)
{
    // The path goes through WindowsPath::toLocal first; a directory or a missing path gives false.
    return QFileInfo(WindowsPath::toLocal(path)).isFile();
}

} // namespace

BvmovAntPeriods::Mode BvmovAntPeriods::modeOf(const QString &accountingYear)
{
    // QString::toInt gives 0 for text that is not a number, and 0 is <= 2019, so such a year takes
    // the Bimestral mode.
    return accountingYear.toInt() <= 2019 ? Mode::Bimestral : Mode::Mensal;
}

QString BvmovAntPeriods::PerIncorpBalVer(Mode mode)
{
    return mode == Mode::Bimestral ? QStringLiteral("Bimestral") : QStringLiteral("Mensal");
}

const QStringList &BvmovAntPeriods::monthNames()
{
    static const QStringList names {
            QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"),
            QStringLiteral("Abril"),   QStringLiteral("Maio"),      QStringLiteral("Junho"),
            QStringLiteral("Julho"),   QStringLiteral("Agosto"),    QStringLiteral("Setembro"),
            QStringLiteral("Outubro"), QStringLiteral("Novembro"),  QStringLiteral("Dezembro")};
    return names;
}

PreviousYearResult BvmovAntPeriods::ValidaArquivosBAL_VER(const QStringList &paths, Mode mode,
                                                          const QString &accountingYear)
{
    // Periods are named with the year before the accounting year: "2020" gives "2019".
    const QString year = QString::number(accountingYear.toInt() - 1);
    QString message;
    QStringList seen;
    int firstRefused = -1;
    // Only count(mode) entries are read, so Bimestral ignores entries 6 to 11. paths.value returns
    // an empty string past the list's end, which reports as "não foi informado".
    for (int period = 0; period < count(mode); ++period) {
        const QString path = paths.value(period).trimmed();
        const QString named = periodName(mode, period) + QStringLiteral(" de ") + year;
        // Keeps the message length from before this period so the test below can tell whether this
        // period added a finding.
        const qsizetype told = message.size();
        if (path.isEmpty()) {
            message += QStringLiteral("Arquivo referente ao ") + named + notInformed(mode, period)
                       + CR;
        } else if (!fileExists(path)) {
            message += QStringLiteral("Arquivo ") + path + QStringLiteral(", referente ao ") + named
                       + notFound(mode, period) + CR;
        } else if (seen.contains(path, Qt::CaseInsensitive)) {
            message += duplicateMessage(path) + CR;
        }
        if (firstRefused < 0 && message.size() > told)
            firstRefused = period;
        // Every path goes into seen, including empty and missing ones. Those never match here,
        // because the earlier branches catch them first.
        seen << path;
    }
    if (message.isEmpty())
        return PreviousYearResult::success();
    PreviousYearResult refusal = PreviousYearResult::failure(message);
    // The zero-based index of the first period with a finding: with periods 0 and 1 fine and
    // period 2 missing, this is 2.
    refusal.period = firstRefused;
    return refusal;
}

PreviousYearResult BvmovAntPeriods::ValidaArquivosBAL_VER_II(const QString &Arquivo, int period,
                                                             AcceptedPaths &accepted)
{
    if (Arquivo.isEmpty())
        return PreviousYearResult::success();
    for (auto held = accepted.cbegin(); held != accepted.cend(); ++held) {
        // The period's own former path is skipped, so picking the same file again for the same
        // period passes.
        if (held.key() != period && held.value().compare(Arquivo, Qt::CaseInsensitive) == 0)
            return PreviousYearResult::failure(duplicateMessage(Arquivo));
    }
    // QMap::insert replaces any path already held under this period.
    accepted.insert(period, Arquivo);
    return PreviousYearResult::success();
}

QString BvmovAntPeriods::duplicateMessage(const QString &path)
{
    return QStringLiteral("Arquivo : ") + path
           + QStringLiteral(", já informado para períodos "
                            "diferentes.");
}
