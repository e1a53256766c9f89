#pragma once

#include <QString>
#include <QStringList>

// The 27 items of the PAD file list, in the order the run writes them; the value is the item's
// index in the screen's check list.
enum class PadItem {
    EMPENHO,
    LIQUIDAC,
    PAGAMENT,
    BAL_REC,
    RECEITA,
    BAL_DESP,
    BAL_VER,
    BVER_ENC,
    RD_EXTRA,
    DECRETO,
    ORGAO,
    UNIORCAM,
    FUNCAO,
    SUBFUNC,
    PROGRAMA,
    PROJATIV,
    RUBRICA,
    RECURSO,
    CREDOR,
    CTA_DISP,
    CTA_OPER,
    BREC_ANT,
    REC_ANT,
    BRUB_ANT,
    BVER_ANT,
    BVMOVANT,
    TCE_4111,
};

// When a checked item runs.
enum class PadItemCondition { Always, EntityTypeNot2, December };

// One file an item writes: its name as written to disk and the status title of its writer.
struct PadItemFile
{
    QString fileName;
    QString title;
};

// One item of the list: the text shown, its condition and the files it writes (the last item
// writes three).
struct PadItemInfo
{
    PadItem item;
    QString text;
    PadItemCondition condition;
    QList<PadItemFile> files;
};

// The fixed list of PAD items.
class PadFileItems
{
public:
    static constexpr int Count = 27;
    // The most writers one run calls: the maximum of the overall progress bar.
    static constexpr int WriterCount = 29;

    static const QList<PadItemInfo> &all();
    static const PadItemInfo &info(PadItem item);
    // The item's (first) file.
    static const PadItemFile &file(PadItem item);
    static QStringList texts();
    // The names of every file the items write.
    static QStringList fileNames();
};
