// Runs the court entity code fill on a database file, as a PAD run does, in a process of its own,
// so that a test can kill it on the way.
//
//   zobria_court_code_fill_tool <database file>

#include "pad/CourtEntityCodeFill.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Connection.h"

#include <QCoreApplication>

#include <cstdio>
#include <exception>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    if (argc != 2)
        return 2;
    ConnectionParameters parameters;
    parameters.database = QString::fromLocal8Bit(argv[1]);
    parameters.user = QStringLiteral("SYSDBA");
    Connection connection(parameters);
    ClientDataSet lockDates(QStringLiteral("CdsTravaEntidade"));
    lockDates.SetConnection(&connection);
    lockDates.SetCommandText(QStringLiteral(
            "select EMPRESA, NOME, TRAVA, TRAVADIARIO, TIPO, INCORPORADO from TABEMPRESA"));
    try {
        CourtEntityCodeFill::fill(connection, lockDates);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
