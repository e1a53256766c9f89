#pragma once

#include <QString>

class Connection;
class Query;
class PadRunObserver;
struct PadRunSettings;
struct PadRunState;

// Turns the screen's entity or group choice into the run's entity: mode and code
// (ValidaGerarPADPor), CNPJ, name and entity filter (CarregarCNPJ). Codes are read as integers
// and bound as parameters; the filter text is built from integers only.
class PadEntitySelection
{
public:
    enum class Lookup { Found, NotGiven, EntityNotFound, GroupWithoutMembers };

    PadEntitySelection(Connection &connection, PadRunState &state);

    // Checks that the screen names an entity or a group and records which in TipoEntidade and
    // CodGrpEnt. A code that is not an integer raises ConversionError.
    bool ValidaGerarPADPor(const PadRunSettings &settings, PadRunObserver &observer);
    // Clears CNPJ, NOMEENTIDADE and FILTRO_EMPRESA, then fills them for the chosen entity or
    // group. A group without members shows its message.
    Lookup CarregarCNPJ(const PadRunSettings &settings);

    // The members of group GRUPO as "(" TABELA "EMPRESA=3 OR " TABELA "EMPRESA=7)"; empty when
    // the group has none.
    static QString ACHA_GRUPO(Connection &connection, const QString &TABELA, int GRUPO);

private:
    Lookup loadGroup(int group);
    Lookup loadEntity(int entity);
    bool readFirstEntity(Query &query);

    Connection &m_connection;
    PadRunState &m_state;
};
