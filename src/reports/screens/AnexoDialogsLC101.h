#pragma once

#include <QString>

#include <array>
#include <functional>
#include <memory>

class QDialog;
class QWidget;

// The options dialogs that the rows of the LC 101 menu open, keyed by the dialog's form name.
// The program registers each built dialog once at start (one line per dialog); a form with no
// registered dialog opens a placeholder saying that the statement is not available.
class AnexoDialogsLC101
{
public:
    enum class Form {
        TFrmRREO_RCL_Anexo3,
        TFrmAnexo4,
        TFrmRGF01_ENTE,
        TFrmRGFDispCaixa,
        TFrmRGF_DividaConsolidada,
        TFrmRGF_Garantia,
        TFrmRGF_OperCredito,
        TFrmRGF_Restos,
    };
    static constexpr int formCount = int(Form::TFrmRGF_Restos) + 1;

    // Returns a new dialog with the given parent; the caller shows it modally and destroys it.
    using Factory = std::function<QDialog *(QWidget *parent)>;

    void registerDialog(Form form, Factory factory);
    bool isRegistered(Form form) const;
    std::unique_ptr<QDialog> create(Form form, QWidget *parent) const;
    static QString formName(Form form);

private:
    std::array<Factory, formCount> m_factories;
};
