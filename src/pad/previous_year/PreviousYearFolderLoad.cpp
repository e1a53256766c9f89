/*
 * Carries out the PAD screen's two loads from the previous-year folder. Each load first resolves
 * the folder, refusing an empty or missing one and putting focus on its field. It then asks a
 * Yes/No question that ends by naming the entity or group, and a No becomes the cancelled failure.
 * The register load runs PadFileLoad::CARGA_ARQUIVO on each checked register file, shows each
 * failure at once and goes on. The work-table load keeps the checked files the entity's type
 * allows and runs them inside one TransactionGuard, committing only when every one loaded, with
 * the observer's progress and held-row waits shown and the bars left idle at the end.
 */
#include "PreviousYearFolderLoad.h"

#include "BrubAntImport.h"
#include "BverAntImport.h"
#include "PadFileLoad.h"
#include "PadLoadLayout.h"
#include "PreviousYearMessages.h"

#include "export/EntityGroup.h"
#include "export/ExportRunWait.h"
#include "export/OutputFolder.h"
#include "pad/PadOwner.h"
#include "pad/PadParameters.h"
#include "pad/PadRunObserver.h"
#include "pad/PadRunStopped.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionGuard.h"
#include "platform/text/Delphi.h"
#include "platform/ui/Messages.h"
#include "shell/HeldRowWait.h"

#include <QScopeGuard>

#include <iterator>

namespace {

// The register files in the order they load.
const PadItem registerItems[]
        = {PadItem::ORGAO,    PadItem::UNIORCAM, PadItem::FUNCAO, PadItem::SUBFUNC,
           PadItem::PROGRAMA, PadItem::PROJATIV, PadItem::RUBRICA};

// The previous year's work-table files in the order they load.
const PadItem workTableItems[] = {PadItem::BREC_ANT, PadItem::REC_ANT, PadItem::BRUB_ANT,
                                  PadItem::BVER_ANT, PadItem::BVMOVANT};

bool isChecked(const PreviousYearFolderLoad::Request &request, PadItem item)
{
    // ckItens is indexed by the item's enum value; at() throws std::out_of_range for a value past
    // ItemCount.
    return request.ckItens.at(static_cast<std::size_t>(item));
}

QString itemName(PadItem item)
{
    // The item's text is the base of both its file name (plus ".TXT") and its work table's name
    // (after "KOVAL_").
    return PadFileItems::info(item).text;
}

// "para a entidade = 1 - PREFEITURA ? " or "para o grupo de entidade = 2 - CONSOLIDADO ? "
QString ownerEnding(const PreviousYearFolderLoad::Request &request)
{
    const QString owner = request.entity.isGroup() ? QStringLiteral("o grupo de entidade = ")
                                                   : QStringLiteral("a entidade = ");
    // The trailing " ? " closes the question that confirmed() puts in front of this ending.
    return QStringLiteral("para ") + owner + QString::number(request.entity.code)
           + QStringLiteral(" - ") + request.ownerCaption + QStringLiteral(" ? ");
}

QString registerQuestion(const QString &folder)
{
    // The list is fixed: it names all seven register files whatever is checked.
    return QStringLiteral("Confirma importar os arquivos auxiliares \r\rFUNCAO.TXT   \rORGAO.TXT  "
                          "  \rPROGRAMA.TXT \rPROJATIV.TXT \rRUBRICA.TXT  \rSUBFUNC.TXT  "
                          "\rUNIORCAM.TXT \r\rdo diretório : ")
           + folder + CR + CR;
}

QString workTableQuestion(const QString &folder, int entityType, int previousYear)
{
    // Type 2 lists no revenue files, as workTablesToLoad drops BREC_ANT and REC_ANT for it. The
    // movements file takes the previous year, so 2018 shows "BVMOVANT_2018.TXT".
    const QString files = entityType == 2
                                  ? QStringLiteral("\r\rBRUB_ANT.TXT \rBVER_ANT.TXT \rBVMOVANT_")
                                  : QStringLiteral("\r\rBREC_ANT.TXT \rREC_ANT.TXT  \rBRUB_ANT.TXT "
                                                   "\rBVER_ANT.TXT \rBVMOVANT_");
    return QStringLiteral("Confirma importar os arquivos do ano anterior ") + files
           + QString::number(previousYear) + QStringLiteral(".TXT \r") + CR
           + QStringLiteral("do diretório : ") + folder + CR + CR;
}

QString tableOf(PadItem item)
{
    return QStringLiteral("KOVAL_") + itemName(item);
}

QString cancelled()
{
    return QStringLiteral("Operação cancelada pelo usuário");
}

// What the work tables hold after a load that did not end: what they held before it.
QString tablesKept(const QList<PadItem> &items)
{
    // Every requested table is named, not only those already replaced, because the rolled-back
    // transaction restores them all.
    QStringList tables;
    for (const PadItem item : items)
        tables << tableOf(item);
    if (tables.isEmpty())
        return QStringLiteral("Nenhuma tabela do ano anterior foi alterada.");
    return QStringLiteral("Nenhuma tabela do ano anterior foi alterada: %1 continuam com os "
                          "registros que tinham antes da importação.")
            .arg(tables.join(QStringLiteral(", ")));
}

} // namespace

