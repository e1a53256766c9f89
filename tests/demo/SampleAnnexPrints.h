#pragma once

#include "platform/report/PageModel.h"

#include <QString>

#include <functional>
#include <map>

class QDialog;

// The sample municipality's annexes as a user prints them: each opened from its side-bar group
// and list row, "&Imprimir" pressed, and the preview's pages kept under the annex's name
// ("RREO IV", "RGF III", "Outros V", ...). The councillors' annex is printed for 10.001
// inhabitants (30 % of A) with February's fixed subsidy C typed as 9.999,99.
class SampleAnnexPrints
{
public:
    // Builds the sample in the folder and prints every annex.
    explicit SampleAnnexPrints(const QString &folder);

    const std::map<QString, PageModel> &pages() const { return m_pages; }

private:
    // Runs the click that opens a modal dialog, chooses its month (March) or
    // its first period where it asks for one,
    // presses its "&Imprimir" and keeps the preview's pages.
    void printFromDialog(const QString &name, const std::function<void()> &click);
    // Clicks the list's row; the preview that opens is read and closed.
    void printFromList(const QString &name, const std::function<void()> &click);

    std::map<QString, PageModel> m_pages;
};
