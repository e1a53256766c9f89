/*
 * Adds the fiscal-report rows of a sample year in one transaction. These are FUNDEB deduction
 * lines with monthly deductions computed from existing revenue, every entity's personnel
 * allocations and payroll commitments, the institute's contribution revenue, the consortium's
 * monthly balances, and the RGF rows through SampleRgf. insert() runs them in that order: the
 * contribution revenue sums salary settlements written by the payroll step, and the deductions sum
 * collections already in RECEIT. The allocation and payroll methods share the statements in
 * Statements, and m_pkemp numbers each payroll commitment above SampleKeys::payrollPkemp. The
 * static payroll counts give, without the database, how many commitments insertPersonnel writes.
 */
#include "SampleFiscal.h"

#include "SampleEntities.h"
#include "SampleFicha.h"
#include "SampleKeys.h"
#include "SampleStatements.h"

#include "SampleRgf.h"

#include "platform/db/Connection.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionGuard.h"

#include <QDate>

#include <vector>

namespace {

// The EMPRESA code of the fifth entity.
const int pensionInstitute = 5;
const int firstPersonnel = 60; // the personnel allocations follow the budget's
// Deduction lines are numbered upward from here, one per transfer line.
const int firstDeductionLine = 9000;
// The revenue line of the institute's contribution.
const int contributionLine = 9100;
// The creditor of every payroll commitment.
const int payrollCreditor = 90;
// The bank account every payroll payment comes from.
const int payrollAccount = 1;
const char *const contributionCode = "1218.01.1.1.00.00.00.00";

// The budget unit of an entity's staff.
QString staffUnit(int empresa)
{
    // The town hall, and every entity with no case of its own (4 and above 6), use 010201.
    switch (empresa) {
    case council:
        return QStringLiteral("010301");
    case 3:
        return QStringLiteral("010501");
    case pensionInstitute:
        return QStringLiteral("010801");
    case 6:
        return QStringLiteral("010601");
    default:
        return QStringLiteral("010201");
    }
}

// The town hall's payroll whole, a council's a fifth, every other entity's a tenth.
qint64 entityShare(int empresa, qint64 amount)
{
    // 180000 stays 180000 for the town hall, becomes 36000 for the council and 18000 elsewhere.
    // Integer division drops any remainder.
    if (empresa == townHall)
        return amount;
    return empresa == council ? amount / 5 : amount / 10;
}

// The FUNDEB deduction code of a revenue code: "95" and the revenue code's digits in the
// chart's mask (1718.01.2.1.00.00.00.00 gives 9517.18.0.1.21.00.00.00).
QString fundebCode(const QString &codre)
{
    // The dots are removed and "95" prepended, then the digits are cut or padded with zeros to 16
    // and regrouped 4.2.1.1.2.2.2.2. A 16-digit revenue code gives 18 digits, so its last two are
    // dropped.
    QString digits = QStringLiteral("95") + QString(codre).remove(u'.');
    digits = digits.left(16).leftJustified(16, u'0');
    return digits.mid(0, 4) + u'.' + digits.mid(4, 2) + u'.' + digits.mid(6, 1) + u'.'
           + digits.mid(7, 1) + u'.' + digits.mid(8, 2) + u'.' + digits.mid(10, 2) + u'.'
           + digits.mid(12, 2) + u'.' + digits.mid(14, 2);
}

} // namespace

// A personnel allocation: element, function, subfunction, budget unit (the entity's staff unit
// when none) and monthly amount in reais of the town hall (a share of it elsewhere).
struct SampleFiscal::PersonnelAllocation
{
    // The element is put into the economic code "3.1.90.<element>.00".
    const char *elemento;
    const char *funcao;
    const char *subfuncao;
    // When null, the entity's staff unit is used and the monthly amount is also reduced by
    // entityShare.
    const char *codlo;
    // In whole reais; it is turned into cents later.
    qint64 monthly;
    // Settled the month after it is committed.
    bool settledNextMonth;
};

