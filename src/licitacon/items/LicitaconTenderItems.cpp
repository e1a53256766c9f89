/*
 * Builds the SQL pieces shared by the batch, item and proposal statements. Each statement is a
 * union of three branches over the same joins: A, a global tender's outcome with neither item nor
 * batch; B, a global tender's outcome for one batch; C, a tender judged by item. fromWhere()
 * assembles tender, last session, outcome, final or proposal rows, product, unit, batch and winner
 * or bidder, then the filters. The column helpers refer to its aliases (L, Z, I, SS, S, CPROF,
 * cpro, CFIM, P, U, LO, F, A, RK), so they only work inside such a statement.
 */
#include "LicitaconTenderItems.h"

#include "licitacon/LicitaconRun.h"
#include "licitacon/LicitaconSelection.h"
#include "licitacon/LicitaconValues.h"

#include "platform/db/NamedStatement.h"

namespace {

using Branch = LicitaconTenderItems::Branch;
using Use = LicitaconTenderItems::Use;
using Unit = LicitaconTenderItems::Unit;

// The outcome of the last session that belongs to the branch's rows.
QString outcome(Branch branch, Use use)
{
    // The award keeps items without an outcome in the last session (left join); the bids need one
    // (inner join). Branch A adds no key, so it meets every outcome of the session, and branchTest
    // then keeps only those without item and batch.
    QString join = use == Use::Award ? QStringLiteral(" left") : QStringLiteral(" inner");
    join += QStringLiteral(
            " join CADPRO_STATUS S on S.NUMLIC = SS.NUMLIC and S.SESSAO = SS.SESSAO");
    if (branch == Branch::B)
        join += QStringLiteral(" and S.LOTELIC = I.LOTELIC");
    if (branch == Branch::C)
        join += QStringLiteral(" and S.ITEM = I.ITEM");
    return join;
}

// The award takes the winner's final result (SUBEM = 1) whatever the tender's situation: the
// losing bidders' final rows would each add their total to the batch or item. A tender without
// a winner's row has no homologated amount, as one without final rows.
QString finalResult(Use use)
{
    if (use == Use::Award)
        return QStringLiteral(
                " left join CADPRO_FINAL CFIM on CFIM.NUMLIC = S.NUMLIC and CFIM.ULT_SESSAO = "
                "S.SESSAO and CFIM.ITEMP = S.ITEMP and CFIM.SUBEM = 1");
    // For bids, each proposal of the outcome's ITEMP becomes a row, and an outcome without
    // proposals drops out. The row carries that same bidder's final row when there is one.
    return QStringLiteral(
            " inner join CADPRO_PROPOSTA cpro on cpro.NUMLIC = S.NUMLIC and cpro.SESSAO = "
            "S.SESSAO and cpro.ITEMP = S.ITEMP left join CADPRO_FINAL CPROF on CPROF.NUMLIC = "
            "cpro.NUMLIC and CPROF.ULT_SESSAO = cpro.SESSAO and CPROF.CODIF = cpro.CODIF and "
            "CPROF.ITEMP = cpro.ITEMP");
}

QString unitOfMeasure(Unit unit)
{
    switch (unit) {
    case Unit::None:
        return QString();
    case Unit::Left:
        // unitCode() reads U.SIGLA_TCE for branch C, so a statement using it needs Unit::Left;
        // Unit::None leaves U undefined.
        return QStringLiteral(" left join CADUNIMEDIDA U on U.SIGLA = P.UNID1");
    }
    return QString();
}

// The quotation that won the item: in the global branches the winner of the tender's first
// released quotation, in the item branch the item's own winning quotation.
QString quotationWinner(Branch branch)
{
    if (branch == Branch::C)
        return QStringLiteral("(cast(CF.VLRUNI as numeric(18,5)) > 0) and CF.CODIF = CF.GANHOU");
    return QStringLiteral(
            "CF.CODIF = (select first 1 v.GANHOU from VCADORC v inner join CADORC o on "
            "o.ID_CADORC = v.ID_CADORC where o.NUMLIC = L.NUMLIC and o.LIBERADO_TELA = 'L' and "
            "v.CODIF = v.GANHOU and v.VLRUNI > 0 order by v.ID_CADORC, v.ITEM, v.CODIF)");
}

// The winner: the first bidder whose final result won the outcome, else the first bidder in
// good standing, else the winner of the quotation.
QString winner(Branch branch)
{
    // F takes the first of three codes that is not null. The first is the lowest CODIF in good
    // standing (STATUS 'A', a null status counting as 'A') with a winning final row for the
    // outcome's ITEMP. Next comes the lowest CODIF in good standing, and last the quotation's
    // winner CF.CODIF.
    return QStringLiteral(" left join CADPROLIC_DETALHE LID on LID.NUMLIC = I.NUMLIC and "
                          "LID.ITEM_CADPROLIC = I.ITEM left join VCADORC CF on CF.ID_CADORC = "
                          "LID.ID_CADORC and CF.ITEM = LID.ITEMORC and ")
           + quotationWinner(branch)
           + QStringLiteral(
                   " left join DESFOR F on F.CODIF = coalesce((select min(PS1.CODIF) from "
                   "PROLICS PS1 where PS1.NUMLIC = L.NUMLIC and coalesce(PS1.STATUS, 'A') = 'A' "
                   "and exists (select 1 from CADPRO_FINAL y where y.NUMLIC = PS1.NUMLIC and "
                   "y.ULT_SESSAO = PS1.SESSAO and y.CODIF = PS1.CODIF and y.ITEMP = S.ITEMP and "
                   "y.SUBEM = 1)), (select min(PS.CODIF) from PROLICS PS where PS.NUMLIC = "
                   "L.NUMLIC and coalesce(PS.STATUS, 'A') = 'A'), CF.CODIF)");
}

// The bidder of a bid: the one of its final result, else its own, and the bidder's row of the
// last session.
QString bidder()
{
    // F.CODIF is the final row's bidder, else the proposal's. A, the bidder's PROLICS row of the
    // last session, may be missing; identification() and qualification() then see nulls.
    return QStringLiteral(" left join DESFOR F on F.CODIF = ") + LicitaconTenderItems::bidderCode()
           + QStringLiteral(" left join PROLICS A on A.NUMLIC = SS.NUMLIC and A.SESSAO = SS.SESSAO "
                            "and A.CODIF = F.CODIF");
}

QString branchTest(Branch branch)
{
    // Example: a global tender's outcome with neither ITEM nor LOTELIC goes to A, and one with a
    // LOTELIC but no ITEM goes to B. Any outcome of a non-global tender goes to C.
    switch (branch) {
    case Branch::A:
        return QStringLiteral(" and (coalesce(L.DISCR7, '') like '%GLOBAL%') and "
                              "(coalesce(S.ITEM, -1) = -1) and (coalesce(S.LOTELIC, '') = '')");
    case Branch::B:
        return QStringLiteral(" and (coalesce(L.DISCR7, '') like '%GLOBAL%') and "
                              "(coalesce(S.ITEM, -1) = -1) and (coalesce(S.LOTELIC, '') <> '')");
    case Branch::C:
        return QStringLiteral(" and (coalesce(L.DISCR7, '') not like '%GLOBAL%')");
    }
    return QString();
}

// Each item's rank and count among the items that share a global tender's final total: among
// the tender's items batch by batch, so that the items of a batch rank together (branch A), and
// among its batch's items (branch B). Window functions rank every item once per statement, and
// only the run's entity's tenders: a rank counts within one tender, so leaving other entities'
// tenders out changes none, and the statement no longer reads every entity's items.
QString sharingRanks(const LicitaconRun &run)
{
    // RANK_TENDER numbers all of a tender's items, those without a batch counted under batch '1';
    // RANK_BATCH and ITEMS_BATCH do the same within each LOTELIC. Example: items 1 and 2 in batch
    // 'A' and item 3 in 'B' rank 1, 2, 3 among 3 in the tender, and 1, 2 and 1 in their batches.
    return QStringLiteral(
                   " inner join (select x.NUMLIC, x.ITEM, row_number() over (partition by "
                   "x.NUMLIC order by coalesce(x.LOTELIC, '1'), x.ITEM) as RANK_TENDER, count(*) "
                   "over (partition by x.NUMLIC) as ITEMS_TENDER, row_number() over (partition "
                   "by x.NUMLIC, x.LOTELIC order by x.ITEM) as RANK_BATCH, count(*) over "
                   "(partition by x.NUMLIC, x.LOTELIC) as ITEMS_BATCH from CADLIC RL")
           + run.entity.joinAs(QStringLiteral("RL"))
           + QStringLiteral(" inner join CADPROLIC x on x.NUMLIC = RL.NUMLIC where 1 = 1")
           + run.entity.filterAs(QStringLiteral("RL"))
           + QStringLiteral(") RK on RK.NUMLIC = I.NUMLIC and RK.ITEM = I.ITEM");
}

QString productDescription()
{
    return QStringLiteral("trim(coalesce(P.DISC1, '') || ' ' || coalesce(P.UNID1, ''))");
}

// The tender and its items. The award reaches the tender from each item. The bids start from
// the tenders, which the entity filter narrows, and reach their items, sessions and bids by
// their keys.
QString tenderAndItems(const LicitaconRun &run, Use use, Branch branch)
{
    const QString entityJoin = run.entity.joinAs(QStringLiteral("L"));
    if (use == Use::Bids) {
        const QString key = LicitaconTenderItems::tenderKeyFirst(QStringLiteral("L"));
        return QStringLiteral(" from CADLIC L") + entityJoin
               + QStringLiteral(" inner join CADLICITACAO Z on Z.NUMLIC = %1 inner join CADPROLIC "
                                "I on I.NUMLIC = %1")
                         .arg(key)
               + LicitaconTenderItems::lastSession(QStringLiteral("L"), key);
    }
    // The award starts from the items. Only branches A and B join the ranks that
    // homologatedShare() reads.
    return QStringLiteral(" from CADPROLIC I")
           + (branch != Branch::C ? sharingRanks(run) : QString())
           + QStringLiteral(" inner join CADLIC L on L.NUMLIC = I.NUMLIC") + entityJoin
           + QStringLiteral(" inner join CADLICITACAO Z on Z.NUMLIC = L.NUMLIC")
           + LicitaconTenderItems::lastSession(QStringLiteral("L"), QStringLiteral("L.NUMLIC"));
}

} // namespace

