#pragma once

#include "pad/PadRegisterGaps.h"

#include <QString>
#include <QStringList>

#include <vector>

// How the run's expenditure files use the codes of a budget-structure register: the code
// columns their commitments and allocations write, in the order of the register's code fields,
// and why a code they use may be missing from the register file. A code used there that the
// register file does not list is a finding of the register file (UnlistedCodes).
struct RegisterCodeUse
{
    // Why a used code is not listed: a condition on the used code's columns K1, K2... (alias U),
    // the missing register or empty column it names, and the kind of gap.
    struct Reason
    {
        QString condition;
        QString missing;
        PadRegisterGaps::Gap gap = PadRegisterGaps::Gap::Register;
    };

    // The code of the findings in the error log.
    QString findingCode;
    // The code columns of a commitment (DESPES A of its allocation DESDIS B), as EMPENHO,
    // LIQUIDAC and PAGAMENT write them.
    QStringList commitmentCodes;
    // The code columns of an allocation (DESDIS B), as BAL_DESP writes them; empty when the
    // allocations do not write the register's code.
    QStringList allocationCodes;
    // Tested in order; the first that holds names what is missing.
    std::vector<Reason> reasons;
    // What is missing when no reason holds: the register row is there, and the file's own
    // conditions leave it out.
    QString listedRow;
    // For a register that lists only the codes the allocations name, the allocation's columns
    // of the code fields ("DESDIS.ORGAO"): a used code with an empty field can be in no line
    // and is a finding naming the column. Empty for the others, whose empty codes are the
    // expenditure files' own findings.
    QStringList emptyCodeColumns = {};
};
