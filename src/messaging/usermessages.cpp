/*
 * Stores and reads the messages between users, always from the point of view of the user in m_ctx.
 * Sending writes one row to MESAJLAR and a copy to MESAJLAR2; all reading, marking and deleting
 * here works on MESAJLAR alone. The list methods build a condition with named parameters and pass
 * it to read(), which runs the shared select and sorts by time. A window can poll cheaply with
 * conversationStamp() and load conversation() only when the stamp differs. Everything runs on the
 * database's default transaction, and the writing methods commit before they return.
 */
#include "usermessages.h"

#include "database.h"
#include "dberror.h"
#include "menuparameters.h"
#include "onlinemonitor.h"
#include "query.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::messaging {

const QString UserMessages::kNotRead = QStringLiteral("Hayır");
const QString UserMessages::kRead = QStringLiteral("Evet");
const QString UserMessages::kNoRecipient =
    QStringLiteral("Öncelikle Kullanıcılar Bölümünde Cift Tıklayarak Göndereceğiniz Kullanıcıyı Seçmelisiniz.");

namespace {

// Turns a numeric code column into text without decimals: 7.0 becomes "7", and NULL becomes an
// empty string rather than "0".
QString code(const QVariant& v)
{
    return v.isNull() ? QString() : QString::number(v.toLongLong());
}

}  // namespace

UserMessages::UserMessages(Database& db, shell::LoginContext ctx) : m_db(db), m_ctx(std::move(ctx)) {}

const QString UserMessages::kNameTooLong =
    QStringLiteral("Mesaj gönderilemedi: kullanıcı adı 30 karakterden uzun olamaz: ");

// Both names are checked before any key is drawn or row inserted; 30 characters pass, 31 throw.
// The single commit comes after both inserts and the optional monitor entry, so they are committed
// together.
qint64 UserMessages::send(const QString& toCode, const QString& toName, const QString& text, const QDateTime& now)
{
    // The name columns hold 30 characters: a longer name is refused, never stored cut.
    for (const QString& name : {m_ctx.kullanici, toName})
        if (name.size() > kNameWidth) throw DbError(kNameTooLong + name);
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    qint64 key = 0;
    for (const char* table : {"MESAJLAR", "MESAJLAR2"}) {
        const QString name = QString::fromLatin1(table);
        // Each table has its own generator, so the copy's key need not match. Only the first is
        // kept: with 41 for MESAJLAR and 97 for MESAJLAR2, the method returns 41.
        const qint64 k = m_db.genId(tr, QStringLiteral("AUTOINC") + name);
        if (key == 0) key = k;
        Query q(m_db, tr);
        q.prepare(QStringLiteral("insert into %1 (KAYITNO, ATANKODU, ATANADI, ALANKODU, ALANADI, SONUC, TARIH, SAAT, "
                                 "KONU) values (:kayitno, :atankodu, :atanadi, :alankodu, :alanadi, :sonuc, :tarih, "
                                 ":saat, :konu)")
                      .arg(name));
        q.bind(QStringLiteral("kayitno"), k);
        q.bind(QStringLiteral("atankodu"), m_ctx.kullanicikodu.toDouble());
        q.bind(QStringLiteral("atanadi"), m_ctx.kullanici);
        q.bind(QStringLiteral("alankodu"), toCode.toDouble());
        q.bind(QStringLiteral("alanadi"), toName);
        q.bind(QStringLiteral("sonuc"), kNotRead);
        // TARIH holds the day at midnight and SAAT the full moment. The date range in report()
        // relies on the first, arrivedSince() on the second.
        q.bind(QStringLiteral("tarih"), QDateTime(now.date(), QTime(0, 0)));
        q.bind(QStringLiteral("saat"), now);
        q.bind(QStringLiteral("konu"), text);
        q.execute();
    }
    // Under the main menu's parameter 33 every sent message shows on the online monitor.
    if (shell::MenuParameters::load(m_db, tr).value(33) == QLatin1String("E")) {
        shell::OnlineMonitor::Entry entry;
        entry.evrakturu = QStringLiteral("MESAJ");
        // The monitor entry refers to the MESAJLAR row, not to the copy.
        entry.evrakkayitno = key;
        entry.kullanici = m_ctx.kullanici;
        entry.aciklama = m_ctx.kullanici + QStringLiteral(" Kullanıcısından ") + toName +
                         QStringLiteral(" Kullanıcısına Mesaj Atıldı.");
        shell::OnlineMonitor::record(m_db, tr, entry, now);
    }
    unit.commit();
    return key;
}

