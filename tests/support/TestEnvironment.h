#pragma once

#include <QString>

#include <memory>

class QTemporaryDir;

// The per-run temporary folder of a test executable; removed when the run ends.
class TestEnvironment
{
public:
    // A fresh, empty sub-folder of the run's temporary folder.
    static QString newFolder();
    static QString runFolder();
    static QString fixturesFolder();

    static void setUp();
    static void tearDown();

private:
    static std::unique_ptr<QTemporaryDir> s_runFolder;
};
