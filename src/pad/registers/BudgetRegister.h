#pragma once

#include "RegisterCodeUse.h"
#include "RegisterField.h"

#include "pad/PadCodeList.h"
#include "pad/PadFileItems.h"

#include "platform/db/NamedStatement.h"

#include <array>
#include <vector>

class Connection;
struct PadRun;

// One of the seven budget-structure register files (ORGAO, UNIORCAM, FUNCAO, SUBFUNC,
// PROGRAMA, PROJATIV, RUBRICA): the court code list whose rows of the run's owner come first,
// the line both parts share, the accounting database's register that follows, and how the
// run's expenditure files use its codes. The seven are fixed values; BudgetRegisterFile writes
// any of them.
struct BudgetRegister
{
    static constexpr int Count = 7;

    PadItem item;
    PadCodeList::Kind codeList;
    // The code of the file's findings in the error log.
    QString findingCode;
    // The line, one field per column: the code list's edited columns and the register
    // statement's columns are both in this order.
    std::vector<RegisterField> fields;
    // The register's rows for the run, the year of the run in the first column. It may look
    // the run's entity up on the connection first.
    NamedStatement (*statement)(const PadRun &run, Connection &connection);
    // The register's rows the statement leaves out for a null column, reported under
    // leftOutCode (a check of PadRegisterGaps); none for most registers.
    QString leftOutCode = {};
    NamedStatement (*leftOut)(const PadRun &run, Connection &connection) = nullptr;
    // The codes the run's expenditure files write that the file must list.
    RegisterCodeUse codeUse = {};

    static const std::array<BudgetRegister, Count> &all();
    static const BudgetRegister &of(PadItem item);
};
