#include "googletest.h"

#include "shell/FormMode.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include <functional>

namespace {

enum class Colour { Untouched, Grey, Window };

struct State
{
    bool enabled;
    Colour colour;
};

struct ModeCase
{
    const char *description;
    // Creates the control on the form and returns the widget whose state is checked.
    std::function<QWidget *(QWidget *form)> make;
    bool initiallyEnabled;
    State browse;
    State edit;
};

const QColor untouchedMarker(1, 2, 3);

template<typename Widget>
std::function<QWidget *(QWidget *)> control(const char *name, int tag = 0,
                                            const char *vclClass = nullptr)
{
    return [=](QWidget *form) -> QWidget * {
        auto *widget = new Widget(form);
        widget->setObjectName(QString::fromLatin1(name));
        if (tag != 0)
            widget->setProperty("Tag", tag);
        if (vclClass)
            widget->setProperty("vclClass", QString::fromLatin1(vclClass));
        return widget;
    };
}

QWidget *spinBoxInnerEdit(QWidget *form)
{
    return (new QSpinBox(form))->findChild<QLineEdit *>();
}

// Hand-written from the browse/edit rules: enabled state and input colour after each routine.
const ModeCase cases[] = {
        {"edit", control<QLineEdit>("edNome"), true, {false, Colour::Grey}, {true, Colour::Window}},
        {"data-aware edit",
         control<QLineEdit>("edCodigo", 0, "TDBEdit"),
         true,
         {false, Colour::Grey},
         {true, Colour::Window}},
        {"memo",
         control<QPlainTextEdit>("mmObs"),
         true,
         {false, Colour::Grey},
         {true, Colour::Window}},
        {"combo box",
         control<QComboBox>("cbTipo"),
         true,
         {false, Colour::Grey},
         {true, Colour::Window}},
        {"combo box Tag 99 enabled is left alone",
         control<QComboBox>("cbFixo", 99),
         true,
         {true, Colour::Untouched},
         {true, Colour::Untouched}},
        {"combo box Tag 99 disabled is left alone",
         control<QComboBox>("cbFixo", 99),
         false,
         {false, Colour::Untouched},
         {false, Colour::Untouched}},
        {"combo box Tag 66 works the other way round",
         control<QComboBox>("cbBusca", 66),
         true,
         {true, Colour::Window},
         {false, Colour::Grey}},
        // The second pass over data-aware combo boxes disables Tag 66 again, colour kept.
        {"data-aware combo box Tag 66",
         control<QComboBox>("cbUF", 66, "TDBComboBox"),
         true,
         {false, Colour::Window},
         {true, Colour::Window}},
        {"data-aware combo box",
         control<QComboBox>("cbUF", 0, "TDBComboBox"),
         true,
         {false, Colour::Grey},
         {true, Colour::Window}},
        {"check box",
         control<QCheckBox>("chkAtivo"),
         true,
         {false, Colour::Untouched},
         {true, Colour::Untouched}},
        {"speed button Tag 99",
         control<QToolButton>("spNovo", 99),
         false,
         {true, Colour::Untouched},
         {true, Colour::Untouched}},
        {"speed button",
         control<QToolButton>("spNovo"),
         false,
         {false, Colour::Untouched},
         {true, Colour::Untouched}},
        {"button btnOK",
         control<QPushButton>("btnOK"),
         true,
         {false, Colour::Untouched},
         {true, Colour::Untouched}},
        {"button names are case-sensitive",
         control<QPushButton>("BTNOK"),
         true,
         {true, Colour::Untouched},
         {false, Colour::Untouched}},
        {"button btncancelar",
         control<QPushButton>("btncancelar"),
         true,
         {false, Colour::Untouched},
         {true, Colour::Untouched}},
        {"other button",
         control<QPushButton>("btnGravar"),
         false,
         {true, Colour::Untouched},
         {false, Colour::Untouched}},
        {"glyph button btnPasta2",
         control<QPushButton>("btnPasta2", 0, "TBitBtn"),
         true,
         {false, Colour::Untouched},
         {true, Colour::Untouched}},
        {"glyph button btnCancel only in edit list",
         control<QPushButton>("btnCancel", 0, "TBitBtn"),
         false,
         {true, Colour::Untouched},
         {true, Colour::Untouched}},
        {"other glyph button",
         control<QPushButton>("btnNovo", 0, "TBitBtn"),
         true,
         {true, Colour::Untouched},
         {false, Colour::Untouched}},
        {"styled button Tag 66",
         control<QPushButton>("btnNovo", 66, "TRzBitBtn"),
         true,
         {false, Colour::Untouched},
         {true, Colour::Untouched}},
        {"styled button Tag 55",
         control<QPushButton>("btnNovo", 55, "TRzBitBtn"),
         true,
         {false, Colour::Untouched},
         {false, Colour::Untouched}},
        {"styled button btnPesq3",
         control<QPushButton>("btnPesq3", 0, "TRzBitBtn"),
         false,
         {true, Colour::Untouched},
         {true, Colour::Untouched}},
        {"styled button Tag 2 keeps its state in edit mode",
         control<QPushButton>("spGrupo", 2, "TRzBitBtn"),
         false,
         {true, Colour::Untouched},
         {false, Colour::Untouched}},
        {"styled button Tag 3",
         control<QPushButton>("btnApaga", 3, "TRzBitBtn"),
         false,
         {true, Colour::Untouched},
         {true, Colour::Untouched}},
        {"label",
         control<QLabel>("lblNome"),
         false,
         {false, Colour::Untouched},
         {false, Colour::Untouched}},
        {"inner edit of a spin box",
         spinBoxInnerEdit,
         true,
         {true, Colour::Untouched},
         {true, Colour::Untouched}},
};

void PrintTo(const ModeCase &modeCase, std::ostream *out)
{
    *out << modeCase.description;
}

class FormModeTest : public testing::TestWithParam<ModeCase>
{
protected:
    static QWidget *prepare(QWidget &form, const ModeCase &modeCase)
    {
        QWidget *widget = modeCase.make(&form);
        widget->setEnabled(modeCase.initiallyEnabled);
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Base, untouchedMarker);
        widget->setPalette(palette);
        return widget;
    }

