#pragma once

#include "platform/dataset/FieldDef.h"
#include "platform/db/Value.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>

class ClientDataSet;
class Field;

// What a field's change hook decides: keep the new value, or put the old value back and
// abandon the change without an error.
enum class FieldChange { Accept, Reject };

// Called after a field of the record being edited took a new value, with the value it replaced.
using FieldChangeHook = std::function<FieldChange(Field &field, const Value &oldValue)>;

// One field of a client dataset: a handle on the value of the dataset's current record (or of
// the record being edited). Owned by its dataset; valid while the dataset's fields stand.
class Field
{
public:
    Field(ClientDataSet &dataSet, int index, FieldDef definition);

    const QString &FieldName() const { return m_definition.name; }
    FieldType DataType() const { return m_definition.type; }
    FieldKind Kind() const { return m_definition.kind; }
    int Size() const { return m_definition.size; }
    int Index() const { return m_index; }
    const FieldDef &Definition() const { return m_definition; }
    bool IsKey() const { return m_definition.key; }
    void SetKey(bool key) { m_definition.key = key; }
    bool ReadOnly() const { return m_definition.readOnly; }
    void SetReadOnly(bool readOnly) { m_definition.readOnly = readOnly; }
    bool Required() const { return m_definition.required; }
    void SetRequired(bool required) { m_definition.required = required; }
    ClientDataSet &DataSet() const { return *m_dataSet; }

    Value AsValue() const;
    void SetValue(const Value &value);
    // The value the current record had when it was loaded or last applied.
    Value OldValue() const;

    QString AsString() const;
    void SetAsString(const QString &text);
    int AsInteger() const;
    void SetAsInteger(int value);
    qint64 AsLargeInt() const;
    void SetAsLargeInt(qint64 value);
    double AsFloat() const;
    void SetAsFloat(double value);
    Decimal AsDecimal() const;
    void SetAsDecimal(const Decimal &value);
    QDate AsDate() const;
    void SetAsDate(const QDate &value);
    QDateTime AsDateTime() const;
    void SetAsDateTime(const QDateTime &value);
    bool AsBoolean() const;
    void SetAsBoolean(bool value);
    QByteArray AsBytes() const;
    void SetAsBytes(const QByteArray &value);

    bool IsNull() const;
    void Clear();

private:
    ClientDataSet *m_dataSet;
    int m_index;
    FieldDef m_definition;
};
