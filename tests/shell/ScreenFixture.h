#pragma once

#include "ModalWindows.h"
#include "googletest.h"

#include "FixtureInstallation.h"
#include "ProgramStart.h"
#include "RecordingMessageSink.h"

#include "platform/db/Value.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// The sample year 2019 of the fixture (basic.sql and the given data scripts) and the data
// modules of the program's start, for the tests of the program's screens. Messages are recorded
// by the sink.
class ScreenFixture : public testing::Test
{
protected:
    // The scripts after basic.sql; by default the responsible persons of entity 1.
    explicit ScreenFixture(QStringList dataScripts = {QStringLiteral("cadastro.sql")})
        : m_dataScripts(std::move(dataScripts))
    { }

public:
    // Types the text into the widget key by key, letters with accents included.
    static void typeText(QWidget *widget, const QString &text);

protected:
    void SetUp() override;
    void TearDown() override;

    // Runs statements on the year's database through a connection of its own.
    void run(const QString &script);
    // The first column of the first row of a query on the program's connection.
    Value single(const QString &sql) const;
    QStringList shownTexts() const;
    // Shows the window and waits until it is the active one, so that focus moves as a user's.
    static void showActive(QWidget &window);

    std::unique_ptr<FixtureInstallation> installation;
    QString database;
    std::unique_ptr<RecordingMessageSink> sink;
    std::unique_ptr<ProgramStart> start;

private:
    QStringList m_dataScripts;
};
