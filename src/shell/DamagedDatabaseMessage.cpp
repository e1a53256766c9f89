#include "DamagedDatabaseMessage.h"

#include "platform/db/DatabaseError.h"

namespace {

// The engine's codes of a database that cannot be used as it is.
constexpr qint64 corruptCode = 335544335;
constexpr qint64 wrongStructureCode = 335544379;
constexpr qint64 wrongPageTypeCode = 335544403;
constexpr qint64 badChecksumCode = 335544649;
constexpr qint64 pageTypeCode = 335544650;
constexpr qint64 encryptedPageCode = 335545039;

struct Marker
{
    const char *upperText;
    DamagedDatabaseMessage::Kind kind;
};

// In upper case, as the engine's English words may come in either case.
const Marker markers[] = {
        {"I/O ERROR DURING \"READ\" OPERATION", DamagedDatabaseMessage::Kind::IncompleteFile},
        {"DATABASE FILE APPEARS CORRUPT", DamagedDatabaseMessage::Kind::IncompleteFile},
        {"BAD CHECKSUM", DamagedDatabaseMessage::Kind::IncompleteFile},
        {"CHECKSUM ERROR ON DATABASE PAGE", DamagedDatabaseMessage::Kind::DamagedPages},
        {"PAGE APPEARS ENCRYPTED", DamagedDatabaseMessage::Kind::DamagedPages},
        {"IS OF WRONG TYPE (EXPECTED", DamagedDatabaseMessage::Kind::DamagedPages},
        {"INTERNAL FIREBIRD CONSISTENCY CHECK", DamagedDatabaseMessage::Kind::DamagedPages},
        {"UNSUPPORTED ON-DISK STRUCTURE", DamagedDatabaseMessage::Kind::OtherVersion},
};

const QChar lineBreak = u'\n';

} // namespace

DamagedDatabaseMessage::Kind DamagedDatabaseMessage::kindOf(const DatabaseError &error)
{
    if (error.hasGdsCode(wrongStructureCode))
        return Kind::OtherVersion;
    for (const qint64 code : {DatabaseError::BugcheckCode, wrongPageTypeCode, badChecksumCode,
                              pageTypeCode, encryptedPageCode}) {
        if (error.hasGdsCode(code))
            return Kind::DamagedPages;
    }
    if (error.hasGdsCode(corruptCode))
        return Kind::IncompleteFile;
    return kindOf(error.message());
}

DamagedDatabaseMessage::Kind DamagedDatabaseMessage::kindOf(const QString &engineText)
{
    const QString upper = engineText.toUpper();
    for (const Marker &marker : markers) {
        if (upper.contains(QLatin1String(marker.upperText)))
            return marker.kind;
    }
    return Kind::None;
}

QString DamagedDatabaseMessage::cause(Kind kind)
{
    switch (kind) {
    case Kind::IncompleteFile:
        return QStringLiteral("O arquivo não é uma Base de Dados, ou está danificado ou "
                              "incompleto.");
    case Kind::DamagedPages:
        return QStringLiteral("A Base de Dados está danificada: há páginas do arquivo com "
                              "conteúdo inválido. Restaure a última cópia de segurança da base ou "
                              "peça ao suporte técnico que a corrija.");
    case Kind::OtherVersion:
        return QStringLiteral("A Base de Dados foi gravada com a estrutura de outra versão do "
                              "Firebird, que esta versão não abre, ou o arquivo está danificado. "
                              "Converta a base para a versão em uso (cópia de segurança e "
                              "restauração) ou restaure a última cópia de segurança.");
    case Kind::None:
        break;
    }
    return QString();
}

QString DamagedDatabaseMessage::explain(const DatabaseError &error, const QString &database)
{
    Q_UNUSED(database)
    const QString text = cause(kindOf(error));
    return text.isEmpty() ? text : text + lineBreak + engineTextLabel();
}

QString DamagedDatabaseMessage::withCause(const QString &engineText)
{
    const QString text = cause(kindOf(engineText));
    if (text.isEmpty() || engineText.contains(engineTextLabel()))
        return engineText;
    return text + lineBreak + engineTextLabel() + engineText;
}

bool DamagedDatabaseMessage::isBugcheck(const DatabaseError &error)
{
    return error.isAfterBugcheck()
           || error.message().toUpper().contains(u"INTERNAL FIREBIRD CONSISTENCY CHECK");
}

QString DamagedDatabaseMessage::engineTextLabel()
{
    return QStringLiteral("Mensagem do banco de dados: ");
}
