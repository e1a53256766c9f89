#pragma once

#include "licitacon/LicitaconRun.h"
#include "licitacon/LicitaconRunController.h"
#include "licitacon/LicitaconRunObserver.h"
#include "licitacon/LicitaconValidation.h"

#include "platform/dataset/ClientDataSet.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

struct LicitaconRunSettings;

// The LicitaCon data module: created at start after Tdm and before TdmPAD, living until the
// program ends; nothing opens when it is created. It holds the run's error log and carries a
// run: the screen hands it the run's settings and an observer, calls TEM_ERRO, and hands the
// validated run to GERA_LICITACON. It never reads widgets and keeps nothing of a run.
class TdmLicitacon : public QObject
{
    Q_OBJECT

public:
    explicit TdmLicitacon(QObject *parent = nullptr);
    ~TdmLicitacon() override;

    // Where the run reports; not owned. nullptr shows nothing.
    void setObserver(LicitaconRunObserver *observer);
    // The day a check takes as today (the header's generation date); tests set it.
    void setClock(LicitaconValidation::Clock today);

    // Empties the error log (saving it empty as "LOG_ERROS_KROVAL.XML" in the program's folder)
    // and checks the settings: the run, or none when a check failed or a stop ended the checks
    // (told then as a run's stop).
    std::optional<LicitaconRun> TEM_ERRO(const LicitaconRunSettings &settings);
    LicitaconRunController::Outcome GERA_LICITACON(const LicitaconRun &run);

    // The members of entity group GRUPO as "(" TABELA "EMPRESA=3 OR " TABELA "EMPRESA=7)";
    // empty when the group has none or the code is not a number.
    QString ACHA_GRUPO(const QString &TABELA, const QString &GRUPO);

    LicitaconRunController &controller() { return *m_controller; }

    // The run's error log; its records stay until the next check.
    ClientDataSet cdsXML_Erros;

private:
    void buildController();

    LicitaconRunObserver m_silentObserver;
    LicitaconRunObserver *m_observer = &m_silentObserver;
    LicitaconValidation::Clock m_today = [] {
        return QDate::currentDate();
    };
    std::unique_ptr<LicitaconRunController> m_controller;
};

extern TdmLicitacon *dmLicitacon;
