#include "googletest.h"

#include "ModalWindows.h"
#include "platform/ui/MessageBoxSink.h"

#include "WaitBound.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

using Button = Message::Button;
using Type = Message::Type;

namespace {

struct BoxCase
{
    const char *name;
    Message message;
    QString title;
    QMessageBox::Icon icon;
    QList<QMessageBox::StandardButton> buttons; // with their texts below, in the same order
    QStringList buttonTexts;
    QMessageBox::StandardButton defaultButton;
};

Message message(Type type, const QString &caption, Message::Buttons buttons,
                Button defaultButton = Button::None)
{
    Message result;
    result.text = u"texto"_s;
    result.type = type;
    result.caption = caption;
    result.buttons = buttons;
    result.defaultButton = defaultButton;
    return result;
}

Message relabelled()
{
    Message result = message(Type::Confirmation, u"Escolha a Opção : Arquivo"_s,
                             Button::Yes | Button::No | Button::Cancel);
    result.buttonTexts = {{Button::Yes, u"&Exportar Arquivo : 2024"_s},
                          {Button::No, u"&Criar Arquivo"_s},
                          {Button::Cancel, u"&Cancelar"_s}};
    return result;
}

const BoxCase boxCases[] = {
        {"StandardWarning",
         message(Type::Warning, {}, Button::Ok),
         u"Aviso"_s,
         QMessageBox::Warning,
         {QMessageBox::Ok},
         {u"OK"_s},
         QMessageBox::Ok},
        {"StandardError",
         message(Type::Error, {}, Button::Ok),
         u"Erro"_s,
         QMessageBox::Critical,
         {QMessageBox::Ok},
         {u"OK"_s},
         QMessageBox::Ok},
        {"StandardInformation",
         message(Type::Information, {}, Button::Ok),
         u"Informação"_s,
         QMessageBox::Information,
         {QMessageBox::Ok},
         {u"OK"_s},
         QMessageBox::Ok},
        {"StandardConfirmation",
         message(Type::Confirmation, {}, Button::Ok | Button::Cancel),
         u"Confirmação"_s,
         QMessageBox::Question,
         {QMessageBox::Ok, QMessageBox::Cancel},
         {u"OK"_s, u"Cancel"_s},
         QMessageBox::Ok},
        {"OwnCaptionNoAsDefault",
         message(Type::Confirmation, u"Atenção"_s, Button::Yes | Button::No, Button::No),
         u"Atenção"_s,
         QMessageBox::Question,
         {QMessageBox::Yes, QMessageBox::No},
         {u"&Yes"_s, u"&No"_s},
         QMessageBox::No},
        {"PlainBox",
         message(Type::Plain, u"ZOBRIA"_s, Button::Ok),
         u"ZOBRIA"_s,
         QMessageBox::NoIcon,
         {QMessageBox::Ok},
         {u"OK"_s},
         QMessageBox::Ok},
        {"RelabelledButtons",
         relabelled(),
         u"Escolha a Opção : Arquivo"_s,
         QMessageBox::Question,
         {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel},
         {u"&Exportar Arquivo : 2024"_s, u"&Criar Arquivo"_s, u"&Cancelar"_s},
         QMessageBox::Yes},
};

class MessageBoxSinkBuild : public testing::TestWithParam<BoxCase>
{ };

} // namespace

TEST_P(MessageBoxSinkBuild, CaptionIconAndButtons)
{
    const BoxCase &expected = GetParam();
    const std::unique_ptr<QMessageBox> box = MessageBoxSink::build(expected.message);

    EXPECT_EQ(box->windowTitle(), expected.title);
    EXPECT_EQ(box->icon(), expected.icon);
    EXPECT_EQ(box->buttons().size(), expected.buttons.size());
    for (qsizetype i = 0; i < expected.buttons.size(); ++i) {
        QAbstractButton *button = box->button(expected.buttons.at(i));
        ASSERT_NE(button, nullptr) << "button " << i;
        EXPECT_EQ(button->text(), expected.buttonTexts.at(i));
    }
    EXPECT_EQ(box->defaultButton(), box->button(expected.defaultButton));
}

INSTANTIATE_TEST_SUITE_P(Messages, MessageBoxSinkBuild, testing::ValuesIn(boxCases),
                         [](const auto &info) { return std::string(info.param.name); });

