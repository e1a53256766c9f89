#pragma once

#include "shell/PickerDialog.h"

#include "platform/dataset/ClientDataSet.h"

#include <memory>
#include <optional>

class Connection;

namespace Ui {
class TFrmPesquisaEmpresa;
}

// The entity picker "Pesquisa de Empresas": the entities of TABEMPRESA by code; OK (or a double
// click on a row) chooses the current row, "&Voltar" or Esc cancels. Created by its caller for
// one choice; the connection is not owned.
class TFrmPesquisaEmpresa : public PickerDialog
{
    Q_OBJECT

public:
    // Lists from dm->Conexao.
    explicit TFrmPesquisaEmpresa(QWidget *parent = nullptr);
    TFrmPesquisaEmpresa(Connection &Conexao, QWidget *parent);
    ~TFrmPesquisaEmpresa() override;

    // Shows the picker modally: the chosen EMPRESA and NOME, nothing when cancelled.
    static std::optional<PickerChoice> escolhe(QWidget *parent = nullptr);
    static std::optional<PickerChoice> escolhe(Connection &Conexao, QWidget *parent);

    // EMPRESA and NOME of the current row.
    PickerChoice choice() const;

    // EMPRESA, NOME, CODMUNTCE of every entity.
    ClientDataSet cdsLocEmpresa;

protected:
    void FormShow() override;

private:
    void FormDestroy();
    void gridpesquisaDblClick();

    std::unique_ptr<Ui::TFrmPesquisaEmpresa> ui;
};
