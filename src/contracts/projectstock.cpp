/*
 * Keeps the stock movements of projects in PROJEHAREKET for one company. newRow() prepares a row
 * in memory, check() tests its required fields, and save() writes it through the column
 * description in records(). Unlike the progress payments, these rows lead to no account postings,
 * and amounts and totals are stored as the caller supplies them. The company and user rights given
 * at construction limit what list() asks for.
 */
#include "projectstock.h"

#include "database.h"
#include "query.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::contracts {

using columns::dateColumn;
using columns::numberColumn;
using columns::RecordValues;
using columns::textColumn;
using shell::RecordOutcome;

const QString ProjectStock::kSaveQuestion = QStringLiteral("Bu Hareketi Kaydetmek İstiyormusunuz ? ");
// newRow() puts this into MODULADI. check() asks only that the column is filled, so rows with
// another module name pass as well.
const QString ProjectStock::kModuleKind = QStringLiteral("ŞANTİYE");
const QString ProjectStock::kGone = QStringLiteral("Hareket bulunamadı: başka bir kullanıcı silmiş olabilir.");

// The database is held by reference and must outlive the object; context and rights are kept as
// members.
ProjectStock::ProjectStock(Database& db, shell::LoginContext ctx, shell::Rights rights)
    : m_db(db), m_ctx(std::move(ctx)), m_rights(std::move(rights))
{}

const columns::TableRecords& ProjectStock::records()
{
    // Created on first use and then shared. A column has to be listed here to be part of what
    // save() hands to the insert and update; the key KAYITNO is given separately and travels in
    // RecordValues::key.
    static const columns::TableRecords r(QStringLiteral("PROJEHAREKET"), QStringLiteral("KAYITNO"),
                                         {
                                             textColumn("SIRKETKODU", 10, "Şirket"),
                                             textColumn("KULLANICI", 10, "Kullanıcı"),
                                             textColumn("PERSONELKODU", 10, "Personel Kodu"),
                                             textColumn("PERSONELADI", 60, "Personel"),
                                             textColumn("CARIKOD", 10, "Carikodu"),
                                             textColumn("CARIUNVAN", 60, "Cari Ünvan"),
                                             textColumn("STOKKODU", 25, "Stok Kodu"),
                                             textColumn("STOKADI", 50, "Stok Adı"),
                                             textColumn("MARKA", 20, "Marka"),
                                             numberColumn("MIKTAR", "Miktar"),
                                             numberColumn("BIRIMFIYATI", "Birim Fiyat"),
                                             textColumn("BIRIM", 10, "Birim"),
                                             numberColumn("ISKONTOORANI", "İsk. 1"),
                                             numberColumn("ISKONTOTUTARI", "İsk. 1 Tutarı"),
                                             numberColumn("ISKONTOORANI2", "İsk. 2"),
                                             numberColumn("ISKONTOTUTARI2", "İsk. 2 Tutarı"),
                                             numberColumn("KDVORANI", "Kdv"),
                                             numberColumn("KDVTUTARI", "Kdv Tutarı"),
                                             numberColumn("TOPLAMTUTAR", "Toplam Tutar"),
                                             textColumn("PARABIRIMI", 5, "Para Birimi"),
                                             numberColumn("DOVIZKURU", "Döv. Kuru"),
                                             textColumn("URETICI", 20, "Üretici"),
                                             textColumn("DEPOKODU", 10, "Depo Kodu"),
                                             textColumn("BARKODKODU", 20, "Barkod Kodu"),
                                             textColumn("RENK", 15, "Renk"),
                                             textColumn("MODEL", 20, "Model"),
                                             textColumn("ILI", 20, "İl"),
                                             textColumn("ILCE", 20, "İlçe"),
                                             textColumn("SATISTEMSILCISI", 15, "Sat. Tem."),
                                             numberColumn("OTV", "Ötv"),
                                             numberColumn("OTVTUTARI", "Ötv Tutarı"),
                                             numberColumn("GIRISMIKTAR", "Gir. Miktar"),
                                             numberColumn("CIKISMIKTAR", "Çık Miktar"),
                                             numberColumn("FIRE", "Fire"),
                                             numberColumn("KALAN", "Kalan"),
                                             textColumn("MODULADI", 20, "Modül Adı"),
                                             textColumn("PROJEKODU", 15, "Proje No"),
                                             textColumn("PROJEADI", 60, "Proje Adı"),
                                             dateColumn("KAYITTARIHI", "Kayıt Tarihi"),
                                             numberColumn("EN", "En"),
                                             numberColumn("BOY", "Boy"),
                                             numberColumn("YUKSEKLIK", "Yüks."),
                                             textColumn("IRSALIYESIOLDUMU", 1, "İrsaliye"),
                                             textColumn("FATURASIOLDUMU", 1, "Fatura"),
                                             textColumn("IRSALIYENO", 15, "İrsaliye No"),
                                             textColumn("FATURANO", 15, "Fatura No"),
                                             dateColumn("IRSALIYETARIHI", "İrsaliye Tar."),
                                             dateColumn("FATURATARIHI", "Fatura Tar."),
                                         });
    return r;
}