// Salaries and the employer's contributions everywhere; the institute's retirements and
// pensions besides.
std::vector<SampleFiscal::PersonnelAllocation> SampleFiscal::personnelAllocations(int empresa)
{
    // The two ordinary lines have no budget unit, so they follow the entity's staff unit and
    // share. The institute's two extra lines have their own units and keep their full amounts.
    std::vector<PersonnelAllocation> allocations = {
            {"11", "04", "122", nullptr, 180000, false},
            {"13", "04", "122", nullptr, 36000, true},
    };
    if (empresa == pensionInstitute) {
        allocations.push_back({"01", "09", "272", "010801", 30000, false});
        allocations.push_back({"03", "09", "272", "010802", 8000, false});
    }
    return allocations;
}

struct SampleFiscal::Statements
{
    // The allocation's SELECT takes organ, unit and power from the TABUNIDADE row of the given
    // budget unit, so a missing unit writes no allocation.
    explicit Statements(Connection &connection)
        : allocation(connection,
                     QStringLiteral(
                             "INSERT INTO DESDIS (FICHA, EMPRESA, ORGAO, UNIDADE, FUNCAO, "
                             "SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, "
                             "ELEMENTO, FONCODIGO, VINGRUPO, VINCODIGO, EXTRA, CODLO, "
                             "DOTAC, ALTDO, CREDITO, PODER) SELECT ?, ?, U.ORGAO, U.UNIDADE, ?, ?, "
                             "'0001', '2001', '3', '1', '90', ?, '0001', '001', '001', "
                             "'N', U.CODLO, ?, 0, 'OR', U.PODER FROM TABUNIDADE U "
                             "WHERE U.CODLO = ?"))
        , commitment(connection,
                     QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, CODIF, "
                                    "PRODU, CATEC, CATEC_STN, DESDOBRO, SUBDESDOBRO, VINGRUPO, "
                                    "VINCODIGO, DT_APURACAO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                    "'00', '01', '001', '001', ?)"))
        , settlement(connection,
                     QStringLiteral("INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, PRODU, VADEM) "
                                    "VALUES (?, 1, ?, ?, ?)"))
        , settlementHeader(connection, QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ) "
                                                      "VALUES (?, 1, ?)"))
        , payment(connection,
                  QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (PKEMP, NUMSUB, ORDPGSEQ, CONTA, "
                                 "NEMPG, DTLAN, VALOR) VALUES (?, 1, 1, ?, ?, ?, ?)"))
        , paymentView(
                  connection,
                  QStringLiteral("INSERT INTO VIEWVAPAG (PKEMP, DTPAG, VAPAG) VALUES (?, ?, ?)"))
    { }

    Query allocation;
    Query commitment;
    Query settlement;
    Query settlementHeader;
    Query payment;
    Query paymentView;
};

SampleFiscal::SampleFiscal(Connection &connection, int year)
    : m_connection(connection)
    , m_year(year)
{ }

QStringList SampleFiscal::dataScripts()
{
    return {QStringLiteral("fiscal.sql"), QStringLiteral("rgf.sql")};
}

void SampleFiscal::insert(const SampleScale &scale)
{
    TransactionGuard transaction(m_connection);
    Statements statements(m_connection);
    insertFundebDeductions(scale.months);
    insertPersonnel(statements, scale);
    insertPensionContributions(scale.months, scale.entities);
    insertConsortiumBalances(scale.months);
    SampleRgf(m_connection, m_year).insert(scale);
    transaction.commit();
}

