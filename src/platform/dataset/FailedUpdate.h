#pragma once

#include "platform/db/Value.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

enum class UpdateKind { Insert, Modify, Delete };

// What a reconcile handler answers for a row that failed: leave it in the change log, stop the
// apply (nothing of it is stored), retry it with the values the handler corrected, or drop the
// row's change (a deleted row shows again, a changed row gets its earlier values back, an
// inserted row goes); a dropped change still counts as a failed row.
enum class ReconcileAction { Skip, Abort, Correct, Cancel };

// A row whose change the database refused, as the reconcile handler sees it: the error text,
// the kind of change and the row's field values. The handler may change newValues and answer
// Correct; the corrected values are stored and kept in the dataset when the retry succeeds.
struct FailedUpdate
{
    QString message;
    UpdateKind kind = UpdateKind::Modify;
    QStringList fieldNames;
    std::vector<Value> newValues;
    std::vector<Value> oldValues;

    Value newValue(const QString &fieldName) const;
    void setNewValue(const QString &fieldName, const Value &value);
};

using ReconcileHandler = std::function<ReconcileAction(FailedUpdate &update)>;
