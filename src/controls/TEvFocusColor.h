#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QStringList>

#include <functional>

class QWidget;

// Gives the widget that holds the input focus, anywhere in the application, a highlight colour
// (its Base colour; for combo boxes also its Button colour) and optionally a font, and gives the
// previous one its own palette and font back. The last one created is the one that acts, as
// there is a single active-control hook.
//
// A widget opts out through the dynamic property "Tag" (setProperty("Tag", 99)): when SkipTag
// is not 0 and equals the widget's Tag, the widget keeps its colours.
//
// Kinds of widgets: fcEdit QLineEdit (also the date and numeric edits), fcMemo QPlainTextEdit
// and a QTextEdit that takes plain text only, fcRichEdit any other QTextEdit, fcComboBox
// QComboBox, fcListBox QListView in list mode, fcListView QListView in icon mode, fcTreeView
// QTreeView; SpecialControls names further classes (QMetaObject class names).
class TEvFocusColor : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool ChangeColor READ changeColor WRITE setChangeColor)
    Q_PROPERTY(bool ChangeFont READ changeFont WRITE setChangeFont)
    Q_PROPERTY(QColor Color READ color WRITE setColor)
    Q_PROPERTY(QFont Font READ font WRITE setFont)
    Q_PROPERTY(int SkipTag READ skipTag WRITE setSkipTag)
    Q_PROPERTY(QStringList SpecialControls READ specialControls WRITE setSpecialControls)

public:
    enum FocusControl {
        fcEdit = 0x01,
        fcMemo = 0x02,
        fcComboBox = 0x04,
        fcListBox = 0x08,
        fcRichEdit = 0x10,
        fcTreeView = 0x20,
        fcListView = 0x40,
    };
    Q_DECLARE_FLAGS(FocusControls, FocusControl)
    Q_FLAG(FocusControls)

    // newControl is about to be highlighted; setting change to false leaves it alone.
    using ChangeControlHandler = std::function<void(QWidget *newControl, bool &change)>;

    explicit TEvFocusColor(QObject *owner = nullptr);
    ~TEvFocusColor() override;

    bool changeColor() const { return m_changeColor; }
    void setChangeColor(bool change);
    bool changeFont() const { return m_changeFont; }
    void setChangeFont(bool change);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    FocusControls controls() const { return m_controls; }
    void setControls(FocusControls controls) { m_controls = controls; }
    QFont font() const { return m_font; }
    void setFont(const QFont &font);
    int skipTag() const { return m_skipTag; }
    void setSkipTag(int tag) { m_skipTag = tag; }
    QStringList specialControls() const { return m_specialControls; }
    void setSpecialControls(const QStringList &classNames);
    void setOnChangeControl(ChangeControlHandler handler)
    {
        m_onChangeControl = std::move(handler);
    }

    // The widget painted with the highlight now, if any.
    static QWidget *highlightedControl();

private:
    void activeControlChange();
    bool isTarget(const QWidget *control) const;
    bool wantsChange(QWidget *control) const;
    void highlight(QWidget *control);

    bool m_changeColor = true;
    bool m_changeFont = true;
    QColor m_color;
    FocusControls m_controls = FocusControls(fcEdit | fcMemo | fcComboBox | fcListBox | fcRichEdit);
    QFont m_font;
    int m_skipTag = 0;
    QStringList m_specialControls;
    ChangeControlHandler m_onChangeControl;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TEvFocusColor::FocusControls)
