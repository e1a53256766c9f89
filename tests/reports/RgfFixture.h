#pragma once

#include "FiscalDatabases.h"
#include "RecordingMessageSink.h"

#include "platform/report/PageModel.h"
#include "shell/Tdm.h"

#include <gtest/gtest.h>

#include <QStringList>

class Report;

// The fiscal fixture with the RGF annexes' data (rgf.sql) on Tdm's connections, and what the
// tests read of a laid-out report.
class RgfFixture : public testing::Test
{
protected:
    // extraScripts are loaded after rgf.sql.
    explicit RgfFixture(const QStringList &extraScripts = {});

    // The report laid out with the house settings.
    static PageModel layout(Report &report);
    // Every text of every page, in order.
    static QStringList texts(const PageModel &model);

    RecordingMessageSink messages;
    FiscalDatabases databases;
    Tdm dm;
};