QString LicitaconTenderItems::unionOfBranches(const std::function<QString(Branch)> &select)
{
    // The branches are joined with union, not union all, so identical rows appear once whether
    // they come from two branches or from one.
    return select(Branch::A) + QStringLiteral(" union ") + select(Branch::B)
           + QStringLiteral(" union ") + select(Branch::C);
}

QString LicitaconTenderItems::fromWhere(const LicitaconRun &run, Branch branch, Use use, Unit unit)
{
    QString sql = tenderAndItems(run, use, branch) + outcome(branch, use)
                  + finalResult(use)
                  // An item whose product is not registered is written without its values.
                  + QStringLiteral(" left join CADEST P on P.CADPRO = I.CADPRO")
                  + unitOfMeasure(unit)
                  + QStringLiteral(" left join CADLOTELIC LO on LO.NUMLIC = I.NUMLIC and "
                                   "LO.LOTELIC = I.LOTELIC")
                  + (use == Use::Award ? winner(branch) : bidder());
    // An item without detail is not exported; its details do not repeat its rows.
    sql += QStringLiteral(" where exists (select 1 from CADPROLIC_DETALHE IDX where IDX.NUMLIC = "
                          "I.NUMLIC and IDX.ITEM_CADPROLIC = I.ITEM)");
    // The award takes the run's selected tenders. The bids take only opened tenders and bidders
    // listed for the tender with status A or I, outside modalities 10, 11 and 13, whose
    // identification passes. A bid whose bidder is not in DESFOR has a null F.CODIF and so fails
    // the exists test.
    if (use == Use::Award)
        sql += LicitaconSelection::tenders(run, QStringLiteral("L"), QStringLiteral("Z"));
    else
        sql += proposalTenders(run, QStringLiteral("L"), QStringLiteral("Z"))
               + bidderConditions(QStringLiteral("L"), QStringLiteral("F.CODIF"))
               + QStringLiteral(" and ") + identification(QStringLiteral("L"), QStringLiteral("A"));
    sql += branchTest(branch);
    // Only a global tender's whole-tender bids also drop a bidder that is inactive (STATUS 'I') or
    // not qualified (HABILITADO 'N'). A missing value counts as allowed.
    if (use == Use::Bids && branch == Branch::A)
        sql += QStringLiteral(
                " and COALESCE(A.STATUS, 'A') <> 'I' and COALESCE(A.HABILITADO, 'S') <> 'N'");
    return sql;
}

