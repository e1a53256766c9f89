#pragma once

#include "platform/dataset/Field.h"

#include <QStringList>

#include <optional>

class ClientDataSet;

// The budget units below power 90 (code: organ and unit joined) that the entity and revenue
// mapping screens list beside their grids, and the check of a unit typed into their grids: the
// PAD files carry the typed code to the court, which knows only these units. A blank clears the
// mapping and passes.
class BudgetUnitList
{
public:
    // Reads the units, by code, into list (the screen's dataset) on the current year.
    void read(ClientDataSet &list);
    // One line each: code, " - ", name.
    const QStringList &lines() const { return m_lines; }
    bool isListed(const QString &code) const;
    // Accept for a blank or a listed code; otherwise tells the user and rejects, so that the
    // field keeps its earlier code.
    FieldChange check(const Field &field) const;
    // The code goes to the court as stored, so blanks typed around it must not be: when the
    // field holds some, sets the code without them, which runs the field's change hook on that
    // code, and gives the hook's outcome; nothing when there were none to take away.
    static std::optional<FieldChange> storeWithoutBlanks(Field &field);

private:
    QStringList m_codes;
    QStringList m_lines;
};