// A box with a short text is still wide enough to show its caption whole in a title bar.
TEST(MessageBoxSink, ShortTextLeavesRoomForTheWholeCaption)
{
    for (const Type type : {Type::Information, Type::Confirmation}) {
        Message shortMessage = message(type, {}, Button::Ok);
        shortMessage.text = u"OK"_s;
        const std::unique_ptr<QMessageBox> box = MessageBoxSink::build(shortMessage);
        box->show();
        QFont bold = QApplication::font();
        bold.setBold(true);
        EXPECT_GT(box->width(),
                  QFontMetrics(bold).horizontalAdvance(box->windowTitle()) * 3 / 2 + 100)
                << box->windowTitle().toStdString();
        box->close();
    }
}

TEST(MessageBoxSink, TextIsPlainWithItsLineBreaks)
{
    Message message;
    message.text = u"<b>Atenção!!! </b>\r\rCampo\r\nobrigatório"_s;
    const std::unique_ptr<QMessageBox> box = MessageBoxSink::build(message);

    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_EQ(box->text(), u"<b>Atenção!!! </b>\n\nCampo\nobrigatório"_s);
}

TEST(MessageBoxSink, ShowReturnsTheButtonPressed)
{
    Message question = message(Type::Confirmation, u"Atenção"_s, Button::Yes | Button::No);
    MessageBoxSink sink;

    ModalWindows::whenOpened<QMessageBox>(QStringLiteral("the question"), [](QMessageBox &box) {
        box.button(QMessageBox::No)->click();
    });
    EXPECT_EQ(sink.show(question), Button::No);

    // Esc on a Yes/No box answers No.
    ModalWindows::whenOpened<QMessageBox>(QStringLiteral("the question"), [](QMessageBox &box) {
        QTest::keyClick(&box, Qt::Key_Escape);
    });
    EXPECT_EQ(sink.show(question), Button::No);
}

namespace {

// A main window with a document area and one screen of two edits in it, shown and active.
struct ProgramWindow
{
    ProgramWindow()
    {
        auto *area = new QMdiArea;
        window.setCentralWidget(area);
        auto *screen = new QWidget;
        auto *layout = new QVBoxLayout(screen);
        layout->addWidget(first);
        layout->addWidget(second);
        area->addSubWindow(screen)->showMaximized();
        window.resize(400, 300);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window, WaitBound::milliseconds));
    }

    QMainWindow window;
    QLineEdit *first = new QLineEdit;
    QLineEdit *second = new QLineEdit;
};

void answerYes()
{
    ModalWindows::whenOpened<QMessageBox>(QStringLiteral("the question"), [](QMessageBox &box) {
        box.button(QMessageBox::Yes)->click();
    });
}

} // namespace

// The work a "Sim" starts runs with the box off the screen and a busy cursor, which ends once the
// program waits for the user again.
TEST(MessageBoxSink, TheWorkAnAnswerStartsRunsWithoutTheBoxAndWithABusyCursor)
{
    ProgramWindow program;
    MessageBoxSink sink;
    answerYes();
    ASSERT_EQ(sink.show(message(Type::Confirmation, u"Atenção"_s, Button::Yes | Button::No)),
              Button::Yes);

    QStringList windowsShown;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible())
            windowsShown << QString::fromLatin1(window->metaObject()->className());
    EXPECT_EQ(windowsShown, QStringList {u"QMainWindow"_s});
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// After a message the keys go back to the control that had them, or, when none had, to the first
// control of the open screen.
TEST(MessageBoxSink, TheKeysGoBackToTheScreenAfterTheMessage)
{
    ProgramWindow program;
    MessageBoxSink sink;
    const Message error = message(Type::Error, u"Erro"_s, Button::Ok);

    program.second->setFocus();
    ModalWindows::whenShown(QStringLiteral("the error"), [](QDialog &box) { box.accept(); });
    sink.show(error);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&program.window, WaitBound::milliseconds));
    EXPECT_EQ(QApplication::focusWidget(), program.second);

    program.second->clearFocus();
    ASSERT_EQ(QApplication::focusWidget(), nullptr);
    ModalWindows::whenShown(QStringLiteral("the error"), [](QDialog &box) { box.accept(); });
    sink.show(error);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&program.window, WaitBound::milliseconds));
    EXPECT_EQ(QApplication::focusWidget(), program.first);
    QTest::keyClicks(QApplication::focusWidget(), u"F"_s);
    EXPECT_EQ(program.first->text(), u"F"_s);
    QCoreApplication::processEvents();
}