PreviousYearFolderLoad::PreviousYearFolderLoad(Connection &connection, PadRunObserver &observer)
    : m_connection(connection)
    , m_observer(observer)
{ }

PreviousYearFolderLoad::Outcome
PreviousYearFolderLoad::CarregaArquivosAuxiliares(const Request &request)
{
    Outcome outcome;
    // On a refusal, folderOf has already put its message in outcome.result.
    const std::optional<Folder> folder = folderOf(request, outcome.result);
    if (!folder)
        return outcome;
    if (!confirmed(registerQuestion(folder->shown), request)) {
        outcome.result = PreviousYearResult::failure(cancelled());
        return outcome;
    }
    const PadOwner owner {request.entity.tipoEntidade(), request.entity.code};
    const PreviousYearSource source {folder->withSeparator, request.entity.cnpj,
                                     request.accountingYear};
    // A failed file is shown at once; the others still load, and the batch fails.
    for (const PadItem item : registerItems) {
        // loaded lists only files that passed; result ends as the last failed file's result,
        // earlier failures having been shown already.
        if (!isChecked(request, item))
            continue;
        const PreviousYearResult loaded = PadFileLoad::CARGA_ARQUIVO(
                m_connection, owner, source, itemName(item) + QStringLiteral(".TXT"), m_observer);
        if (loaded.ok) {
            outcome.loaded << item;
        } else {
            Messages::dialog(loaded.message, Message::Type::Warning);
            outcome.result = loaded;
        }
    }
    return outcome;
}

PreviousYearFolderLoad::Outcome PreviousYearFolderLoad::CarregaArquivosANT(const Request &request)
{
    Outcome outcome;
    const std::optional<Folder> folder = folderOf(request, outcome.result);
    if (!folder)
        return outcome;
    const int type = entityType(request.entity);
    // An accounting year of "2019" gives 2018; text that is not a number gives -1.
    const int previousYear = request.accountingYear.toInt() - 1;
    if (!confirmed(workTableQuestion(folder->shown, type, previousYear), request)) {
        outcome.result = PreviousYearResult::failure(cancelled());
        return outcome;
    }
    // When nothing checked is allowed, the list is empty and the empty transaction commits with a
    // success and no file loaded.
    return replaceWorkTables(workTablesToLoad(request, type), request, *folder);
}

// The work tables are replaced in one transaction: one file that fails (a line, a record another
// user holds, a stop) leaves every table as it was.
PreviousYearFolderLoad::Outcome
PreviousYearFolderLoad::replaceWorkTables(const QList<PadItem> &items, const Request &request,
                                          const Folder &folder)
{
    // The bar's range is always the five work-table files, however many are checked; it steps once
    // per table loaded.
    const int fileCount = int(std::size(workTableItems));
    // However the load ends, the label and the bars are left as a PAD run leaves them.
    const auto idle = qScopeGuard([this, fileCount] { m_observer.showIdleProgress(fileCount); });
    m_observer.setTotalProgress(0, fileCount);
    const HeldRowWait::Shown waitShown(
            {ExportRunWait::show(m_observer), ExportRunWait::keepWaiting(m_observer)});
    TransactionGuard transaction(m_connection);
    // Every file loads inside this transaction, so a failure in any of them leaves all tables as
    // they were.
    Outcome outcome = loadWorkTables(items, request, folder);
    if (!outcome.result.ok) {
        // The guard undoes every table replaced so far.
        outcome.loaded.clear();
        // loaded is cleared because the guard's rollback undoes the tables that had loaded.
        outcome.result.message += QString(CR) + CR + tablesKept(items);
        return outcome;
    }
    // Reached only when every item succeeded.
    transaction.commit();
    return outcome;
}

PreviousYearFolderLoad::Outcome PreviousYearFolderLoad::loadWorkTables(const QList<PadItem> &items,
                                                                       const Request &request,
                                                                       const Folder &folder)
{
    Outcome outcome;
    try {
        for (const PadItem item : items) {
            // Names the table in any held-row wait shown while this file loads; it ends with each
            // pass of the loop.
            const HeldRowWait::Subject subject(QStringLiteral("tabela ") + tableOf(item));
            outcome.result = loadWorkTable(item, request, folder);
            // The first failure ends the loop: later items are not tried.
            if (!outcome.result.ok)
                return outcome;
            outcome.loaded << item;
            m_observer.stepTotalProgress();
            // A stop is checked only after a table loads and its step is shown, so it takes effect
            // between tables.
            if (m_observer.stopRequested())
                throw ExportRunStopped();
        }
    } catch (const ExportRunStopped &) {
        // Any ExportRunStopped raised inside the loop ends as the cancelled failure; loaded still
        // lists the tables done, which replaceWorkTables clears.
        outcome.result = PreviousYearResult::failure(cancelled());
    }
    return outcome;
}

