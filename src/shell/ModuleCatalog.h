#pragma once

#include <QString>

#include <functional>

class QWidget;

// The modules that the main window's side bar opens, and how each is created. The program
// registers the real screens at start; a module with no registered screen opens a
// ModulePlaceholder with the screen's class name. Created screens are parentless and belong
// to the caller; a screen assigns its own global when it is created.
class ModuleCatalog
{
public:
    enum class Module {
        TfrmGeraArquivoTXT,
        TfrmGeraArquivoTXTLicitaCon,
        TFrmCadastroMaterial,
        TFrmRelacionaEntUniOrcam,
        TFrmRelacionaRecUniOrcam,
        TFrmRelacionaUniOrcam,
        TFrmParametros,
        TFrmNumContabil,
        TFrmCadastro,
        TFrmAnexosLC101,
        TFrmRelEnsino,
        TFrmRelSaude,
        TFrmRelOutros,
    };
    static constexpr int moduleCount = int(Module::TFrmRelOutros) + 1;

    // Returns a new screen. Screens opened modally (over the background or plain) must be
    // dialogs.
    using Factory = std::function<QWidget *()>;

    static void setFactory(Module module, Factory factory);
    static void clearFactories();
    static QWidget *create(Module module);
    static QString className(Module module);

private:
    static Factory &factoryOf(Module module);
};
