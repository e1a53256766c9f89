/*
 * Builds the SQL pieces the LicitaCon statements share: each function returns WHERE or FROM text
 * with the caller's table aliases put into it by QString::arg. tenders() and openedTenders()
 * differ only in their date test, and both append unsentTenders(), which adds the tender-event
 * test, the not-sent test on the header and the run's entity filter. contracts() is contractBase()
 * plus registeredContractor(). The statement that uses the text must then get bind() so that
 * :DTFIM and :LICANO have values.
 */
#include "LicitaconSelection.h"

#include "LicitaconRun.h"

#include "platform/db/NamedStatement.h"

QString LicitaconSelection::tenders(const LicitaconRun &run, const QString &tender,
                                    const QString &header)
{
    // With the default aliases this gives " and a.DATAE <= :DTFIM and extract(year from a.DATAE)
    // >= :LICANO", followed by the header tests on "z" and the entity filter on "a".
    return QStringLiteral(" and %1.DATAE <= :DTFIM and extract(year from %1.DATAE) >= :LICANO")
                   .arg(tender)
           + unsentTenders(run, tender, header);
}

QString LicitaconSelection::unsentTenders(const LicitaconRun &run, const QString &tender,
                                          const QString &header)
{
    // The event test goes on the header alias (z.NLICITACAO), while the entity filter goes on the
    // tender alias.
    return QStringLiteral(" and %1 and (%2.ENVIOU_TCE is null or %2.ENVIOU_TCE <> 'S') ")
                   .arg(documentedTenderEvent(header), header)
           + run.entity.filterAs(tender);
}

QString LicitaconSelection::openedTenders(const LicitaconRun &run, const QString &tender,
                                          const QString &header)
{
    // A tender's sessions and bids exist only once it was opened, so a tender without an
    // opening date is taken by its date, as the tender file takes it.
    return QStringLiteral(" and coalesce(%1.DTREAL, %1.DATAE) <= :DTFIM and extract(year from "
                          "%1.DATAE) >= :LICANO")
                   .arg(tender)
           + unsentTenders(run, tender, header);
}

QString LicitaconSelection::tenderSource(const LicitaconRun &run, const QString &tender,
                                         const QString &header)
{
    // The text starts with no " and " or "from", so the caller places it after its own FROM.
    return QStringLiteral("CADLIC ") + tender + run.entity.joinAs(tender)
           + QStringLiteral(" inner join CADLICITACAO %1 on %1.NUMLIC = %2.NUMLIC")
                     .arg(header, tender);
}

QString LicitaconSelection::contracts(const LicitaconRun &run, const QString &contract)
{
    // The contractor test goes between the base tests and the entity filter; everything else
    // matches contractBase().
    return QStringLiteral(" and %1.DTASSI <= :DTFIM and %2 and %3 ")
                   .arg(contract, documentedUnsentContract(contract),
                        registeredContractor(contract))
           + run.entity.filterAs(contract);
}

QString LicitaconSelection::contractBase(const LicitaconRun &run, const QString &contract)
{
    return QStringLiteral(" and %1.DTASSI <= :DTFIM and %2 ")
                   .arg(contract, documentedUnsentContract(contract))
           + run.entity.filterAs(contract);
}

QString LicitaconSelection::registeredContractor(const QString &contract)
{
    return QStringLiteral("exists (select 1 from DESFOR dr where dr.CODIF = %1.CODIF)")
            .arg(contract);
}

QString LicitaconSelection::documentedUnsentContract(const QString &contract)
{
    // A null or empty TIPO_DOCUMENTO does not count as documented, so an event that has no
    // document type leaves the contract out.
    return QStringLiteral("exists (select x.CONTRATO from KOVAL_EVENTO x where x.TIPO = 'C' and "
                          "x.CONTRATO = %1.CODIGO and (x.TIPO_DOCUMENTO is not null and "
                          "x.TIPO_DOCUMENTO <> '')) and (%1.ENVIOU_TCE is null or "
                          "%1.ENVIOU_TCE <> 'S')")
            .arg(contract);
}

QString LicitaconSelection::documentedTenderEvent(const QString &header)
{
    return QStringLiteral("exists (select x.NUMLIC from KOVAL_EVENTO x where x.TIPO = 'L' and "
                          "x.NUMLIC = %1.NLICITACAO and (x.TIPO_DOCUMENTO is not null and "
                          "x.TIPO_DOCUMENTO <> ''))")
            .arg(header);
}

void LicitaconSelection::bind(NamedStatement &statement, const LicitaconRun &run)
{
    // The names must match the placeholders in the pieces above: DTFIM is the run's end date and
    // LICANO is the first tender year from the parameters.
    statement.setParam(QStringLiteral("DTFIM"), run.end);
    statement.setParam(QStringLiteral("LICANO"), run.parameters.vLicAno);
}

QStringList LicitaconSelection::membershipColumns()
{
    return {QStringLiteral("CADLIC.EMPRESA"),        QStringLiteral("CONTRATOS.EMPRESA"),
            QStringLiteral("KOVAL_EVENTO.TIPO"),     QStringLiteral("KOVAL_EVENTO.NUMLIC"),
            QStringLiteral("KOVAL_EVENTO.CONTRATO"), QStringLiteral("KOVAL_EVENTO.TIPO_DOCUMENTO")};
}
