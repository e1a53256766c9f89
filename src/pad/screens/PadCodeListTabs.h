#pragma once

#include "pad/PadCodeList.h"
#include "pad/PadRunSettings.h"

#include <QObject>

#include <array>
#include <functional>
#include <optional>

class PadCodeListEditor;
class QTabWidget;
class TdmPAD;
struct PadCodeListContext;

// The court code lists on the PAD screen: an editor in each of the screen's seven list tabs, a
// tab shown only while its list has rows, and the moment a list tab is shown (the mode choice
// gets the focus when the screen names no entity or group). The tab pages and the mode choice
// belong to the screen; the editors are children of the pages.
class PadCodeListTabs : public QObject
{
    Q_OBJECT

public:
    struct Pages
    {
        QTabWidget *pages = nullptr;
        // The list tabs, in the order of PadCodeList::Kind.
        std::array<QWidget *, PadCodeList::Count> tabs {};
        QWidget *modeChoice = nullptr;
    };
    using Settings = std::function<PadRunSettings()>;

    PadCodeListTabs(TdmPAD &module, Settings settings, const Pages &pages,
                    QObject *parent = nullptr);

    // Opens the lists for the screen's entity or group; each tab shows while its list has
    // rows. False when the screen names none or a list did not open.
    bool AbreArquivosAuxiliares();
    void FechaArquivosAuxiliares();
    // True while an edit panel is open.
    bool VerificaPanelEdicao() const;
    bool isPanelTextEdit(const QObject *object) const;

private:
    void addEditors();
    void showFilledTabs();
    void tabShown(int index);
    std::optional<PadCodeListContext> validate() const;

    TdmPAD &m_module;
    Settings m_settings;
    Pages m_pages;
    std::array<PadCodeListEditor *, PadCodeList::Count> m_editors {};
};
