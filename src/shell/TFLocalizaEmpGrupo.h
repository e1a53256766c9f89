#pragma once

#include "shell/PickerDialog.h"

#include "platform/dataset/ClientDataSet.h"

#include <memory>
#include <optional>

class Connection;
class QKeyEvent;

namespace Ui {
class TFLocalizaEmpGrupo;
}

// The entity-group picker "Entidades Contábeis Grupo": the groups of TABEMPGRUPO, read afresh
// each time it is shown; "&Confirmar" (or a double click on a row) chooses the current row,
// "Cancela&r" cancels. It has no cancel key: Esc does not close it. Created by its caller for
// one choice; the connection is not owned.
class TFLocalizaEmpGrupo : public PickerDialog
{
    Q_OBJECT

public:
    // Lists from dm->Conexao.
    explicit TFLocalizaEmpGrupo(QWidget *parent = nullptr);
    TFLocalizaEmpGrupo(Connection &Conexao, QWidget *parent);
    ~TFLocalizaEmpGrupo() override;

    // Shows the picker modally: the chosen GRUPO and DESCRICAO, nothing when cancelled.
    static std::optional<PickerChoice> escolhe(QWidget *parent = nullptr);
    static std::optional<PickerChoice> escolhe(Connection &Conexao, QWidget *parent);

    // GRUPO and DESCRICAO of the current row.
    PickerChoice choice() const;

    // GRUPO, DESCRICAO of every group.
    ClientDataSet cdsLocGrupo;

protected:
    void FormShow() override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FormDestroy();
    void gridpesquisaDblClick();

    std::unique_ptr<Ui::TFLocalizaEmpGrupo> ui;
};
