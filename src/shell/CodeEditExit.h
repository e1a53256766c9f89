#pragma once

#include <QString>

#include <functional>

class QLineEdit;

// Leaving the code edit of an entity or a group, as every screen that takes one does. A code
// that names nothing is removed before its picker opens, so that the picker's "Voltar" leaves
// the edit empty and the picker does not open again each time the edit is left.
namespace CodeEditExit {

enum class Outcome { Blank, Unknown, Found };

// find tells whether the typed code names an entity (or group); pick opens the picker.
Outcome leave(QLineEdit &code, const std::function<bool(const QString &)> &find,
              const std::function<void()> &pick);

} // namespace CodeEditExit