QList<PadItem> PreviousYearFolderLoad::workTablesToLoad(const Request &request, int entityType)
{
    QList<PadItem> items;
    for (const PadItem item : workTableItems) {
        const bool revenue = item == PadItem::BREC_ANT || item == PadItem::REC_ANT;
        // With every box checked, type 2 gives BRUB_ANT, BVER_ANT, BVMOVANT; any other type gives
        // all five.
        if (isChecked(request, item) && !(revenue && entityType == 2))
            items << item;
    }
    return items;
}

std::optional<PreviousYearFolderLoad::Folder>
PreviousYearFolderLoad::folderOf(const Request &request, PreviousYearResult &refusal)
{
    // An empty folder text is refused before anything is asked.
    if (request.folderText.isEmpty()) {
        refusal = PreviousYearResult::failure(
                QStringLiteral("Diretório dos arquivos auxiliares não informado \r** Informe o "
                               "diretório dos arquivos auxiliares para prosseguir **"));
        m_observer.focusField(PadInputField::PreviousYearFolder);
        return std::nullopt;
    }
    const QString shown = OutputFolder::withoutSeparator(request.folderText);
    if (!OutputFolder::exists(shown)) {
        refusal = PreviousYearResult::failure(
                QStringLiteral("Diretório ") + shown
                + QStringLiteral("não encontrado ou inacessível! ") + CR
                + QStringLiteral("** Verifique o diretório dos arquivos auxiliares para "
                                 "prosseguir **"));
        m_observer.focusField(PadInputField::PreviousYearFolder);
        return std::nullopt;
    }
    // Both forms are kept: the messages show the one without the separator, and the file names are
    // built on the other.
    return Folder {shown, OutputFolder::withSeparator(shown)};
}

bool PreviousYearFolderLoad::confirmed(const QString &question, const Request &request)
{
    // True only for Yes; No is the default button.
    return Messages::box(question + ownerEnding(request), QStringLiteral("Atenção"),
                         Message::Type::Confirmation, Message::Button::Yes | Message::Button::No,
                         Message::Button::No)
           == Message::Button::Yes;
}

// The entity's type; for a group, 1 when one of its members is of type 1. 0 when none is found.
int PreviousYearFolderLoad::entityType(const PadRunEntity &entity)
{
    Query query(m_connection);
    if (entity.isGroup()) {
        // Only members of type 1 are selected, so a group yields 1 or 0, never 2, and keeps its
        // revenue files.
        query.setSql(QStringLiteral("select TIPO from TABEMPRESA where tipo = 1 ")
                     + EntityGroup::memberCondition(entity.code));
    } else {
        query.setSql(QStringLiteral("select TIPO from TABEMPRESA where EMPRESA = ?"));
        query.bindAll({Value(entity.code)});
    }
    query.execute();
    // Only the first row is read; no row gives 0.
    return query.next() ? static_cast<int>(query.value(0).toInt64()) : 0;
}

PreviousYearResult PreviousYearFolderLoad::loadWorkTable(PadItem item, const Request &request,
                                                         const Folder &folder)
{
    const PadOwner owner {request.entity.tipoEntidade(), request.entity.code};
    const QString &cnpj = request.entity.cnpj;
    const QString &year = request.accountingYear;
    switch (item) {
    // Only BRUB_ANT reads the PAD parameters, and only it turns PadRunStopped into the cancelled
    // failure.
    case PadItem::BRUB_ANT:
        try {
            return BrubAntImport::BRUB_ANT_IMPORTAR(
                    m_connection, owner,
                    {folder.withSeparator, cnpj, year, PadParameters::read(m_connection)},
                    m_observer);
        } catch (const PadRunStopped &) {
            // The loads after it do not start, and the rows already stored are undone.
            return PreviousYearResult::failure(cancelled());
        }
    case PadItem::BVER_ANT:
        // BVER_ANT is given no observer.
        return BverAntImport::BVER_ANT_IMPORTAR(m_connection, owner,
                                                {folder.withSeparator, cnpj, year});
    case PadItem::BVMOVANT:
        // The movements file is named after the previous year, not the accounting year.
        return PadFileLoad::CARGA_ARQUIVO(m_connection, owner, {folder.withSeparator, cnpj, year},
                                          PadLoadLayout::movementsFileName(year.toInt() - 1),
                                          m_observer);
    default:
        // BREC_ANT and REC_ANT load through the general loader under their item name plus ".TXT".
        return PadFileLoad::CARGA_ARQUIVO(m_connection, owner, {folder.withSeparator, cnpj, year},
                                          itemName(item) + QStringLiteral(".TXT"), m_observer);
    }
}