    static void expectState(const QWidget *widget, const State &expected)
    {
        EXPECT_EQ(widget->isEnabled(), expected.enabled);
        const QColor colour = widget->palette().color(QPalette::Base);
        switch (expected.colour) {
        case Colour::Untouched:
            EXPECT_EQ(colour, untouchedMarker);
            break;
        case Colour::Grey:
            EXPECT_EQ(colour, QColor(232, 232, 232));
            break;
        case Colour::Window:
            EXPECT_EQ(colour, QApplication::palette().color(QPalette::Base));
            break;
        }
    }
};

TEST_P(FormModeTest, BrowseMode)
{
    QWidget form;
    QWidget *widget = prepare(form, GetParam());
    DesabilitaCampos(&form);
    expectState(widget, GetParam().browse);
}

TEST_P(FormModeTest, EditMode)
{
    QWidget form;
    QWidget *widget = prepare(form, GetParam());
    HabilitaCampos(&form);
    expectState(widget, GetParam().edit);
}

INSTANTIATE_TEST_SUITE_P(Controls, FormModeTest, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<ModeCase> &info) {
                             return std::to_string(info.index);
                         });

TEST(FormModeNestedTest, ControlsInsidePanelsAreSwitchedToo)
{
    QWidget form;
    auto *panel = new QWidget(&form);
    auto *edit = new QLineEdit(panel);
    DesabilitaCampos(&form);
    EXPECT_FALSE(edit->isEnabled());
    HabilitaCampos(&form);
    EXPECT_TRUE(edit->isEnabled());
}

} // namespace
