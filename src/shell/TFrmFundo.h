#pragma once

#include <QDialog>

class QTimer;

// The dimming background of one level (1 to 5) of ExibeModalComFundo: a borderless, translucent
// dark form over the desktop's work area that, once it is on screen, shows the dialog X it
// carries modally and ends its own modal loop with X's result. The five levels differ only in
// the delay before X is shown (100 ms on levels 1 to 3, 50 ms on levels 4 and 5); while a level
// is in use its global (FrmFundo, FrmFundo2 ... FrmFundo5) points to it. X is not owned.
class TFrmFundo : public QDialog
{
    Q_OBJECT

public:
    static constexpr int levelCount = 5;

    explicit TFrmFundo(int level, QWidget *parent = nullptr);
    ~TFrmFundo() override;

    int level() const { return m_level; }

    // The global of a level: FrmFundo for 1, FrmFundo2 for 2, and so on.
    static TFrmFundo *&global(int level);

    QDialog *X = nullptr;
    QTimer *Timer1;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormCreate();
    void FormShow();
    void Timer1Timer();
    void FormDestroy();
    void placeOverWorkArea();
    void showCarriedDialog();

    int m_level;
};

extern TFrmFundo *FrmFundo;
extern TFrmFundo *FrmFundo2;
extern TFrmFundo *FrmFundo3;
extern TFrmFundo *FrmFundo4;
extern TFrmFundo *FrmFundo5;
