#include "SamplePreviousYearFiles.h"

#include "pad/PadFileItems.h"
#include "pad/PadRunController.h"
#include "pad/PadRunValidation.h"
#include "pad/SilentPadRunObserver.h"
#include "pad/expenditure/ExpenditureWriters.h"
#include "pad/previous_year/BvmovAntWriters.h"
#include "pad/registers/RegisterWriters.h"
#include "pad/revenue/RevenueWriters.h"
#include "pad/trialbalance/TrialBalanceWriters.h"
#include "shell/AccountingDatabase.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Connection.h"

#include <QDate>
#include <QDir>
#include <QFile>

#include <initializer_list>
#include <stdexcept>

namespace {

PadRunSettings monthOf(GeraPadPor mode, int code, const QString &year, int month,
                       const QString &folder, std::initializer_list<PadItem> items)
{
    const QDate first(year.toInt(), month, 1);
    PadRunSettings settings;
    settings.geraPadPor = mode;
    settings.mes = month - 1;
    settings.edIni = first.toString(QStringLiteral("dd/MM/yyyy"));
    settings.edFim = QDate(first.year(), month, first.daysInMonth())
                             .toString(QStringLiteral("dd/MM/yyyy"));
    (mode == GeraPadPor::Entidade ? settings.edEmpresa : settings.edgrupo) = QString::number(code);
    settings.edCaminho = folder;
    settings.edCaminhoAnt = folder;
    for (const PadItem item : items)
        settings.ckItens[int(item)] = true;
    return settings;
}

PadRunSettings decemberOf(GeraPadPor mode, int code, const QString &year, const QString &folder)
{
    return monthOf(mode, code, year, 12, folder,
                   {PadItem::EMPENHO, PadItem::LIQUIDAC, PadItem::PAGAMENT, PadItem::BAL_REC,
                    PadItem::RECEITA, PadItem::BVER_ENC, PadItem::ORGAO, PadItem::UNIORCAM,
                    PadItem::FUNCAO, PadItem::SUBFUNC, PadItem::PROGRAMA, PadItem::PROJATIV,
                    PadItem::RUBRICA});
}

void moveFile(const QString &from, const QString &to)
{
    QFile::remove(to);
    if (!QFile::rename(from, to))
        throw std::runtime_error("Cannot move " + from.toStdString());
}

} // namespace

SamplePreviousYearFiles::SamplePreviousYearFiles(const QString &databasePath, const QString &year)
    : m_databasePath(databasePath)
    , m_year(year)
{ }

void SamplePreviousYearFiles::write(const QString &folder, const QString &logFolder) const
{
    writeFor(GeraPadPor::Entidade, 1, folder, logFolder);
}

void SamplePreviousYearFiles::writeFor(GeraPadPor mode, int code, const QString &folder,
                                       const QString &logFolder) const
{
    Connection connection(AccountingDatabase::parameters(m_databasePath));
    run(connection, decemberOf(mode, code, m_year, folder), logFolder);
    writeBvmovAnt(connection, mode, code, folder, logFolder);
}

// The export of the closed year's movements, and in a subfolder the trial balances of its
// bimesters (BAL_VER of February to October, BVER_ENC of December) that the BVMOVANT screen
// builds the same movements from.
void SamplePreviousYearFiles::writeBvmovAnt(Connection &connection, GeraPadPor mode, int code,
                                            const QString &folder, const QString &logFolder) const
{
    SilentPadRunObserver observer;
    const PadValidation december = PadRunValidation(connection, observer)
                                           .TEM_ERRO(decemberOf(mode, code, m_year, folder));
    QString path;
    if (december.hasError()
        || !BvmovAntWriters::exportFile(*december.run, connection, observer, {}, path))
        throw std::runtime_error("The previous year's BVMOVANT export failed");
    const QString balances = folder + QStringLiteral("BALANCETES/");
    const QString work = balances + QStringLiteral("MES/");
    QDir().mkpath(work);
    for (int month = 2; month <= 10; month += 2) {
        run(connection, monthOf(mode, code, m_year, month, work, {PadItem::BAL_VER}), logFolder);
        moveFile(work + QStringLiteral("BAL_VER.txt"),
                 balances + QStringLiteral("BAL_VER_%1.TXT").arg(month, 2, 10, QChar(u'0')));
    }
    QDir(work).removeRecursively();
    QFile::remove(balances + QStringLiteral("BVER_ENC_12.TXT"));
    if (!QFile::copy(folder + QStringLiteral("BVER_ENC.txt"),
                     balances + QStringLiteral("BVER_ENC_12.TXT")))
        throw std::runtime_error("Cannot copy the previous year's BVER_ENC.TXT");
}

void SamplePreviousYearFiles::run(Connection &connection, const PadRunSettings &settings,
                                  const QString &logFolder) const
{
    SilentPadRunObserver observer;
    const PadValidation validation = PadRunValidation(connection, observer).TEM_ERRO(settings);
    if (validation.hasError())
        throw std::runtime_error("A run of the previous year does not validate");
    ClientDataSet errorLog;
    ClientDataSet lockDates;
    lockDates.SetConnection(&connection);
    lockDates.SetCommandText(QStringLiteral(
            "select EMPRESA, NOME, TRAVA, TRAVADIARIO, TIPO, INCORPORADO from TABEMPRESA"));
    PadRunController controller({connection, observer, errorLog, lockDates, logFolder});
    ExpenditureWriters::registerIn(controller);
    RevenueWriters::registerIn(controller);
    RegisterWriters::registerIn(controller);
    TrialBalanceWriters::registerIn(controller);
    controller.GERA_PAD(*validation.run);
}
