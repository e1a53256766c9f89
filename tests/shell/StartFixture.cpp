#include "StartFixture.h"

#include "TestEnvironment.h"

#include "ProgramStart.h"

#include "shell/FirebirdClientLibrary.h"
#include "shell/ProgramFolder.h"

void StartFixture::SetUp()
{
    qunsetenv("APPDATA");
    const QString root = TestEnvironment::newFolder();
    installation = std::make_unique<FixtureInstallation>(root + QStringLiteral("/PROGRAMA/"), root,
                                                         TestEnvironment::fixturesFolder());
    installation->setIniValue(QStringLiteral("ano"), QStringLiteral("2019"));
    ProgramFolder::setPath(installation->programFolder());
    sink = std::make_unique<RecordingMessageSink>();
    start = std::make_unique<ProgramStart>();
}

void StartFixture::TearDown()
{
    start.reset();
    sink.reset();
    installation.reset();
    ProgramFolder::reset();
    FirebirdClientLibrary::resetDefaultName();
}

QStringList StartFixture::shown() const
{
    QStringList messages;
    for (const Message &message : sink->messages())
        messages.append(message.shownCaption() + u'|' + message.text);
    return messages;
}
