#pragma once

#include "platform/report/PageModel.h"

#include <QString>

#include <functional>
#include <map>

class QDialog;
class QTreeWidget;
class Report;
class Tdm;

// The sample municipality's annexes as a user prints them: each opened from its side-bar group
// and list row, "&Imprimir" pressed, and the preview's pages kept under the annex's name
// ("RREO IV", "RGF III", "Outros V", "Ensino I", "Saúde III", ...). The councillors' annex is
// printed for 10.001 inhabitants (30 % of A) with February's fixed subsidy C typed as 9.999,99.
// The monthly module reports of RREO annex III and RGF annex I ("RREO III módulo", "RGF I
// módulo") are stored for March in the standard layout and printed as their modules print them.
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
    // Opens the side-bar screen of the button and prints its list's rows under the names.
    void printScreenRows(QWidget &window, const QString &button, const QStringList &names);
    void printModules(Tdm &data);
    // The print routine of a module: lays the report out and keeps its pages under the name.
    std::function<void(Report &)> keep(const QString &name);

    std::map<QString, PageModel> m_pages;
};
