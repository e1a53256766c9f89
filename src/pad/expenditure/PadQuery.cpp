#include "PadQuery.h"

#include "platform/dataset/ClientDataSet.h"

void PadQuery::openIn(ClientDataSet &dataSet) const
{
    dataSet.Close();
    dataSet.SetCommandText(sql);
    for (const auto &[name, value] : params)
        dataSet.SetParam(name, value);
    dataSet.Open();
}
