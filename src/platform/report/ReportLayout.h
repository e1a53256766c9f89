#pragma once

#include "platform/report/PageModel.h"

class Report;

// Lays a report out over its data into pages. The report's pipelines must be open; they are
// left on their last record.
class ReportLayout
{
public:
    static PageModel layout(const Report &report);
};
