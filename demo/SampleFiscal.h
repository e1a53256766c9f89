#pragma once

#include "SampleScale.h"

#include <QString>
#include <QStringList>

#include <vector>

class Connection;

// What the fiscal statements read of a sample year, on top of the year SampleDatabase built
// and the fixed rows of fiscal.sql and rgf.sql: the FUNDEB deduction lines (resource 0031) that
// take a fifth of each month's collections of the transfers, the pension institute's contribution
// revenue, each entity's personnel expense committed and settled month by month (the employer's
// contributions settled the month after, so the last month's stay open), the institute's
// retirements and pensions in its units of court codes 05 and 07, the balances of the public
// consortium's accounts, and the movements of the RGF annexes (SampleRgf). Derived from the
// month and entity numbers, so a build is the same every time.
class SampleFiscal
{
public:
    SampleFiscal(Connection &connection, int year);

    // The fixed rows, in the demo folder.
    static QStringList dataScripts();

    void insert(const SampleScale &scale);
    // The payroll commitments of a year of that scale: of an entity, of all, and of the entity
    // with the most.
    static qint64 payrollCommitments(int empresa, const SampleScale &scale);
    static qint64 payrollCommitments(const SampleScale &scale);
    static qint64 mostPayrollCommitmentsOfAnEntity(const SampleScale &scale);

private:
    struct Statements;
    struct PersonnelAllocation;
    struct PayrollLine
    {
        int empresa = 0;
        int ficha = 0;
        // In reais.
        qint64 monthly = 0;
        QString catec;
        bool settledNextMonth = false;
    };

    static int payrollPerMonth(const SampleScale &scale);
    void insertFundebDeductions(int months);
    static std::vector<PersonnelAllocation> personnelAllocations(int empresa);
    void insertPersonnel(Statements &statements, const SampleScale &scale);
    PayrollLine insertAllocation(Statements &statements, int empresa, int k,
                                 const PersonnelAllocation &allocation);
    void insertPayroll(Statements &statements, const PayrollLine &line, int month,
                       const SampleScale &scale, int &nempg);
    void insertPensionContributions(int months, int entities);
    void insertConsortiumBalances(int months);

    Connection &m_connection;
    int m_year;
    int m_pkemp = 0;
};