NamedStatement LicitaconTenderItems::baseRows(const LicitaconRun &run, Use use, Unit unit,
                                              const std::function<QString(Branch)> &grain)
{
    NamedStatement statement {unionOfBranches([&](Branch branch) {
                                  return QStringLiteral("select distinct L.NUMLIC, L.PROCLIC, ")
                                         + grain(branch) + fromWhere(run, branch, use, unit);
                              }),
                              {}};
    bind(statement, run);
    return statement;
}

QString LicitaconTenderItems::bidderCode()
{
    return QStringLiteral("coalesce(CPROF.CODIF, cpro.CODIF)");
}

QString LicitaconTenderItems::modality(const QString &tender)
{
    return LicitaconValues::modalityCodeSql(tender + QStringLiteral(".ESPECIETCE"));
}

QString LicitaconTenderItems::resultCode()
{
    // Trace: ACEITO 'D' gives 'D' and 'F' gives 'F', whatever COMP is. Otherwise COMP '7', '6' and
    // '5' give 'R', 'F' and 'D', and anything else gives 'A'. A null ACEITO counts as 'S'.
    return QStringLiteral("case when coalesce(S.ACEITO, 'S') = 'D' then 'D' when "
                          "coalesce(S.ACEITO, 'S') = 'F' then 'F' when L.COMP = '7' then 'R' "
                          "when L.COMP = '6' then 'F' when L.COMP = '5' then 'D' else 'A' end");
}

