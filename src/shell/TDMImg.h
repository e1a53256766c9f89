#pragma once

#include <QObject>

// The module of the image lists the screens show; the screens' icons join it with them.
class TDMImg : public QObject
{
    Q_OBJECT

public:
    explicit TDMImg(QObject *parent = nullptr);
};

extern TDMImg *DMImg;
