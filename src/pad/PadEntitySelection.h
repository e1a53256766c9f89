#pragma once

#include "PadRunEntity.h"

#include <QList>
#include <QString>

class Connection;
class Query;
class PadRunObserver;
struct PadRunSettings;

// Turns the screen's entity or group choice into the run's entity: mode and code
// (ValidaGerarPADPor), CNPJ, name and entity filter (CarregarCNPJ). Codes are read as integers
// and bound as parameters; the filter text is built from integers only.
class PadEntitySelection
{
public:
    enum class Lookup { Found, NotGiven, EntityNotFound, GroupWithoutMembers };

    struct Result
    {
        Lookup lookup = Lookup::NotGiven;
        PadRunEntity entity;
    };

    explicit PadEntitySelection(Connection &connection);

    // Checks that the screen names an entity or a group. A code that is not an integer raises
    // ConversionError.
    static bool ValidaGerarPADPor(const PadRunSettings &settings, PadRunObserver &observer);
    // The chosen entity or group with its CNPJ, name and filter; a group without members shows
    // its message. What was not found stays empty.
    Result CarregarCNPJ(const PadRunSettings &settings);

    // The members of group GRUPO as "(" TABELA "EMPRESA=3 OR " TABELA "EMPRESA=7)"; empty when
    // the group has none.
    static QString ACHA_GRUPO(Connection &connection, const QString &TABELA, int GRUPO);
    // The entity codes of group GRUPO, in the order the database returns them.
    static QList<int> groupMembers(Connection &connection, int GRUPO);

private:
    Lookup loadGroup(PadRunEntity &entity);
    Lookup loadEntity(PadRunEntity &entity);
    static bool readFirstEntity(Query &query, PadRunEntity &entity);

    Connection &m_connection;
};
