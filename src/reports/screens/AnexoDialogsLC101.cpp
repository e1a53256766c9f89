/*
 * Keeps one factory slot per Form in an array indexed by the enum's value. create uses the
 * registered factory, or falls back to a placeholder named by formName.
 */
#include "reports/screens/AnexoDialogsLC101.h"

#include "shell/ModulePlaceholder.h"

#include <QDialog>

void AnexoDialogsLC101::registerDialog(Form form, Factory factory)
{
    // Registering a form again replaces its factory. at() throws on a value outside the enum's
    // range.
    m_factories.at(int(form)) = std::move(factory);
}

bool AnexoDialogsLC101::isRegistered(Form form) const
{
    return bool(m_factories.at(int(form)));
}

std::unique_ptr<QDialog> AnexoDialogsLC101::create(Form form, QWidget *parent) const
{
    if (const Factory &factory = m_factories.at(int(form)))
        return std::unique_ptr<QDialog>(factory(parent));
    // The placeholder takes its title from formName, whose table must keep the enum's order.
    auto placeholder = std::make_unique<ModulePlaceholder>(
            formName(form), parent, QStringLiteral("Este anexo ainda não está disponível."));
    return placeholder;
}

QString AnexoDialogsLC101::formName(Form form)
{
    static const std::array<const char *, formCount> names {
            "TFrmRREO_RCL_Anexo3",
            "TFrmAnexo4",
            "TFrmRGF01_ENTE",
            "TFrmRGFDispCaixa",
            "TFrmRGF_DividaConsolidada",
            "TFrmRGF_Garantia",
            "TFrmRGF_OperCredito",
            "TFrmRGF_Restos",
    };
    return QString::fromLatin1(names.at(int(form)));
}
