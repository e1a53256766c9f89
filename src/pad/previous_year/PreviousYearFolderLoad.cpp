#include "PreviousYearFolderLoad.h"

#include "BrubAntImport.h"
#include "BverAntImport.h"
#include "PadFileLoad.h"
#include "PadLoadLayout.h"
#include "PreviousYearMessages.h"

#include "export/OutputFolder.h"
#include "pad/PadOwner.h"
#include "pad/PadParameters.h"
#include "pad/PadRunObserver.h"
#include "pad/PadRunStopped.h"
#include "platform/db/Query.h"
#include "platform/text/Delphi.h"
#include "platform/ui/Messages.h"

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
    return request.ckItens.at(static_cast<std::size_t>(item));
}

QString itemName(PadItem item)
{
    return PadFileItems::info(item).text;
}

// "para a entidade = 1 - PREFEITURA ? " or "para o grupo de entidade = 2 - CONSOLIDADO ? "
QString ownerEnding(const PreviousYearFolderLoad::Request &request)
{
    const QString owner = request.entity.isGroup() ? QStringLiteral("o grupo de entidade = ")
                                                   : QStringLiteral("a entidade = ");
    return QStringLiteral("para ") + owner + QString::number(request.entity.code)
           + QStringLiteral(" - ") + request.ownerCaption + QStringLiteral(" ? ");
}

QString registerQuestion(const QString &folder)
{
    return QStringLiteral("Confirma importar os arquivos auxiliares \r\rFUNCAO.TXT   \rORGAO.TXT  "
                          "  \rPROGRAMA.TXT \rPROJATIV.TXT \rRUBRICA.TXT  \rSUBFUNC.TXT  "
                          "\rUNIORCAM.TXT \r\rdo diretório : ")
           + folder + CR + CR;
}

QString workTableQuestion(const QString &folder, int entityType, int previousYear)
{
    const QString files = entityType == 2
                                  ? QStringLiteral("\r\rBRUB_ANT.TXT \rBVER_ANT.TXT \rBVMOVANT_")
                                  : QStringLiteral("\r\rBREC_ANT.TXT \rREC_ANT.TXT  \rBRUB_ANT.TXT "
                                                   "\rBVER_ANT.TXT \rBVMOVANT_");
    return QStringLiteral("Confirma importar os arquivos do ano anterior ") + files
           + QString::number(previousYear) + QStringLiteral(".TXT \r") + CR
           + QStringLiteral("do diretório : ") + folder + CR + CR;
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
    const std::optional<Folder> folder = folderOf(request, outcome.result);
    if (!folder)
        return outcome;
    if (!confirmed(registerQuestion(folder->shown), request)) {
        outcome.result
                = PreviousYearResult::failure(QStringLiteral("Operação cancelada pelo usuário"));
        return outcome;
    }
    const PadOwner owner {request.entity.tipoEntidade(), request.entity.code};
    const PreviousYearSource source {folder->withSeparator, request.entity.cnpj,
                                     request.accountingYear};
    // A failed file is shown at once; the others still load, and the batch fails.
    for (const PadItem item : registerItems) {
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
    const int previousYear = request.accountingYear.toInt() - 1;
    if (!confirmed(workTableQuestion(folder->shown, type, previousYear), request)) {
        outcome.result
                = PreviousYearResult::failure(QStringLiteral("Operação cancelada pelo usuário"));
        return outcome;
    }
    const int fileCount = int(std::size(workTableItems));
    // However the load ends, the label and the bars are left as a PAD run leaves them.
    const auto idle = qScopeGuard([this, fileCount] { m_observer.showIdleProgress(fileCount); });
    m_observer.setTotalProgress(0, fileCount);
    for (const PadItem item : workTableItems) {
        const bool revenue = item == PadItem::BREC_ANT || item == PadItem::REC_ANT;
        if (!isChecked(request, item) || (revenue && type == 2))
            continue;
        outcome.result = loadWorkTable(item, request, *folder);
        if (!outcome.result.ok)
            break;
        outcome.loaded << item;
        m_observer.stepTotalProgress();
    }
    return outcome;
}

std::optional<PreviousYearFolderLoad::Folder>
PreviousYearFolderLoad::folderOf(const Request &request, PreviousYearResult &refusal)
{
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
    return Folder {shown, OutputFolder::withSeparator(shown)};
}

bool PreviousYearFolderLoad::confirmed(const QString &question, const Request &request)
{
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
        query.setSql(QStringLiteral("select TIPO from TABEMPRESA where tipo = 1 ") + entity.filter);
    } else {
        query.setSql(QStringLiteral("select TIPO from TABEMPRESA where EMPRESA = ?"));
        query.bindAll({Value(entity.code)});
    }
    query.execute();
    return query.next() ? static_cast<int>(query.value(0).toInt64()) : 0;
}

PreviousYearResult PreviousYearFolderLoad::loadWorkTable(PadItem item, const Request &request,
                                                         const Folder &folder)
{
    const PadOwner owner {request.entity.tipoEntidade(), request.entity.code};
    const QString &cnpj = request.entity.cnpj;
    const QString &year = request.accountingYear;
    switch (item) {
    case PadItem::BRUB_ANT:
        try {
            return BrubAntImport::BRUB_ANT_IMPORTAR(
                    m_connection, owner,
                    {folder.withSeparator, cnpj, year, PadParameters::read(m_connection)},
                    m_observer);
        } catch (const PadRunStopped &) {
            // The rows are stored; the loads after it do not start.
            return PreviousYearResult::failure(QStringLiteral("Operação cancelada pelo usuário"));
        }
    case PadItem::BVER_ANT:
        return BverAntImport::BVER_ANT_IMPORTAR(m_connection, owner,
                                                {folder.withSeparator, cnpj, year});
    case PadItem::BVMOVANT:
        return PadFileLoad::CARGA_ARQUIVO(m_connection, owner, {folder.withSeparator, cnpj, year},
                                          PadLoadLayout::movementsFileName(year.toInt() - 1),
                                          m_observer);
    default:
        return PadFileLoad::CARGA_ARQUIVO(m_connection, owner, {folder.withSeparator, cnpj, year},
                                          itemName(item) + QStringLiteral(".TXT"), m_observer);
    }
}
