#pragma once

#include <QString>

#include <stdexcept>

// A folder that RetornaCaminho must create and cannot. It reaches the caller, and unhandled the
// global exception handler, which shows message() as it shows any other error.
class FolderCreationError final : public std::runtime_error
{
public:
    explicit FolderCreationError(const QString &folder)
        : std::runtime_error(
                (QStringLiteral("Não é possível criar o diretório: ") + folder).toStdString())
        , m_folder(folder)
    { }

    QString message() const { return QString::fromStdString(what()); }
    QString folder() const { return m_folder; }

private:
    QString m_folder;
};
