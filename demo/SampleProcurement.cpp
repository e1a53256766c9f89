/*
 * Fills the sample's procurement tables for one year, deriving every value from the tender number.
 * insert() works in one transaction: first the commissions, one per ten tenders, then each tender.
 * A tender gets its CADLIC row, its export header, its events, its commission link and two
 * bidders, and a contract when it closed without annulment. Event codes come from one counter
 * shared by all tenders and contracts, so the same scale and insertion order give the same codes.
 */
#include "SampleProcurement.h"

#include "SampleStatements.h"
#include "platform/db/Connection.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionGuard.h"

#include <QDate>

#include <vector>

namespace {

// A tender's modality: the court's code (CADLIC.ESPECIETCE) and the purchasing module's name
// and code of it (LICIT, MODLIC).
struct Modality
{
    int especieTce;
    // Names are decoded with fromUtf8 because some carry accents; the ASCII codes use fromLatin1.
    const char *licit;
    const char *modLic;
};

// Electronic auction, competition, direct contract, price taking, invitation,
// non-enforceability, differentiated regime, price-register adhesion.
const Modality modalities[] = {{8, "PREGÃO ELETRÔNICO", "PE01"},
                               {2, "MAT / SERV - CONCORRENCIA", "CON4"},
                               {10, "DISPENSA", "DIS1"},
                               {15, "MAT / SERV - TOMADA", "TOM3"},
                               {4, "MAT / SERV - CONVITE", "CCO2"},
                               {11, "INEXIGIBILIDADE", "INE9"},
                               {12, "REGIME DIFERENCIADO - RDC", "RDC1"},
                               {13, "ADESÃO A ATA DE REG. PREÇO", "ADE1"}};
// Objects and criteria fill CADLIC.DISCR and DISCR7, chosen by the tender number modulo their
// counts.
const char *const objects[] = {
        "MATERIAL DE EXPEDIENTE PARA AS SECRETARIAS", "GÊNEROS ALIMENTÍCIOS PARA A MERENDA ESCOLAR",
        "MEDICAMENTOS PARA A FARMÁCIA BÁSICA",        "PAVIMENTAÇÃO ASFÁLTICA DE VIAS URBANAS",
        "COMBUSTÍVEIS PARA A FROTA MUNICIPAL",        "SERVIÇOS DE TRANSPORTE ESCOLAR"};
const char *const criteria[]
        = {"Menor Preco Global", "menor preco unitario", "maior desconto", "tecnica e preco"};
// Closing events of a tender, the annulment last.
const char *const closings[]
        = {"ENC - Encerrada", "EFI - Fim", "EFH - Homologada", "ANO - Anulada"};
// The index of the annulment in closings; closingKind takes it only for every eighth tender.
const int annulment = 3;
// Suppliers of the sample's creditor register and the persons of its commissions.
const int suppliers[] = {1, 2, 3, 4, 7, 8};
// A member whose CODIF is not in DESFOR gets no row, since the member insert selects from DESFOR.
const int members[] = {20, 21, 23};
// Also maps tenders to commissions: tenders 1 to 10 go to commission 1, 11 to 20 to commission 2.
const int tendersPerCommission = 10;

// The purchasing module's situation of a tender (CADLIC.COMP): "1" open, "3" closed, "4"
// annulled.
const char *situation(bool closed, int closingKind)
{
    if (!closed)
        return "1";
    return closingKind == annulment ? "4" : "3";
}

template<typename T, std::size_t N>
const T &pick(const T (&values)[N], int index)
{
    return values[index % N];
}

} // namespace

SampleProcurement::SampleProcurement(Connection &connection, int year)
    : m_connection(connection)
    , m_year(year)
{ }

void SampleProcurement::insert(const SampleScale &scale)
{
    TransactionGuard transaction(m_connection);
    // Rounds up, so 25 tenders need three commissions.
    for (int commission = 1;
         commission <= (scale.tenders + tendersPerCommission - 1) / tendersPerCommission;
         ++commission)
        insertCommission(commission);
    for (int tender = 1; tender <= scale.tenders; ++tender)
        insertTender(tender, scale.entities);
    transaction.commit();
}

