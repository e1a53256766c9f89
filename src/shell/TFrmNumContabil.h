#pragma once

#include <QDialog>
#include <QString>

#include <memory>

class FieldChecks;
struct ControlNumberScope;

namespace Ui {
class TFrmNumContabil;
}

// "NÚMERO DE CONTROLE CONTÁBIL SIAPC": renumbers the journal control numbers of one month for an
// entity or a group of entities (ControlNumberResequencing) after checking the choices and the
// entities' lock dates. A completed renumbering ends the program. Opened by the main window as
// a plain modal dialog.
class TFrmNumContabil : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmNumContabil(QWidget *parent = nullptr);
    ~TFrmNumContabil() override;

    void cbSeqPadPorChange();
    void edEmpresaExit();
    void btnEntidadeClick();
    void edgrupoExit();
    void spGrupoClick();
    void BtnOkClick();
    void BtnCancelClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void connectSignals();
    bool groupMode() const;
    void declareChecks();
    ControlNumberScope scope() const;
    void setRunning(bool running);
    void renumber(const QList<int> &members);

    std::unique_ptr<Ui::TFrmNumContabil> ui;
    FieldChecks *m_checks = nullptr;
    // The chosen month as two digits.
    QString Mes;
};
