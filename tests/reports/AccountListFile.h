#pragma once

#include <QByteArray>
#include <QString>

// The PAC/PSF account list of the PI and RO layouts as a user gives it: a client-dataset data
// packet with one row (SEQ 1, DESCRICAO, CONTAS) whose CONTAS is the ";"-separated link list.
namespace AccountListFile {

QByteArray packet(const QString &contas);
// Writes the packet to path; false when the file cannot be written.
bool write(const QString &path, const QString &contas);

} // namespace AccountListFile