void SampleProcurement::insertCommission(int commission)
{
    Query insert(m_connection,
                 QStringLiteral("INSERT INTO COMISSAO (CODCOMISS, DATA, TIPO, PORTARIA, "
                                "DT_INI_PI, DT_FIM_PI, ARQDIGITAL, TPARQDIGITAL) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, 'pdf')"));
    const QDate appointed(m_year, 1, 2);
    // Every commission is appointed on 2 January and serves until 31 December; every third is of
    // type G, the others P.
    execute(insert, {commission, appointed, commission % 3 == 0 ? "G" : "P",
                     QStringLiteral("%1/%2").arg(commission).arg(m_year), appointed,
                     QDate(m_year, 12, 31), QByteArray("%PDF-1.4 portaria")});
    Query member(m_connection,
                 QStringLiteral("INSERT INTO MEMBROS (CODCOMISS, CODIGO, CPF, CARGO, CARGOTP, "
                                "CARGO_ENTIDADE) SELECT ?, ?, INSMF, ?, 'Servidor Efetivo', "
                                "'AGENTE ADMINISTRATIVO' FROM DESFOR WHERE CODIF = ?"));
    const char *const roles[] = {"Presidente", "Membro", "Secretario"};
    // Roles and members pair by index, so both arrays have to keep the same length.
    for (int index = 0; index < int(std::size(members)); ++index)
        execute(member, {commission, index + 1, roles[index], members[index]});
}

