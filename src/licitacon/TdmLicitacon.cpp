#include "TdmLicitacon.h"

TdmLicitacon *dmLicitacon = nullptr;

TdmLicitacon::TdmLicitacon(QObject *parent)
    : QObject(parent)
{ }
