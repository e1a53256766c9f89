/*
 * Runs the program's PAD generation without a user interface. run() validates the settings through
 * PadRunValidation, then builds a PadRunController over the connection with an error-log data set
 * and a lock-dates data set on TABEMPRESA. It registers the five writer families, generates the
 * files and turns the error log's rows into text findings. settingsFor() builds the settings that
 * run() takes, for one whole month of a year.
 */
#include "SamplePadRun.h"

#include "pad/PadRunController.h"
#include "pad/PadRunValidation.h"
#include "pad/SilentPadRunObserver.h"
#include "pad/balance/BalanceWriters.h"
#include "pad/expenditure/ExpenditureWriters.h"
#include "pad/registers/RegisterWriters.h"
#include "pad/revenue/RevenueWriters.h"
#include "pad/trialbalance/TrialBalanceWriters.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/Field.h"

#include <QDate>

#include <stdexcept>

namespace {

// An inactive log yields no findings; otherwise each row, from the first, becomes one line of its
// trimmed fields.
QStringList findingsOf(ClientDataSet &errorLog)
{
    QStringList findings;
    if (!errorLog.Active())
        return findings;
    for (errorLog.First(); !errorLog.Eof(); errorLog.Next()) {
        const auto field = [&errorLog](const char16_t *name) {
            return errorLog.FieldByName(name).AsString().trimmed();
        };
        findings << field(u"SEQ") + u' ' + field(u"TIPO") + u' ' + field(u"ID")
                            + QStringLiteral(": ") + field(u"ERRO");
    }
    return findings;
}

} // namespace

QStringList SamplePadRun::run(Connection &connection, const PadRunSettings &settings,
                              const QString &logFolder)
{
    SilentPadRunObserver observer;
    // TEM_ERRO checks the settings and also yields the run that GERA_PAD takes; that run is
    // dereferenced only after hasError() is false.
    const PadValidation validation = PadRunValidation(connection, observer).TEM_ERRO(settings);
    if (validation.hasError())
        throw std::runtime_error("A PAD run of the sample does not validate");
    ClientDataSet errorLog;
    ClientDataSet lockDates;
    lockDates.SetConnection(&connection);
    // The lock-dates set gets only its connection and query here and is handed to the controller
    // as it stands.
    lockDates.SetCommandText(QStringLiteral(
            "select EMPRESA, NOME, TRAVA, TRAVADIARIO, TIPO, INCORPORADO from TABEMPRESA"));
    PadRunController controller({connection, observer, errorLog, lockDates, logFolder});
    // Writers are registered before GERA_PAD; a checked item whose family is not registered here
    // has no writer.
    ExpenditureWriters::registerIn(controller);
    BalanceWriters::registerIn(controller);
    RevenueWriters::registerIn(controller);
    RegisterWriters::registerIn(controller);
    TrialBalanceWriters::registerIn(controller);
    controller.GERA_PAD(*validation.run);
    return findingsOf(errorLog);
}

PadRunSettings SamplePadRun::settingsFor(GeraPadPor mode, int code, const QString &year, int month,
                                         const QString &folder,
                                         std::initializer_list<PadItem> items)
{
    // month is 1-based here while settings.mes is 0-based, so month 12 gives mes 11.
    const QDate first(year.toInt(), month, 1);
    PadRunSettings settings;
    settings.geraPadPor = mode;
    settings.mes = month - 1;
    // The period spans the whole month in dd/MM/yyyy: year "2024", month 2 gives 01/02/2024 to
    // 29/02/2024.
    settings.edIni = first.toString(QStringLiteral("dd/MM/yyyy"));
    settings.edFim = QDate(first.year(), month, first.daysInMonth())
                             .toString(QStringLiteral("dd/MM/yyyy"));
    (mode == GeraPadPor::Entidade ? settings.edEmpresa : settings.edgrupo) = QString::number(code);
    settings.edCaminho = folder;
    settings.edCaminhoAnt = folder;
    // ckItens is indexed by the item's enum value; items not listed keep their default-constructed
    // value.
    for (const PadItem item : items)
        settings.ckItens[int(item)] = true;
    return settings;
}
