#pragma once

#include <QString>

#include <optional>

class Connection;

// The rows the PAD screens show when the entity or group code is left: the entity's name, type
// and accountant from TABEMPRESA, the group's description from TABEMPGRUPO. The typed code is bound
// as a parameter; a text that is not an integer names no entity or group.
class PadOwnerLookup
{
public:
    struct Entity
    {
        QString nome;
        // TABEMPRESA.TIPO as text; empty when the entity has no type.
        QString tipo;
        // The accountant's CRC registration and name, trimmed.
        QString crcCont;
        QString nomeCont;
    };

    static std::optional<Entity> entity(Connection &connection, const QString &code);
    // The group's description.
    static std::optional<QString> group(Connection &connection, const QString &code);

    // The warning of an entity left without its type: the screens keep the code all the same.
    static void avisaTipoNaoDefinido();

private:
    static std::optional<int> codeOf(const QString &typed);
};
