#pragma once

#include "SampleScale.h"

#include <QDate>
#include <QString>

class Connection;
class Query;

// The sample municipality's expenditure year on top of the registers of expenditure.sql: per
// entity a set of budget allocations (DESDIS); per entity and closed month rowsPerMonth
// commitments (DESPES), each settled a few days later with an invoice (VIEWLIQ, DESSUB, NOTA)
// and paid from one of the bank accounts (RATEIO_PAGAMENTO), all within its month. Amounts
// and choices are derived from the row numbers, so a build is the same every time.
class SampleExpenditure
{
public:
    SampleExpenditure(Connection &connection, int year);

    void insert(const SampleScale &scale);
    // After insert(): per entity, a quarter of its first commitment annulled a month later
    // (a negative line of the same number), and a commitment of the year before (ANO_RESTO)
    // settled and paid in this year.
    void insertAnnulmentsAndCarryOvers(const SampleScale &scale);

private:
    struct Statements;

    void insertAllocations(Statements &statements, int empresa);
    void insertCommitment(Statements &statements, int empresa, int month, int row, int nempg);
    void insertAnnulment(int empresa, int months);
    void insertCarryOver(Statements &statements, int empresa);

    Connection &m_connection;
    int m_year;
    int m_pkemp = 0;
};
