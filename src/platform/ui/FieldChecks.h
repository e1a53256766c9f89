#pragma once

#include "platform/ui/Message.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

class QWidget;

// The checks an action of a screen makes of the screen's fields before it acts, and the one way a
// screen gives the keys to the field a message names. Each check names the field the clerk
// corrects and gives the messages that refuse what the field holds, or none. They are made in the
// order they were added, on the fields the clerk can see and change; the first refusal is shown,
// or every refusal where the action tells them all, and the keys typed once they are answered go
// to the first field refused. Where the checks are made by the data layer, which knows no widget,
// the screen tells the checks which field each message named, and the keys go to the first one
// once the action is over. The checks are a child of the control the clerk acts with (a button,
// or a list whose rows print), or of the screen whose actions the data layer checks, so that the
// screen's checks and the action that makes them are found from the screen.
class FieldChecks : public QObject
{
    Q_OBJECT

public:
    using Refusal = std::function<std::optional<Message>()>;
    using Refusals = std::function<QList<Message>()>;

    // What the field does once it has the focus: a list may also drop down.
    enum class Then { Focus, DropDown };
    // Whether the action stops at the first field refused or tells every refusal of every field.
    enum class Tell { First, Every };

    struct Check
    {
        QWidget *field = nullptr;
        Refusals refusals;
        Then then = Then::Focus;
    };

    explicit FieldChecks(QWidget &action, Tell tell = Tell::First);

    FieldChecks &add(QWidget &field, Refusal refusal, Then then = Then::Focus);
    // A field whose content may draw several messages, each shown.
    FieldChecks &addEach(QWidget &field, Refusals refusals, Then then = Then::Focus);
    // Shows the refusals and gives the first field refused the focus: false then.
    bool pass() const;

    // Shows a refusal made outside the screen's checks (a file, a search, the database refused
    // what the field names) and gives the field the keys.
    static void refuse(QWidget &field, const Message &refusal, Then then = Then::Focus);

    // A message told by the data layer's checks named the field; the first field named since the
    // keys were last given takes them at giveKeysToNamed().
    void named(QWidget &field);
    void giveKeysToNamed();
    // An action begins: no field of an earlier one is named.
    void forgetNamed();

    QWidget &action() const;
    const QList<Check> &checks() const;
    // A field hidden or disabled is left as it is: it is not the clerk's to fill.
    static bool applies(const QWidget &field);

private:
    static void giveFocus(QWidget &field, Then then);

    QWidget &m_action;
    Tell m_tell;
    QList<Check> m_checks;
    QPointer<QWidget> m_named;
};

// The refusal a check gives in the standard dialog of its type.
Message fieldRefusal(const QString &text, Message::Type type);
