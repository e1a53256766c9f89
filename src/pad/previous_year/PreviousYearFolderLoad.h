#pragma once

#include "PreviousYearResult.h"

#include "pad/PadFileItems.h"
#include "pad/PadRunEntity.h"
#include "pad/PadRunSettings.h"

#include <QList>
#include <QString>

#include <array>

class Connection;
class PadRunObserver;

// The PAD screen's two loads from the previous year's folder: the court's register files into
// the code lists (CarregaArquivosAuxiliares) and the previous year's files into the work tables
// (CarregaArquivosANT). Each asks the user first and loads only the checked files. The register
// files load each in a transaction of its own; the work tables are replaced all together or not
// at all, the waits for a record another user holds shown as a run shows them. They read no
// widget: the screen hands over what it holds.
class PreviousYearFolderLoad
{
public:
    struct Request
    {
        // The previous-year folder as typed.
        QString folderText;
        // The chosen entity or group, with CNPJ and filter.
        PadRunEntity entity;
        // The caption that names the entity or group on the screen.
        QString ownerCaption;
        // The accounting year in force (Tdm.MEXER).
        QString accountingYear;
        std::array<bool, PadRunSettings::ItemCount> ckItens {};
    };

    struct Outcome
    {
        PreviousYearResult result;
        // The files loaded, in the order loaded; for the work tables, none unless all of them
        // were (they are replaced together).
        QList<PadItem> loaded;
    };

    PreviousYearFolderLoad(Connection &connection, PadRunObserver &observer);

    Outcome CarregaArquivosAuxiliares(const Request &request);
    Outcome CarregaArquivosANT(const Request &request);

private:
    struct Folder
    {
        // Without its final separator, as the messages show it.
        QString shown;
        // With its final separator, as the files are named.
        QString withSeparator;
    };

    std::optional<Folder> folderOf(const Request &request, PreviousYearResult &refusal);
    bool confirmed(const QString &question, const Request &request);
    int entityType(const PadRunEntity &entity);
    static QList<PadItem> workTablesToLoad(const Request &request, int entityType);
    Outcome replaceWorkTables(const QList<PadItem> &items, const Request &request,
                              const Folder &folder);
    Outcome loadWorkTables(const QList<PadItem> &items, const Request &request,
                           const Folder &folder);
    PreviousYearResult loadWorkTable(PadItem item, const Request &request, const Folder &folder);

    Connection &m_connection;
    PadRunObserver &m_observer;
};