QString LicitaconTenderItems::microBenefit()
{
    return QStringLiteral("trim(case L.MICROEMPRESA when '0' then 'N' when '1' then 'L' when '2' "
                          "then 'T' else '' end)");
}

QString LicitaconTenderItems::phase()
{
    return QStringLiteral("coalesce((select first 1 e.TIPO_FASE from KOVAL_EVENTO e where "
                          "e.TIPO = 'L' and e.NUMLIC = Z.NLICITACAO and e.DT_EVENTO <= :DTFIM "
                          "order by e.DT_EVENTO desc, e.SQ_EVENTO desc), 'INT')");
}

QString LicitaconTenderItems::judgingLevel(const QString &tender)
{
    // Gives 'L' when a global tender has every item in a batch, 'G' when a global tender has any
    // item without a batch, and 'I' otherwise. Example: a global tender with items in batches 1
    // and 2 plus one item without a batch gives 'G'.
    return QStringLiteral("case when coalesce(%1.DISCR7, '') like '%GLOBAL%' and not exists "
                          "(select 1 from CADPROLIC x where x.NUMLIC = %1.NUMLIC and x.LOTELIC "
                          "is null) then 'L' when coalesce(%1.DISCR7, '') like '%GLOBAL%' then "
                          "'G' else 'I' end")
            .arg(tender);
}

QString LicitaconTenderItems::batchNumber(Branch branch)
{
    // A: the item's batch, or '1' when it has none. B: the batch itself. C: the outcome's ITEMP,
    // else the item's number, which the award's left join can need.
    switch (branch) {
    case Branch::A:
        return QStringLiteral("cast(coalesce(I.LOTELIC, '1') as varchar(20))");
    case Branch::B:
        return QStringLiteral("cast(I.LOTELIC as varchar(20))");
    case Branch::C:
        return QStringLiteral("cast(coalesce(S.ITEMP, I.ITEM) as varchar(20))");
    }
    return QString();
}

