#pragma once

#include <QClipboard>
#include <QLineEdit>
#include <QPixmap>

class EditButton;

// What the date and numeric edits share: the optional picture button inside the right edge
// (shown or not, enabled, glyph, hint), the key "C" that acts as the button, Enter and Esc left
// to the window (so a dialog's default and cancel buttons react), select-all on the click that
// gives the focus, cut that only copies (the value never changes by copying or cutting), and the
// painting of the text without the focus (unfocusedText()).
// The subclass handles entering and leaving: enterEdit() runs when the edit gets the focus
// after having left, exitEdit() when the focus moves to another widget of the application (not
// when only the window loses activation); exitEdit() calls acceptExit() or refuseExit().
class ButtonEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(bool ShowButton READ showButton WRITE setShowButton)
    Q_PROPERTY(bool EnabledBtn READ enabledBtn WRITE setEnabledBtn)
    Q_PROPERTY(QPixmap Glyph READ glyph WRITE setGlyph)
    Q_PROPERTY(QString HintBtn READ hintBtn WRITE setHintBtn)

public:
    bool showButton() const { return m_showButton; }
    void setShowButton(bool show);
    bool enabledBtn() const;
    void setEnabledBtn(bool enabled);
    QPixmap glyph() const { return m_glyph; }
    void setGlyph(const QPixmap &glyph);
    QString hintBtn() const;
    void setHintBtn(const QString &hint);
    EditButton *button() const { return m_button; }

    // The text painted while the edit does not have the focus.
    virtual QString unfocusedText() const = 0;
    // Paste from the key, the context menu (the clipboard) or the middle button (the
    // selection).
    virtual void pasteText(QClipboard::Mode mode) = 0;

signals:
    // When connected, replaces the pop-up that the button and the key "C" open.
    void btnClick();

protected:
    ButtonEdit(const QString &defaultGlyph, QWidget *parent);

    virtual void showPopup() = 0;
    virtual void enterEdit(QFocusEvent *event) = 0;
    virtual void exitEdit(QFocusEvent *event) = 0;
    void acceptExit(QFocusEvent *event);
    void refuseExit();
    bool isEntered() const { return m_entered; }
    void buttonClicked();
    // Enter/Esc, "C" and cut: true when the key was dealt with here.
    bool handleCommonKey(QKeyEvent *event);
    QPoint popupPosition(QSize popupSize, QSize room) const;
    // Width available to the text: inside the frame and margins, left of the button.
    int textAreaWidth() const;

    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void resizeButton();
    void setEditRect();
    int buttonAreaWidth() const;
    QRect clientRect() const;

    QString m_defaultGlyph;
    QPixmap m_glyph;
    QWidget *m_winBack;
    EditButton *m_button;
    bool m_showButton = false;
    bool m_entered = false;
    bool m_selectOnClick = false;
};