// A deduction line of resource 0031 per transfer line; each month it takes a fifth of the
// line's collections, on the 10th.
void SampleFiscal::insertFundebDeductions(int months)
{
    // Transfer lines are revenue lines whose code is listed in RECORC_DEDUCOES and named in
    // RECTAB. They are read in FICHA order, so deduction numbers follow that order.
    Query transfers(m_connection,
                    QStringLiteral("SELECT D.FICHA, D.EMPRESA, D.CODRE, D.TIPO_TCE, D.TOTOR, "
                                   "T.NOMRE FROM RECDIS D INNER JOIN RECORC_DEDUCOES C ON "
                                   "C.CODRE = D.CODRE INNER JOIN RECTAB T ON T.CODRE = D.CODRE "
                                   "ORDER BY D.FICHA"));
    // Upserted, so transfer lines with the same code share one RECTAB row.
    Query code(m_connection,
               QStringLiteral("UPDATE OR INSERT INTO RECTAB (CODRE, NOMRE, TIPO, NIVEL, VALIDO) "
                              "VALUES (?, ?, 'A', 7, 'S') MATCHING (CODRE)"));
    Query line(m_connection,
               QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, TIPO_TCE, FONCODIGO, "
                              "VINGRUPO, VINCODIGO, EXTRA, TIPO, TOTOR) VALUES (?, ?, ?, ?, "
                              "'0031', '001', '031', 'N', 'A', ?)"));
    // Sums the transfer line's collections whose DTLAN falls in the month and divides by -5. For
    // example, 10.000,00 collected gives -2.000,00. Filtered on one FICHA and grouped by it, this
    // yields at most one row, and none in a month without collections.
    Query deduction(m_connection,
                    QStringLiteral("INSERT INTO RECEIT (FICHA, DTREC, DTLAN, VAREC, FICHADEDUZ) "
                                   "SELECT ?, ?, ?, CAST(SUM(R.VAREC) / -5 AS NUMERIC(15,2)), "
                                   "R.FICHA FROM RECEIT R WHERE R.FICHA = ? AND R.DTLAN BETWEEN "
                                   "? AND ? GROUP BY R.FICHA"));
    transfers.execute();
    int ficha = firstDeductionLine;
    while (transfers.next()) {
        // The transfer line's FICHA, stored as FICHADEDUZ on each deduction.
        const Value transfer = transfers.value(0);
        const QString deductionCode = fundebCode(transfers.value(2).toString());
        execute(code,
                {deductionCode,
                 (QStringLiteral("DEDUÇÃO FUNDEB - ") + transfers.value(5).toString()).left(60)});
        const Decimal forecast = transfers.value(4).toDecimal();
        // The forecast is a negative fifth: TOTOR 50.000,00 gives -10.000,00. The integer division
        // of the scaled value drops fractions of a cent.
        execute(line, {ficha, transfers.value(1), deductionCode, transfers.value(3),
                       Decimal(-forecast.scaledValue() / 5, forecast.scale())});
        for (int month = 1; month <= months; ++month) {
            const QDate first(m_year, month, 1);
            const QDate tenth(m_year, month, 10);
            // Dated on the 10th, covering collections from the first to the last day of the month.
            execute(deduction,
                    {ficha, tenth, tenth, transfer, first, first.addDays(first.daysInMonth() - 1)});
        }
        ++ficha;
    }
}

int SampleFiscal::payrollPerMonth(const SampleScale &scale)
{
    // One payroll commitment per 20 rows a month, and at least one: 45 rows gives 2, 10 gives 1.
    return qMax(1, scale.rowsPerMonth / 20);
}

qint64 SampleFiscal::payrollCommitments(int empresa, const SampleScale &scale)
{
    // The town hall with 12 months and 2 per month gives 2 × 12 × 2 = 48.
    return qint64(personnelAllocations(empresa).size()) * scale.months * payrollPerMonth(scale);
}

