#include "AttachWaitForm.h"

#include "TfrmAguardeVista.h"
#include "WaitFormDisplay.h"

AttachWaitForm::AttachWaitForm()
{
    m_delay.setSingleShot(true);
    m_delay.setInterval(showAfterMilliseconds);
    QObject::connect(&m_delay, &QTimer::timeout, [this] { show(); });
}

AttachWaitForm::~AttachWaitForm() = default;

void AttachWaitForm::attaching(const QString &database, std::function<void()> giveUp)
{
    if (m_pending++ > 0)
        return;
    m_database = database;
    m_giveUp = std::move(giveUp);
    m_delay.start();
}

void AttachWaitForm::attachOver()
{
    if (m_pending == 0 || --m_pending > 0)
        return;
    m_delay.stop();
    m_form.reset();
    m_giveUp = {};
}

// The form's "Cancelar" gives the attach up; the attach then ends and attachOver() closes it.
void AttachWaitForm::show()
{
    m_form.reset(WaitFormDisplay::createAboveTheScreen());
    m_form->setObjectName(QStringLiteral("frmAguardeConexao"));
    QObject::connect(m_form.get(), &TfrmAguardeVista::cancelRequested, m_form.get(), [this] {
        if (m_giveUp)
            m_giveUp();
    });
    m_form->showMessage(waitingText(m_database));
    m_form->show();
    m_form->raise();
    m_form->activateWindow();
}

// The part before the first colon is the server ("host" or "host/port"), the rest the path the
// server opens.
QString AttachWaitForm::waitingText(const QString &database)
{
    const qsizetype colon = database.indexOf(u':');
    return QStringLiteral("Aguardando o servidor de banco de dados %1 abrir a base %2")
            .arg(database.left(colon), database.mid(colon + 1));
}
