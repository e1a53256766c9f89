#include "Message.h"

#include <QCoreApplication>

QString Message::shownCaption() const
{
    return caption.isEmpty() ? standardCaption(type) : caption;
}

Message::Button Message::effectiveDefaultButton() const
{
    if (defaultButton != Button::None && buttons.testFlag(defaultButton))
        return defaultButton;
    const QList<Button> list = buttonList(buttons);
    return list.isEmpty() ? Button::None : list.first();
}

// The answer when the user closes the box without choosing: Cancel or No where offered, the
// only button of a one-button box, otherwise no answer.
Message::Button Message::escapeButton() const
{
    if (buttons.testFlag(Button::Cancel))
        return Button::Cancel;
    if (buttons.testFlag(Button::No))
        return Button::No;
    const QList<Button> list = buttonList(buttons);
    return list.size() == 1 ? list.first() : Button::None;
}

QString Message::standardCaption(Type type)
{
    switch (type) {
    case Type::Warning:
        return QStringLiteral("Aviso");
    case Type::Error:
        return QStringLiteral("Erro");
    case Type::Information:
        return QStringLiteral("Informação");
    case Type::Confirmation:
        return QStringLiteral("Confirmação");
    case Type::Plain:
        break;
    }
    return QCoreApplication::applicationName();
}

QList<Message::Button> Message::buttonList(Buttons buttons)
{
    QList<Button> list;
    for (int bit = int(Button::Ok); bit <= int(Button::Cancel); bit <<= 1) {
        if (buttons.testFlag(Button(bit)))
            list.append(Button(bit));
    }
    return list;
}
