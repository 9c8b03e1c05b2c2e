/*
 * Supplies the contract window's helper operations, with the texts that go with them.
 * quickSearch() only builds a statement for the caller to open, while lockAll() and deleteJobs()
 * write on the database's default transaction, each inside its own unit of work that it commits
 * before returning the row count. Database access is narrowed to the company of the login context
 * given to the constructor. workDays() and copyOf() are static and work purely on their arguments.
 * Questions and confirmations are not shown here: the caller has to ask before a writing method
 * runs.
 */
#include "contracttools.h"

#include "accountwarnings.h"
#include "database.h"
#include "query.h"
#include "sqltext.h"
#include "transaction.h"
#include "unitofwork.h"
#include "workorders.h"

#include <QLocale>

namespace nor::contracts {

// deleteJobs() finds a contract's jobs by this text, so it must stay equal to the kind stored with
// them. It is spelt with Turkish letters, unlike the module name that reminders() passes.
const QString ContractTools::kJobKind = QStringLiteral("SÖZLEŞME");
const QString ContractTools::kLockQuestion = QStringLiteral("Tüm Sözleşmeleri Kilitlemek İstiyormusunuz ? ");
const QString ContractTools::kLocked = QStringLiteral("Tüm Sözleşmeler Kilitlendi.");
const QString ContractTools::kJobsDeleted = QStringLiteral("Kayıtlar Silindi");
const QString ContractTools::kSaveFirst = QStringLiteral("Öncelikle Şuanki İşlemi Kaydedin.Sonra Tekrar Deneyin.");
const QString ContractTools::kCopied = QStringLiteral(
    "Kaydın Kopyası Oluşturuldu.Sözleşme Nosunu Değiştirmeyi Unutmayınız.Sonrasında Kaydete Basarak İşlemi "
    "Tamamlayınız");
const QString ContractTools::kRightsHelp = QStringLiteral(
    "Bu modülde yetkilendirme sistem-kullanıcı yetkileri menusunden sozlesme satırından yapılır. "
    "OzelYetki1 H olursa Proje Bilgilerine,ÖzelYetki2 H olursa Sözleşme bilgilerine,Özelyetki3 H olursa Usta "
    "Bilgilerine, "
    "OzelYetki4 H olursa Yapılacak İşlere,CariBilgiGör H olursa Müşterinin tel,adresini göremez.Bu ekranlar "
    "kapatılmış olarak gelir. "
    "CariTutarGör H olursa Ücret Bilgileri,Tam Yetki H olursa Kontrol ekranları kapalı gelir. Ekranı görmesini "
    "istiyorsanız ilgili yetkiyi E yapmanız gerekir. "
    "Değiştirme varsa gördüğü ekranlarda değiştirme yapabilir. Yeni kayıt yapmasını var olanlarda "
    "düzenleme-değiştirme yapmasını istiyorsanız YeniKayıt yetkisini H yapın. "
    "Üstteki ekranlarda kapalı olanlarda bazı bilgileri görmesini isteniyorsa alttaki tabloda kişiye özel "
    "düzenleme yapabilirsiniz.");

const QString ContractTools::kNoStartDate = QStringLiteral("Başlama Tarihi Boş. Önce Başlama Tarihini Girin");
const QString ContractTools::kEndBeforeStart =
    QStringLiteral("Başlama Tarihi Bitiş Tarihinden Büyük Olamaz. Tarihleri Kontrol Ediniz");

const QStringList& ContractTools::distinctColumns()
{
    static const QStringList columns = {QStringLiteral("YETKILI"),
                                        QStringLiteral("MUHENDISADI"),
                                        QStringLiteral("ACIKLAMA"),
                                        QStringLiteral("BOLGE"),
                                        QStringLiteral("SERVISADI"),
                                        QStringLiteral("ISINALINISSEKLI"),
                                        QStringLiteral("KOMBI"),
                                        QStringLiteral("CIHAZMARKASI"),
                                        QStringLiteral("DVANA"),
                                        QStringLiteral("SAYACDURUMU"),
                                        QStringLiteral("TESISATTURU"),
                                        QStringLiteral("SUTESISATISEKLI"),
                                        QStringLiteral("KALORIFERSEKLI"),
                                        QStringLiteral("KOLONTESISATISEKLI"),
                                        QStringLiteral("KUTUNUNTIPI"),
                                        QStringLiteral("RADYATORMARKASI"),
                                        QStringLiteral("RVANA"),
                                        QStringLiteral("PROJESORUMLUSU"),
                                        QStringLiteral("GAZACILMAMASEBEBI"),
                                        QStringLiteral("MEMNUNIYETACIKLAMASI"),
                                        QStringLiteral("PROJEACIKLAMA"),
                                        QStringLiteral("ADRES")};
    return columns;
}

std::optional<double> ContractTools::workDays(const QDateTime& start, const QDateTime& end)
{
    // Equal times pass this test and count as one day.
    if (end < start) return std::nullopt;
    // 86400000 is the number of milliseconds in a day, and the added 1 counts the first day. From
    // 3 May 00:00 to 5 May 00:00 gives 2 + 1 = 3 days; to 5 May 12:00 it gives 3.5.
    return static_cast<double>(start.msecsTo(end)) / 86400000.0 + 1.0;
}

// The database is held by reference and must outlive this object. The login context is the
// object's own copy, so a later change of the caller's context is not seen here.
ContractTools::ContractTools(Database& db, shell::LoginContext ctx) : m_db(db), m_ctx(std::move(ctx)) {}

columns::ListStatement ContractTools::quickSearch(const QString& typed) const
{
    columns::ListStatement s{QStringLiteral("select * from SOZLESME where SIRKETKODU = :company"),
                             {{QStringLiteral("company"), m_ctx.aktifsirketkodu}}};
    // The condition and its :title parameter are added together, so the statement has no unbound
    // name when the text is empty. The C++ literal '\\' reaches the database as a single
    // backslash, the character that marks a literal % or _ in the pattern.
    if (!typed.isEmpty()) {
        // The titles are written in capitals: the typed text is compared in capitals too.
        s.sql += QStringLiteral(" and CARIUNVAN like :title escape '\\'");
        // The Turkish locale matters for the two letters i: "izmir" becomes "İZMİR" and "ısı"
        // becomes "ISI". A plain upper-casing would turn both into "I" and miss titles written
        // with "İ".
        s.params.insert(QStringLiteral("title"),
                        shell::likePattern(QLocale(QLocale::Turkish).toUpper(typed), shell::Match::BeginsWith));
    }
    s.sql += QStringLiteral(" order by KAYITNO");
    return s;
}

qint64 ContractTools::lockAll()
{
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    const qint64 locked = Query::exec(
        m_db, tr,
        QStringLiteral("update SOZLESME set KILIT = :e where SIRKETKODU = :company and (KILIT is null or KILIT <> :e)"),
        {{QStringLiteral("e"), QStringLiteral("E")}, {QStringLiteral("company"), m_ctx.aktifsirketkodu}});
    unit.commit();
    return locked;
}

qint64 ContractTools::deleteJobs(qint64 key)
{
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    // The key is passed with the company and kJobKind, as a number alone does not tell which kind
    // of document it belongs to.
    const qint64 removed = translation::WorkOrders::removeDocumentJobs(m_db, tr, m_ctx.aktifsirketkodu, kJobKind, key);
    unit.commit();
    return removed;
}

QStringList ContractTools::reminders(const QDate& today) const
{
    // The login's title selects whose jobs are looked up. This reads on the default transaction
    // and opens no unit of work.
    return accounts::AccountWarnings(m_db, m_db.defaultTransaction(), m_ctx.aktifsirketkodu)
        .workProgrammeAlarms(m_ctx.unvan, today, QStringLiteral("SOZLESME"));
}

// Nothing is stored here. The contract number is carried over with the other values, which is why
// kCopied reminds the user to change it.
columns::RecordValues ContractTools::copyOf(const columns::RecordValues& source, const columns::RecordValues& fresh)
{
    columns::RecordValues copy = source;
    copy.key = fresh.key;
    // The record's identity sits in both key and the KAYITNO value, so both must be replaced. If
    // the fresh row has no KAYITNO, the copied one is removed; otherwise the copy would still
    // carry the number of its source.
    if (fresh.has(QStringLiteral("KAYITNO")))
        copy.set(QStringLiteral("KAYITNO"), fresh.values.value(QStringLiteral("KAYITNO")));
    else
        copy.values.remove(QStringLiteral("KAYITNO"));
    return copy;
}

}  // namespace nor::contracts
