/*
 * Enters, edits and deletes single rows of the site ledger for the login's company. A manual row
 * starts from preset values or is read back by its key, is changed by the caller, and then goes to
 * the save, which tells a new row from a stored one by its key being 0. Each write tests the
 * user's rights before it touches the database and runs in its own unit of work on the default
 * transaction. Refusals come back as outcomes with a text to show. The column description is
 * shared with the posting class, so both write the table the same way.
 */
#include "siteledger.h"

#include "database.h"
#include "query.h"
#include "sitemovementposting.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::contracts {

const QString SiteLedger::kDeleted = QStringLiteral("Hatalı Kayıt Silindi");
const QString SiteLedger::kNotAllowed = QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz");
const QString SiteLedger::kNoKind = QStringLiteral("İşlem Türü Boş Olamaz.");
const QString SiteLedger::kNoCurrency = QStringLiteral("Döviz Türü Boş Olamaz");
const QString SiteLedger::kNoAccount = QStringLiteral("Cari Kodu Boş Olamaz");
const QString SiteLedger::kNoDate = QStringLiteral("Tarih Boş Olamaz");
const QString SiteLedger::kRemoveQuestion = QStringLiteral("Seçili Şantiye Hareketi Silinecek. Emin misiniz ? ");
const QString SiteLedger::kGone = QStringLiteral("Hareket bulunamadı: başka bir kullanıcı silmiş olabilir.");
// "Fatura" is compared letter for letter when the site figures are summed: credits of another kind
// count as collected. Changing the spelling here would move new invoice credits into that sum.
const QStringList SiteLedger::kKinds = {QStringLiteral("DEVİR"),     QStringLiteral("Fatura"), QStringLiteral("Kasa"),
                                        QStringLiteral("Cek"),       QStringLiteral("Senet"),  QStringLiteral("Havale"),
                                        QStringLiteral("C.Hareket"), QStringLiteral("VİRMAN")};
const QStringList SiteLedger::kCurrencies = {QStringLiteral("TL"), QStringLiteral("USD"), QStringLiteral("EURO")};
const QStringList SiteLedger::kLocks = {QStringLiteral("E"), QStringLiteral("H")};
// Except for "TAHSİLAT", these texts are the ones the site figures sum by, so a renamed entry
// would drop out of its total. Collections are recognised there by the row's kind, not by this
// category.
const QStringList SiteLedger::kCategories = {
    QStringLiteral("ALIM FATURASI"), QStringLiteral("SATIŞ FATURASI"), QStringLiteral("GİDER FATURASI"),
    QStringLiteral("İŞÇİLİK"),       QStringLiteral("NAKLİYE"),        QStringLiteral("HAMALİYE"),
    QStringLiteral("KOMİSYON"),      QStringLiteral("MUHTELİF"),       QStringLiteral("TAHSİLAT")};

SiteLedger::SiteLedger(Database& db, shell::LoginContext ctx, shell::Rights rights)
    : m_db(db), m_ctx(std::move(ctx)), m_rights(std::move(rights))
{}

// Lets a caller test a right before starting an action; the save and both removals still test
// their own rights.
shell::RecordOutcome SiteLedger::allows(shell::Right right) const
{
    return m_rights.has(right) ? shell::RecordOutcome::ok() : shell::RecordOutcome::refused(kNotAllowed);
}

// Sets neither EVRAKCINSI nor EVRAKKAYITNO, the columns by which a posted document finds its row
// again, so a posting does not pick up a manual row as its own. The preset kind "C.Hareket" makes
// a credit entered here count as collected.
columns::RecordValues SiteLedger::newRow(const QString& projectNumber, const QString& projectName,
                                         const QDate& today) const
{
    columns::RecordValues r;
    const QDateTime day(today, QTime(0, 0));
    r.set(QStringLiteral("ISLEMTARIHI"), day);
    r.set(QStringLiteral("VADETARIHI"), day);
    r.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
    r.set(QStringLiteral("PARABIRIMI"), QStringLiteral("TL"));
    r.set(QStringLiteral("ISLEMTURU"), QStringLiteral("C.Hareket"));
    r.set(QStringLiteral("BORC"), 0.0);
    r.set(QStringLiteral("ALACAK"), 0.0);
    r.set(QStringLiteral("KULLANICI"), m_ctx.kullanici);
    // A number without a name, or the reverse, leaves both columns unset, so a row never starts
    // with half a site.
    if (!projectNumber.isEmpty() && !projectName.isEmpty()) {
        r.set(QStringLiteral("PROJENO"), projectNumber);
        r.set(QStringLiteral("PROJEADI"), projectName);
    }
    r.set(QStringLiteral("OZELKOD1"), QStringLiteral("0"));
    r.set(QStringLiteral("OZELKOD2"), QStringLiteral("0"));
    return r;
}

