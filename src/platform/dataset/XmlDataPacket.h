#pragma once

#include "platform/dataset/DataPacket.h"

#include <QByteArray>

// The XML data-packet format of client datasets:
//   <DATAPACKET Version="2.0"><METADATA><FIELDS><FIELD attrname=".." fieldtype=".." .../>
//   </FIELDS><PARAMS/></METADATA><ROWDATA><ROW RowState=".." NAME="value" .../></ROWDATA>
//   </DATAPACKET>
// Field types: string (WIDTH; SUBTYPE="FixedChar" for fixed width), i2, i4, i8, r8,
// fixed (DECIMALS, WIDTH), date (yyyymmdd), time (hh:mm:sszzz), dateTime (yyyymmddThh:mm:sszzz),
// boolean (TRUE/FALSE), bin.hex with SUBTYPE="Text" (memo, the text itself) or "Binary"
// (base64). A null is an absent attribute. RowState: none for an unchanged row, 4 inserted,
// 2 deleted (original values), 1 the original of a modified row followed by 8 with its new
// values.
class XmlDataPacket
{
public:
    // UTF-8 with an XML declaration.
    static QByteArray write(const DataPacket &packet);
    // Reads UTF-8 or, for a packet without an encoding declaration that is not valid UTF-8,
    // Windows-1252. Throws DataSetError on a malformed packet.
    static DataPacket read(const QByteArray &bytes);
};
