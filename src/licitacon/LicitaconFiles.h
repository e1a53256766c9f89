#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The 22 LicitaCon files, in the order a run writes them.
enum class LicitaconFile {
    PESSOAS,
    MEMBROCONS,
    COMISSAO,
    MEMCOMISSAO,
    LICITACAO,
    LICITANTE,
    DOTACAO_LIC,
    EVENTO_LIC,
    DOCUMENTO_LIC,
    LOTE,
    ITEM,
    PROPOSTA,
    LOTE_PROP,
    ITEM_PROP,
    CONTRATO,
    DOTACAO_CON,
    EVENTO_CON,
    DOCUMENTO_CON,
    RESPONSAVEL_CON,
    LOTE_CON,
    ITEM_CON,
    ALTERACAO,
};

// One file of a run: its name without extension (the TIPO of its findings), its name on disk
// and the status title shown while it is written.
struct LicitaconFileInfo
{
    LicitaconFile file;
    QString name;
    QString title;

    QString fileName() const { return name + QStringLiteral(".txt"); }
};

// The fixed list of LicitaCon files.
class LicitaconFiles
{
public:
    static constexpr int Count = 22;

    static const QList<LicitaconFileInfo> &all();
    static const LicitaconFileInfo &info(LicitaconFile file);
    // The names of the files, as written to disk.
    static QStringList fileNames();
};
