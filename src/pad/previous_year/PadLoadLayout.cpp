/*
 * Builds the load layouts of the seven court code lists and the three work-table files from fixed
 * tables of field positions, and of() looks one up by the name a loader passes. codeList() makes a
 * layout read from the file it is named after, with owner columns derived from a prefix, and its
 * table is only added to. workTable() makes a layout read from a differently named PAD file, owned
 * through TIPO and CODENTGRP, whose owner rows are replaced. of() rebuilds the whole list on each
 * call, because the movements file's name carries the previous year.
 */
#include "PadLoadLayout.h"

namespace {

using Kind = PadLoadLayout::Kind;
using Field = PadLoadLayout::Field;

// Every amount field is 13 characters wide.
constexpr int amountWidth = 13;

PadLoadLayout codeList(const char *file, int lineWidth, const char *table, const char *prefix,
                       QStringList keyColumns, std::vector<Field> fields)
{
    const QString owner = QString::fromLatin1(prefix);
    PadLoadLayout layout;
    layout.name = layout.fileRead = QString::fromLatin1(file);
    layout.table = QString::fromLatin1(table);
    // Prefix "FUNC" gives FUNCTIPO and FUNCCODENTGRP; only SUBFUNC drops the COD, giving
    // SUBFUNCTIPO and SUBFUNCENTGRP.
    layout.ownerTypeColumn = owner + QStringLiteral("TIPO");
    layout.ownerCodeColumn = owner
                             + (owner == QLatin1String("SUBFUNC") ? QStringLiteral("ENTGRP")
                                                                  : QStringLiteral("CODENTGRP"));
    layout.keyColumns = std::move(keyColumns);
    layout.fields = std::move(fields);
    layout.lineWidth = lineWidth;
    return layout;
}

PadLoadLayout workTable(const QString &name, const char *fileRead, int lineWidth, const char *table,
                        QStringList keyColumns, std::vector<Field> fields)
{
    PadLoadLayout layout;
    layout.name = name;
    layout.fileRead = QString::fromLatin1(fileRead);
    layout.table = QString::fromLatin1(table);
    layout.ownerTypeColumn = QStringLiteral("TIPO");
    layout.ownerCodeColumn = QStringLiteral("CODENTGRP");
    layout.keyColumns = std::move(keyColumns);
    layout.fields = std::move(fields);
    layout.lineWidth = lineWidth;
    // Set only here, so of these layouts only the three work tables are emptied for the owner
    // before a load.
    layout.replacesOwnerRows = true;
    return layout;
}

// Twelve amounts one after the other from position 25.
std::vector<Field> twelveAmounts(const std::vector<const char *> &columns)
{
    // CODRECEITA takes positions 1 to 20 and CODORGAO 21 to 24; the twelve amounts then fill 25 to
    // 180 (25 + 12 × 13 − 1), which is why the movements layout is 180 wide.
    std::vector<Field> fields {{1, 20, "CODRECEITA", Kind::Text}, {21, 4, "CODORGAO", Kind::Text}};
    int position = 25;
    for (const char *column : columns) {
        fields.push_back({position, amountWidth, column, Kind::Amount});
        position += amountWidth;
    }
    return fields;
}

std::vector<PadLoadLayout> codeLists()
{
    // Each lineWidth is the sum of its field widths, for example RUBRICA 4 + 15 + 110 + 1 + 2 =
    // 132, and the first four characters are always the year.
    return {
            codeList("FUNCAO.TXT", 86, "KOVAL_FUNCAO", "FUNC", {"FUNCANO", "FUNCCOD"},
                     {{1, 4, "FUNCANO", Kind::Year},
                      {5, 2, "FUNCCOD", Kind::Text},
                      {7, 80, "FUNCNOME", Kind::Trimmed}}),
            codeList("ORGAO.TXT", 86, "KOVAL_ORGAO", "ORG", {"ORGANO", "ORGCOD"},
                     {{1, 4, "ORGANO", Kind::Year},
                      {5, 2, "ORGCOD", Kind::Text},
                      {7, 80, "ORGNOME", Kind::Trimmed}}),
            codeList("PROGRAMA.TXT", 88, "KOVAL_PROGRAMA", "PROG", {"PROGANO", "PROGCOD"},
                     {{1, 4, "PROGANO", Kind::Year},
                      {5, 4, "PROGCOD", Kind::Text},
                      {9, 80, "PROGNOME", Kind::Trimmed}}),
            codeList("PROJATIV.TXT", 91, "KOVAL_PROJATIV", "PROJ", {"PROJANO", "PROJCOD"},
                     {{1, 4, "PROJANO", Kind::Year},
                      {5, 5, "PROJCOD", Kind::Text},
                      {10, 80, "PROJNOME", Kind::Trimmed},
                      {90, 2, "PROJINDENT", Kind::Trimmed}}),
            codeList("RUBRICA.TXT", 132, "KOVAL_RUBRICA", "RUBR", {"RUBRANO", "RUBRCOD"},
                     {{1, 4, "RUBRANO", Kind::Year},
                      {5, 15, "RUBRCOD", Kind::Text},
                      {20, 110, "RUBRNOME", Kind::Trimmed},
                      {130, 1, "RUBRTPNIVEL", Kind::Trimmed},
                      {131, 2, "RUBRNUMNIVEL", Kind::Trimmed}}),
            codeList("SUBFUNC.TXT", 87, "KOVAL_SUBFUNCAO", "SUBFUNC", {"SUBFUNCANO", "SUBFUNCCOD"},
                     {{1, 4, "SUBFUNCANO", Kind::Year},
                      {5, 3, "SUBFUNCCOD", Kind::Text},
                      {8, 80, "SUBFUNCNOME", Kind::Trimmed}}),
            codeList("UNIORCAM.TXT", 104, "KOVAL_UNIORCAM", "UNI",
                     {"UNIANO", "UNICOD", "UNICODORC"},
                     {{1, 4, "UNIANO", Kind::Year},
                      {5, 2, "UNICOD", Kind::Text},
                      {7, 2, "UNICODORC", Kind::Text},
                      {9, 80, "UNINOME", Kind::Trimmed},
                      {89, 2, "UNIINDENT", Kind::Trimmed},
                      {91, 14, "UNICNPJ", Kind::Trimmed}}),
    };
}

std::vector<PadLoadLayout> workTables(int previousYear)
{
    // The BAL_REC.TXT fields end at position 230 while its lines are 243 wide, so positions 231 to
    // 243 go to no column.
    return {
            // Every BAL_REC line becomes a row: lines that repeat code and organ differ in the
            // linked resource.
            workTable(QStringLiteral("BREC_ANT.TXT"), "BAL_REC.TXT", 243, "KOVAL_BREC_ANT", {},
                      {{1, 20, "CODRECEITA", Kind::Text},
                       {21, 4, "CODORGAO", Kind::Text},
                       {25, amountWidth, "RECORCPERANT", Kind::Amount},
                       {38, amountWidth, "RECREALPERANT", Kind::Amount},
                       {51, 4, "CODRECVINC", Kind::Text},
                       {55, 170, "ESPECNATREC", Kind::Text},
                       {225, 1, "TPNIVRECORC", Kind::Text},
                       {226, 2, "NUMNIVRECORC", Kind::Text},
                       {228, 3, "CARACPEC", Kind::Text}}),
            [] {
                // Lambdas called in place let REC_ANT's monthly amounts be joined with the two
                // trailing fields before workTable takes them.
                std::vector<Field> fields = twelveAmounts(
                        {"RECREALJANPERANT", "RECREALFEVPERANT", "RECREALMARPERANT",
                         "RECREALABRPERANT", "RECREALMAIPERANT", "RECREALJUNPERANT",
                         "RECREALJULPERANT", "RECREALAGOPERANT", "RECREALSETPERANT",
                         "RECREALOUTPERANT", "RECREALNOVPERANT", "RECREALDEZPERANT"});
                // Positions 181 to 252 go to no column; CARACPEC covers 253 to 255 and CODRECVINC
                // 256 to 259, the line's full width.
                fields.push_back({253, 3, "CARACPEC", Kind::Text});
                fields.push_back({256, 4, "CODRECVINC", Kind::Text});
                // With four key columns, a RECEITA.TXT line is skipped only when a row with the
                // same code, organ, CARACPEC and CODRECVINC is stored already.
                return workTable(QStringLiteral("REC_ANT.TXT"), "RECEITA.TXT", 259, "KOVAL_REC_ANT",
                                 {"CODRECEITA", "CODORGAO", "CARACPEC", "CODRECVINC"},
                                 std::move(fields));
            }(),
            [previousYear] {
                // Only this layout depends on previousYear, because the movements file's name
                // carries the year.
                PadLoadLayout layout = workTable(
                        PadLoadLayout::movementsFileName(previousYear), "", 180, "KOVAL_BVMOVANT",
                        {"CODRECEITA", "CODORGAO"},
                        twelveAmounts({"MOVDEBPRIBIM", "MOVCREPRIBIM", "MOVDEBSEGBIM",
                                       "MOVCRESEGBIM", "MOVDEBTERBIM", "MOVCRETERBIM",
                                       "MOVDEBQUABIM", "MOVCREQUABIM", "MOVDEBQUIBIM",
                                       "MOVCREQUIBIM", "MOVDEBSEXBIM", "MOVCRESEXBIM"}));
                // The empty fileRead above is replaced: this file is read under the same name it
                // is asked for, for example BVMOVANT_2018.TXT.
                layout.fileRead = layout.name;
                return layout;
            }(),
    };
}

} // namespace

std::optional<PadLoadLayout> PadLoadLayout::of(const QString &name, int previousYear)
{
    // All ten layouts are built anew on each call; the match ignores case, and the first layout
    // found is moved out of the local list.
    std::vector<PadLoadLayout> layouts = codeLists();
    for (PadLoadLayout &layout : workTables(previousYear))
        layouts.push_back(std::move(layout));
    for (PadLoadLayout &layout : layouts) {
        if (layout.name.compare(name, Qt::CaseInsensitive) == 0)
            return std::move(layout);
    }
    return std::nullopt;
}

QString PadLoadLayout::movementsFileName(int previousYear)
{
    return QStringLiteral("BVMOVANT_%1.TXT").arg(previousYear);
}
