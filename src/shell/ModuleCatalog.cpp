#include "ModuleCatalog.h"

#include "ModulePlaceholder.h"

#include <array>

namespace {

std::array<ModuleCatalog::Factory, ModuleCatalog::moduleCount> &factories()
{
    static std::array<ModuleCatalog::Factory, ModuleCatalog::moduleCount> registered;
    return registered;
}

} // namespace

void ModuleCatalog::setFactory(Module module, Factory factory)
{
    factoryOf(module) = std::move(factory);
}

void ModuleCatalog::clearFactories()
{
    factories().fill(Factory());
}

QWidget *ModuleCatalog::create(Module module)
{
    const Factory &factory = factoryOf(module);
    if (factory)
        return factory();
    return new ModulePlaceholder(className(module));
}

QString ModuleCatalog::className(Module module)
{
    static const std::array<const char *, moduleCount> names {
            "TfrmGeraArquivoTXT",
            "TfrmGeraArquivoTXTLicitaCon",
            "TFrmCadastroMaterial",
            "TFrmRelacionaEntUniOrcam",
            "TFrmRelacionaRecUniOrcam",
            "TFrmRelacionaUniOrcam",
            "TFrmParametros",
            "TFrmNumContabil",
            "TFrmCadastro",
            "TFrmAnexosLC101",
            "TFrmRelEnsino",
            "TFrmRelSaude",
            "TFrmRelOutros",
    };
    return QString::fromLatin1(names.at(int(module)));
}

ModuleCatalog::Factory &ModuleCatalog::factoryOf(Module module)
{
    return factories().at(int(module));
}
