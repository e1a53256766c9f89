#include "googletest.h"

#include "controls/PlatformColor.h"
#include "controls/TEvGauge.h"

#include <QImage>

namespace {

const QColor waitBarColor = PlatformColor::toQColor(65408);

// A gauge with no frame or margin, so that the bar starts at the left edge.
void makePlain(TEvGauge &gauge, QSize size)
{
    gauge.setAutoSize(false);
    gauge.setBevelStyle(TEvGauge::bvNone);
    gauge.setBorderStyle(TEvGauge::bsNone);
    gauge.setMargin(0);
    gauge.resize(size);
}

QImage rendered(TEvGauge &gauge)
{
    QImage image(gauge.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    gauge.render(&image);
    return image;
}

// Runs of the box colour along the middle row.
int filledRuns(const QImage &image, const QColor &boxColor)
{
    int runs = 0;
    bool inBox = false;
    for (int x = 0; x < image.width(); ++x) {
        const bool isBox = image.pixelColor(x, image.height() / 2) == boxColor;
        runs += (isBox && !inBox) ? 1 : 0;
        inBox = isBox;
    }
    return runs;
}

} // namespace

TEST(PlatformColor, IntegersAreBlueGreenRed)
{
    EXPECT_EQ(waitBarColor, QColor(128, 255, 0));
    EXPECT_EQ(PlatformColor::toQColor(5456939), QColor(43, 68, 83));
    EXPECT_EQ(PlatformColor::toQColor(PlatformColor::clNavy), QColor(0, 0, 128));
    EXPECT_EQ(PlatformColor::toQColor(PlatformColor::clMoneyGreen), QColor(192, 220, 192));
}

TEST(TEvGauge, PercentTextRoundsHalvesToEven)
{
    TEvGauge gauge;
    gauge.setMaxValue(20);
    gauge.setMinValue(10);
    gauge.setProgress(15);
    EXPECT_EQ(gauge.percentText(), QLatin1String("50%"));
    gauge.initialize(0, 8);
    gauge.setProgress(1); // 12.5
    EXPECT_EQ(gauge.percentText(), QLatin1String("12%"));
    gauge.setProgress(3); // 37.5
    EXPECT_EQ(gauge.percentText(), QLatin1String("38%"));
    gauge.initialize(0, 3);
    gauge.setProgress(2);
    EXPECT_EQ(gauge.percentText(), QLatin1String("67%"));
}

TEST(TEvGauge, ProgressAndBoundsStayConsistent)
{
    TEvGauge gauge;
    EXPECT_EQ(gauge.progress(), 20);
    gauge.setProgress(150);
    EXPECT_EQ(gauge.progress(), 100);
    gauge.setProgress(-5);
    EXPECT_EQ(gauge.progress(), 0);
    gauge.add(30);
    EXPECT_EQ(gauge.progress(), 30);

    gauge.initialize(200, 300); // 200 is not below the old maximum 100
    EXPECT_EQ(gauge.minValue(), 0);
    EXPECT_EQ(gauge.maxValue(), 300);
    EXPECT_EQ(gauge.progress(), 0);

    gauge.setMinValue(300);
    EXPECT_EQ(gauge.minValue(), 0);
    gauge.setProgress(250);
    gauge.setMaxValue(100); // a lower maximum pulls the position in
    EXPECT_EQ(gauge.progress(), 100);

    gauge.setBoxNumber(1);
    gauge.setBoxNumber(101);
    gauge.setMargin(10);
    gauge.setBoxSpace(0);
    EXPECT_EQ(gauge.boxNumber(), 20);
    EXPECT_EQ(gauge.margin(), 1);
    EXPECT_EQ(gauge.boxSpace(), 1);
}

TEST(TEvGauge, BoxesFilledInProportion)
{
    TEvGauge gauge;
    makePlain(gauge, QSize(199, 10)); // 20 boxes of 9 pixels with 1-pixel gaps
    const struct
    {
        int progress;
        int boxes;
    } cases[] = {{45, 9}, {100, 20}, {0, 0}, {2, 0}, {3, 1}};
    for (const auto &c : cases) {
        gauge.setProgress(c.progress);
        EXPECT_EQ(filledRuns(rendered(gauge), gauge.boxColor()), c.boxes) << c.progress;
    }
}

TEST(TEvGauge, WaitFormBar)
{
    TEvGauge gauge;
    makePlain(gauge, QSize(183, 2));
    gauge.setGaugeStyle(TEvGauge::gsBar);
    gauge.setBoxColor(waitBarColor);
    gauge.setColor(PlatformColor::toQColor(PlatformColor::clBlack));
    gauge.setMaxValue(1);
    gauge.setProgress(0);
    EXPECT_EQ(filledRuns(rendered(gauge), waitBarColor), 0);

    gauge.setMaxValue(2);
    gauge.setProgress(1); // 91.5 pixels: 92
    const QImage image = rendered(gauge);
    EXPECT_EQ(image.pixelColor(91, 1), waitBarColor);
    EXPECT_EQ(image.pixelColor(92, 1), QColor(Qt::black));
}

TEST(TEvGauge, AutoSizeFitsWholeBoxes)
{
    TEvGauge gauge; // 200 x 18, bevel and margin: inset 2
    gauge.show();
    EXPECT_EQ(gauge.width(), 9 * 20 + 2 * 2 + 19);
    QPixmap picture(50, 8);
    picture.fill(Qt::red);
    gauge.setGaugeStyle(TEvGauge::gsImage);
    gauge.setImage(picture);
    EXPECT_EQ(gauge.size(), QSize(54, 12));
}