QList<QPair<QString, QString>> UserMessages::users() const
{
    Query q(m_db, m_db.defaultTransaction());
    q.prepare(
        QStringLiteral("select KULLANICI_KODU, KULLANICI_ADI from ELEMANLAR where KULLANICI_KODU <> :ben "
                       "order by KULLANICI_ADI"));
    q.bind(QStringLiteral("ben"), m_ctx.kullanicikodu.toDouble());
    q.execute();
    QList<QPair<QString, QString>> out;
    while (q.next()) out.append({code(q.value(0)), q.value(1).toString()});
    return out;
}

// The condition goes into the SQL as it is, so it must be fixed text, with every value passed in
// params. The key as last sort field gives messages of the same moment a stable order. The value
// numbers below follow the column order of the select.
QList<UserMessage> UserMessages::read(const QString& where, const QVariantHash& params) const
{
    Query q(m_db, m_db.defaultTransaction());
    q.prepare(QStringLiteral("select KAYITNO, ATANKODU, ATANADI, ALANKODU, ALANADI, KONU, SAAT, SONUC from MESAJLAR "
                             "where ") +
              where + QStringLiteral(" order by TARIH, SAAT, KAYITNO"));
    q.bindAll(params);
    q.execute();
    QList<UserMessage> out;
    while (q.next()) {
        UserMessage m;
        m.key = q.value(0).toLongLong();
        m.senderCode = code(q.value(1));
        m.senderName = q.value(2).toString();
        m.recipientCode = code(q.value(3));
        m.recipientName = q.value(4).toString();
        m.text = q.value(5).toString();
        m.sent = q.value(6).toDateTime();
        m.read = q.value(7).toString();
        out << m;
    }
    return out;
}

// Returns the condition and puts its values into p, so both must go to the same query. The outer
// brackets around the two directions matter: without them the unread test added below would apply
// to the second direction only, since "and" binds tighter than "or".
QString UserMessages::conversationWhere(const QString& otherCode, bool unreadOnly, QVariantHash& p) const
{
    p.insert(QStringLiteral("ben"), m_ctx.kullanicikodu.toDouble());
    QString where;
    if (otherCode.isEmpty()) {
        where = QStringLiteral("ALANKODU = :ben");
    } else {
        where = QStringLiteral("((ATANKODU = :ben and ALANKODU = :o) or (ATANKODU = :o and ALANKODU = :ben))");
        p.insert(QStringLiteral("o"), otherCode.toDouble());
    }
    if (unreadOnly) {
        where += QStringLiteral(" and SONUC = :hayir");
        p.insert(QStringLiteral("hayir"), kNotRead);
    }
    return where;
}

QList<UserMessage> UserMessages::conversation(const QString& otherCode, bool unreadOnly) const
{
    QVariantHash p;
    const QString where = conversationWhere(otherCode, unreadOnly, p);
    return read(where, p);
}

QString UserMessages::conversationStamp(const QString& otherCode, bool unreadOnly) const
{
    QVariantHash p;
    const QString where = conversationWhere(otherCode, unreadOnly, p);
    // The sum needs this value even when unreadOnly is false; when it is already there, insert
    // replaces it with the same one.
    p.insert(QStringLiteral("hayir"), kNotRead);
    Query q(m_db, m_db.defaultTransaction());
    q.prepare(QStringLiteral("select count(*), max(KAYITNO), sum(case when SONUC = :hayir then 1 else 0 end) from "
                             "MESAJLAR where ") +
              where);
    q.bindAll(p);
    q.execute();
    // An aggregate without "group by" gives exactly one row, even for no messages; max and sum are
    // NULL then and the stamp reads "0|0|0". Five messages, newest key 120, two unread give
    // "5|120|2"; reading one turns it into "5|120|1".
    q.next();
    return QStringLiteral("%1|%2|%3")
        .arg(q.value(0).toLongLong())
        .arg(q.value(1).toLongLong())
        .arg(q.value(2).toLongLong());
}

