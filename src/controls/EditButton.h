#pragma once

#include <QPixmap>
#include <QToolButton>

// The picture button inside the right edge of the date and numeric edits. Its glyph holds up to
// four images side by side (normal, disabled, ...); in the up state a two-step 3D frame is drawn
// over the button, unless the application's style paints the button whole (the flat look).
class EditButton : public QToolButton
{
    Q_OBJECT

public:
    explicit EditButton(QWidget *parent = nullptr);

    void setGlyph(const QPixmap &glyph);
    static int imageCount(const QPixmap &glyph);

protected:
    void paintEvent(QPaintEvent *event) override;
};
