#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// Where a line of a previous-year PAD file goes when it is loaded into its table: the file read,
// the table, the owner columns, the columns that identify a row (a line whose values are there
// already is skipped) and the detail line's fields by 1-based position.
struct PadLoadLayout
{
    enum class Kind {
        Text, // stored as read
        Trimmed, // leading and trailing blanks removed
        Year, // an integer
        Amount, // 13 characters of cents
    };

    struct Field
    {
        int position;
        int width;
        const char *column;
        Kind kind;
    };

    // The name the loader is asked for ("BREC_ANT.TXT") and the file it reads ("BAL_REC.TXT").
    QString name;
    QString fileRead;
    QString table;
    QString ownerTypeColumn;
    QString ownerCodeColumn;
    // Without columns every line becomes a row.
    QStringList keyColumns;
    std::vector<Field> fields;
    // The width of every detail line of the file read.
    int lineWidth = 0;
    // Work tables hold the owner's previous year only and are emptied before a load; the court
    // code lists only grow.
    bool replacesOwnerRows = false;

    // The layout of a file name as the loaders pass it, any letter case; previousYear names the
    // movements file ("BVMOVANT_2018.TXT"). nullopt for a file that is not loaded.
    static std::optional<PadLoadLayout> of(const QString &name, int previousYear);
    static QString movementsFileName(int previousYear);
};
