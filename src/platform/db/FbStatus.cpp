#include "platform/db/FbStatus.h"

#include "platform/db/DatabaseError.h"
#include "platform/text/Windows1252.h"

#include <QStringDecoder>

#include <vector>

namespace FbApi {

namespace {

// Message texts may carry object names or exception texts in UTF-8 (metadata character set)
// or in the single-byte code page of the data.
QString decodeMessage(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return Windows1252::decode(bytes);
}

std::vector<qint64> gdsCodesOf(const intptr_t *errors)
{
    std::vector<qint64> codes;
    for (const intptr_t *item = errors; *item != isc_arg_end;) {
        const intptr_t kind = *item++;
        if (kind == isc_arg_cstring)
            item += 2;
        else if (kind == isc_arg_gds)
            codes.push_back(*item++);
        else
            ++item;
    }
    return codes;
}

} // namespace

Firebird::IMaster *master()
{
    static Firebird::IMaster *instance = Firebird::fb_get_master_interface();
    return instance;
}

Firebird::IUtil *util()
{
    static Firebird::IUtil *instance = master()->getUtilInterface();
    return instance;
}

StatusWrapper::StatusWrapper()
    : BaseStatusWrapper(master()->getStatus())
{ }

StatusWrapper::~StatusWrapper()
{
    status->dispose();
}

void StatusWrapper::checkException(StatusWrapper *status)
{
    if (status->dirty && (status->getState() & Firebird::IStatus::STATE_ERRORS))
        status->throwDatabaseError();
}

void StatusWrapper::throwDatabaseError()
{
    char buffer[4096];
    const unsigned length = util()->formatStatus(buffer, sizeof(buffer), status);
    const intptr_t *errors = status->getErrors();
    const QString message = decodeMessage(QByteArray(buffer, int(qstrnlen(buffer, length))));
    const int sqlCode = int(isc_sqlcode(errors));
    std::vector<qint64> codes = gdsCodesOf(errors);
    clearException();
    throw DatabaseError(message, sqlCode, std::move(codes));
}

} // namespace FbApi
