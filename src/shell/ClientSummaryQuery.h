#pragma once

#include "MainWindowData.h"

class Connection;
class Query;

// Reads the accounting year (MEXER) and the client's name (CLNT1) of the open database for the
// main window's status bar: connects Conexao, runs the client query on the scratch query qrAux
// and closes it. Both texts are empty when the client's entity is not in TABEMPRESA.
class ClientSummaryQuery
{
public:
    static MainWindowData::ClientSummary read(Connection &Conexao, Query &qrAux);
};