// The comparison is strict: a message whose SAAT equals since is left out, so a caller can pass
// the time of the last one it saw.
QList<UserMessage> UserMessages::arrivedSince(const QDateTime& since) const
{
    return read(QStringLiteral("ALANKODU = :ben and SONUC = :hayir and SAAT > :since"),
                {{QStringLiteral("ben"), m_ctx.kullanicikodu.toDouble()},
                 {QStringLiteral("hayir"), kNotRead},
                 {QStringLiteral("since"), since}});
}

// Grouping by name and code gives one entry per pair, however many messages wait; a sender stored
// under two names appears twice. The select has the name first, the returned pair the code first.
QList<QPair<QString, QString>> UserMessages::unreadSenders() const
{
    Query q(m_db, m_db.defaultTransaction());
    q.prepare(
        QStringLiteral("select ATANADI, ATANKODU from MESAJLAR where ALANKODU = :ben and SONUC = :hayir "
                       "group by 1, 2"));
    q.bind(QStringLiteral("ben"), m_ctx.kullanicikodu.toDouble());
    q.bind(QStringLiteral("hayir"), kNotRead);
    q.execute();
    QList<QPair<QString, QString>> out;
    while (q.next()) out.append({code(q.value(1)), q.value(0).toString()});
    return out;
}

// The recipient test is part of the update itself, so a foreign or unknown key simply matches no
// row and gives false. SONUC is not tested, so marking a message twice just writes the same value
// again.
bool UserMessages::markRead(qint64 key)
{
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    Query q(m_db, tr);
    q.prepare(QStringLiteral("update MESAJLAR set SONUC = :evet where KAYITNO = :kayitno and ALANKODU = :ben"));
    q.bind(QStringLiteral("evet"), kRead);
    q.bind(QStringLiteral("kayitno"), key);
    q.bind(QStringLiteral("ben"), m_ctx.kullanicikodu.toDouble());
    q.execute();
    const bool changed = q.rowsAffected() > 0;
    unit.commit();
    return changed;
}

// Deletes from MESAJLAR only; the copy in MESAJLAR2 stays. As in markRead(), a key that is not the
// current user's matches nothing.
bool UserMessages::remove(qint64 key)
{
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    Query q(m_db, tr);
    q.prepare(QStringLiteral("delete from MESAJLAR where KAYITNO = :kayitno and ALANKODU = :ben"));
    q.bind(QStringLiteral("kayitno"), key);
    q.bind(QStringLiteral("ben"), m_ctx.kullanicikodu.toDouble());
    q.execute();
    const bool removed = q.rowsAffected() > 0;
    unit.commit();
    return removed;
}

QList<UserMessage> UserMessages::report(const QDate& from, const QDate& to) const
{
    // Bracketed so that the date limits added below apply to sent and received messages alike.
    QString where = QStringLiteral("(ATANKODU = :ben or ALANKODU = :ben)");
    QVariantHash p{{QStringLiteral("ben"), m_ctx.kullanicikodu.toDouble()}};
    if (from.isValid()) {
        where += QStringLiteral(" and TARIH >= :ilk");
        p.insert(QStringLiteral("ilk"), QDateTime(from, QTime(0, 0)));
    }
    // Including midnight of the last day covers that whole day, because TARIH carries no time: a
    // message sent on the 14th at 16:30 has the 14th at 00:00 and is found with the 14th as the
    // end.
    if (to.isValid()) {
        where += QStringLiteral(" and TARIH <= :son");
        p.insert(QStringLiteral("son"), QDateTime(to, QTime(0, 0)));
    }
    return read(where, p);
}

}  // namespace nor::messaging
