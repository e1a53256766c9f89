#pragma once

#include "HeadlessRunProcess.h"
#include "PrivateFirebirdServer.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "WaitBound.h"
#include "googletest.h"

#include "SampleMunicipality.h"

#include "shell/DatabaseCredentials.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cstdio>

// A private server, started, and the demo's sample municipality in a server folder of its own,
// which the test builds and then serves to a workstation of its own; the headless runs of the
// workstation write into the output folder. Needs ZOBRIA_SCHEMA_SCRIPT and ZOBRIA_DEMO_DIR.
class ServedSampleTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(server.start()) << server.errorString().toStdString(); }

    // Gives the sample's data folder to the server and makes the workstation reach the sample's
    // 2019 database through the server.
    testing::AssertionResult serveSample()
    {
        if (!server.grantAccess(sample.dataFolder()))
            return testing::AssertionFailure() << "the server was not given the data folder";
        if (!server.writeWorkstation(workstation, sample.dataFolder(), QStringLiteral("2019")))
            return testing::AssertionFailure() << "the workstation was not written";
        return testing::AssertionSuccess();
    }

    // An older copy of each named file in the output folder, for a run to replace.
    testing::AssertionResult writeOlderFiles(const QStringList &names) const
    {
        for (const QString &name : names) {
            QFile file(output + u'/' + name);
            if (!file.open(QIODevice::WriteOnly) || file.write(olderFile) != olderFile.size())
                return testing::AssertionFailure() << name.toStdString() << " was not written";
        }
        return testing::AssertionSuccess();
    }

    // Ends the server, as a crash ends it, once the run's file of the name replaced its older
    // copy, and waits for the end of the run: the run cannot end without the server after that,
    // as each later file and the run's end ask it.
    testing::AssertionResult killTheServerOnceReplaced(HeadlessRunProcess &run, const QString &name)
    {
        if (!run.waitUntilOpen())
            return testing::AssertionFailure() << run.said().toStdString();
        const QString path = output + u'/' + name;
        const QDeadlineTimer deadline(WaitBound::milliseconds);
        while (QFileInfo(path).size() == olderFile.size() && !deadline.hasExpired())
            QThread::usleep(500);
        server.kill();
        if (!run.finish())
            return testing::AssertionFailure() << run.said().toStdString();
        std::printf("%s\n", qPrintable(run.errors()));
        return testing::AssertionSuccess();
    }

    // Expects of a run that lost the server after the file of firstName: it exited 1, said in
    // Portuguese "<run> interrompida porque a conexão com o banco de dados foi perdida" and no
    // failure besides, and named as written exactly the files that replaced their older copies,
    // the first file among them.
    void expectTheLossTold(HeadlessRunProcess &run, const std::string &runName,
                           const QString &firstName)
    {
        EXPECT_EQ(run.exitCode(), 1) << run.said().toStdString();
        EXPECT_THAT(run.errors().toStdString(),
                    testing::HasSubstr(runName
                                       + " interrompida porque a conexão com o banco de dados foi "
                                         "perdida"));
        EXPECT_FALSE(run.errors().contains(u"Falha na")) << run.errors().toStdString();
        QStringList replaced = run.outputFiles();
        for (const QString &name : olderFilesLeft(run))
            replaced.removeOne(name);
        EXPECT_TRUE(replaced.contains(firstName)) << run.said().toStdString();
        EXPECT_EQ(run.filesSaidWritten(), replaced) << run.errors().toStdString();
    }

    // The run's files that are still the older copies.
    QStringList olderFilesLeft(const HeadlessRunProcess &run) const
    {
        QStringList older;
        for (const QString &name : run.outputFiles()) {
            if (fileBytes(output + u'/' + name) == olderFile)
                older.append(name);
        }
        return older;
    }

    static inline const QByteArray olderFile = "arquivo anterior\r\n";

    PrivateFirebirdServer server {TestEnvironment::newFolder(), DatabaseCredentials::user(),
                                  DatabaseCredentials::password()};
    SampleMunicipality sample {TestEnvironment::newFolder() + QStringLiteral("/servidor/"),
                               QStringLiteral(ZOBRIA_SCHEMA_SCRIPT),
                               QStringLiteral(ZOBRIA_DEMO_DIR)};
    const QString workstation = TestEnvironment::newFolder() + QStringLiteral("/estacao/");
    const QString output = TestEnvironment::newFolder();
};