// The company is part of the condition, so a key that belongs to another company reads as gone.
std::optional<columns::RecordValues> SiteLedger::row(qint64 key) const
{
    Query q(m_db, m_db.defaultTransaction());
    q.prepare(QStringLiteral("select * from SANTIYEHAREKET where KAYITNO = :key and SIRKETKODU = :company"));
    q.bind(QStringLiteral("key"), key);
    q.bind(QStringLiteral("company"), m_ctx.aktifsirketkodu);
    q.execute();
    if (!q.next()) return std::nullopt;
    return SiteMovementPosting::records().fromQuery(q);
}

// The checks run in a fixed order and stop at the first failure, before a unit of work is opened.
// The row is taken by reference because its company, and for a new row its key, are written back
// into it.
shell::RecordOutcome SiteLedger::save(columns::RecordValues& row)
{
    if (!m_rights.has(shell::Right::KAYIT)) return shell::RecordOutcome::refused(kNotAllowed);
    const auto blank = [&](const char* column) { return row.text(QString::fromLatin1(column)).trimmed().isEmpty(); };
    if (blank("ISLEMTURU")) return shell::RecordOutcome::refused(kNoKind, QStringLiteral("ISLEMTURU"));
    const bool isNew = row.key == 0;
    // An edited row passes with only its kind filled, so stored rows that lack an account, a
    // currency or a date can still be changed.
    if (isNew) {
        if (blank("PARABIRIMI")) return shell::RecordOutcome::refused(kNoCurrency, QStringLiteral("PARABIRIMI"));
        if (blank("CARIKOD")) return shell::RecordOutcome::refused(kNoAccount, QStringLiteral("CARIKOD"));
        if (!row.values.value(QStringLiteral("ISLEMTARIHI")).toDateTime().isValid())
            return shell::RecordOutcome::refused(kNoDate, QStringLiteral("ISLEMTARIHI"));
    }
    // The company's rows only: a row of the key in another company is never written.
    row.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
    const columns::TableRecords& records = SiteMovementPosting::records();
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    if (isNew) {
        const qint64 key = m_db.genId(tr, QStringLiteral("AUTOINCSANTIYEHAREKET"));
        records.insert(m_db, tr, key, row);
        // With the key set, saving the same object again takes the update branch instead of
        // inserting a second row.
        row.key = key;
    } else if (records.update(m_db, tr, row, m_ctx.aktifsirketkodu) == 0) {
        // No row was updated, so this returns without reaching the commit.
        return shell::RecordOutcome::refused(kGone);
    }
    unit.commit();
    return shell::RecordOutcome::ok({}, row.key);
}

// Success carries no message, only the key.
shell::RecordOutcome SiteLedger::remove(qint64 key)
{
    if (!m_rights.has(shell::Right::SILME)) return shell::RecordOutcome::refused(kNotAllowed);
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    const qint64 gone = Query::exec(
        m_db, tr, QStringLiteral("delete from SANTIYEHAREKET where KAYITNO = :key and SIRKETKODU = :company"),
        {{QStringLiteral("key"), key}, {QStringLiteral("company"), m_ctx.aktifsirketkodu}});
    unit.commit();
    // The count of deleted rows tells the cases apart: 1 is a success, 0 means the key is not
    // there for this company, as when two users delete the same row and the second comes late.
    if (gone == 0) return shell::RecordOutcome::refused(kGone);
    return shell::RecordOutcome::ok({}, key);
}

// Deletes with the same statement as the plain removal but asks for two rights, and reports
// success with a text to show.
shell::RecordOutcome SiteLedger::removeFaulty(qint64 key)
{
    if (!m_rights.has(shell::Right::SILME) || !m_rights.has(shell::Right::OZELYETKI2))
        return shell::RecordOutcome::refused(kNotAllowed);
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    const qint64 gone = Query::exec(
        m_db, tr, QStringLiteral("delete from SANTIYEHAREKET where KAYITNO = :key and SIRKETKODU = :company"),
        {{QStringLiteral("key"), key}, {QStringLiteral("company"), m_ctx.aktifsirketkodu}});
    unit.commit();
    if (gone == 0) return shell::RecordOutcome::refused(kGone);
    return shell::RecordOutcome::ok(kDeleted, key);
}

}  // namespace nor::contracts
