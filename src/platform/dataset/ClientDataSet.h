#pragma once

#include "platform/dataset/DataPacket.h"
#include "platform/dataset/FailedUpdate.h"
#include "platform/dataset/Field.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class Connection;
class DataSetProvider;

// Options of Locate.
enum class LocateOption { CaseSensitive, CaseInsensitive };

// Which fields locate a row when changes are applied: the key fields only, or every field
// (blobs and memos excepted) with its original value, nulls as IS NULL. AllFields is the
// default, as on the platform.
enum class UpdateMode { KeyFieldsOnly, AllFields };

// An in-memory table: field definitions, rows, a cursor, an edit buffer and a change log.
// Filled from a SELECT on a connection (SetConnection, SetCommandText, Open), from a data
// packet (LoadFromFile, LoadFromBytes) or empty from run-time definitions (CreateDataSet).
// Posted changes stay in the change log until ApplyUpdates stores them in the statement's
// table, CancelUpdates drops them or MergeChangeLog accepts them. The dataset owns its fields
// and rows; the connection and any lookup datasets are not owned.
class ClientDataSet
{
public:
    enum class State { Inactive, Browse, Edit, Insert, CalcFields };
    using Hook = std::function<void(ClientDataSet &dataSet)>;
    using Filter = std::function<bool(const ClientDataSet &dataSet)>;

    explicit ClientDataSet(const QString &name = QString());
    ~ClientDataSet();
    ClientDataSet(const ClientDataSet &) = delete;
    ClientDataSet &operator=(const ClientDataSet &) = delete;

    const QString &Name() const { return m_name; }

    // Field definitions used by CreateDataSet. For Open, data fields defined here are persistent
    // fields (only they are read, each from the column of its name) and calculated and lookup
    // fields are added to the statement's columns.
    void AddFieldDef(const FieldDef &definition);
    void ClearFieldDefs();
    const std::vector<FieldDef> &FieldDefs() const { return m_fieldDefs; }
    void CreateDataSet();

    // Provider: the SELECT (":NAME" parameters) run on the connection by Open.
    void SetConnection(Connection *connection);
    void SetCommandText(const QString &sql);
    QString CommandText() const;
    void SetParam(const QString &name, const Value &value);
    // The table changes are applied to; by default the table the statement's columns read.
    void SetTableName(const QString &tableName);
    QString TableName() const;
    void SetUpdateMode(UpdateMode mode);
    // Names the key fields (";"-separated) instead of the table's primary key.
    void SetKeyFields(const QString &fieldNames);
    // Runs the statement again, keeping the cursor on the same record number. No pending
    // changes may stand.
    void Refresh();

    void Open();
    void Close();
    // Records read by Open and by each GetNextPacket; -1 (the default) reads all at once. The
    // records not yet read come on demand: Next past the last record read, Last, Locate,
    // FindKey and an index order read them.
    void SetPacketRecords(int count) { m_packetRecords = count; }
    int PacketRecords() const { return m_packetRecords; }
    // Appends the next packet of records and returns how many came.
    int GetNextPacket();
    bool MoreRecordsAvailable() const;
    bool Active() const { return m_state != State::Inactive; }
    State DataSetState() const { return m_state; }

    void First();
    void Last();
    void Next();
    void Prior();
    bool Eof() const { return m_eof; }
    bool Bof() const { return m_bof; }
    // 1-based number of the current record in the dataset's order; 0 when there is none.
    int RecNo() const;
    void SetRecNo(int recNo);
    int RecordCount() const;
    bool IsEmpty() const { return RecordCount() == 0; }

    void Insert();
    void Append();
    // On an empty dataset Edit starts an insert.
    void Edit();
    void Post();
    void Cancel();
    void Delete();

    int FieldCount() const { return int(m_fields.size()); }
    Field &Fields(int index) const { return *m_fields.at(index); }
    Field *FindField(QStringView name) const;
    // Throws DataSetError "Field 'X' not found".
    Field &FieldByName(QStringView name) const;

    void SetBeforePost(Hook hook) { m_beforePost = std::move(hook); }
    void SetAfterPost(Hook hook) { m_afterPost = std::move(hook); }
    void SetBeforeInsert(Hook hook) { m_beforeInsert = std::move(hook); }
    void SetAfterInsert(Hook hook) { m_afterInsert = std::move(hook); }
    // Survives reopening: the hook belongs to the field name.
    void SetOnFieldChange(const QString &fieldName, FieldChangeHook hook);
    // Fills the calculated fields of the record; runs when a record is posted or loaded.
    void SetOnCalcFields(Hook hook) { m_onCalcFields = std::move(hook); }

    // Orders the records by these fields (";"-separated); empty keeps the insertion order.
    // Clears IndexName.
    void SetIndexFieldNames(const QString &fieldNames);
    QString IndexFieldNames() const
    {
        return m_indexName.isEmpty() ? m_indexFieldNames.join(QLatin1Char(';')) : QString();
    }
    // Named indexes: fields (";"-separated) and direction. SetIndexName orders the records by
    // one (empty: insertion order) and clears IndexFieldNames; an unknown name throws
    // DataSetError "Index 'X' not found".
    enum class IndexOrder { Ascending, Descending };
    struct IndexDef
    {
        QString name;
        QString fields;
        IndexOrder order = IndexOrder::Ascending;
    };
    void AddIndex(const IndexDef &definition);
    const IndexDef *FindIndex(const QString &name) const;
    void SetIndexName(const QString &name);
    const QString &IndexName() const { return m_indexName; }
    // Moves to the first record whose leading index fields equal keyValues.
    bool FindKey(const QList<Value> &keyValues);
    bool Locate(const QString &fieldNames, const QList<Value> &values,
                LocateOption option = LocateOption::CaseSensitive);
    // Rows hidden by a filter are skipped while Filtered is on.
    void SetFilter(Filter filter);
    void SetFiltered(bool filtered);
    bool Filtered() const { return m_filtered; }
    // Whether the last value given to a field was refused by its change hook (and the old value
    // kept).
    bool LastChangeRefused() const { return m_lastChangeRefused; }
    // Enforces unique values of these fields on Post ("Key violation"); empty for none.
    void SetUniqueKeyFields(const QString &fieldNames);

