#pragma once

#include <QObject>

// The LicitaCon data module: created at start after Tdm and before TdmPAD, living until the
// program ends; nothing opens when it is created. Its datasets and writers join it with the
// LicitaCon export.
class TdmLicitacon : public QObject
{
    Q_OBJECT

public:
    explicit TdmLicitacon(QObject *parent = nullptr);
};

extern TdmLicitacon *dmLicitacon;
