#pragma once

#include "platform/ui/Message.h"

#include <QList>
#include <QObject>

#include <functional>
#include <optional>

class QWidget;

// The checks an action of a screen makes of the screen's fields before it acts. Each check names
// the field the clerk corrects and gives the message that refuses what the field holds, or none.
// They are made in the order they were added, on the fields the clerk can see and change; the
// first refusal is shown, and the keys typed once it is answered go to its field. The checks are
// a child of the control the clerk acts with (a button, or a list whose rows print), so that the
// screen's checks and the action that makes them are found from the screen.
class FieldChecks : public QObject
{
    Q_OBJECT

public:
    using Refusal = std::function<std::optional<Message>()>;

    // What the field does once it has the focus: a list may also drop down.
    enum class Then { Focus, DropDown };

    struct Check
    {
        QWidget *field = nullptr;
        Refusal refusal;
        Then then = Then::Focus;
    };

    explicit FieldChecks(QWidget &action);

    FieldChecks &add(QWidget &field, Refusal refusal, Then then = Then::Focus);
    // Shows the first refusal and gives its field the focus: false then.
    bool pass() const;

    QWidget &action() const;
    const QList<Check> &checks() const;
    // A field hidden or disabled is left as it is: it is not the clerk's to fill.
    static bool applies(const QWidget &field);

private:
    static void giveFocus(const Check &check);

    QWidget &m_action;
    QList<Check> m_checks;
};

// The refusal a check gives in the standard dialog of its type.
Message fieldRefusal(const QString &text, Message::Type type);
