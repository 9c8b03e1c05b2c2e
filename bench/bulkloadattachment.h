#pragma once

#include <QString>

#include <ibase.h>

namespace nor {
struct ConnectParams;
}

namespace nor::bench {

/// @brief A side attachment held while a generator loads millions of rows
/// into a database file no one else uses: it turns the file's forced
/// writes off and gives the engine a large page cache, which every later
/// attachment of the process shares. Leaving it turns forced writes on
/// again, so the finished file behaves like any other.
class BulkLoadAttachment {
public:
    BulkLoadAttachment(const QString& path, const ConnectParams& params, int cachePages);
    ~BulkLoadAttachment();
    BulkLoadAttachment(const BulkLoadAttachment&) = delete;
    BulkLoadAttachment& operator=(const BulkLoadAttachment&) = delete;

    /// Detaches and turns forced writes back on; the destructor does it too.
    void finish();

private:
    QString m_path;
    QByteArray m_user, m_password;
    isc_db_handle m_handle = 0;
};

}  // namespace nor::bench
