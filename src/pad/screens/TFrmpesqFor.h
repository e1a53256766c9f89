#pragma once

#include "shell/PickerDialog.h"

#include "platform/dataset/ClientDataSet.h"

#include <memory>
#include <optional>

class Connection;

namespace Ui {
class TFrmpesqFor;
}

// The creditor search "Pesquisa Fornecedor": the creditors of DESFOR whose name begins with the
// typed words and whose CNPJ or CPF is the typed number, read fifty at a time as the list
// scrolls. "&Confirmar", a double click or Enter in the list chooses the current creditor;
// "Cancela&r" or Esc cancels. Created by its caller for one choice; the connection is not owned.
class TFrmpesqFor : public PickerDialog
{
    Q_OBJECT

public:
    TFrmpesqFor(Connection &Conexao, QWidget *parent);
    ~TFrmpesqFor() override;

    // Shows the search modally: the chosen creditor's CODIF; nothing when cancelled or when the
    // list was empty.
    static std::optional<int> escolhe(QWidget *parent);
    static std::optional<int> escolhe(Connection &Conexao, QWidget *parent);

    std::optional<int> choice() const;

    // Enter in the name or number edit: the number's check, then the search.
    void ednomeKeyDown(int key);
    void EDTCNPJEnter();
    // Checks a number typed since the edit was entered and shows it masked; false (after the
    // message, with the focus back in the edit) when its check digits are wrong.
    bool EDTCNPJExit();
    void btnprocuraClick();
    void gridpesquisaDblClick();
    void gridpesquisaTitleClick(int column);

    // CODIF, NOME, INSMF, ENDER, CEPCI of the creditors found.
    ClientDataSet QueryFor;

protected:
    void FormShow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void connectSignals();
    void FormActivate();
    bool EDTCNPJKeyPress(const QString &text) const;
    bool gridpesquisaKeyDown(int key);
    QString searchStatement() const;

    std::unique_ptr<Ui::TFrmpesqFor> ui;
    // Set when the number edit is entered, cleared by its check: one check per entry.
    bool m_numberEntered = false;
};
