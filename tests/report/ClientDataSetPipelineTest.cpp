#include "googletest.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/report/ClientDataSetPipeline.h"
#include "platform/report/Report.h"
#include "platform/report/ReportLayout.h"

namespace {

TEST(ClientDataSetPipelineTest, reportPrintsTheDataSetsRowsWithTheirTypes)
{
    ClientDataSet lines;
    lines.AddFieldDef({.name = QStringLiteral("DESCRICAO"), .type = FieldType::String, .size = 40});
    lines.AddFieldDef(
            {.name = QStringLiteral("VALOR"), .type = FieldType::Decimal, .size = 14, .scale = 2});
    lines.AddFieldDef({.name = QStringLiteral("DATA"), .type = FieldType::Date});
    lines.CreateDataSet();
    for (const auto &[description, value] :
         {std::pair("Receita Corrente", Decimal(123456789, 2)), {"Dedução", Decimal(-5, 2)}}) {
        lines.Append();
        lines.FieldByName(u"DESCRICAO").SetAsString(QString::fromUtf8(description));
        lines.FieldByName(u"VALOR").SetAsDecimal(value);
        lines.Post();
    }
    ClientDataSetPipeline pipeline(lines);
    Report report(&pipeline);
    report.section().detail().setHeightMm(5);
    report.section().detail().add(DataField(QStringLiteral("descricao"), QRectF(0, 0, 50, 5)));
    DataField value(QStringLiteral("VALOR"), QRectF(60, 0, 40, 5));
    value.setDisplayFormat(QStringLiteral("#,0.00;-#,0.00"));
    report.section().detail().add(value);
    report.section().detail().add(DataField(QStringLiteral("DATA"), QRectF(100, 0, 20, 5)));
    DatabaseSum total(QStringLiteral("VALOR"), QRectF(60, 0, 40, 5));
    total.setDisplayFormat(QStringLiteral("#,0.00;-#,0.00"));
    report.section().summary().setHeightMm(5);
    report.section().summary().add(total);

    const PageModel model = ReportLayout::layout(report);

    EXPECT_EQ(pipeline.recordCount(), 2);
    ASSERT_EQ(model.pages.size(), 1);
    EXPECT_EQ(model.pages.first().textList(),
              QStringList({"Receita Corrente", "1.234.567,89", "", "Dedução", "-0,05", "",
                           "1.234.567,84"}));
}

// 500 amounts of 0.10 and 500 of 0.01 add up to 55 exactly; added as doubles they come to
// 55.00000000000025, which fourteen decimals show.
TEST(ClientDataSetPipelineTest, sumsDecimalsExactly)
{
    ClientDataSet lines;
    lines.AddFieldDef(
            {.name = QStringLiteral("VALOR"), .type = FieldType::Decimal, .size = 14, .scale = 2});
    lines.CreateDataSet();
    for (int row = 0; row < 1000; ++row) {
        lines.Append();
        lines.FieldByName(u"VALOR").SetAsDecimal(row % 2 == 0 ? Decimal(10, 2) : Decimal(1, 2));
        lines.Post();
    }
    ClientDataSetPipeline pipeline(lines);
    Report report(&pipeline);
    report.section().detail().setVisible(false);
    DatabaseSum total(QStringLiteral("VALOR"), QRectF(0, 0, 60, 5));
    total.setDisplayFormat(QStringLiteral("#,0.00000000000000"));
    DataField last(QStringLiteral("VALOR"), QRectF(60, 0, 40, 5));
    last.setDisplayFormat(QStringLiteral("0.00000000000000000000"));
    report.section().summary().setHeightMm(5);
    report.section().summary().add(total);
    report.section().summary().add(last);

    const PageModel model = ReportLayout::layout(report);

    ASSERT_EQ(model.pages.size(), 1);
    // The last amount, 0.01, is not 0.01000000000000000020816... as a double would print it.
    EXPECT_EQ(model.pages.first().textList(),
              QStringList({"55,00000000000000", "0,01000000000000000000"}));
}

} // namespace
