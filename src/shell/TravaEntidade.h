#pragma once

#include <QString>

class ClientDataSet;

// The lock dates the accounting product keeps per entity: TABEMPRESA.TRAVA (general lock, kind
// "TRA") and TABEMPRESA.TRAVADIARIO (journal lock, kind "TDO"), read and written through the
// lock-date dataset of the main data module (rows of TABEMPRESA indexed on EMPRESA). Any other
// kind selects no date and changes nothing. Each change is applied at once and the dataset is
// refreshed, so later calls see the stored state; the apply commits on its own unless the
// connection is in a transaction, which then keeps or undoes the change when it ends. A change
// the database refuses is dropped from the dataset's change log and its error reaches the caller.

// Empties that lock date of the entity (code as text); an empty date or an unknown entity
// applies nothing.
void LiberaTravaEntidade(ClientDataSet &CdsTravaEntidade, const QString &Tipo,
                         const QString &Empresa);

// Writes Data (dd/mm/yyyy) into that lock date unless the stored date is later. An empty Data
// or an unknown entity changes nothing; a Data that is not a date raises ConversionError.
void GravaTravaEntidade(ClientDataSet &CdsTravaEntidade, const QString &Tipo,
                        const QString &Empresa, const QString &Data);

// The same over the main data module's dm->CdsTravaEntidade.
void LiberaTravaEntidade(const QString &Tipo, const QString &Empresa);
void GravaTravaEntidade(const QString &Tipo, const QString &Empresa, const QString &Data);

// The lock date as the database holds it now (dd/mm/yyyy, empty when there is none, the kind is
// unknown or the entity is missing). Refreshes the dataset first when it is open.
QString storedLockDate(ClientDataSet &CdsTravaEntidade, const QString &Tipo,
                       const QString &Empresa);
