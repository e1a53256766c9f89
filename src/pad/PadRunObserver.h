#pragma once

#include "PadFileState.h"

#include "export/ExportRunObserver.h"

class ClientDataSet;
class PadBaseRows;
struct NamedStatement;

#include <array>

// The fields of the PAD screen a message of a run's checks names: the focus goes to it.
enum class PadInputField {
    OutputFolder,
    PreviousYearFolder,
    Entity,
    Group,
    Month,
    PeriodStart,
    PeriodEnd
};

inline constexpr std::array padInputFields {
        PadInputField::OutputFolder, PadInputField::PreviousYearFolder,
        PadInputField::Entity,       PadInputField::Group,
        PadInputField::Month,        PadInputField::PeriodStart,
        PadInputField::PeriodEnd};

using PadFileStatus = ExportFileStatus;

// How a PAD run reports to whoever started it: what every export reports, and the PAD screen's
// own focus moves and error log window.
class PadRunObserver : public ExportRunObserver
{
public:
    virtual void focusField(PadInputField field) = 0;
    // After a run with findings: the error log, for the user to see before the program ends.
    virtual void showErrorLog(const ClientDataSet &log) = 0;
    // A statement whose rows become lines of the file being written, with its parameters, as
    // it is about to run: what a file reads can be told from outside.
    virtual void statementRead(const NamedStatement & /*statement*/) { }
    // The columns of that statement whose null the file writes as the layout's empty value.
    virtual void optionalColumnsRead(const QStringList & /*names*/) { }
    // What the lines of the file being written stand for, as its writer declares it.
    virtual void baseRowsDeclared(const PadBaseRows & /*base*/) { }
};
