/*
 * Builds the list statement for an account's contacts, prepares the values of a new contact, and
 * stores or deletes contact rows. newContact only fills values in memory; the caller edits them
 * and hands them to save, which goes through the shared company row functions, as remove does. The
 * company code and the user name come from the login context copied into m_ctx, and the company
 * limits the list as well as the writes.
 */
#include "contacts.h"

#include "companyrows.h"
#include "database.h"
#include "query.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::messaging {

using columns::dateColumn;
using columns::ListStatement;
using columns::RecordValues;
using columns::textColumn;
using shell::RecordOutcome;

// Nine characters, which fits the width of 10 that records() gives CALISMADURUMU; a longer status
// would not.
const QString Contacts::kWorking = QStringLiteral("ÇALIŞIYOR");

Contacts::Contacts(Database& db, shell::LoginContext ctx) : m_db(db), m_ctx(std::move(ctx)) {}

const columns::TableRecords& Contacts::records()
{
    // Built once, on the first call, and shared by save and remove as the description of the
    // table. The key KAYITNO is named apart from the value columns.
    static const columns::TableRecords r(QStringLiteral("ALTDEPARTMAN"), QStringLiteral("KAYITNO"),
                                         {
                                             textColumn("SIRKETKODU", 10, "Şirket"),
                                             textColumn("CARIKOD", 20, "Cari Kod"),
                                             textColumn("CARIUNVAN", 80, "Cari Ünvan"),
                                             textColumn("DEPARTMANADI", 25, "Departman Adı"),
                                             textColumn("TEL1", 20, "Tel1"),
                                             textColumn("DAHILI", 10, "Dahili"),
                                             textColumn("TEL2", 15, "Tel2"),
                                             textColumn("TEL3", 15, "Tel3"),
                                             textColumn("ACIKLAMA", 200, "Acıklama"),
                                             textColumn("OZELKOD1", 30, "Ozelkod1"),
                                             textColumn("OZELKOD2", 30, "Ozelkod2"),
                                             dateColumn("KAYITTARIHI", "Kayıt Tarihi"),
                                             textColumn("KULLANICI", 10, "Kullanıcı"),
                                             dateColumn("DEGISTIRMETARIHI", "Değiştirme Tarihi"),
                                             textColumn("CEPTEL", 20, "Ceptel"),
                                             textColumn("ADISOYADI", 30, "Adı Soyadı"),
                                             textColumn("BOLUM", 20, "Bolum"),
                                             textColumn("EMAIL", 50, "Email 1"),
                                             textColumn("EMAIL2", 50, "Email 2"),
                                             dateColumn("EVLILIKTARIHI", "Evlilik"),
                                             dateColumn("DOGUMTARIHI", "Doğum Tarihi"),
                                             textColumn("GOREVI", 30, "Görevi"),
                                             textColumn("CALISMADURUMU", 10, "Calısma Durumu"),
                                         });
    return r;
}

const QStringList& Contacts::gridColumns()
{
    // The names are cut at single blanks, so the blank at the end of a literal piece is needed to
    // keep two names apart. list() selects these columns first and adds three more after them, so
    // their positions hold in its result.
    static const QStringList c =
        QStringLiteral(
            "KAYITNO ADISOYADI BOLUM DEPARTMANADI GOREVI CEPTEL TEL1 DAHILI TEL2 TEL3 EMAIL EMAIL2 "
            "ACIKLAMA OZELKOD1 OZELKOD2 KAYITTARIHI EVLILIKTARIHI DOGUMTARIHI CALISMADURUMU KULLANICI "
            "DEGISTIRMETARIHI")
            .split(QLatin1Char(' '));
    return c;
}

QStringList Contacts::positions()
{
    return QString::fromUtf8("GENEL MÜDÜR|MÜDÜR|MEMUR|İŞÇİ|MÜHENDİS|PROJE SORUMLUSU|BİLGİ İŞLEM")
        .split(QLatin1Char('|'));
}

ListStatement Contacts::list(const QString& carikod, const QList<qint64>& alsoKeys) const
{
    ListStatement s;
    QString also;
    // At most the first 1000 extra keys are taken; further ones are left out of the list without
    // notice.
    for (int i = 0; i < alsoKeys.size() && i < 1000; ++i) {
        // Each key gets its own named parameter. Keys 7 and 9 build " or KAYITNO in (:k0, :k1)"
        // with k0 = 7 and k1 = 9; the closing bracket follows after the loop, and with no keys the
        // text stays empty.
        also += (i == 0 ? QStringLiteral(" or KAYITNO in (:k0") : QStringLiteral(", :k%1").arg(i));
        s.params.insert(QStringLiteral("k%1").arg(i), alsoKeys.at(i));
    }
    if (!also.isEmpty()) also += QLatin1Char(')');
    // The brackets around the account and the extra keys matter: "and" binds tighter than "or", so
    // without them the extra keys would bring in contacts of other companies. The text put in for
    // %1 holds only parameter names, while the values are bound.
    s.sql = QStringLiteral("select ") + gridColumns().join(QStringLiteral(", ")) +
            QStringLiteral(
                ", CARIKOD, CARIUNVAN, SIRKETKODU from ALTDEPARTMAN where SIRKETKODU = :company and "
                "(CARIKOD = :account%1) order by KAYITNO desc")
                .arg(also);
    s.params.insert(QStringLiteral("company"), m_ctx.aktifsirketkodu);
    s.params.insert(QStringLiteral("account"), carikod);
    return s;
}

RecordValues Contacts::newContact(const QString& carikod, const QString& title, const QDate& today) const
{
    RecordValues r;
    r.set(QStringLiteral("SIRKETKODU"), m_ctx.aktifsirketkodu);
    r.set(QStringLiteral("KULLANICI"), m_ctx.kullanici);
    // Both dates start as today at midnight, with no time of day.
    r.set(QStringLiteral("KAYITTARIHI"), QDateTime(today, QTime(0, 0)));
    r.set(QStringLiteral("DEGISTIRMETARIHI"), QDateTime(today, QTime(0, 0)));
    r.set(QStringLiteral("CALISMADURUMU"), kWorking);
    r.set(QStringLiteral("CARIKOD"), carikod);
    r.set(QStringLiteral("CARIUNVAN"), title);
    return r;
}

// For a new contact the three columns named below are written as newContact set them. For a stored
// one saveCompanyRow drops them from the values, so changes the caller made to them have no
// effect.
RecordOutcome Contacts::save(RecordValues contact)
{
    // A stored contact keeps its entry date and writer.
    return saveCompanyRow(
        m_db, records(), m_ctx.aktifsirketkodu, QStringLiteral("AUTOINCALTDEPARTMAN"), std::move(contact),
        {QStringLiteral("KAYITTARIHI"), QStringLiteral("DEGISTIRMETARIHI"), QStringLiteral("KULLANICI")});
}

RecordOutcome Contacts::remove(qint64 key)
{
    // The message is returned only when a row was deleted; a key that is not in the company gives
    // "nothing".
    return removeCompanyRow(m_db, records(), m_ctx.aktifsirketkodu, key, QStringLiteral("Kayıt silindi"));
}

}  // namespace nor::messaging
