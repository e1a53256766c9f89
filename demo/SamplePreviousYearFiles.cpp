#include "SamplePreviousYearFiles.h"

#include "pad/PadFileItems.h"
#include "pad/PadRunController.h"
#include "pad/PadRunSettings.h"
#include "pad/PadRunValidation.h"
#include "pad/SilentPadRunObserver.h"
#include "pad/expenditure/ExpenditureWriters.h"
#include "pad/registers/RegisterWriters.h"
#include "pad/revenue/RevenueWriters.h"
#include "pad/trialbalance/TrialBalanceWriters.h"
#include "shell/AccountingDatabase.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Connection.h"

#include <stdexcept>

namespace {

PadRunSettings decemberOf(GeraPadPor mode, int code, const QString &year, const QString &folder)
{
    PadRunSettings settings;
    settings.geraPadPor = mode;
    settings.mes = 11;
    settings.edIni = QStringLiteral("01/12/") + year;
    settings.edFim = QStringLiteral("31/12/") + year;
    (mode == GeraPadPor::Entidade ? settings.edEmpresa : settings.edgrupo) = QString::number(code);
    settings.edCaminho = folder;
    settings.edCaminhoAnt = folder;
    for (const PadItem item :
         {PadItem::EMPENHO, PadItem::LIQUIDAC, PadItem::PAGAMENT, PadItem::BAL_REC,
          PadItem::RECEITA, PadItem::BVER_ENC, PadItem::ORGAO, PadItem::UNIORCAM, PadItem::FUNCAO,
          PadItem::SUBFUNC, PadItem::PROGRAMA, PadItem::PROJATIV, PadItem::RUBRICA})
        settings.ckItens[int(item)] = true;
    return settings;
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
    SilentPadRunObserver observer;
    const PadValidation validation = PadRunValidation(connection, observer)
                                             .TEM_ERRO(decemberOf(mode, code, m_year, folder));
    if (validation.hasError())
        throw std::runtime_error("The previous year's December run does not validate");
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