// Every entity has the town hall's allocations; the institute has more.
qint64 SampleFiscal::payrollCommitments(const SampleScale &scale)
{
    const qint64 ordinary = payrollCommitments(townHall, scale);
    const qint64 institute
            = scale.entities >= pensionInstitute ? payrollCommitments(pensionInstitute, scale) : 0;
    // Each entity is first counted as ordinary, then the institute's extra lines are added. With 6
    // entities, 12 months and 1 per month, ordinary is 24 and the institute 48, giving 24 × 6 + 24
    // = 168.
    return ordinary * scale.entities + (institute > 0 ? institute - ordinary : 0);
}

qint64 SampleFiscal::mostPayrollCommitmentsOfAnEntity(const SampleScale &scale)
{
    const qint64 institute
            = scale.entities >= pensionInstitute ? payrollCommitments(pensionInstitute, scale) : 0;
    // With fewer than 5 entities there is no institute, so the town hall's count is returned.
    return qMax(payrollCommitments(townHall, scale), institute);
}

void SampleFiscal::insertPersonnel(Statements &statements, const SampleScale &scale)
{
    for (int empresa = 1; empresa <= scale.entities; ++empresa) {
        const std::vector<PersonnelAllocation> allocations = personnelAllocations(empresa);
        // Each entity's payroll numbers start after payrollNempg and run on across its allocations
        // and months.
        int nempg = SampleKeys::payrollNempg;
        for (int k = 0; k < int(allocations.size()); ++k) {
            const PayrollLine line = insertAllocation(statements, empresa, k, allocations[k]);
            for (int month = 1; month <= scale.months; ++month)
                insertPayroll(statements, line, month, scale, nempg);
        }
    }
}

SampleFiscal::PayrollLine SampleFiscal::insertAllocation(Statements &statements, int empresa, int k,
                                                         const PersonnelAllocation &a)
{
    PayrollLine line;
    line.empresa = empresa;
    // Entity 2's lines are 260 and 261.
    line.ficha = SampleFicha::firstOf(empresa) + firstPersonnel + k;
    // Lines with their own unit take the full amount; the others take the entity's share.
    line.monthly = a.codlo ? a.monthly : entityShare(empresa, a.monthly);
    line.catec = QStringLiteral("3.1.90.%1.00").arg(QLatin1String(a.elemento));
    line.settledNextMonth = a.settledNextMonth;
    const QString codlo = a.codlo ? QString::fromLatin1(a.codlo) : staffUnit(empresa);
    execute(statements.allocation,
            {line.ficha, empresa, QString::fromLatin1(a.funcao), QString::fromLatin1(a.subfuncao),
             QString::fromLatin1(a.elemento), Decimal(line.monthly * 1300, 2), codlo});
    return line;
}

// The month's commitments of a personnel allocation, committed on the 5th and settled and paid
// on the 25th, or on the 10th of the next month; one settled after the last closed month stays
// open.
void SampleFiscal::insertPayroll(Statements &statements, const PayrollLine &line, int month,
                                 const SampleScale &scale, int &nempg)
{
    const int perMonth = payrollPerMonth(scale);
    const QDate committed(m_year, month, 5);
    // Lines settled the next month settle on the 10th of that month. December's would fall in the
    // next year, so its date is invalid and it stays open.
    const QDate settled = line.settledNextMonth
                                  ? (month < 12 ? QDate(m_year, month + 1, 10) : QDate())
                                  : QDate(m_year, month, 25);
    // A line also stays open when its settlement falls after the last closed month. With 6 months,
    // June's settled-next-month line settles in July, so it stays open.
    const bool open = !settled.isValid() || settled.month() > scale.months;
    const QString historico = QStringLiteral("Folha de pagamento de %1/%2 - %3")
                                      .arg(month, 2, 10, QLatin1Char('0'))
                                      .arg(m_year)
                                      .arg(line.catec);
    for (int row = 1; row <= perMonth; ++row) {
        // m_pkemp runs on across entities, allocations and months.
        const int pkemp = SampleKeys::payrollPkemp + ++m_pkemp;
        // The month's amount split over its commitments, a little different each month;
        // December pays the thirteenth salary too.
        const qint64 cents = line.monthly * 100 * (month == 12 ? 2 : 1)
                             * (100 + (month * 7 + row * 3 + line.empresa) % 9) / 100 / perMonth;
        const Decimal amount(cents, 2);
        execute(statements.commitment,
                {pkemp, ++nempg, line.ficha, committed, amount, payrollCreditor, historico,
                 line.catec, line.catec, QDate(m_year, month, 1)});
        // Open commitments get no settlement or payment rows.
        if (open)
            continue;
        execute(statements.settlement, {pkemp, settled, historico, amount});
        execute(statements.settlementHeader, {pkemp, pkemp});
        // Paid on the settlement day from the payroll account, with the matching VIEWVAPAG row.
        execute(statements.payment, {pkemp, payrollAccount, nempg, settled, amount});
        execute(statements.paymentView, {pkemp, settled, amount});
    }
}

