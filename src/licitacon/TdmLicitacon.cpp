/*
 * Holds what a LicitaCon run needs across runs: the error log dataset, the current observer, the
 * clock for today and a run controller. The controller is rebuilt whenever the observer changes,
 * with the writers registered in it again. TEM_ERRO recreates the log, then validates under the
 * controller's stop handling; GERA_LICITACON passes the run straight to the controller.
 */
#include "TdmLicitacon.h"

#include "licitacon/LicitaconErrorLog.h"
#include "licitacon/LicitaconWriters.h"
#include "shell/ProgramFolder.h"
#include "shell/Tdm.h"

#include "export/EntityGroup.h"

#include "platform/text/Delphi.h"

// Null until a module is created and assigned to it.
TdmLicitacon *dmLicitacon = nullptr;

TdmLicitacon::TdmLicitacon(QObject *parent)
    : QObject(parent)
    , cdsXML_Erros(QStringLiteral("cdsXML_Erros"))
{
    buildController();
}

TdmLicitacon::~TdmLicitacon() = default;

void TdmLicitacon::setObserver(LicitaconRunObserver *observer)
{
    // A null observer falls back to the built-in one. The controller is given the observer when it
    // is built, so a new observer needs a new controller.
    m_observer = observer ? observer : &m_silentObserver;
    buildController();
}

void TdmLicitacon::setClock(LicitaconValidation::Clock today)
{
    m_today = std::move(today);
}

// The controller reports to the current observer; the writers are registered with it.
void TdmLicitacon::buildController()
{
    m_controller = std::make_unique<LicitaconRunController>(
            LicitaconRunController::Parts {dm->Conexao, *m_observer, cdsXML_Erros});
    LicitaconWriters::registerIn(*m_controller);
}

std::optional<LicitaconRun> TdmLicitacon::TEM_ERRO(const LicitaconRunSettings &settings)
{
    // The log is recreated before every check, so it only ever holds the latest check's errors.
    LicitaconErrorLog::recreate(cdsXML_Erros, ProgramFolder::path());
    return m_controller->checkUnderStop([&] {
        // A fresh validation object is built for each check with the current clock.
        return LicitaconValidation(dm->Conexao, *m_observer, m_today).TEM_ERRO(settings);
    });
}

LicitaconRunController::Outcome TdmLicitacon::GERA_LICITACON(const LicitaconRun &run)
{
    return m_controller->GERA_LICITACON(run);
}

QString TdmLicitacon::ACHA_GRUPO(const QString &TABELA, const QString &GRUPO)
{
    bool ok = false;
    // For example " 12 " gives group 12, while "" or "A" gives an empty result without querying.
    const int group = Delphi::Trim(GRUPO).toInt(&ok);
    return ok ? EntityGroup::ACHA_GRUPO(dm->Conexao, TABELA, group) : QString();
}
