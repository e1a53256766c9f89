#pragma once

#include "controls/XPColorScheme.h"

#include <QProxyStyle>

// The flat look of the application's windows: a proxy over Fusion that paints buttons, edits,
// combo boxes, check boxes, group boxes, tabs, status bars, grid and list headers, progress bars,
// gauges and menus with light gradients, rounded corners and orange hot tracking. It belongs to
// the application (install()); every window, also those made later, gets it without being
// touched. A widget whose dynamic property "Tag" equals SkipTag (not 0), and everything inside
// it, keeps the base look; with Active false every widget does.
class TEvXPStyle : public QProxyStyle
{
    Q_OBJECT
    Q_PROPERTY(bool Active READ active WRITE setActive)
    Q_PROPERTY(int SkipTag READ skipTag WRITE setSkipTag)

public:
    TEvXPStyle();

    // The application's flat style, set as the application's style when it has another.
    static TEvXPStyle *install();

    bool active() const { return m_active; }
    void setActive(bool active);
    int skipTag() const { return m_skipTag; }
    void setSkipTag(int tag);
    // Sets the named colour (exact, case-sensitive name); an unknown name changes nothing.
    void ChangeColor(const QString &id, const QColor &color);
    const XPColorScheme &scheme() const { return m_scheme; }

    // False for a widget in a skipped subtree, and for every widget while not active.
    bool restyles(const QWidget *widget) const;

    void polish(QWidget *widget) override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                            QPainter *painter, const QWidget *widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr,
                  const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;

private:
    bool drawFlatPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                           const QWidget *widget) const;
    bool drawFlatControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                         const QWidget *widget) const;
    bool drawFlatComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                QPainter *painter, const QWidget *widget) const;
    bool drawEditFrame(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const;
    bool drawMenuPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                           const QWidget *widget) const;
    bool drawStatusBarPrimitive(PrimitiveElement element, const QStyleOption *option,
                                QPainter *painter, const QWidget *widget) const;
    bool drawGaugeFrame(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    void drawHeader(ControlElement element, const QStyleOption *option, QPainter *painter,
                    const QWidget *widget) const;
    bool drawMenuControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                         const QWidget *widget) const;
    bool drawTabShape(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    void drawPushButton(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    void drawProgressBar(ControlElement element, const QStyleOption *option, QPainter *painter,
                         const QWidget *widget) const;
    void drawProgressBarLabel(const QStyleOption *option, QPainter *painter) const;
    void drawSpinBox(const QStyleOptionComplex *option, QPainter *painter,
                     const QWidget *widget) const;
    static void repaintAll();

    XPColorScheme m_scheme;
    bool m_active = true;
    int m_skipTag = 0;
};
