/*
 * Keeps every fetched, inserted, edited and deleted row in m_rows, each with its status, original
 * values and change order, and shows a filtered, optionally index-sorted list of them (m_view)
 * that a cursor moves over. Rows arrive through a provider that is created on first use, either
 * all at once or in packets that are fetched as navigation reaches the end. Edits go into m_buffer
 * and become rows only on Post. The change log then drives ApplyUpdates through UpdateResolver, or
 * is undone by CancelUpdates and RevertRecord, or is accepted by MergeChangeLog. Fields are always
 * built before rows are opened, and the view is rebuilt after any change to the rows, the filter
 * or the order.
 */
#include "ClientDataSet.h"

#include "platform/dataset/DataSetError.h"
#include "platform/dataset/DataSetProvider.h"
#include "platform/dataset/FieldValue.h"
#include "platform/dataset/UpdateResolver.h"
#include "platform/dataset/XmlDataPacket.h"

#include <QFile>
#include <QScopeGuard>

#include <algorithm>
#include <iterator>

namespace {

// Empty parts are dropped and each name is trimmed, so "A;;B" gives A and B; a part made only of
// spaces stays in the list as an empty name.
QStringList splitFieldNames(const QString &fieldNames)
{
    QStringList names;
    for (const QString &name : fieldNames.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        names.append(name.trimmed());
    return names;
}

} // namespace

ClientDataSet::ClientDataSet(const QString &name)
    : m_name(name)
{ }

ClientDataSet::~ClientDataSet() = default;

void ClientDataSet::AddFieldDef(const FieldDef &definition)
{
    m_fieldDefs.push_back(definition);
}

void ClientDataSet::ClearFieldDefs()
{
    m_fieldDefs.clear();
}

// Builds an empty, browsable dataset from the field definitions added so far, without asking the
// provider for anything.
void ClientDataSet::CreateDataSet()
{
    Close();
    buildFields(m_fieldDefs);
    openRows({});
}

// The getters below return empty strings while no setter has created the provider.
DataSetProvider &ClientDataSet::provider()
{
    if (!m_provider)
        m_provider = std::make_unique<DataSetProvider>();
    return *m_provider;
}

void ClientDataSet::SetConnection(Connection *connection)
{
    provider().setConnection(connection);
}

void ClientDataSet::SetCommandText(const QString &sql)
{
    provider().setCommandText(sql);
}

QString ClientDataSet::CommandText() const
{
    return m_provider ? m_provider->commandText() : QString();
}

void ClientDataSet::SetParam(const QString &name, const Value &value)
{
    provider().setParam(name, value);
}

void ClientDataSet::SetTableName(const QString &tableName)
{
    provider().setTableName(tableName);
}

QString ClientDataSet::TableName() const
{
    return m_provider ? m_provider->tableName() : QString();
}

void ClientDataSet::SetUpdateMode(UpdateMode mode)
{
    provider().setUpdateMode(mode);
}

void ClientDataSet::SetKeyFields(const QString &fieldNames)
{
    provider().setKeyFields(splitFieldNames(fieldNames));
}

void ClientDataSet::Open()
{
    if (Active())
        return;
    if (!m_provider || !m_provider->canFetch())
        throw DataSetError::missingData();
    // An index order needs every record.
    const int packetRecords = m_indexFieldNames.isEmpty() ? m_packetRecords : -1;
    DataPacket packet = m_provider->fetch(m_fieldDefs, m_name, packetRecords);
    buildFields(packet.fields);
    openRows(std::move(packet.rows));
}

// Returns the number of rows added. It returns 0 when nothing more is available, or when the
// dataset was closed or reopened during the fetch.
int ClientDataSet::GetNextPacket()
{
    checkActive();
    if (!MoreRecordsAvailable())
        return 0;
    // The definitions are taken from the live fields, so the new rows are laid out like the rows
    // already loaded.
    std::vector<FieldDef> fields;
    for (const auto &field : m_fields)
        fields.push_back(field->Definition());
    const quint64 read = m_reads;
    std::vector<DataSetRow> rows = m_provider->fetchRows(fields, m_packetRecords);
    // An event handled while the engine read closed the dataset or read it again.
    if (read != m_reads)
        return 0;
    const int count = int(rows.size());
    addFetchedRows(std::move(rows));
    return count;
}

bool ClientDataSet::MoreRecordsAvailable() const
{
    return Active() && m_provider && m_provider->hasMoreRows();
}

void ClientDataSet::fetchAllRows()
{
    // The packet size is only lowered for this one fetch and then restored for later packets.
    const int packetRecords = m_packetRecords;
    m_packetRecords = -1;
    GetNextPacket();
    m_packetRecords = packetRecords;
}

void ClientDataSet::Close()
{
    if (m_provider)
        m_provider->closeCursor();
    m_state = State::Inactive;
    releaseRows();
    m_view.clear();
    m_buffer.clear();
    m_cursor = -1;
    m_eof = m_bof = true;
}

void ClientDataSet::Refresh()
{
    checkActive();
    // The position comes back by record number, clamped to the new count: a dataset on record 7
    // that reopens with 5 loaded rows lands on record 5.
    const int recNo = RecNo();
    Close();
    Open();
    if (recNo > 0)
        SetRecNo(std::min(recNo, RecordCount()));
}

void ClientDataSet::checkActive() const
{
    if (!Active())
        throw DataSetError::closedDataSet();
}

void ClientDataSet::buildFields(const std::vector<FieldDef> &definitions)
{
    m_fields.clear();
    // A field's index is its position in every row's values vector.
    for (const FieldDef &definition : definitions)
        m_fields.push_back(std::make_unique<Field>(*this, int(m_fields.size()), definition));
    if (m_provider)
        m_provider->markKeyFields(m_fields);
}

// The state is set to Browse before First, because First checks that the dataset is active. The
// explicit rebuildView is needed because addFetchedRows skips the rebuild while the dataset is
// inactive.
void ClientDataSet::openRows(std::vector<DataSetRow> rows)
{
    releaseRows();
    m_cursor = -1;
    addFetchedRows(std::move(rows));
    m_state = State::Browse;
    rebuildView();
    First();
}

// The rows join the end of the dataset; the current record stays current.
void ClientDataSet::addFetchedRows(std::vector<DataSetRow> rows)
{
    for (DataSetRow &row : rows) {
        auto stored = std::make_unique<DataSetRow>(std::move(row));
        // Rows are padded to the field count so calculated and lookup fields have slots. For an
        // unchanged row, the original is copied after the calculation so that it holds the
        // computed values too.
        stored->values.resize(m_fields.size());
        calculateFields(stored->values);
        if (stored->status == RowStatus::Unchanged)
            stored->original = stored->values;
        else if (!stored->original.empty())
            stored->original.resize(m_fields.size());
        // The counter is raised to the highest loaded change order, so later edits sort after
        // loaded changes.
        m_changeCounter = std::max(m_changeCounter, stored->changeOrder);
        m_rows.push_back(std::move(stored));
    }
    if (m_state != State::Inactive)
        rebuildView();
}

// Deleted and removed rows are never visible. The filter reads this row through the CalcFields
// state, which points field reads at row.values, and the previous state is then restored.
bool ClientDataSet::rowVisible(const DataSetRow &row) const
{
    if (row.status == RowStatus::Deleted || row.removed)
        return false;
    if (!m_filtered || !m_filter)
        return true;
    ClientDataSet &self = const_cast<ClientDataSet &>(*this);
    std::vector<Value> *previous = self.m_calcValues;
    const State previousState = m_state;
    self.m_calcValues = const_cast<std::vector<Value> *>(&row.values);
    self.m_state = State::CalcFields;
    const bool visible = m_filter(*this);
    self.m_calcValues = previous;
    self.m_state = previousState;
    return visible;
}

// The first index field that differs decides the order. Example: with index "A;B", the rows (1,5)
// and (1,3) tie on A, B gives a positive result, and a descending index turns it negative.
int ClientDataSet::compareRows(const std::vector<Value> &left,
                               const std::vector<Value> &right) const
{
    for (int field : fieldIndexes(m_indexFieldNames)) {
        const int order = FieldValue::compare(left.at(field), right.at(field));
        if (order != 0)
            return m_indexDescending ? -order : order;
    }
    return 0;
}

void ClientDataSet::rebuildView()
{
    // The current row is looked up after the rebuild. If the filter hides it now, the cursor goes
    // to the first visible row, or to -1 when none is left.
    DataSetRow *current = currentRow();
    m_view.clear();
    for (const auto &row : m_rows) {
        if (rowVisible(*row))
            m_view.push_back(row.get());
    }
    if (!m_indexFieldNames.isEmpty()) {
        // The stable sort keeps the storage order among rows with equal keys.
        std::stable_sort(m_view.begin(), m_view.end(), [this](DataSetRow *a, DataSetRow *b) {
            return compareRows(a->values, b->values) < 0;
        });
    }
    const auto found = std::find(m_view.begin(), m_view.end(), current);
    if (found != m_view.end())
        moveTo(int(found - m_view.begin()));
    else
        moveTo(m_view.empty() ? -1 : 0);
}

// BOF and EOF start true only for an empty view; callers set them afterwards where needed.
void ClientDataSet::moveTo(int viewIndex)
{
    m_cursor = viewIndex;
    m_bof = m_eof = m_view.empty();
}

DataSetRow *ClientDataSet::currentRow() const
{
    if (m_cursor < 0 || m_cursor >= int(m_view.size()))
        return nullptr;
    return m_view.at(m_cursor);
}

// Navigating posts a pending edit or insert. If Post throws, the move does not happen.
void ClientDataSet::checkBrowseMode()
{
    checkActive();
    if (m_state == State::Edit || m_state == State::Insert)
        Post();
}

void ClientDataSet::First()
{
    checkBrowseMode();
    moveTo(m_view.empty() ? -1 : 0);
    m_bof = true;
}

void ClientDataSet::Last()
{
    checkBrowseMode();
    // Every row is fetched first, so the last row is the true last one and not the end of the
    // current packet.
    fetchAllRows();
    moveTo(int(m_view.size()) - 1);
    m_eof = true;
}

void ClientDataSet::Next()
{
    checkBrowseMode();
    m_bof = false;
    // At the last loaded row, packets are fetched until one adds a visible row or none remain; EOF
    // is set only after that.
    while (m_cursor + 1 == int(m_view.size()) && MoreRecordsAvailable())
        GetNextPacket();
    if (m_cursor + 1 < int(m_view.size()))
        ++m_cursor;
    else
        m_eof = true;
}

void ClientDataSet::Prior()
{
    checkBrowseMode();
    m_eof = false;
    if (m_cursor > 0)
        --m_cursor;
    else
        m_bof = true;
}

int ClientDataSet::RecNo() const
{
    // Record numbers start at 1; 0 means there is no current record.
    return currentRow() ? m_cursor + 1 : 0;
}

void ClientDataSet::SetRecNo(int recNo)
{
    checkBrowseMode();
    // Numbers outside 1 to the view size are ignored and the cursor stays where it is.
    if (recNo >= 1 && recNo <= int(m_view.size()))
        moveTo(recNo - 1);
}

int ClientDataSet::RecordCount() const
{
    return Active() ? int(m_view.size()) : 0;
}

void ClientDataSet::Insert()
{
    checkBrowseMode();
    if (m_beforeInsert)
        m_beforeInsert(*this);
    // The new record goes at the current position, or at 0 when the view is empty. Append uses the
    // end of the view instead. Both positions count only when no index order is set.
    startEditing(State::Insert, std::max(m_cursor, 0));
    if (m_afterInsert)
        m_afterInsert(*this);
}

void ClientDataSet::Append()
{
    checkBrowseMode();
    if (m_beforeInsert)
        m_beforeInsert(*this);
    startEditing(State::Insert, int(m_view.size()));
    if (m_afterInsert)
        m_afterInsert(*this);
}

void ClientDataSet::Edit()
{
    checkActive();
    if (m_state == State::Edit || m_state == State::Insert)
        return;
    // Editing an empty dataset turns into an insert.
    if (m_view.empty()) {
        Insert();
        return;
    }
    startEditing(State::Edit, m_cursor);
}

void ClientDataSet::startEditing(State state, int insertAt)
{
    // Edit starts from the current values, while an insert starts with all fields null.
    if (state == State::Edit)
        m_buffer = currentRow()->values;
    else
        m_buffer.assign(m_fields.size(), Value());
    m_insertAt = insertAt;
    m_state = state;
}

void ClientDataSet::Post()
{
    checkActive();
    if (m_state != State::Edit && m_state != State::Insert)
        throw DataSetError::notEditing();
    // The order matters here. The beforePost hook may still fill fields. Required fields are
    // checked next, and calculation runs before the key check so that calculated key fields are
    // compared. If any step throws, the dataset stays in Edit or Insert with its buffer.
    if (m_beforePost)
        m_beforePost(*this);
    checkRequiredFields();
    calculateFields(m_buffer);
    checkUniqueKey();
    storeBuffer();
    m_state = State::Browse;
    m_buffer.clear();
    if (m_afterPost)
        m_afterPost(*this);
}

void ClientDataSet::checkRequiredFields() const
{
    for (const auto &field : m_fields) {
        // Only data fields can be required; calculated and lookup fields are exempt.
        if (field->Required() && field->Kind() == FieldKind::Data
            && m_buffer.at(field->Index()).isNull())
            throw DataSetError::fieldRequired(field->FieldName());
    }
}

void ClientDataSet::checkUniqueKey() const
{
    if (m_uniqueKeyFields.isEmpty())
        return;
    const std::vector<int> fields = fieldIndexes(m_uniqueKeyFields);
    const DataSetRow *editing = m_state == State::Edit ? currentRow() : nullptr;
    // Every row that is not deleted is compared, including rows the filter hides. The row being
    // edited is skipped, so posting its own unchanged key is not a violation.
    for (const auto &row : m_rows) {
        if (row.get() == editing || row->status == RowStatus::Deleted)
            continue;
        const bool same = std::all_of(fields.begin(), fields.end(), [&](int field) {
            return FieldValue::compare(row->values.at(field), m_buffer.at(field)) == 0;
        });
        if (same)
            throw DataSetError::keyViolation();
    }
}

void ClientDataSet::storeBuffer()
{
    if (m_state == State::Insert) {
        auto row = std::make_unique<DataSetRow>();
        row->values = m_buffer;
        row->status = RowStatus::Inserted;
        row->changeOrder = ++m_changeCounter;
        DataSetRow *inserted = row.get();
        m_rows.push_back(std::move(row));
        placeInView(inserted, m_insertAt);
        return;
    }
    DataSetRow *row = currentRow();
    row->values = m_buffer;
    // The status is recomputed against the original values, so editing a row back to them makes it
    // Unchanged again. An Inserted row stays Inserted.
    if (row->status == RowStatus::Unchanged || row->status == RowStatus::Modified)
        row->status = row->values == row->original ? RowStatus::Unchanged : RowStatus::Modified;
    row->changeOrder = ++m_changeCounter;
    // The row is taken out of the view and placed again, so an index order still holds after its
    // key changes.
    m_view.erase(m_view.begin() + m_cursor);
    placeInView(row, m_cursor);
}

void ClientDataSet::placeInView(DataSetRow *row, int position)
{
    // A row the filter rejects stays stored but is not shown, and the cursor is clamped to the
    // last visible row.
    if (!rowVisible(*row)) {
        moveTo(std::min(m_cursor, int(m_view.size()) - 1));
        return;
    }
    if (!m_indexFieldNames.isEmpty()) {
        // Under an index, upper_bound places the row after all rows with equal keys and overrides
        // the requested position. Otherwise the position is clamped to 0..size, so an append to 4
        // rows lands at 4.
        const auto at = std::upper_bound(m_view.begin(), m_view.end(), row,
                                         [this](DataSetRow *a, DataSetRow *b) {
                                             return compareRows(a->values, b->values) < 0;
                                         });
        position = int(at - m_view.begin());
    }
    position = std::clamp(position, 0, int(m_view.size()));
    m_view.insert(m_view.begin() + position, row);
    moveTo(position);
}

void ClientDataSet::Cancel()
{
    checkActive();
    if (m_state == State::Edit || m_state == State::Insert) {
        m_state = State::Browse;
        m_buffer.clear();
    }
}

void ClientDataSet::Delete()
{
    checkActive();
    // During an insert, deleting only discards the new record.
    if (m_state == State::Insert) {
        Cancel();
        return;
    }
    Cancel();
    DataSetRow *row = currentRow();
    if (!row)
        throw DataSetError::emptyDataSet();
    m_view.erase(m_view.begin() + m_cursor);
    // An inserted row disappears entirely. Any other row becomes Deleted with its original values
    // restored, so the change log carries what was loaded.
    if (row->status == RowStatus::Inserted) {
        std::erase_if(m_rows, [row](const auto &stored) { return stored.get() == row; });
    } else {
        row->status = RowStatus::Deleted;
        row->values = row->original;
        row->changeOrder = ++m_changeCounter;
    }
    // The cursor keeps its index, clamped to the new end: deleting the last of 3 rows moves the
    // cursor from 2 to 1.
    moveTo(std::min(m_cursor, int(m_view.size()) - 1));
}

Field *ClientDataSet::FindField(QStringView name) const
{
    for (const auto &field : m_fields) {
        if (field->FieldName().compare(name, Qt::CaseInsensitive) == 0)
            return field.get();
    }
    return nullptr;
}

Field &ClientDataSet::FieldByName(QStringView name) const
{
    Field *field = FindField(name);
    if (!field)
        throw DataSetError::fieldNotFound(m_name, name.toString());
    return *field;
}

void ClientDataSet::SetOnFieldChange(const QString &fieldName, FieldChangeHook hook)
{
    // changeHook returns the first hook whose name matches, so a second hook for the same field is
    // never called.
    m_fieldChangeHooks.emplace_back(fieldName, std::move(hook));
}

const FieldChangeHook *ClientDataSet::changeHook(const Field &field) const
{
    for (const auto &[name, hook] : m_fieldChangeHooks) {
        if (name.compare(field.FieldName(), Qt::CaseInsensitive) == 0)
            return &hook;
    }
    return nullptr;
}

Value ClientDataSet::fieldValue(int fieldIndex) const
{
    // Precedence: first the values being calculated, then the edit buffer, then the current row,
    // and null when there is no current row.
    if (m_state == State::CalcFields && m_calcValues)
        return m_calcValues->at(fieldIndex);
    if (m_state == State::Edit || m_state == State::Insert)
        return m_buffer.at(fieldIndex);
    const DataSetRow *row = currentRow();
    return row ? row->values.at(fieldIndex) : Value();
}

Value ClientDataSet::oldFieldValue(int fieldIndex) const
{
    // Inserted rows and a record being inserted have no old value; for them the result is null.
    const DataSetRow *row = m_state == State::Insert ? nullptr : currentRow();
    if (!row || row->status == RowStatus::Inserted)
        return Value();
    return row->original.at(fieldIndex);
}

void ClientDataSet::setFieldValue(int fieldIndex, const Value &value)
{
    checkActive();
    Field &field = Fields(fieldIndex);
    const FieldDef &definition = field.Definition();
    // The value is normalised to the field's type, size and scale before any state check.
    const Value normalised = FieldValue::normalised(definition.type, definition.size,
                                                    definition.scale, value, definition.name);
    // During calculation, the value is written straight into the row being calculated, with no
    // read-only check and no change hook.
    if (m_state == State::CalcFields && m_calcValues) {
        m_calcValues->at(fieldIndex) = normalised;
        return;
    }
    if (m_state != State::Edit && m_state != State::Insert)
        throw DataSetError::notEditing();
    if (definition.readOnly)
        throw DataSetError::readOnlyField(definition.name);
    const Value old = m_buffer.at(fieldIndex);
    m_buffer.at(fieldIndex) = normalised;
    if (const FieldChangeHook *hook = changeHook(field)) {
        // A hook may set the field again; the outermost call's outcome is the one that stands.
        const bool refused = (*hook)(field, old) == FieldChange::Reject;
        if (refused)
            m_buffer.at(fieldIndex) = old;
        m_lastChangeRefused = refused;
    } else {
        m_lastChangeRefused = false;
    }
    // The lookup fields follow their key fields while the record is edited.
    fillLookupFields(m_buffer);
}

// Lookup fields are filled first so that OnCalcFields can read them. The state is restored on an
// exception as well before the exception is rethrown.
void ClientDataSet::calculateFields(std::vector<Value> &values)
{
    fillLookupFields(values);
    if (!m_onCalcFields)
        return;
    const State previous = m_state;
    m_state = State::CalcFields;
    m_calcValues = &values;
    try {
        m_onCalcFields(*this);
    } catch (...) {
        m_state = previous;
        m_calcValues = nullptr;
        throw;
    }
    m_state = previous;
    m_calcValues = nullptr;
}

void ClientDataSet::fillLookupFields(std::vector<Value> &values) const
{
    for (const auto &field : m_fields) {
        const FieldDef &definition = field->Definition();
        if (definition.kind != FieldKind::Lookup || !definition.lookupDataSet)
            continue;
        // The key values come from this dataset's key fields and are searched in the lookup
        // dataset's view. The result is null when no row matches or that dataset is closed.
        QList<Value> keys;
        for (int key : fieldIndexes(definition.keyFields))
            keys.append(values.at(key));
        values.at(field->Index()) = definition.lookupDataSet->lookupValue(
                definition.lookupKeyFields, keys, definition.lookupResultField);
    }
}

// Searches only the visible rows already loaded, case-sensitively, and returns the first match.
Value ClientDataSet::lookupValue(const QString &keyFields, const QList<Value> &keys,
                                 const QString &resultField) const
{
    if (!Active())
        return Value();
    const int found = findInView(fieldIndexes(keyFields), keys, LocateOption::CaseSensitive);
    if (found < 0)
        return Value();
    return m_view.at(found)->values.at(FieldByName(resultField).Index());
}

std::vector<int> ClientDataSet::fieldIndexes(const QString &fieldNames) const
{
    return fieldIndexes(splitFieldNames(fieldNames));
}

std::vector<int> ClientDataSet::fieldIndexes(const QStringList &fieldNames) const
{
    std::vector<int> indexes;
    for (const QString &name : fieldNames)
        indexes.push_back(FieldByName(name).Index());
    return indexes;
}

void ClientDataSet::SetIndexFieldNames(const QString &fieldNames)
{
    m_indexName.clear();
    // Field-name indexes are always ascending and drop any named index.
    m_indexDescending = false;
    orderBy(splitFieldNames(fieldNames));
}

void ClientDataSet::AddIndex(const IndexDef &definition)
{
    m_indexDefs.push_back(definition);
}

const ClientDataSet::IndexDef *ClientDataSet::FindIndex(const QString &name) const
{
    for (const IndexDef &definition : m_indexDefs) {
        if (definition.name.compare(name, Qt::CaseInsensitive) == 0)
            return &definition;
    }
    return nullptr;
}

void ClientDataSet::SetIndexName(const QString &name)
{
    // An empty name clears the order. An unknown name throws and leaves the current order in
    // place.
    const IndexDef *definition = name.isEmpty() ? nullptr : FindIndex(name);
    if (!name.isEmpty() && !definition)
        throw DataSetError(QStringLiteral("Index '%1' not found").arg(name));
    m_indexName = name;
    m_indexDescending = definition && definition->order == IndexOrder::Descending;
    orderBy(definition ? splitFieldNames(definition->fields) : QStringList());
}

void ClientDataSet::orderBy(const QStringList &fieldNames)
{
    m_indexFieldNames = fieldNames;
    if (Active()) {
        // The call checks the names and throws for an unknown one before any row is fetched. All
        // rows are then loaded, because sorting needs all of them. While the dataset is closed,
        // the names are only stored and take effect on Open.
        fieldIndexes(m_indexFieldNames);
        fetchAllRows();
        rebuildView();
    }
}

int ClientDataSet::findInView(const std::vector<int> &fields, const QList<Value> &values,
                              LocateOption option) const
{
    const bool ignoreCase = option == LocateOption::CaseInsensitive;
    for (int i = 0; i < int(m_view.size()); ++i) {
        bool match = true;
        // Only as many pairs as the shorter of the field and value lists are compared, so 2 fields
        // with 1 value compare only the first field. Each wanted value is normalised with size 0,
        // so its length is not cut.
        for (int k = 0; match && k < int(fields.size()) && k < values.size(); ++k) {
            const FieldDef &definition = Fields(fields[k]).Definition();
            const Value wanted = FieldValue::normalised(definition.type, 0, definition.scale,
                                                        values.at(k), definition.name);
            match = FieldValue::compare(m_view[i]->values.at(fields[k]), wanted, ignoreCase) == 0;
        }
        if (match)
            return i;
    }
    return -1;
}

bool ClientDataSet::FindKey(const QList<Value> &keyValues)
{
    checkBrowseMode();
    fetchAllRows();
    // The key values are matched against the leading index fields, one field per value.
    const std::vector<int> fields = fieldIndexes(m_indexFieldNames.mid(0, keyValues.size()));
    const int found = findInView(fields, keyValues, LocateOption::CaseSensitive);
    if (found >= 0)
        moveTo(found);
    return found >= 0;
}

bool ClientDataSet::Locate(const QString &fieldNames, const QList<Value> &values,
                           LocateOption option)
{
    checkBrowseMode();
    fetchAllRows();
    const int found = findInView(fieldIndexes(fieldNames), values, option);
    if (found >= 0)
        moveTo(found);
    return found >= 0;
}

void ClientDataSet::SetFilter(Filter filter)
{
    // The filter applies only while it is set and Filtered is on.
    m_filter = std::move(filter);
    if (Active())
        rebuildView();
}

void ClientDataSet::SetFiltered(bool filtered)
{
    m_filtered = filtered;
    if (Active())
        rebuildView();
}

void ClientDataSet::SetUniqueKeyFields(const QString &fieldNames)
{
    m_uniqueKeyFields = splitFieldNames(fieldNames);
}

int ClientDataSet::ChangeCount() const
{
    // Deleted rows and rows with a stored change are counted as well.
    return int(std::count_if(m_rows.begin(), m_rows.end(), [](const auto &row) {
        return row->status != RowStatus::Unchanged || row->storedChange;
    }));
}

void ClientDataSet::CancelUpdates()
{
    Cancel();
    // Inserted and removed rows are dropped. Every other changed row gets its original values back
    // and is recalculated.
    std::erase_if(m_rows, [](const auto &row) {
        return row->status == RowStatus::Inserted || row->removed;
    });
    for (const auto &row : m_rows) {
        if (row->status != RowStatus::Unchanged) {
            row->values = row->original;
            calculateFields(row->values);
        }
        row->status = RowStatus::Unchanged;
        row->storedChange.reset();
    }
    rebuildView();
}

void ClientDataSet::RevertRecord()
{
    Cancel();
    if (DataSetRow *row = currentRow())
        revertRow(*row);
    rebuildView();
}

// Inserted rows leave both the view and storage; any other row gets its original values back and
// becomes Unchanged.
void ClientDataSet::revertRow(DataSetRow &row)
{
    if (row.status == RowStatus::Unchanged)
        return;
    if (row.status == RowStatus::Inserted) {
        const auto inView = std::find(m_view.begin(), m_view.end(), &row);
        if (inView != m_view.end()) {
            const int position = int(inView - m_view.begin());
            m_view.erase(inView);
            // The records after it move up one place; the current one stays current.
            const int cursor = m_cursor > position ? m_cursor - 1 : m_cursor;
            moveTo(std::min(cursor, int(m_view.size()) - 1));
        }
        std::erase_if(m_rows, [&row](const auto &stored) { return stored.get() == &row; });
        return;
    }
    row.values = row.original;
    calculateFields(row.values);
    row.status = RowStatus::Unchanged;
}

void ClientDataSet::MergeChangeLog()
{
    // Deleted and removed rows go away. For the rest, the current values become the original
    // values, so the log is empty afterwards.
    std::erase_if(m_rows, [](const auto &row) {
        return row->status == RowStatus::Deleted || row->removed;
    });
    for (const auto &row : m_rows)
        acceptRow(*row);
}

void ClientDataSet::releaseRows()
{
    ++m_reads;
    // During an apply, the rows are moved aside instead of being destroyed, so they stay alive
    // until the outermost ApplyUpdates ends.
    if (m_applies > 0)
        std::move(m_rows.begin(), m_rows.end(), std::back_inserter(m_rowsOfApplies));
    m_rows.clear();
}

void ClientDataSet::acceptRow(DataSetRow &row)
{
    row.original = row.values;
    row.status = RowStatus::Unchanged;
    row.storedChange.reset();
}

int ClientDataSet::ApplyUpdates(int maxErrors)
{
    checkBrowseMode();
    // A pending edit is posted first. When there are no changes, the call returns 0 without
    // needing a provider.
    if (ChangeCount() == 0)
        return 0;
    if (!m_provider || !m_provider->canFetch())
        throw DataSetError::missingData();
    // m_applies counts nested applies. The guard clears the kept rows when the outermost one ends,
    // also on an exception.
    ++m_applies;
    const auto ended = qScopeGuard([this] {
        if (--m_applies == 0)
            m_rowsOfApplies.clear();
    });
    UpdateResolver resolver(*this, *m_provider);
    const int errors = resolver.apply(maxErrors, m_onReconcileError);
    rebuildView();
    return errors;
}

Value ClientDataSet::AppliedRowValue(const QString &fieldName) const
{
    // Returns null when no applied row is set. Otherwise it reads the original values, or the
    // current values for a row without originals, such as an inserted one.
    if (!m_appliedRow)
        return Value();
    const int field = FieldByName(fieldName).Index();
    const std::vector<Value> &values
            = m_appliedRow->original.empty() ? m_appliedRow->values : m_appliedRow->original;
    return values.at(field);
}

std::vector<DataSetRow *> ClientDataSet::changedRows() const
{
    std::vector<DataSetRow *> rows;
    for (const auto &row : m_rows) {
        if (row->status != RowStatus::Unchanged && !row->removed)
            rows.push_back(row.get());
    }
    // Changes are returned in the order they were made, deletions included and removed rows
    // excluded.
    std::stable_sort(rows.begin(), rows.end(),
                     [](DataSetRow *a, DataSetRow *b) { return a->changeOrder < b->changeOrder; });
    return rows;
}

DataPacket ClientDataSet::ToPacket() const
{
    DataPacket packet;
    std::vector<int> stored;
    for (const auto &field : m_fields) {
        // Lookup fields are left out, and calculated fields are written as plain data. Original
        // values are written only for rows that have them.
        if (field->Kind() != FieldKind::Lookup) {
            packet.fields.push_back(field->Definition());
            packet.fields.back().kind = FieldKind::Data;
            stored.push_back(field->Index());
        }
    }
    for (const auto &row : m_rows) {
        if (row->removed)
            continue;
        DataSetRow copy;
        copy.status = row->status;
        for (int field : stored) {
            copy.values.push_back(row->values.at(field));
            if (!row->original.empty())
                copy.original.push_back(row->original.at(field));
        }
        packet.rows.push_back(std::move(copy));
    }
    return packet;
}

// Replaces the fields and rows without the provider; row statuses come from the packet.
void ClientDataSet::LoadPacket(DataPacket packet)
{
    Close();
    buildFields(packet.fields);
    openRows(std::move(packet.rows));
}

QByteArray ClientDataSet::SaveToBytes() const
{
    checkActive();
    return XmlDataPacket::write(ToPacket());
}

void ClientDataSet::SaveToFile(const QString &path) const
{
    const QByteArray bytes = SaveToBytes();
    QFile file(path);
    // The flush is checked too: a full disk shows only when the buffered bytes go out.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()
        || !file.flush())
        throw DataSetError(
                QStringLiteral("Cannot create file \"%1\". %2").arg(path, file.errorString()));
}

void ClientDataSet::LoadFromBytes(const QByteArray &bytes)
{
    LoadPacket(XmlDataPacket::read(bytes));
}

void ClientDataSet::LoadFromFile(const QString &path)
{
    QFile file(path);
    // The whole file is read at once and parsed as a data packet.
    if (!file.open(QIODevice::ReadOnly))
        throw DataSetError(
                QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString()));
    LoadFromBytes(file.readAll());
}

Value ClientDataSet::RecordValue(int recordIndex, int fieldIndex) const
{
    // The index is a 0-based view position. While in Edit, the current record shows the buffered
    // values; a record being inserted is not in the view yet.
    if (recordIndex < 0 || recordIndex >= int(m_view.size()))
        return Value();
    if (recordIndex == m_cursor && m_state == State::Edit)
        return m_buffer.at(fieldIndex);
    return m_view.at(recordIndex)->values.at(fieldIndex);
}
