#include "googletest.h"

#include "controls/XPColorScheme.h"
#include "controls/XPDraw.h"
#include "controls/XPFixedColors.h"

#include <QImage>
#include <QPainter>

#include <functional>

namespace {

using XP::Direction;
using XP::GradientDirection;

const QColor paper(Qt::white);

QImage drawn(QSize size, const std::function<void(QPainter &)> &draw)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(paper);
    QPainter painter(&image);
    draw(painter);
    return image;
}

QColor at(const QImage &image, int x, int y)
{
    return image.pixelColor(x, y);
}

// The pixels that are not paper, as a set of points.
QList<QPoint> inked(const QImage &image)
{
    QList<QPoint> points;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (at(image, x, y) != paper)
                points.append({x, y});
        }
    }
    return points;
}

struct BlendCase
{
    QColor c1;
    QColor c2;
    int percent;
    QColor expected;
};

TEST(XPDraw, BlendColorMixesEachChannelTruncatingTowardZero)
{
    const BlendCase cases[] = {
            {QColor(100, 200, 50), QColor(0, 100, 250), 0, QColor(100, 200, 50)},
            {QColor(100, 200, 50), QColor(0, 100, 250), 50, QColor(50, 150, 150)},
            {QColor(100, 200, 50), QColor(0, 100, 250), 100, QColor(0, 100, 250)},
            {QColor(100, 200, 50), QColor(0, 100, 250), 33, QColor(67, 167, 116)},
            // c2 below c1: 10 + 50 x (3 - 10) / 100 = 10 - 3.5, truncated to 7 (not 6).
            {QColor(10, 10, 10), QColor(3, 3, 3), 50, QColor(7, 7, 7)},
    };
    for (const BlendCase &c : cases)
        EXPECT_EQ(XP::BlendColor(c.c1, c.c2, c.percent), c.expected) << c.percent;
}

TEST(XPDraw, SchemeColoursAreConvertedFromBlueGreenRedAndChangedByExactName)
{
    XPColorScheme scheme;
    EXPECT_EQ(scheme[XPColorScheme::clEditBorder], QColor(0x75, 0x9D, 0xC3));
    EXPECT_EQ(scheme[XPColorScheme::clArrow], QColor(0x4D, 0x64, 0x85));
    EXPECT_FALSE(scheme.ChangeColor(QStringLiteral("clarrow"), Qt::red));
    EXPECT_EQ(scheme[XPColorScheme::clArrow], QColor(0x4D, 0x64, 0x85));
    EXPECT_TRUE(scheme.ChangeColor(QStringLiteral("clArrow"), Qt::red));
    EXPECT_EQ(scheme[XPColorScheme::clArrow], QColor(Qt::red));
    EXPECT_EQ(XPFixedColors::frameSet(XPFixedColors::FrameHot).outerBottomRight,
              QColor(0xE5, 0x97, 0x00));
}

TEST(XPDraw, GradientFillStartsAtTheStartColourAndEndsAtItsLastStep)
{
    const QColor start(10, 20, 30);
    const QColor end(250, 140, 30);
    // The last band inside 300 pixels is step 254 of 255: 10 + 254 x 240 / 255 = 249.
    const QColor lastBand(249, 139, 30);
    const QImage vertical = drawn({10, 300}, [&](QPainter &p) {
        XP::GradientFill(p, QRect(0, 0, 10, 300), GradientDirection::Vertical, end, start);
    });
    EXPECT_EQ(at(vertical, 5, 0), start);
    EXPECT_EQ(at(vertical, 5, 299), lastBand);
    const QImage horizontal = drawn({300, 10}, [&](QPainter &p) {
        XP::GradientFill(p, QRect(0, 0, 300, 10), GradientDirection::Horizontal, end, start);
    });
    EXPECT_EQ(at(horizontal, 0, 5), start);
    EXPECT_EQ(at(horizontal, 299, 5), lastBand);
    const QImage diagonal = drawn({256, 256}, [&](QPainter &p) {
        XP::GradientFill(p, QRect(0, 0, 256, 256), GradientDirection::Diagonal, end, start);
    });
    EXPECT_EQ(at(diagonal, 0, 0), start);
    EXPECT_EQ(at(diagonal, 255, 255), end);
}

TEST(XPDraw, CornersTakeTheBlendOfBorderAndBackground)
{
    const QColor grey(127, 127, 127);
    const QImage corners = drawn({10, 10}, [](QPainter &p) {
        XP::DrawCorners(p, QRect(0, 0, 10, 10), Qt::black, Qt::white);
    });
    const QList<QPoint> rounded {{0, 1}, {1, 1}, {1, 0}, {9, 1}, {8, 1}, {8, 0},
                                 {0, 8}, {1, 8}, {1, 9}, {9, 8}, {8, 8}, {8, 9}};
    EXPECT_THAT(inked(corners), testing::UnorderedElementsAreArray(rounded));
    EXPECT_EQ(at(corners, 1, 1), grey);
    const QImage pixels = drawn({10, 10}, [](QPainter &p) {
        XP::DrawCornerPixels(p, QRect(0, 0, 10, 10), Qt::black, Qt::white);
    });
    EXPECT_THAT(inked(pixels), testing::UnorderedElementsAre(QPoint(0, 0), QPoint(9, 0),
                                                             QPoint(0, 9), QPoint(9, 9)));
    EXPECT_EQ(at(pixels, 9, 9), grey);
}

