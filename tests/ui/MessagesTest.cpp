/*
 * Tests that the Messages helpers turn each call into a Message and hand it to whichever sink is
 * current, then return that sink's answer. A RecordingMessageSink takes over delivery while it
 * lives and records each message and its fields in order. It can be primed with answers to return.
 * When no sink exists, the helpers return a fixed non-committal answer.
 */
#include "RecordingMessageSink.h"
#include "googletest.h"

#include "platform/ui/Messages.h"

#include <QCoreApplication>

using namespace Qt::Literals::StringLiterals;

using Button = Message::Button;
using Type = Message::Type;

TEST(Messages, HelpersDescribeTheMessageTheSinkReceives)
{
    // The application name is global state, so it is restored before any ASSERT can end the test
    // early and leave it changed for later tests.
    const QString previousName = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(u"ZOBRIA"_s);
    // Simply constructing the sink makes it the receiver for every helper call below.
    RecordingMessageSink sink;

    Messages::dialog(u"Erro ao Gravar o Registro!"_s, Type::Error);
    Messages::box(u"Deseja excluir Registro ?"_s, u"Aviso"_s, Type::Confirmation,
                  Button::Yes | Button::No, Button::No);
    Messages::showMessage(u"Informe o Mês!!!"_s);
    QCoreApplication::setApplicationName(previousName);

    ASSERT_EQ(sink.messages().size(), 3);
    const Message &dialog = sink.messages().at(0);
    EXPECT_EQ(dialog.text, u"Erro ao Gravar o Registro!"_s);
    EXPECT_EQ(dialog.type, Type::Error);
    EXPECT_EQ(dialog.buttons, Message::Buttons(Button::Ok));
    // No caption is stored; shownCaption falls back to the standard caption of the type, here
    // Error gives "Erro".
    EXPECT_EQ(dialog.caption, QString());
    EXPECT_EQ(dialog.shownCaption(), u"Erro"_s);

    const Message &question = sink.messages().at(1);
    EXPECT_EQ(question.shownCaption(), u"Aviso"_s);
    EXPECT_EQ(question.type, Type::Confirmation);
    EXPECT_EQ(question.buttons, Button::Yes | Button::No);
    EXPECT_EQ(question.defaultButton, Button::No);

    const Message &simple = sink.messages().at(2);
    // A Plain message with no caption shows the application name set above, "ZOBRIA".
    EXPECT_EQ(simple.shownCaption(), u"ZOBRIA"_s);
    EXPECT_EQ(simple.type, Type::Plain);
    EXPECT_EQ(simple.buttons, Message::Buttons(Button::Ok));
}

TEST(Messages, RecordingSinkAnswersPreparedAnswersThenTheDefaultButton)
{
    RecordingMessageSink sink;
    // Prepared answers are used up in the order queued: No for the first box, Cancel for the
    // second.
    sink.prepareAnswer(Button::No);
    sink.prepareAnswer(Button::Cancel);
    const QString caption = u"Atenção"_s;
    const Message::Buttons yesNoCancel = Button::Yes | Button::No | Button::Cancel;

    EXPECT_EQ(Messages::box(u"1"_s, caption, Type::Confirmation, yesNoCancel), Button::No);
    EXPECT_EQ(Messages::box(u"2"_s, caption, Type::Confirmation, yesNoCancel), Button::Cancel);
    // No answer left: the first button, or the one made the default.
    EXPECT_EQ(Messages::box(u"3"_s, caption, Type::Confirmation, yesNoCancel), Button::Yes);
    // With the queue empty, the given default No wins over the first button Yes.
    EXPECT_EQ(Messages::box(u"4"_s, caption, Type::Confirmation, Button::Yes | Button::No,
                            Button::No),
              Button::No);
    EXPECT_EQ(Messages::dialog(u"5"_s, Type::Warning), Button::Ok);
    EXPECT_EQ(sink.messages().size(), 5);
}

TEST(Messages, ScopeRestoresThePreviousSink)
{
    RecordingMessageSink outer;
    {
        // The inner sink shadows the outer one, and its destruction at the block's end hands
        // delivery back to the outer one.
        RecordingMessageSink inner;
        Messages::dialog(u"inner"_s, Type::Information);
        EXPECT_EQ(inner.messages().size(), 1);
    }
    Messages::dialog(u"outer"_s, Type::Information);
    ASSERT_EQ(outer.messages().size(), 1);
    EXPECT_EQ(outer.messages().at(0).text, u"outer"_s);
}

TEST(Messages, WithoutASinkNothingIsConfirmed)
{
    // With no sink, the declining answer is returned: Cancel if offered, otherwise No, and Ok for
    // a plain dialog.
    EXPECT_EQ(Messages::box(u"Excluir?"_s, u"ZOBRIA"_s, Type::Confirmation,
                            Button::Yes | Button::No | Button::Cancel),
              Button::Cancel);
    EXPECT_EQ(
            Messages::box(u"Excluir?"_s, u"ZOBRIA"_s, Type::Confirmation, Button::Yes | Button::No),
            Button::No);
    EXPECT_EQ(Messages::dialog(u"Salvo com sucesso!"_s, Type::Information), Button::Ok);
}

TEST(Messages, StandardCaptionsOfTheTypes)
{
    EXPECT_EQ(Message::standardCaption(Type::Warning), u"Aviso"_s);
    EXPECT_EQ(Message::standardCaption(Type::Error), u"Erro"_s);
    EXPECT_EQ(Message::standardCaption(Type::Information), u"Informação"_s);
    EXPECT_EQ(Message::standardCaption(Type::Confirmation), u"Confirmação"_s);
}
