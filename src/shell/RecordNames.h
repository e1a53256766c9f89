#pragma once

#include <QString>

// How a wait for a held row and its locked-record text name the sent-status records, as the
// clerk knows them from the lists: a tender by its process number ("licitação 000056/19"), a
// contract by its number ("contrato C001/19").
namespace RecordNames {

QString tender(const QString &processNumber);
QString contract(const QString &number);

} // namespace RecordNames
