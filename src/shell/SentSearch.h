#pragma once

#include "platform/dataset/ClientDataSet.h"

#include <QString>

#include <vector>

// The pieces the searches of the sent tenders and contracts are made of: each condition keeps
// the rows it describes, a null value never matches, and the conditions are joined with AND.
namespace SentSearch {

using Condition = ClientDataSet::Filter;

// Every condition holds; no condition keeps every row.
ClientDataSet::Filter allOf(std::vector<Condition> conditions);
// The field's text equals the text.
Condition equals(const QString &field, const QString &text);
// The field's text contains the text, ignoring case.
Condition contains(const QString &field, const QString &text);
// DTENVIO_TCE on or after from and on or before to, each only when its text is not an empty
// date; a text that is no date dd/mm/yyyy raises the conversion error.
void addSentDates(std::vector<Condition> &conditions, const QString &from, const QString &to);

} // namespace SentSearch