    // Rows with a pending change, including rows stored inside a transaction that the dataset
    // did not start and whose end it has not yet seen (see UpdateResolver).
    int ChangeCount() const;
    void CancelUpdates();
    // Drops the pending change of the current record (an edit in progress is cancelled first):
    // a changed record gets its earlier values back, an inserted one goes.
    void RevertRecord();
    void MergeChangeLog();
    // Stores the change log in the table and returns the number of rows that failed. See
    // UpdateResolver for maxErrors, transactions and reconcile.
    int ApplyUpdates(int maxErrors);
    void SetOnReconcileError(ReconcileHandler handler) { m_onReconcileError = std::move(handler); }
    // While ApplyUpdates stores a row: the field's value in that row as read from the table (as
    // entered, for an inserted row), so that a wait on it can name the record; null otherwise.
    Value AppliedRowValue(const QString &fieldName) const;

    // XML data packets. Loading replaces the definitions and rows and opens the dataset.
    void SaveToFile(const QString &path) const;
    QByteArray SaveToBytes() const;
    void LoadFromFile(const QString &path);
    void LoadFromBytes(const QByteArray &bytes);

    // The dataset's contents; LoadPacket opens the dataset on them.
    DataPacket ToPacket() const;
    void LoadPacket(DataPacket packet);

    // Read access to any visible record without moving the cursor (for item models).
    Value RecordValue(int recordIndex, int fieldIndex) const;

    // Used by Field.
    Value fieldValue(int fieldIndex) const;
    Value oldFieldValue(int fieldIndex) const;
    void setFieldValue(int fieldIndex, const Value &value);

private:
    friend class UpdateResolver;

    DataSetProvider &provider();
    void checkActive() const;
    void checkBrowseMode();
    void buildFields(const std::vector<FieldDef> &definitions);
    void openRows(std::vector<DataSetRow> rows);
    void addFetchedRows(std::vector<DataSetRow> rows);
    void fetchAllRows();
    void rebuildView();
    void orderBy(const QStringList &fieldNames);
    bool rowVisible(const DataSetRow &row) const;
    int compareRows(const std::vector<Value> &left, const std::vector<Value> &right) const;
    void placeInView(DataSetRow *row, int position);
    void moveTo(int viewIndex);
    DataSetRow *currentRow() const;
    void startEditing(State state, int insertAt);
    void checkRequiredFields() const;
    void checkUniqueKey() const;
    void storeBuffer();
    const FieldChangeHook *changeHook(const Field &field) const;
    void calculateFields(std::vector<Value> &values);
    void fillLookupFields(std::vector<Value> &values) const;
    Value lookupValue(const QString &keyFields, const QList<Value> &keys,
                      const QString &resultField) const;
    std::vector<int> fieldIndexes(const QString &fieldNames) const;
    std::vector<int> fieldIndexes(const QStringList &fieldNames) const;
    int findInView(const std::vector<int> &fields, const QList<Value> &values,
                   LocateOption option) const;
    // Changed rows in the order their changes were made.
    std::vector<DataSetRow *> changedRows() const;
    static void acceptRow(DataSetRow &row);
    // Drops the row's pending change; an inserted row leaves the dataset.
    void revertRow(DataSetRow &row);
    void releaseRows();

    QString m_name;
    std::vector<FieldDef> m_fieldDefs;
    std::vector<std::unique_ptr<Field>> m_fields;
    std::vector<std::unique_ptr<DataSetRow>> m_rows;
    // An apply in progress works on its rows while the engine stores them, and the window's
    // events are handled meanwhile: rows that an event closes or reads the dataset away from
    // are kept here until the last apply has ended, as are the rows of an earlier read.
    int m_applies = 0;
    std::vector<std::unique_ptr<DataSetRow>> m_rowsOfApplies;
    // Counts the dataset's reads and closes: a packet whose read was overtaken by one is dropped.
    quint64 m_reads = 0;
    std::vector<DataSetRow *> m_view;
    int m_cursor = -1;
    bool m_eof = true;
    bool m_bof = true;
    State m_state = State::Inactive;
    std::vector<Value> m_buffer;
    int m_insertAt = -1;
    std::vector<Value> *m_calcValues = nullptr;
    quint64 m_changeCounter = 0;
    int m_packetRecords = -1;

    // The fields the records are ordered by, from IndexFieldNames or the named index.
    QStringList m_indexFieldNames;
    QString m_indexName;
    bool m_indexDescending = false;
    std::vector<IndexDef> m_indexDefs;
    QStringList m_uniqueKeyFields;
    Filter m_filter;
    bool m_filtered = false;

    Hook m_beforePost;
    Hook m_afterPost;
    Hook m_beforeInsert;
    Hook m_afterInsert;
    Hook m_onCalcFields;
    std::vector<std::pair<QString, FieldChangeHook>> m_fieldChangeHooks;
    bool m_lastChangeRefused = false;
    ReconcileHandler m_onReconcileError;
    const DataSetRow *m_appliedRow = nullptr;
    std::unique_ptr<DataSetProvider> m_provider;
};
