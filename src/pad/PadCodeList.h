#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

// How a code list's edit panel takes a column's value.
enum class PadCodeListInput {
    // At most four digits, stored as an integer.
    Year,
    // Free text up to the column's size.
    Text,
    // One item of a drop-down list; the stored code is the item's first size characters.
    Choice,
    // Fourteen digits whose check digits are right.
    Cnpj,
};

// A column that the user fills in a code list's edit panel.
struct PadCodeListField
{
    QString name;
    // The edit's label and the grid column's title.
    QString title;
    int size = 0;
    PadCodeListInput input = PadCodeListInput::Text;
    // Shown when the column is left empty or no item is chosen.
    QString missingMessage;
    // Part of what locates a row (with the owner pair).
    bool key = false;
    QStringList items;

    // The item that stands for a stored code; -1 when none does.
    int itemOf(const QString &code) const;
    QString codeOf(int item) const;
};

// One of the court's code lists kept per year for an entity or entity group: its table, the
// columns the user edits in the order they are checked (the year first), and the owner pair's
// columns. The seven lists are fixed values; all() holds them in the order they are opened.
struct PadCodeList
{
    enum Kind { Funcao, Orgao, Programa, ProjAtiv, Rubrica, SubFuncao, UnidOrcam, Count };

    // Names the list on the screen ("Função", "Orgão", ...).
    QString panelName;
    QString dataSetName;
    QString table;
    std::vector<PadCodeListField> fields;
    // The owner pair: TipoEntidade and CodGrpEnt.
    QString typeColumn;
    QString ownerColumn;

    static const std::array<PadCodeList, Count> &all();
    static const PadCodeList &of(Kind kind) { return all().at(kind); }

    // The list's rows of one owner, the pair bound as :TIPO and :CODGRPENT.
    QString ownerSelect() const;
    // What locates a row: year, code(s) and the owner pair, never year and code alone, which
    // would reach the same code of every other entity and group.
    QString keyFields() const;
    // The messages of one field's checks that fail for the typed value (a choice not made is
    // empty), in the order they are shown.
    static QStringList fieldFailures(const PadCodeListField &field, const QString &value);
};