void SampleProcurement::insertTender(int tender, int entities)
{
    // Tenders rotate over the entities: with three entities, tender 4 belongs to entity 1.
    const int empresa = 1 + (tender - 1) % entities;
    // Publication steps a week per tender from 10 January and wraps after 330 days: tender 50
    // gives 350 % 330 = 20 days, 30 January.
    const QDate published = QDate(m_year, 1, 10).addDays((tender * 7) % 330);
    const Modality &modality = pick(modalities, tender);
    const QString especie = QString::number(modality.especieTce);
    // PROCLIC is the six-digit tender and the two-digit year, so tender 7 in 2024 gives 000007/24.
    const QString procLic = QStringLiteral("%1/%2")
                                    .arg(tender, 6, 10, QLatin1Char('0'))
                                    .arg(m_year % 100, 2, 10, QLatin1Char('0'));
    // Every eighth tender is annulled; the others get tender % 3, 0 to 2, as their index into
    // closings.
    const int closingKind = tender % 8 == 0 ? annulment : tender % 3;
    const QDate closing = published.addDays(60);
    // A tender stays open when tender % 4 is 1, or when its closing 60 days after publication
    // falls in the next year.
    const bool closed = tender % 4 != 1 && closing.year() == m_year;
    Query cadlic(m_connection,
                 QStringLiteral("INSERT INTO CADLIC (NUMLIC, NUMPRO, ANO, PROCLIC, ESPECIETCE, "
                                "LICIT, MODLIC, COMP, EMPRESA, DATAE, DTREAL, DISCR, DISCR7, "
                                "OBRA, VALOR, VALOR1, MULT_ENTIDADE) VALUES (?, ?, ?, ?, ?, ?, ?, "
                                "?, ?, ?, ?, ?, ?, ?, ?, ?, 'N')"));
    // Estimates in cents start at 25,000.00 and step by 13,750.25 over 37 values: tender 2 gives
    // 52,500.50, used for both VALOR and VALOR1.
    const Decimal estimate(qint64(2500000) + qint64(tender % 37) * 1375025, 2);
    execute(cadlic,
            {tender, QString::number(tender), m_year, procLic, especie,
             QString::fromUtf8(modality.licit), QString::fromLatin1(modality.modLic),
             situation(closed, closingKind), empresa, published, published.addDays(15),
             QString::fromUtf8(pick(objects, tender)), QString::fromLatin1(pick(criteria, tender)),
             tender % 5 == 0 ? "S" : "N", estimate, estimate});
    // The export header's number is the tender plus 1000; the events and the contract's NUMLIC
    // carry it too.
    const int nLicitacao = 1000 + tender;
    // Closed in the first half: sent to the court at its end.
    const bool sent = closed && closing < firstOfJuly();
    Query header(m_connection,
                 QStringLiteral("INSERT INTO CADLICITACAO (NLICITACAO, NUMLIC, PROCLIC, "
                                "ESPECIETCE, EMPRESA, CADLIC, ENVIOU_TCE, DTENVIO_TCE) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    // CADLIC and ENVIOU_TCE get "S" and DTENVIO_TCE gets 30 June only for a sent tender; otherwise
    // all three are null.
    execute(header, {nLicitacao, tender, procLic, especie, empresa, sent ? Value("S") : Value(),
                     sent ? Value("S") : Value(), sent ? Value(QDate(m_year, 6, 30)) : Value()});
    Query event(m_connection,
                QStringLiteral("INSERT INTO KOVAL_EVENTO (CODEVENTO, TIPO, NUMLIC, SQ_EVENTO, "
                               "TIPO_FASE, TIPO_EVENTO, TIPO_DOCUMENTO, DT_EVENTO) "
                               "VALUES (?, 'L', ?, ?, ?, ?, ?, ?)"));
    // Sequence 1 is the publication with its edital on the publication day; sequence 2, only when
    // closed, is the closing of its kind 60 days later.
    execute(event, {nextEvent(), nLicitacao, 1, "INT - Interna", "PUB - Publicação", "EDT - Edital",
                    published});
    if (closed)
        execute(event, {nextEvent(), nLicitacao, 2, "ADH - Adjudicação e Homologação",
                        QString::fromUtf8(closings[closingKind]), "___", closing});
    Query link(m_connection, QStringLiteral("INSERT INTO LICITCOMISS (NUMLIC, CODCOMISS) "
                                            "VALUES (?, ?)"));
    // The same mapping that insert() counted commissions by: (tender - 1) / 10 + 1.
    execute(link, {tender, 1 + (tender - 1) / tendersPerCommission});
    Query bidder(m_connection, QStringLiteral("INSERT INTO PROLICS (NUMLIC, SESSAO, CODIF, "
                                              "STATUS, HABILITADO) VALUES (?, 1, ?, 'A', 'S')"));
    // Two consecutive suppliers, wrapping: tender 6 takes indexes 0 and 1, CODIF 1 and 2.
    for (int offset = 0; offset < 2; ++offset)
        execute(bidder, {tender, pick(suppliers, tender + offset)});
    if (closed && closingKind != annulment)
        insertContract(tender, empresa, closing);
}

void SampleProcurement::insertContract(int tender, int empresa, const QDate &closing)
{
    // The contract code is the four-digit tender and the two-digit year, as in 0012/24.
    const QString codigo = QStringLiteral("%1/%2")
                                   .arg(tender, 4, 10, QLatin1Char('0'))
                                   .arg(m_year % 100, 2, 10, QLatin1Char('0'));
    const QDate signature = closing.addDays(5);
    // Only even tenders conclude, 90 days after signing and within the year; a concluded contract
    // counts as sent when it concludes before 1 July.
    const bool concluded = tender % 2 == 0 && signature.addDays(90).year() == m_year;
    const bool sent = concluded && signature.addDays(90) < firstOfJuly();
    // The insert selects from the tender's CADLIC row for its PROCLIC, the first 60 characters of
    // its object and its VALOR1, and inserts nothing without that row.
    Query contract(m_connection,
                   QStringLiteral("INSERT INTO CONTRATOS (CODIGO, CONTRATONUM, ANO, INSTRUMENTO, "
                                  "EMPRESA, NUMLIC, PROCLIC, CODIF, OBJETO, VALCON, VIGENI, "
                                  "VIGENF, DTASSI, ENVIOU_TCE, DTENVIO_TCE) "
                                  "SELECT ?, ?, ?, 'C', ?, ?, PROCLIC, ?, SUBSTRING(DISCR FROM 1 "
                                  "FOR 60), VALOR1, ?, ?, ?, ?, ? FROM CADLIC WHERE NUMLIC = ?"));
    execute(contract,
            {codigo, QString::number(tender), m_year, empresa, 1000 + tender,
             pick(suppliers, tender), signature, QDate(m_year, 12, 31), signature,
             sent ? Value("S") : Value(), sent ? Value(QDate(m_year, 6, 30)) : Value(), tender});
    Query event(m_connection,
                QStringLiteral("INSERT INTO KOVAL_EVENTO (CODEVENTO, TIPO, CONTRATO, SQ_EVENTO, "
                               "TIPO_EVENTO, TIPO_DOCUMENTO, DT_EVENTO) "
                               "VALUES (?, 'C', ?, ?, ?, ?, ?)"));
    // Contract events are keyed by the contract code with TIPO 'C'; these two and the tender's two
    // make up mostEventsPerTender.
    execute(event, {nextEvent(), codigo, 1, "ASS - Assinatura", "CTR - Contrato", signature});
    if (concluded)
        execute(event, {nextEvent(), codigo, 2, "CON - Concluído", "___", signature.addDays(90)});
}
