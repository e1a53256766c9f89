/*
 * Builds expected lines from fields of set widths.
 */
#include "GoldenLayout.h"

#include "googletest.h"

QString GoldenLayout::layout(const Fields &fields)
{
    QString line;
    for (const auto &[text, width] : fields) {
        // A non-fatal check: a wrong-width field is reported yet still appended, so the line is
        // still compared.
        EXPECT_EQ(text.size(), width) << "field " << text.toStdString();
        line += text;
    }
    return line;
}

QString GoldenLayout::blanks(int n)
{
    return QString(n, u' ');
}

QString GoldenLayout::zeros(int n)
{
    return QString(n, u'0');
}

QString GoldenLayout::padded(const QString &text, int width)
{
    return text + blanks(width - int(text.size()));
}
