#pragma once

#include "FixtureDatabase.h"
#include "RecordingMessageSink.h"
#include "RecordingPadObserver.h"
#include "googletest.h"

#include "pad/previous_year/PreviousYearFolderLoad.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <memory>

// Entity 1 of the fixture database, whose tables hold previous-year rows of it and of others,
// and an empty folder of previous-year files for it: the loads run as the PAD screen's buttons
// run them, the confirmation answered.
class PreviousYearFolderFixture : public testing::Test
{
protected:
    static inline const QString prefeitura = QStringLiteral("87612826000190");

    void SetUp() override;

    // Writes the file named name into the folder.
    void file(const QString &name, const QByteArray &bytes);
    void check(std::initializer_list<PadItem> items);
    PreviousYearFolderLoad::Outcome loadRegisters(Message::Button answer = Message::Button::Yes);
    PreviousYearFolderLoad::Outcome loadPreviousYear(Message::Button answer = Message::Button::Yes);
    // The rows of the statement, each as its values joined by "|".
    QStringList rows(const QString &sql);

    std::unique_ptr<FixtureDatabase> database;
    QString folder;
    PreviousYearFolderLoad::Request request;
    RecordingPadObserver observer;
    RecordingMessageSink sink;
};
