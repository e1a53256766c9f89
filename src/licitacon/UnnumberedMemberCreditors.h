#pragma once

#include <QString>

struct LicitaconFileContext;

// Members of the run's commissions whose CPF is the court document number of a creditor that
// lacks it as its own document (DESFOR.INSMF): the member files find a member's creditor by
// that column, so such a member leaves PESSOAS and is written to MEMCOMISSAO without its
// creditor's document type. Each is logged for the file, naming the creditor and the column,
// and the tenders that cite the commission are held back from the sent marking.
class UnnumberedMemberCreditors
{
public:
    // code and tipo: the finding's code and file; what: what the file does with the member.
    static void report(const LicitaconFileContext &context, const QString &code,
                       const QString &tipo, const QString &what);
};
