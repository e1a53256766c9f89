#include "ModulePlaceholder.h"

#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

ModulePlaceholder::ModulePlaceholder(const QString &screenClassName, QWidget *parent,
                                     const QString &notice)
    : QDialog(parent)
{
    setObjectName(screenClassName);
    setWindowTitle(screenClassName);
    auto *layout = new QVBoxLayout(this);
    auto *name = new QLabel(screenClassName, this);
    name->setAlignment(Qt::AlignCenter);
    layout->addWidget(name);
    if (!notice.isEmpty()) {
        auto *text = new QLabel(notice, this);
        text->setObjectName(QStringLiteral("lblAviso"));
        text->setAlignment(Qt::AlignCenter);
        layout->addWidget(text);
    }
}

void ModulePlaceholder::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && !isWindow()) {
        QWidget::keyPressEvent(event);
        return;
    }
    QDialog::keyPressEvent(event);
}
