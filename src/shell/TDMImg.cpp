#include "TDMImg.h"

TDMImg *DMImg = nullptr;

TDMImg::TDMImg(QObject *parent)
    : QObject(parent)
{ }
