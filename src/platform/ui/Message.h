#pragma once

#include <QFlags>
#include <QMap>
#include <QString>

// One message for the user, as a plain value: what to show and which buttons to offer. The
// current MessageSink shows it and answers with the button pressed.
struct Message
{
    // The kind of message; it chooses the icon and, with no caption of its own, the caption.
    enum class Type { Warning, Error, Information, Confirmation, Plain };

    // Buttons in the order the platform lays them out, so the first one set is the first shown.
    enum class Button {
        None = 0x00,
        Ok = 0x01,
        Yes = 0x02,
        No = 0x04,
        Abort = 0x08,
        Retry = 0x10,
        Ignore = 0x20,
        Cancel = 0x40,
    };
    Q_DECLARE_FLAGS(Buttons, Button)

    QString text;
    Type type = Type::Information;
    Buttons buttons = Button::Ok;
    QString caption; // empty: the standard caption of the type
    Button defaultButton = Button::None; // None: the first button
    QMap<Button, QString> buttonTexts; // buttons shown with a text of their own

    QString shownCaption() const;
    Button effectiveDefaultButton() const;
    Button escapeButton() const;

    static QString standardCaption(Type type);
    static QList<Button> buttonList(Buttons buttons);
};

Q_DECLARE_OPERATORS_FOR_FLAGS(Message::Buttons)
