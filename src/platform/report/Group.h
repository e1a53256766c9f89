#pragma once

#include "platform/report/Band.h"

// A group of consecutive records with the same value of a field, with a header band before and
// a footer band after each run. Kept together, a group that does not fit the rest of a page
// starts on the next one; with the new-page option every group starts a page. A group printed
// over no records shows its header and footer once, with empty fields and zero totals, so that
// a blank report keeps its headings and totals.
class Group
{
public:
    explicit Group(const QString &fieldName)
        : m_fieldName(fieldName)
    { }

    QString fieldName() const { return m_fieldName; }
    bool keepTogether() const { return m_keepTogether; }
    void setKeepTogether(bool keep) { m_keepTogether = keep; }
    bool startsNewPage() const { return m_startsNewPage; }
    void setStartsNewPage(bool newPage) { m_startsNewPage = newPage; }
    bool printsOverNoRecords() const { return m_printsOverNoRecords; }
    void setPrintsOverNoRecords(bool print) { m_printsOverNoRecords = print; }
    Band &header() { return m_header; }
    const Band &header() const { return m_header; }
    Band &footer() { return m_footer; }
    const Band &footer() const { return m_footer; }

private:
    QString m_fieldName;
    bool m_keepTogether = false;
    bool m_startsNewPage = false;
    bool m_printsOverNoRecords = false;
    Band m_header;
    Band m_footer;
};
