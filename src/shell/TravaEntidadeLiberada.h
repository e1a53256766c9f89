#pragma once

#include <QString>

class ClientDataSet;

// Keeps one lock date of an entity lifted for as long as it lives: the constructor reads the
// stored date and lifts it (LiberaTravaEntidade); the destructor writes the remembered date back
// (GravaTravaEntidade), also when the work in between failed. A failed restore is logged, never
// thrown. Move-only; a moved-from guard restores nothing. The dataset is not owned and must
// outlive the guard.
class TravaEntidadeLiberada
{
public:
    TravaEntidadeLiberada(ClientDataSet &CdsTravaEntidade, const QString &Tipo,
                          const QString &Empresa);
    ~TravaEntidadeLiberada() noexcept;
    TravaEntidadeLiberada(TravaEntidadeLiberada &&other) noexcept;
    TravaEntidadeLiberada(const TravaEntidadeLiberada &) = delete;
    TravaEntidadeLiberada &operator=(const TravaEntidadeLiberada &) = delete;
    TravaEntidadeLiberada &operator=(TravaEntidadeLiberada &&) = delete;

    // The date that was stored before the lift (dd/mm/yyyy, empty when there was none).
    const QString &previousDate() const { return m_previousDate; }

private:
    ClientDataSet *m_locks;
    QString m_tipo;
    QString m_empresa;
    QString m_previousDate;
};
