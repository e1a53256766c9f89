/*
 * Builds a fresh installation for each screen test and removes it afterwards. SetUp makes a new
 * folder, sets the year to 2019, creates that year's database from basic.sql plus the fixture's
 * data scripts, points the program folder at it, then creates the message sink and the program
 * start. TearDown releases these in reverse order and resets the global program folder and client
 * library name, so the next test starts from defaults.
 */
#include "ScreenFixture.h"
#include "WaitBound.h"

#include "TestEnvironment.h"

#include "shell/FirebirdClientLibrary.h"
#include "shell/ProgramFolder.h"
#include "shell/Tdm.h"

#include "platform/db/Query.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

void ScreenFixture::SetUp()
{
    // Cleared so the run does not depend on that variable in the environment of the machine
    // running the tests.
    qunsetenv("APPDATA");
    const QString root = TestEnvironment::newFolder();
    installation = std::make_unique<FixtureInstallation>(root + QStringLiteral("/PROGRAMA/"), root,
                                                         TestEnvironment::fixturesFolder());
    installation->setIniValue(QStringLiteral("ano"), QStringLiteral("2019"));
    database = installation->createYearDatabase(
            QStringLiteral("2019"), QStringList {QStringLiteral("basic.sql")} + m_dataScripts);
    ProgramFolder::setPath(installation->programFolder());
    sink = std::make_unique<RecordingMessageSink>();
    start = std::make_unique<ProgramStart>();
}

void ScreenFixture::TearDown()
{
    // Released in the reverse of the order SetUp created them, before the global settings go back
    // to their defaults.
    start.reset();
    sink.reset();
    installation.reset();
    ProgramFolder::reset();
    FirebirdClientLibrary::resetDefaultName();
}

void ScreenFixture::run(const QString &script)
{
    installation->run(database, script);
}

Value ScreenFixture::single(const QString &sql) const
{
    Query query(dm->Conexao, sql);
    query.execute();
    // An empty result fails the test and reports the SQL text that gave it.
    EXPECT_TRUE(query.next()) << sql.toStdString();
    const Value value = query.value(0);
    query.close();
    return value;
}

QStringList ScreenFixture::shownTexts() const
{
    QStringList texts;
    for (const Message &message : sink->messages())
        texts.append(message.text);
    return texts;
}

void ScreenFixture::showActive(QWidget &window)
{
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, WaitBound::milliseconds));
}

void ScreenFixture::typeText(QWidget *widget, const QString &text)
{
    // Each character is sent as its own click with Key_unknown and the character as text, so
    // accented letters without a Qt key code still arrive as typed text.
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(character),
                            Qt::NoModifier);
}