QString LicitaconTenderItems::batchDescription(Branch branch, Use use)
{
    switch (branch) {
    case Branch::A:
        return QStringLiteral("cast(coalesce(LO.DESCR, 'Proposta para todos os itens') as "
                              "varchar(1100))");
    case Branch::B:
        return QStringLiteral("cast(LO.DESCR as varchar(1100))");
    case Branch::C:
        if (use == Use::Award)
            return QStringLiteral("cast(%1 as varchar(1100))").arg(productDescription());
        return QStringLiteral("cast(coalesce(LO.DESCR, %1) as varchar(1100))")
                .arg(productDescription());
    }
    return QString();
}

QString LicitaconTenderItems::itemNumber(Branch branch)
{
    return branch == Branch::C ? QStringLiteral("cast(I.ITEM as varchar(20))")
                               : batchNumber(branch);
}

QString LicitaconTenderItems::itemDescription(Branch branch)
{
    return branch == Branch::C
                   ? QStringLiteral("case when P.CADPRO is null then cast('' as varchar(500)) "
                                    "else cast(substring(P.DISC1 from 1 for 500) as "
                                    "varchar(500)) end")
                   : QStringLiteral("cast('LOTE' as varchar(500))");
}

QString LicitaconTenderItems::unitCode(Branch branch)
{
    return branch == Branch::C ? QStringLiteral("case when P.CADPRO is null then cast('' as "
                                                "varchar(10)) else cast(U.SIGLA_TCE as "
                                                "varchar(10)) end")
                               : QStringLiteral("cast('UN' as varchar(10))");
}

QString LicitaconTenderItems::budgetKind(Branch branch)
{
    return branch == Branch::C ? QStringLiteral("case when P.TIPOPRO = 'S' then 'S' else 'M' end")
                               : QStringLiteral("'E'");
}

QString LicitaconTenderItems::bidResult()
{
    // Uses the final row's SUBEM when one was joined, else the proposal's. A value of 1 gives 'C';
    // any other value, null included, gives 'D'.
    return QStringLiteral("case when (case when CPROF.NUMLIC is not null then CPROF.SUBEM else "
                          "cpro.SUBEM end) = 1 then 'C' else 'D' end");
}

QString LicitaconTenderItems::finalOrBid(const QString &finalAmount, const QString &bidAmount,
                                         Rows rows)
{
    if (rows == Rows::One)
        return QStringLiteral("case when CPROF.NUMLIC is null then %1 else %2 end")
                .arg(bidAmount, finalAmount);
    // The One form gives the bid amount when there is no final row, else the final amount even if
    // that is null. The Summed form adds the bid amounts when the group has no final row. When
    // every joined final row has the amount, it adds those and leaves out bids without a final
    // row; if any final row lacks the amount, the result is null. Example: three bids, two with
    // final amounts, sum just those two.
    return QStringLiteral("case when count(CPROF.NUMLIC) = 0 then sum(%1) when count(CPROF.NUMLIC) "
                          "= count(%2) then sum(%2) end")
            .arg(bidAmount, finalAmount);
}

QString LicitaconTenderItems::qualification()
{
    return QStringLiteral("case when A.STATUS = 'A' then 'H' else A.STATUS end");
}

QString LicitaconTenderItems::branchLevel(Branch branch)
{
    switch (branch) {
    case Branch::A:
        return QStringLiteral("'G'");
    case Branch::B:
        return QStringLiteral("'L'");
    case Branch::C:
        return QStringLiteral("'I'");
    }
    return QString();
}