// The institute collects its servants' contribution: 11% of each month's settled salaries.
void SampleFiscal::insertPensionContributions(int months, int entities)
{
    if (entities < pensionInstitute)
        return;
    Query line(m_connection,
               QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, TIPO_TCE, FONCODIGO, "
                              "VINGRUPO, VINCODIGO, EXTRA, TIPO, TOTOR) VALUES (?, ?, ?, '0801', "
                              "'0080', '001', '080', 'N', 'A', ?)"));
    // 180000 × 13 × 11 cents at scale 2 is 257.400,00, which is 11% of thirteen months of the town
    // hall's salary line.
    execute(line, {contributionLine, pensionInstitute, QString::fromLatin1(contributionCode),
                   Decimal(qint64(180000) * 13 * 11, 2)});
    // Sums every settlement of a salary commitment (CATEC 3.1.90.11.00) of any entity in the
    // month. Without GROUP BY the sum comes back as one null row when nothing matches, and HAVING
    // drops it, so such a month gets no collection.
    Query collection(m_connection,
                     QStringLiteral("INSERT INTO RECEIT (FICHA, DTREC, DTLAN, VAREC) "
                                    "SELECT ?, ?, ?, CAST(SUM(A.VADEM) * 0.11 AS NUMERIC(15,2)) "
                                    "FROM VIEWLIQ A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
                                    "WHERE B.CATEC = '3.1.90.11.00' AND A.DATAE BETWEEN ? AND ? "
                                    "HAVING SUM(A.VADEM) IS NOT NULL"));
    for (int month = 1; month <= months; ++month) {
        const QDate first(m_year, month, 1);
        const QDate last = first.addDays(first.daysInMonth() - 1);
        // Dated on the last day of the month.
        execute(collection, {contributionLine, last, last, first, last});
    }
}

// The town hall's share of the consortium's personnel expense, month by month.
void SampleFiscal::insertConsortiumBalances(int months)
{
    Query balance(m_connection,
                  QStringLiteral("INSERT INTO CONPLA_TCE_MES (BALCO, UG, MES, SALDO_FINAL, DEBIT, "
                                 "CREDI) VALUES (?, ?, ?, ?, 0, ?)"));
    const char *const accounts[] = {"853240101", "853240201", "853240202"};
    for (int k = 0; k < int(std::size(accounts)); ++k) {
        // SALDO_FINAL carries the running total, CREDI the month's amount, and DEBIT stays 0.
        qint64 saldo = 0;
        for (int month = 1; month <= months; ++month) {
            // Month 1 of the first account gives (5 mod 7) = 5, so 1200000 + 175000 = 1375000
            // cents, or 13.750,00. The second and third accounts take a half and a third of their
            // own figures.
            const qint64 cents = (1200000 + 35000 * ((month * 5 + k) % 7)) / (k + 1);
            saldo += cents;
            execute(balance, {QString::fromLatin1(accounts[k]), townHall, month, Decimal(saldo, 2),
                              Decimal(cents, 2)});
        }
    }
}
