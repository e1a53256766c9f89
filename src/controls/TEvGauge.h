#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QWidget>

// Progress display: a row of boxes, a solid bar or the revealed part of a picture, filled in
// proportion to Progress between MinValue and MaxValue, inside an optional border and bevel,
// with an optional percentage text. Progress always lies within the bounds; a bound is taken
// only while it keeps MinValue below MaxValue. The application's style may draw a frame over the
// painted gauge (FlatLookHints::PE_GaugeFrame).
class TEvGauge : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool AutoSize READ autoSize WRITE setAutoSize)
    Q_PROPERTY(TEvGaugeBevel BevelStyle READ bevelStyle WRITE setBevelStyle)
    Q_PROPERTY(TBorderStyle BorderStyle READ borderStyle WRITE setBorderStyle)
    Q_PROPERTY(QColor BoxColor READ boxColor WRITE setBoxColor)
    Q_PROPERTY(int BoxNumber READ boxNumber WRITE setBoxNumber)
    Q_PROPERTY(int BoxSpace READ boxSpace WRITE setBoxSpace)
    Q_PROPERTY(QColor Color READ color WRITE setColor)
    Q_PROPERTY(TEvGaugeStyle GaugeStyle READ gaugeStyle WRITE setGaugeStyle)
    Q_PROPERTY(QPixmap Image READ image WRITE setImage)
    Q_PROPERTY(int Margin READ margin WRITE setMargin)
    Q_PROPERTY(int MaxValue READ maxValue WRITE setMaxValue)
    Q_PROPERTY(int MinValue READ minValue WRITE setMinValue)
    Q_PROPERTY(int Progress READ progress WRITE setProgress)
    Q_PROPERTY(bool ShowPercent READ showPercent WRITE setShowPercent)

public:
    enum TEvGaugeBevel { bvLowered, bvNone, bvRaised };
    Q_ENUM(TEvGaugeBevel)
    enum TEvGaugeStyle { gsBoxes, gsBar, gsImage };
    Q_ENUM(TEvGaugeStyle)
    enum TBorderStyle { bsNone, bsSingle };
    Q_ENUM(TBorderStyle)

    explicit TEvGauge(QWidget *parent = nullptr);

    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool autoSize);
    TEvGaugeBevel bevelStyle() const { return m_bevelStyle; }
    void setBevelStyle(TEvGaugeBevel style);
    TBorderStyle borderStyle() const { return m_borderStyle; }
    void setBorderStyle(TBorderStyle style);
    QColor boxColor() const { return m_boxColor; }
    void setBoxColor(const QColor &color);
    int boxNumber() const { return m_boxNumber; }
    void setBoxNumber(int number);
    int boxSpace() const { return m_boxSpace; }
    void setBoxSpace(int space);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    TEvGaugeStyle gaugeStyle() const { return m_gaugeStyle; }
    void setGaugeStyle(TEvGaugeStyle style);
    QPixmap image() const { return m_image; }
    void setImage(const QPixmap &image);
    int margin() const { return m_margin; }
    void setMargin(int margin);
    int maxValue() const { return m_maxValue; }
    void setMaxValue(int value);
    int minValue() const { return m_minValue; }
    void setMinValue(int value);
    int progress() const { return m_progress; }
    void setProgress(int value);
    bool showPercent() const { return m_showPercent; }
    void setShowPercent(bool show);

    void add(int value);
    void initialize(int minValue, int maxValue);

    // The text drawn with ShowPercent: the filled fraction in whole percent, "50%".
    QString percentText() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int inset() const;
    int boxWidth() const;
    float fraction() const;
    void drawFrame(QPainter &painter) const;
    QImage drawBar() const;
    void drawBoxes(QPainter &painter, QSize size) const;
    void drawPercent(QPainter &painter, QSize size) const;
    void adjustToContents();
    void keepProgressInBounds();

    bool m_autoSize = true;
    TEvGaugeBevel m_bevelStyle = bvLowered;
    TBorderStyle m_borderStyle = bsNone;
    QColor m_boxColor;
    int m_boxNumber = 20;
    int m_boxSpace = 1;
    QColor m_color;
    TEvGaugeStyle m_gaugeStyle = gsBoxes;
    QPixmap m_image;
    int m_margin = 1;
    int m_maxValue = 100;
    int m_minValue = 0;
    int m_progress = 20;
    bool m_showPercent = false;
};
