/*
 * Holds one raw Firebird attachment open with forced writes off and a page cache of the given
 * size. finish() detaches it, then attaches once more with forced writes on and detaches at once,
 * since the setting travels in the attachment's parameter block. The credentials are kept as
 * members for that second attach.
 */
#include "bulkloadattachment.h"

#include "cp1254.h"
#include "database.h"
#include "fbstatus.h"

#include <QByteArray>

namespace nor::bench {
namespace {

// The length goes into a single byte, so a value can hold at most 255 bytes.
void addString(QByteArray& dpb, char tag, const QByteArray& value)
{
    dpb.append(tag);
    dpb.append(static_cast<char>(value.size()));
    dpb.append(value);
}

void addInt(QByteArray& dpb, char tag, int value)
{
    dpb.append(tag);
    dpb.append(char(4));
    dpb.append(reinterpret_cast<const char*>(&value), 4);
}

QByteArray parameters(const QByteArray& user, const QByteArray& password)
{
    QByteArray dpb;
    dpb.append(static_cast<char>(isc_dpb_version1));
    addString(dpb, isc_dpb_user_name, user);
    addString(dpb, isc_dpb_password, password);
    return dpb;
}

isc_db_handle attach(const QString& path, const QByteArray& dpb)
{
    const QByteArray name = path.toLocal8Bit();
    isc_db_handle handle = 0;
    ISC_STATUS_ARRAY status;
    isc_attach_database(status, static_cast<short>(name.size()), name.constData(), &handle,
                        static_cast<short>(dpb.size()), dpb.constData());
    fb::check(status);
    return handle;
}

}  // namespace

BulkLoadAttachment::BulkLoadAttachment(const QString& path, const ConnectParams& params, int cachePages)
    : m_path(path), m_user(cp1254::encode(params.user)), m_password(cp1254::encode(params.password))
{
    QByteArray dpb = parameters(m_user, m_password);
    addInt(dpb, isc_dpb_force_write, 0);
    addInt(dpb, isc_dpb_num_buffers, cachePages);
    m_handle = attach(m_path, dpb);
}

BulkLoadAttachment::~BulkLoadAttachment()
{
    // No exception may leave a destructor, so a caller who needs to hear of a failure calls
    // finish() first.
    try {
        finish();
    } catch (...) {
    }
}

void BulkLoadAttachment::finish()
{
    if (!m_handle) return;
    ISC_STATUS_ARRAY status;
    isc_detach_database(status, &m_handle);
    // Cleared before the check, so a detach that throws is not tried again by the destructor.
    m_handle = 0;
    fb::check(status);
    QByteArray dpb = parameters(m_user, m_password);
    addInt(dpb, isc_dpb_force_write, 1);
    isc_db_handle again = attach(m_path, dpb);
    isc_detach_database(status, &again);
    fb::check(status);
}

}  // namespace nor::bench