TEST(XPDraw, FrameSetDrawsTwoRingsWithTheOuterBottomRightOwningTheOddCorners)
{
    const FrameSet &set = XPFixedColors::frameSet(XPFixedColors::FrameFocus);
    const QImage image
            = drawn({10, 10}, [&](QPainter &p) { XP::DrawFrameSet(p, QRect(0, 0, 10, 10), set); });
    EXPECT_EQ(at(image, 0, 0), set.outerTopLeft);
    EXPECT_EQ(at(image, 5, 0), set.outerTopLeft);
    EXPECT_EQ(at(image, 0, 5), set.outerTopLeft);
    EXPECT_EQ(at(image, 9, 0), set.outerBottomRight);
    EXPECT_EQ(at(image, 0, 9), set.outerBottomRight);
    EXPECT_EQ(at(image, 9, 5), set.outerBottomRight);
    EXPECT_EQ(at(image, 1, 1), set.innerTopLeft);
    EXPECT_EQ(at(image, 5, 1), set.innerTopLeft);
    EXPECT_EQ(at(image, 8, 5), set.innerBottomRight);
    EXPECT_EQ(at(image, 5, 8), set.innerBottomRight);
    EXPECT_EQ(at(image, 5, 5), paper);
    EXPECT_EQ(set.outerTopLeft, QColor(0xBC, 0xD4, 0xF6));
}

struct ArrowCase
{
    Direction direction;
    QRect bounds;
    QPoint tip; // the only pixel on the side the arrow points to
};

TEST(XPDraw, ArrowsPointWithASinglePixelTip)
{
    // Size 0 around the centre (10, 10) of a 20 x 20 rectangle.
    const ArrowCase cases[] = {
            {Direction::Down, QRect(QPoint(7, 9), QPoint(13, 12)), QPoint(10, 12)},
            {Direction::Up, QRect(QPoint(7, 8), QPoint(13, 11)), QPoint(10, 8)},
            {Direction::Right, QRect(QPoint(9, 7), QPoint(12, 13)), QPoint(12, 10)},
            {Direction::Left, QRect(QPoint(8, 7), QPoint(11, 13)), QPoint(8, 10)},
    };
    for (const ArrowCase &c : cases) {
        const QImage image = drawn({20, 20}, [&](QPainter &p) {
            XP::DrawArrow(p, QRect(0, 0, 20, 20), c.direction, 0, Qt::black);
        });
        const QList<QPoint> points = inked(image);
        QRect bounds;
        int onTipSide = 0;
        for (const QPoint &point : points) {
            bounds |= QRect(point, QSize(1, 1));
            const bool tipSide = (c.direction == Direction::Down && point.y() == c.tip.y())
                                 || (c.direction == Direction::Up && point.y() == c.tip.y())
                                 || (c.direction == Direction::Right && point.x() == c.tip.x())
                                 || (c.direction == Direction::Left && point.x() == c.tip.x());
            onTipSide += tipSide ? 1 : 0;
        }
        EXPECT_EQ(bounds, c.bounds) << int(c.direction);
        EXPECT_TRUE(points.contains(c.tip)) << int(c.direction);
        EXPECT_EQ(onTipSide, 1) << int(c.direction);
    }
}

TEST(XPDraw, CheckMarkIsThreeStrokesOfSevenPixels)
{
    const QImage image = drawn(
            {13, 13}, [](QPainter &p) { XP::DrawCheckMark(p, QRect(0, 0, 13, 13), Qt::black); });
    const QList<QPoint> points = inked(image);
    EXPECT_EQ(points.size(), 21);
    for (const QPoint &point :
         {QPoint(2, 4), QPoint(4, 6), QPoint(4, 8), QPoint(8, 2), QPoint(8, 4)})
        EXPECT_TRUE(points.contains(point)) << point.x() << "," << point.y();
    EXPECT_FALSE(points.contains(QPoint(9, 1)));
}

TEST(XPDraw, GrayBitmapLiftsTheMeanButNeverAbove246)
{
    QImage image(3, 1, QImage::Format_RGB32);
    image.setPixelColor(0, 0, Qt::white);
    image.setPixelColor(1, 0, QColor(200, 100, 50));
    image.setPixelColor(2, 0, Qt::black);
    XP::GrayBitmap(image, 20);
    EXPECT_EQ(at(image, 0, 0), QColor(246, 246, 246));
    EXPECT_EQ(at(image, 1, 0), QColor(136, 136, 136));
    EXPECT_EQ(at(image, 2, 0), QColor(20, 20, 20));
}

} // namespace
