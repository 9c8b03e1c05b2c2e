#include "dberror.h"

#include <ibase.h>

#include <QRegularExpression>
#include <QStringList>

#include <initializer_list>

namespace nor {

namespace {

bool lockCodes(const QList<long>& codes)
{
    return codes.contains(isc_lock_conflict) || codes.contains(isc_update_conflict) || codes.contains(isc_deadlock);
}

// What the user reads: the engine's words are English, so the errors a
// user meets in daily work are said in Turkish by their codes; the server's
// text stays with the error (serverText) for the upgrade report and the log.
QString userText(const QString& serverText, const QList<long>& codes)
{
    const auto has = [&codes](std::initializer_list<long> any) {
        for (long c : any)
            if (codes.contains(c)) return true;
        return false;
    };
    if (lockCodes(codes)) return DbError::kBusy;
    if (has({isc_unique_key_violation, isc_no_dup}))
        return QStringLiteral("Aynı anahtar değeri başka bir kayıtta var; kayıt yapılmadı.");
    if (has({isc_foreign_key, isc_foreign_key_target_doesnt_exist, isc_foreign_key_references_present}))
        return QStringLiteral("Kayıt başka kayıtlarla bağlantılı olduğundan işlem yapılamadı.");
    if (has({isc_string_truncation}))
        return QStringLiteral("Bir alanın değeri alanın uzunluğuna sığmıyor; kayıt yapılmadı.");
    if (has({isc_not_valid, isc_not_valid_for, isc_not_valid_for_var}))
        return QStringLiteral("Boş bırakılamayan bir alan boş ya da bir alanın değeri geçersiz; kayıt yapılmadı.");
    if (has({isc_network_error, isc_net_read_err, isc_net_write_err, isc_conn_lost, isc_lost_db_connection,
             isc_att_shutdown}))
        return QStringLiteral("Veritabanı sunucusuyla bağlantı kesildi. Programı kapatıp yeniden açınız.");
    if (has({isc_login})) return QStringLiteral("Veritabanı sunucusu kullanıcı adını ya da şifreyi kabul etmedi.");
    if (has({isc_io_error})) return QStringLiteral("Veritabanı dosyası açılamadı ya da okunamadı.");
    // A database that could not be opened at start leaves no connection behind.
    if (has({isc_bad_db_handle}))
        return QStringLiteral(
            "Veritabanına bağlı değil: veritabanı açılamadı. Veritabanının yerini ve "
            "başka bir programın kullanmadığını denetleyip programı yeniden başlatınız.");
    if (has({isc_dsql_field_err, isc_dsql_relation_err})) {
        // The name the engine did not know stands on the line after its words.
        static const QRegularExpression identifier(QStringLiteral("^[-\\s]*([A-Za-z0-9_$.\"]+)\\s*$"));
        const QStringList lines = serverText.split(QLatin1Char('\n'));
        QString name;
        for (qsizetype i = 0; i + 1 < lines.size() && name.isEmpty(); ++i)
            if (lines.at(i).contains(QLatin1String("unknown"), Qt::CaseInsensitive))
                if (const auto m = identifier.match(lines.at(i + 1)); m.hasMatch()) name = m.captured(1);
        return QStringLiteral(
                   "Veritabanında programın kullandığı bir alan ya da tablo yok%1: veritabanı programın "
                   "sürümünden eski. Programı yeniden başlatınız; açılıştaki güncelleme eksikleri "
                   "tamamlar.")
            .arg(name.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(name));
    }
    return serverText;
}

}  // namespace

const QString DbError::kBusy =
    QStringLiteral("Bu Kayıt Şu Anda Başka Bir Kullanıcının İşleminde. Lütfen Biraz Sonra Tekrar Deneyiniz.");

DbError::DbError(const QString& message, long sqlCode, QList<long> gdsCodes)
    : std::runtime_error(userText(message, gdsCodes).toStdString()),
      m_message(userText(message, gdsCodes)),
      m_serverText(message),
      m_sqlCode(sqlCode),
      m_gdsCodes(std::move(gdsCodes))
{}

bool DbError::isLockConflict() const
{
    return lockCodes(m_gdsCodes);
}

bool DbError::isDuplicateKey() const
{
    return hasCode(isc_unique_key_violation) || hasCode(isc_no_dup);
}

bool DbError::isAlreadyExists() const
{
    // -607 unsuccessful metadata update: "already exists" for tables, generators,
    // indexes and columns alike.
    return m_serverText.contains(QLatin1String("already exists"), Qt::CaseInsensitive) ||
           m_serverText.contains(QLatin1String("duplicate"), Qt::CaseInsensitive);
}

}  // namespace nor