// Returns a statement for the caller to run. Blanks around the project number are ignored, and a
// number of blanks only means all projects of the company.
columns::ListStatement ProjectStock::list(const QString& projectNumber) const
{
    columns::ListStatement s;
    s.sql = QStringLiteral("select * from PROJEHAREKET where SIRKETKODU = :company");
    s.params.insert(QStringLiteral("company"), m_ctx.aktifsirketkodu);
    const bool oneProject = !projectNumber.trimmed().isEmpty();
    if (oneProject) {
        s.sql += QStringLiteral(" and PROJEKODU = :project");
        s.params.insert(QStringLiteral("project"), projectNumber.trimmed());
    }
    // Limits the list to the user's own rows only when KENDIKAYDINIGOR is held without TAMYETKI.
    // It compares KULLANICI, which newRow() fills and save() leaves as it finds it, so a row stays
    // with the user it names when someone else edits it.
    if (m_rights.has(shell::Right::KENDIKAYDINIGOR) && !m_rights.has(shell::Right::TAMYETKI)) {
        s.sql += QStringLiteral(" and KULLANICI = :user");
        s.params.insert(QStringLiteral("user"), m_ctx.kullanici);
    }
    // One project is read in order of entry, oldest key first; the list over all projects puts the
    // newest first. KAYITNO serves as the order of entry because keys come from a generator.
    s.sql += oneProject ? QStringLiteral(" order by KAYITNO") : QStringLiteral(" order by KAYITNO desc");
    return s;
}

// The key is used up once drawn, even if the row is never saved, so gaps in KAYITNO are normal.
qint64 ProjectStock::nextKey() const
{
    // Shared with the progress payments: the two tables never share a key.
    return m_db.genId(QStringLiteral("AUTOINCHAKEDIS"));
}

// Nothing is stored here. The row still lacks the account and stock fields that check() demands,
// so it cannot pass a checked save until the user has filled them.
RecordValues ProjectStock::newRow(qint64 key, const QString& projectNumber, const QString& projectName,
                                  const QDate& today) const
{
    RecordValues r;
    r.key = key;
    r.set(QStringLiteral("KAYITTARIHI"), QDateTime(today, QTime(0, 0)));
    r.set(QStringLiteral("KULLANICI"), m_ctx.kullanici);
    r.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
    // Number and name are set together or not at all, so a name given without a number is dropped.
    // The number is trimmed just as list() trims its filter; otherwise a row entered with a stray
    // blank might not show up in its own project's list.
    if (!projectNumber.trimmed().isEmpty()) {
        r.set(QStringLiteral("PROJEKODU"), projectNumber.trimmed());
        r.set(QStringLiteral("PROJEADI"), projectName);
    }
    r.set(QStringLiteral("MODULADI"), kModuleKind);
    return r;
}

// Reports the first empty field in the order of the table, not all of them, and passes its column
// back so that the page can go to it. Text made of blanks counts as empty. Quantity and price are
// not tested.
RecordOutcome ProjectStock::check(const RecordValues& row)
{
    // Pairs of column and message, tested from top to bottom; a new required field needs only
    // another pair. The order decides which message appears when several fields are empty.
    static const QList<std::pair<const char*, const char*>> required = {
        {"MODULADI", "Modül Adı Boş Olamaz"},    {"PROJEKODU", "Proje Kodu  Boş Olamaz"},
        {"PROJEADI", "Proje Adı  Boş Olamaz"},   {"CARIKOD", "Carikod  Boş Olamaz"},
        {"CARIUNVAN", "Cari Ünvan  Boş Olamaz"}, {"STOKKODU", "Stok Kodu  Boş Olamaz"},
        {"STOKADI", "Stok Adı  Boş Olamaz"}};
    for (const auto& [column, message] : required)
        if (row.text(QString::fromLatin1(column)).trimmed().isEmpty())
            return RecordOutcome::refused(QString::fromUtf8(message), QString::fromLatin1(column));
    return RecordOutcome::ok();
}

// Works on its own copy of the row, so a key drawn here reaches the caller only through the
// outcome. With checked set to false the required fields are not tested, and the caller answers
// for their contents.
RecordOutcome ProjectStock::save(RecordValues row, bool isNew, bool checked)
{
    if (checked) {
        const RecordOutcome ok = check(row);
        // Leaves before a unit of work is opened, so a refused row does not touch the database.
        if (!ok.done()) return ok;
    }
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    if (isNew) {
        // A key from nextKey() is kept; zero or less means none was drawn. The same generator must
        // be used in both places, or a key drawn here could collide with one handed out earlier.
        if (row.key <= 0) row.key = m_db.genId(tr, QStringLiteral("AUTOINCHAKEDIS"));
        // A new row gets the company of the login, whatever the caller put into the column.
        row.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
        records().insert(m_db, tr, row.key, row);
    } else {
        // The company serves as a condition of the update and not as a value to write, so an edit
        // cannot carry the row into another company. If no row matches, the method returns before
        // the commit with the message that the movement is gone.
        row.values.remove(QStringLiteral("SIRKETKODU"));
        if (records().update(m_db, tr, row, m_ctx.aktifsirketkodu) == 0) return RecordOutcome::refused(kGone);
    }
    unit.commit();
    return RecordOutcome::ok({}, row.key);
}

// The company condition keeps a key of another company from being deleted. The count of deleted
// rows is not examined, so removing a movement that is already gone also ends with ok and the same
// key.
RecordOutcome ProjectStock::remove(qint64 key)
{
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    Query::exec(m_db, tr, QStringLiteral("delete from PROJEHAREKET where KAYITNO = :key and SIRKETKODU = :company"),
                {{QStringLiteral("key"), key}, {QStringLiteral("company"), m_ctx.aktifsirketkodu}});
    unit.commit();
    return RecordOutcome::ok({}, key);
}

}  // namespace nor::contracts
