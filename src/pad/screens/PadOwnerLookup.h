#pragma once

#include <QString>

#include <functional>
#include <optional>

class Connection;
class QLabel;
class QLineEdit;

// The rows the export screens show when the entity or group code is left: the entity's name,
// type and accountant from TABEMPRESA, the group's description from TABEMPGRUPO. The typed code
// is bound as a parameter; a text that is not an integer names no entity or group.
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

    // Leaving an entity or group code edit: a blank code empties the name; an unknown code is
    // removed with the name and the picker opens (pick); a known one shows its name, and an
    // entity without a type is reported. True when a known group, or entity with a type, was
    // left.
    static bool entityLeft(Connection &connection, QLineEdit &code, QLabel &name,
                           const std::function<void()> &pick);
    static bool groupLeft(Connection &connection, QLineEdit &code, QLabel &description,
                          const std::function<void()> &pick);

private:
    // The warning of an entity left without its type: the screens keep the code all the same.
    static void avisaTipoNaoDefinido();
    static std::optional<int> codeOf(const QString &typed);
};
