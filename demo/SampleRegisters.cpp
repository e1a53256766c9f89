#include "SampleRegisters.h"

#include "SampleStatements.h"
#include "platform/db/Connection.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionGuard.h"

#include <vector>

namespace {

// The executive (entity 1) has the fixed accounts of the sample's scripts.
const int executive = 1;
const int accountsPerEntity = 2;

} // namespace

SampleRegisters::SampleRegisters(Connection &connection)
    : m_connection(connection)
{ }

void SampleRegisters::insert(const SampleScale &scale)
{
    TransactionGuard transaction(m_connection);
    setPowersAndUnits();
    for (int empresa = executive + 1; empresa <= scale.entities; ++empresa)
        insertBankAccounts(empresa);
    insertBalanceRecords(scale.months);
    transaction.commit();
}

// Every organ of the sample is of power 1. The council's budget unit is 03 01, every other
// entity's the administration's 02 01.
void SampleRegisters::setPowersAndUnits()
{
    Query(m_connection, QStringLiteral("UPDATE DESDIS SET PODER = 1")).execute();
    Query(m_connection, QStringLiteral("UPDATE TABEMPRESA SET TIPO_TCE4 = CASE WHEN EMPRESA = 2 "
                                       "THEN '0301' ELSE '0201' END"))
            .execute();
}

// Account k of entity e is number e * 10 + k of the state bank, on court ledger account
// "1111119" followed by that number: one free account and one of health (ASPS).
void SampleRegisters::insertBankAccounts(int empresa)
{
    Query account(m_connection,
                  QStringLiteral("INSERT INTO DESCON (CONTA, NOME, BALCO_TCE, CONTAC, BANCO, "
                                 "AGENCIA, ORGAO_TCE, UNIDADE_TCE, BALCO, EMPRESA) "
                                 "VALUES (?, ?, ?, ?, '041', '0310', '02', '01', '311110000', ?)"));
    Query detail(m_connection,
                 QStringLiteral("INSERT INTO DESCON_DETALHE (CONTA, BALCO_TCE, VINGRUPO, "
                                "VINCODIGO, FONCODIGO) VALUES (?, ?, '001', ?, ?)"));
    Query ledger(m_connection, QStringLiteral("INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO) "
                                              "VALUES (?, ?, 'A')"));
    for (int k = 1; k <= accountsPerEntity; ++k) {
        const int conta = empresa * 10 + k;
        const bool health = k == accountsPerEntity;
        const QString nome = health ? QStringLiteral("BANCO DO ESTADO - SAÚDE ASPS %1").arg(empresa)
                                    : QStringLiteral("BANCO DO ESTADO - MOVIMENTO %1").arg(empresa);
        const QString balcoTce = QStringLiteral("1111119%1").arg(conta);
        execute(account,
                {conta, nome, balcoTce,
                 QStringLiteral("06.%1.0-%2").arg(200000 + conta).arg(conta % 10), empresa});
        execute(detail, {conta, balcoTce, health ? QStringLiteral("040") : QStringLiteral("001"),
                         health ? QStringLiteral("0040") : QStringLiteral("0001")});
        execute(ledger, {balcoTce, nome});
    }
}

// One record of each account's court ledger account per entity and month: the opening, then
// the months already closed.
void SampleRegisters::insertBalanceRecords(int months)
{
    Query records(m_connection,
                  QStringLiteral("INSERT INTO CONPLA_TCE_MES (BALCO, UG, MES, SALDO_FINAL) "
                                 "SELECT DISTINCT D.BALCO_TCE, C.EMPRESA, CAST(? AS SMALLINT), "
                                 "CAST(? AS NUMERIC(15,2)) FROM DESCON C "
                                 "INNER JOIN DESCON_DETALHE D ON D.CONTA = C.CONTA "
                                 "WHERE C.EMPRESA IS NOT NULL"));
    for (int month = 0; month <= months; ++month)
        execute(records, {month, Decimal(qint64(1000000 + month * 12345), 2)});
}
