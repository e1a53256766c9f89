#pragma once

#include "platform/db/AttachWait.h"

#include <QTimer>

#include <memory>

class TfrmAguardeVista;

// How the program shows an attach to a database server that does not answer at once: after a
// moment, the wait form above every window, saying which server it waits for and which database
// it is to open, with a "Cancelar" (or Esc) that gives the attach up at once. An attach that
// answers within the moment shows nothing. Attaches begun while one is shown are shown by it.
class AttachWaitForm final : public AttachWait
{
public:
    // How long an attach waits before it is shown.
    static constexpr int showAfterMilliseconds = 400;

    AttachWaitForm();
    ~AttachWaitForm() override;
    AttachWaitForm(const AttachWaitForm &) = delete;
    AttachWaitForm &operator=(const AttachWaitForm &) = delete;

    void attaching(const QString &database, std::function<void()> giveUp) override;
    void attachOver() override;

    // "Aguardando o servidor de banco de dados X abrir a base Y".
    static QString waitingText(const QString &database);

private:
    void show();

    QTimer m_delay;
    QString m_database;
    std::function<void()> m_giveUp;
    int m_pending = 0;
    std::unique_ptr<TfrmAguardeVista> m_form;
};
