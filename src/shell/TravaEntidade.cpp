#include "TravaEntidade.h"

#include "shell/Tdm.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/ConversionError.h"
#include "platform/dataset/FieldValue.h"

namespace {

// The lock-date column of a lock kind; empty for an unknown kind.
QString lockColumn(const QString &Tipo)
{
    if (Tipo == u"TRA")
        return QStringLiteral("TRAVA");
    if (Tipo == u"TDO")
        return QStringLiteral("TRAVADIARIO");
    return {};
}

int entityCode(const QString &Empresa)
{
    bool ok = false;
    const int code = Empresa.trimmed().toInt(&ok);
    if (!ok)
        throw ConversionError::invalidInteger(Empresa);
    return code;
}

// Opens the dataset when closed and moves to the entity's row.
bool findEntity(ClientDataSet &locks, const QString &Empresa)
{
    if (!locks.Active())
        locks.Open();
    locks.SetIndexFieldNames(QStringLiteral("EMPRESA"));
    return locks.FindKey({Value(entityCode(Empresa))});
}

// Stores the posted change (no error limit) and reads the table again. A refused change leaves
// the change log, so the dataset keeps showing what the database holds.
void storeChange(ClientDataSet &locks)
{
    try {
        locks.ApplyUpdates(-1);
    } catch (...) {
        locks.CancelUpdates();
        throw;
    }
    locks.Refresh();
}

} // namespace

void LiberaTravaEntidade(ClientDataSet &CdsTravaEntidade, const QString &Tipo,
                         const QString &Empresa)
{
    if (!findEntity(CdsTravaEntidade, Empresa))
        return;
    const QString column = lockColumn(Tipo);
    if (column.isEmpty() || CdsTravaEntidade.FieldByName(column).IsNull())
        return;
    CdsTravaEntidade.Edit();
    CdsTravaEntidade.FieldByName(column).Clear();
    CdsTravaEntidade.Post();
    storeChange(CdsTravaEntidade);
}

void GravaTravaEntidade(ClientDataSet &CdsTravaEntidade, const QString &Tipo,
                        const QString &Empresa, const QString &Data)
{
    if (!findEntity(CdsTravaEntidade, Empresa) || Data.isEmpty())
        return;
    const QDate date = FieldValue::fromText(FieldType::Date, 0, Data).toDate();
    const QString column = lockColumn(Tipo);
    if (column.isEmpty())
        return;
    const Field &stored = CdsTravaEntidade.FieldByName(column);
    if (!stored.IsNull() && stored.AsDate() > date)
        return;
    CdsTravaEntidade.Edit();
    CdsTravaEntidade.FieldByName(column).SetAsString(Data);
    CdsTravaEntidade.Post();
    storeChange(CdsTravaEntidade);
}

void LiberaTravaEntidade(const QString &Tipo, const QString &Empresa)
{
    LiberaTravaEntidade(dm->CdsTravaEntidade, Tipo, Empresa);
}

void GravaTravaEntidade(const QString &Tipo, const QString &Empresa, const QString &Data)
{
    GravaTravaEntidade(dm->CdsTravaEntidade, Tipo, Empresa, Data);
}

QString storedLockDate(ClientDataSet &CdsTravaEntidade, const QString &Tipo, const QString &Empresa)
{
    if (CdsTravaEntidade.Active())
        CdsTravaEntidade.Refresh();
    const QString column = lockColumn(Tipo);
    if (!findEntity(CdsTravaEntidade, Empresa) || column.isEmpty())
        return {};
    return CdsTravaEntidade.FieldByName(column).AsString();
}
