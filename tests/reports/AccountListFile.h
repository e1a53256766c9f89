#pragma once

#include <QByteArray>
#include <QString>

class Connection;

// The PAC/PSF account list of the PI and RO layouts as a user gives it: a client-dataset data
// packet with one row (SEQ 1, DESCRICAO, CONTAS) whose CONTAS is the ";"-separated link list.
namespace AccountListFile {

QByteArray packet(const QString &contas);
// Writes the packet to path; false when the file cannot be written.
bool write(const QString &path, const QString &contas);
// Makes a new folder the program's folder and writes the list there under fileName, as a user
// puts it beside the program. Returns the folder, ending with "/"; empty when the file could
// not be written. ProgramFolder::reset() undoes it.
QString putBesideTheProgram(const QString &fileName, const QString &contas);
// The rows table XMLFORFILES holds under key.
int storedRows(Connection &connection, const QString &key);

} // namespace AccountListFile