QString LicitaconTenderItems::homologatedShare(Branch branch)
{
    // Branch C takes the item's own final total. A and B split the total over the ranked items so
    // that the shares add up to it exactly: share k is cents(k) - cents(k-1), with cents(k) the
    // rounded total*100*k/N. Example: 100.00 over 3 items gives cents 3333, 6667, 10000 and shares
    // 33.33, 33.34, 33.33.
    if (branch == Branch::C)
        return QStringLiteral("CFIM.VATOF");
    const QString rank = branch == Branch::A ? QStringLiteral("RK.RANK_TENDER")
                                             : QStringLiteral("RK.RANK_BATCH");
    const QString items = branch == Branch::A ? QStringLiteral("RK.ITEMS_TENDER")
                                              : QStringLiteral("RK.ITEMS_BATCH");
    // The total's cents of the first k ranked items, rounded half away from zero.
    const auto runningCents = [&items](const QString &k) {
        // (2Ck + N) / (2N) in integer arithmetic is C*k/N plus one half, truncated, taken on the
        // absolute value; the sign is put back afterwards.
        return QStringLiteral("sign(CFIM.VATOF) * ((2 * abs(cast(CFIM.VATOF * 100 as bigint)) * ("
                              "%1) + %2) / (2 * %2))")
                .arg(k, items);
    };
    return QStringLiteral("cast(%1 - %2 as numeric(18, 2)) / 100")
            .arg(runningCents(rank), runningCents(rank + QStringLiteral(" - 1")));
}

QString LicitaconTenderItems::winnerRow()
{
    return QStringLiteral("case when CFIM.NUMLIC is null then 0 else 1 end");
}

QString LicitaconTenderItems::wholeNumberOrder(const QString &column)
{
    // Values of 1 to 18 digits sort as numbers before any other value, with the text as tiebreak.
    // Example: '2', '10', 'A1' sort in that order, where text order would put '10' first.
    return QStringLiteral("case when %1 similar to '[0-9]{1,18}' then cast(%1 as bigint) end "
                          "nulls last, %1")
            .arg(column);
}

QString LicitaconTenderItems::bidderConditions(const QString &tender, const QString &bidderCode)
{
    return QStringLiteral(" and exists (select 1 from PROLICS x where x.NUMLIC = %1.NUMLIC and "
                          "x.CODIF = %2 and coalesce(x.STATUS, 'A') in ('A', 'I')) and "
                          "%3 not in ('10', '11', '13')")
            .arg(tender, bidderCode,
                 LicitaconValues::modalitySql(tender + QStringLiteral(".ESPECIETCE")));
}

QString LicitaconTenderItems::identification(const QString &tender, const QString &bidderRow)
{
    // Modality '4' keeps bidders whose IDENTIFIC is not the invited-non-participant text. Every
    // modality keeps a null IDENTIFIC, which also covers a bid without its session row in A.
    return QStringLiteral("((%1 = '4' and upper(%2.IDENTIFIC) <> :NAO_PARTICIPANTE) or "
                          "(%2.IDENTIFIC is null))")
            .arg(LicitaconValues::modalitySql(tender + QStringLiteral(".ESPECIETCE")), bidderRow);
}

void LicitaconTenderItems::bind(NamedStatement &statement, const LicitaconRun &run)
{
    LicitaconSelection::bind(statement, run);
    statement.setParam(QStringLiteral("NAO_PARTICIPANTE"),
                       QStringLiteral("CONVIDADO E NÃO PARTICIPANTE"));
}

QString LicitaconTenderItems::lastSession(const QString &tender, const QString &tenderKey)
{
    // Only the tender's highest SESSAO is joined, so a tender without sessions leaves the
    // statement.
    return QStringLiteral(" inner join CADLIC_SESSAO SS on SS.NUMLIC = %2 and SS.SESSAO = (select "
                          "max(x.SESSAO) from CADLIC_SESSAO x where x.NUMLIC = %1.NUMLIC)")
            .arg(tender, tenderKey);
}

QString LicitaconTenderItems::tenderKeyFirst(const QString &tender)
{
    return tender + QStringLiteral(".NUMLIC + 0");
}

QString LicitaconTenderItems::proposalTenders(const LicitaconRun &run, const QString &tender,
                                              const QString &header)
{
    return LicitaconSelection::openedTenders(run, tender, header);
}
