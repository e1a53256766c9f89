#include "TravaEntidadeLiberada.h"

#include "TravaEntidade.h"

#include <QDebug>

#include <exception>
#include <utility>

TravaEntidadeLiberada::TravaEntidadeLiberada(ClientDataSet &CdsTravaEntidade, const QString &Tipo,
                                             const QString &Empresa)
    : m_locks(&CdsTravaEntidade)
    , m_tipo(Tipo)
    , m_empresa(Empresa)
    , m_previousDate(storedLockDate(CdsTravaEntidade, Tipo, Empresa))
{
    LiberaTravaEntidade(CdsTravaEntidade, Tipo, Empresa);
}

TravaEntidadeLiberada::TravaEntidadeLiberada(TravaEntidadeLiberada &&other) noexcept
    : m_locks(std::exchange(other.m_locks, nullptr))
    , m_tipo(std::move(other.m_tipo))
    , m_empresa(std::move(other.m_empresa))
    , m_previousDate(std::move(other.m_previousDate))
{ }

TravaEntidadeLiberada::~TravaEntidadeLiberada() noexcept
{
    if (!m_locks)
        return;
    try {
        GravaTravaEntidade(*m_locks, m_tipo, m_empresa, m_previousDate);
    } catch (const std::exception &error) {
        qWarning().noquote() << "Restoring lock" << m_tipo << "of entity" << m_empresa << "to"
                             << m_previousDate << "failed:" << error.what();
    } catch (...) {
        qWarning().noquote() << "Restoring lock" << m_tipo << "of entity" << m_empresa << "to"
                             << m_previousDate << "failed.";
    }
}
