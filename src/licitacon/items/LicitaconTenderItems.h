#pragma once

#include <QString>

#include <functional>

struct LicitaconRun;
struct NamedStatement;

// The tender items that the batch, item and proposal files select, as SQL pieces over the
// aliases I (CADPROLIC), L (CADLIC), Z (CADLICITACAO), SS (the tender's last session), S (its
// outcome), P (CADEST) and LO (CADLOTELIC). Three branches are united:
// A: global judging without a batch outcome, B: global judging with a batch outcome,
// C: judging by item. The statements bind :DTFIM and :LICANO (LicitaconSelection::bind).
class LicitaconTenderItems
{
public:
    enum class Branch { A, B, C };
    // What the rows carry: the award (winner and final result, LOTE and ITEM) or the bids of
    // the last session (LOTE_PROP and ITEM_PROP).
    enum class Use { Award, Bids };
    // The unit of measure U: none, or a left join (ITEM, ITEM_PROP), so that a product unit
    // missing from the register leaves no item out.
    enum class Unit { None, Left };

    // The selects of the three branches united: "A union B union C".
    static QString unionOfBranches(const std::function<QString(Branch)> &select);
    // "from ... where ..." of one branch.
    static QString fromWhere(const LicitaconRun &run, Branch branch, Use use, Unit unit);
    // The base rows of a file of the items: one row per tender (NUMLIC, PROCLIC) and the
    // grain's columns of the branch, over the rows fromWhere() selects; bound.
    static NamedStatement baseRows(const LicitaconRun &run, Use use, Unit unit,
                                   const std::function<QString(Branch)> &grain);
    // The bidder of a bid, registered or not.
    static QString bidderCode();

    // Column expressions.
    // CD_TIPO_MODALIDADE of the tender under the alias.
    static QString modality(const QString &tender = QStringLiteral("L"));
    // TP_RESULTADO_LOTE: the outcome's refusal or failure, else the tender's situation.
    static QString resultCode();
    // TP_BENEFICIO_MICRO_EPP from L.MICROEMPRESA.
    static QString microBenefit();
    // FASE: the phase of the tender's latest event up to the end date, "INT" without one.
    static QString phase();
    // TP_NIVEL_JULGAMENTO of the tender under the alias: "L" global with every item in a batch,
    // "G" global, "I" by item.
    static QString judgingLevel(const QString &tender);
    // NR_LOTE of the branch, as text.
    static QString batchNumber(Branch branch);
    // DS_LOTE of the branch: a global tender's batch description; for an item judged by item,
    // the award names the product (description and unit), the bids the item's batch before
    // the product.
    static QString batchDescription(Branch branch, Use use);
    // NR_ITEM, DS_ITEM, SG_UNIDADE_MEDIDA and TP_ORCAMENTO of the branch: a global tender's
    // batch is the item "LOTE" of one unit "UN" of estimated budget "E".
    static QString itemNumber(Branch branch);
    static QString itemDescription(Branch branch);
    static QString unitCode(Branch branch);
    static QString budgetKind(Branch branch);
    // TP_RESULTADO_PROPOSTA of a bid: "C" classified when its final result, or the bid itself
    // without one, won; else "D".
    static QString bidResult();
    // TP_RESULTADO_HABILITACAO: "H" for a bidder row in good standing, else its status.
    static QString qualification();
    // A bid's amount: its final result's (finalAmount of CPROF) once the bid has a final
    // result, else the bid's own (bidAmount); a final result without the amount gives null,
    // never the bid's amount. Summed over a group's rows, null when one of its final results
    // lacks the amount.
    enum class Rows { One, Summed };
    static QString finalOrBid(const QString &finalAmount, const QString &bidAmount, Rows rows);
    // The branch's judging level as the LOTE files name it: "G", "L" or "I".
    static QString branchLevel(Branch branch);
    // The share of the final total of the award that falls on an item row: a global tender's
    // total divided among its items, a batch's among the batch's items, an item's whole.
    // A divided total is spread in whole cents: with the items ranked, an item takes the
    // rounded share of the items up to it less that of the items before it. Each share is
    // within a cent of the exact quotient, the shares of items ranked together (a batch of a
    // global tender) add up to within a cent of theirs, and all shares to the total itself.
    // Reads the ranks that fromWhere() joins for the award.
    static QString homologatedShare(Branch branch);
    // 1 when the row's outcome has the winner's final result (CFIM), else 0.
    static QString winnerRow();
    // A sort key that orders whole numbers by value, then the other texts by text.
    static QString wholeNumberOrder(const QString &column);

    // The bidder conditions of the proposal files: the bidder (its code expression) takes part
    // in the tender, and the modality is no direct contract, unenforceability or
    // price-register adhesion. Starts with " and ".
    static QString bidderConditions(const QString &tender, const QString &bidderCode);
    // The identification test of a bidder row (PROLICS): in an invitation any row not marked
    // as an invited non-participant, in the other modalities a row without identification.
    static QString identification(const QString &tender, const QString &bidderRow);
    // The tenders of the proposal files: the exported tenders opened in the period.
    static QString proposalTenders(const LicitaconRun &run, const QString &tender,
                                   const QString &header);

    // " inner join" of the tender's last session SS, on the tender's key as given.
    static QString lastSession(const QString &tender, const QString &tenderKey);
    // The tender's key for the joins of a statement that reads the tenders first: an
    // expression, not the column, so that the engine cannot look the tender up from the rows
    // joined to it and starts from the tenders that the entity filter narrows, whatever its
    // index statistics say; a plan that starts from all entities' bids costs more per tender
    // the more tenders there are.
    static QString tenderKeyFirst(const QString &tender);

    // Binds the end date, the first tender year and the identification of invited
    // non-participants.
    static void bind(NamedStatement &statement, const LicitaconRun &run);
};
