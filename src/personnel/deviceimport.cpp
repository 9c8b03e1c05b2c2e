/*
 * Copies clock readings from a local database file into the attendance table, in one unit of work
 * that either commits whole or leaves nothing. run() checks the options, opens the source and
 * drives an Importer, which gathers rows in memory and writes them at the end. One source table
 * holds whole days, the other single events that have to be paired into entry and exit; both end
 * in the same row shape and are valued by AttendanceBook::exitStep(). The source id and the source
 * table's name are stored with the rows, and deleting or skipping earlier imports rests on them.
 */
#include "deviceimport.h"

#include "connectionsettings.h"
#include "dberror.h"
#include "personnelrecords.h"
#include "query.h"
#include "secondconnection.h"
#include "sqltext.h"
#include "transaction.h"
#include "unitofwork.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <cmath>
#include <stdexcept>

namespace nor::personnel {

using columns::RecordValues;

const QString DeviceImport::kGircik = QStringLiteral("GIRCIK");
const QString DeviceImport::kEvents = QStringLiteral("PER_GIRISCIKIS");
const QString DeviceImport::kQuestion = QStringLiteral("Kayıtları Transfer Etmek İstiyormusunuz ? ");
const QString DeviceImport::kNothing = QStringLiteral("Transfer Edilecek Kayıt Yok ");
const QString DeviceImport::kDone = QStringLiteral("Aktarma İşlem Başarıyla Tamam");
const QString DeviceImport::kNotLocal =
    QStringLiteral("Verinin Alınacağı Database bu bilgisayardaki bir veritabanı dosyası olmalıdır.");

namespace {

const QString kNoDevice = QStringLiteral("H");

/// A device row the import refuses: the whole import is undone.
struct Unreadable : std::runtime_error {
    explicit Unreadable(const QString& m) : std::runtime_error(m.toStdString()), message(m) {}
    QString message;
};

/// A personnel card as the import copies it.
struct Card {
    QString uyeno, carikodu, adsoyad, departman, calismayeri, cinsiyet;
    double yevmiye = 0.0;
};

/// The columns every imported row is written with, in order.
const QStringList& insertColumns()
{
    // The order here is also the bind order in write(), after the key in first place. A column set
    // on a row but missing from this list is not written.
    static const QStringList c = {QStringLiteral("SIRKETKODU"),    QStringLiteral("PERSEONELKODU"),
                                  QStringLiteral("PERSONELADI"),   QStringLiteral("CARIKODU"),
                                  QStringLiteral("DEPARTMAN"),     QStringLiteral("CALISMAYERI"),
                                  QStringLiteral("CINSIYET"),      QStringLiteral("GUNLUKYEVMIYE"),
                                  QStringLiteral("TARIH"),         QStringLiteral("GUN"),
                                  QStringLiteral("GUNU"),          QStringLiteral("HAFTA"),
                                  QStringLiteral("YIL"),           QStringLiteral("AYI"),
                                  QStringLiteral("GIRISSAATI"),    QStringLiteral("GDAK"),
                                  QStringLiteral("CIKISSAATI"),    QStringLiteral("CDAK"),
                                  QStringLiteral("SDAK"),          QStringLiteral("SSAAT"),
                                  QStringLiteral("SGUN"),          QStringLiteral("SURE"),
                                  QStringLiteral("TOPLAMTUTAR"),   QStringLiteral("DURUM"),
                                  QStringLiteral("KILIT"),         QStringLiteral("HESAPLANDI"),
                                  QStringLiteral("AKTARMASIRANO"), QStringLiteral("AKTARMACIKISNO"),
                                  QStringLiteral("AKTARMAKAYNAGI")};
    return c;
}

QTime timeOfText(const QString& text)
{
    const QString t = text.trimmed();
    for (const char* pattern : {"HH:mm", "H:mm", "HH:mm:ss"}) {
        const QTime time = QTime::fromString(t, QString::fromLatin1(pattern));
        if (time.isValid()) return time;
    }
    return {};
}

QDate dayOfDevice(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    return v.toDateTime().date();
}

QString dayKey(const QString& code, const QDate& d)
{
    // Code 17 gives 17| and the ISO date. Stored rows and events must build the key alike, with
    // the trimmed code, or an event would not find its open row.
    return code + QLatin1Char('|') + d.toString(Qt::ISODate);
}

// Holds the state of one import. The deletion comes before loadImportedIds(), so that removed rows
// do not count as imported, and the cards come before the rows that copy them; write() comes last.
// It opens no unit of work itself and keeps a reference to the options, which must outlive it.
class Importer {
public:
    Importer(Database& db, Transaction& tr, const shell::LoginContext& login, const DeviceImportOptions& options)
        : m_db(db), m_tr(tr), m_company(login.aktifsirketkodu), m_options(options)
    {}

    int removeImported()
    {
        // AKTARMAKAYNAGI limits this to rows of the same source table. Copies made by
        // AttendanceBook::copyDays() drop that column and so survive.
        return static_cast<int>(Query::exec(
            m_db, m_tr,
            QStringLiteral("delete from personeltakip where sirketkodu = :company and aktarmakaynagi = :source"),
            {{QStringLiteral("company"), m_company}, {QStringLiteral("source"), m_options.table}}));
    }

    void loadCards()
    {
        Query q(m_db, m_tr);
        q.prepare(
            QStringLiteral("select uyeno, carikodu, adsoyad, departman, calismayeri, cinsiyet, yevmiyesi "
                           "from ekbilgi where sirketkodu = :company order by kayitno"));
        q.bind(QStringLiteral("company"), m_company);
        q.execute();
        while (q.next()) {
            const QString code = q.value(0).toString().trimmed();
            // The cards come in key order, so of two with the same trimmed code the lower key is
            // kept.
            if (code.isEmpty() || m_cards.contains(code)) continue;
            m_cards.insert(code, {code, q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                                  q.value(4).toString(), q.value(5).toString(), q.value(6).toDouble()});
        }
    }

    void loadImportedIds()
    {
        Query q(m_db, m_tr);
        // An event import can leave two ids on a row, the entry's and the exit's, and both count
        // as taken. The source is in the condition because one number can occur in both device
        // tables.
        q.prepare(
            QStringLiteral("select aktarmasirano, aktarmacikisno from personeltakip "
                           "where sirketkodu = :company and aktarmakaynagi = :source"));
        q.bind(QStringLiteral("company"), m_company);
        q.bind(QStringLiteral("source"), m_options.table);
        q.execute();
        // The ids are written as doubles, so each is rounded back to a whole number; a row without
        // an exit id has null there.
        while (q.next())
            for (int i = 0; i < 2; ++i)
                if (!q.isNull(i)) m_imported.insert(std::llround(q.value(i).toDouble()));
    }

    [[nodiscard]] bool imported(qint64 id) const { return m_options.skipImported && m_imported.contains(id); }

    /// A new row of a person's day: the card's values (the device's number when there is no card).
    RecordValues dayRow(const QString& number, const QDate& d) const
    {
        RecordValues row;
        const auto card = m_cards.constFind(number.trimmed());
        // Without a card the row keeps the device's number, gets no name and has a wage of 0.
        row.set(QStringLiteral("PERSEONELKODU"), number.trimmed());
        if (card != m_cards.cend()) {
            row.set(QStringLiteral("PERSEONELKODU"), card->uyeno);
            row.set(QStringLiteral("PERSONELADI"), card->adsoyad);
            row.set(QStringLiteral("CARIKODU"), card->carikodu);
            row.set(QStringLiteral("DEPARTMAN"), card->departman);
            row.set(QStringLiteral("CALISMAYERI"), card->calismayeri);
            row.set(QStringLiteral("CINSIYET"), card->cinsiyet);
        }
        row.set(QStringLiteral("GUNLUKYEVMIYE"), card != m_cards.cend() ? card->yevmiye : 0.0);
        AttendanceBook::stampDay(row, d);
        row.set(QStringLiteral("DURUM"), AttendanceBook::kIn);
        row.set(QStringLiteral("KILIT"), kNoDevice);
        row.set(QStringLiteral("HESAPLANDI"), kNoDevice);
        row.set(QStringLiteral("AKTARMAKAYNAGI"), m_options.table);
        return row;
    }

    // exitStep() refuses only a shift that is not above 0, and run() has ruled that out, so the
    // outcome is dropped. The exit minute is handed in because GIRCIK brings its own.
    void closeDay(RecordValues& row, const QDateTime& exit, double exitMinute)
    {
        (void)AttendanceBook::exitStep(row, exit, exitMinute, m_options.shift);
    }

    /// The `GIRCIK` rows: each a day of one person, with its exit when it has one.
    int importDays(Query& source)
    {
        int taken = 0;
        while (source.next()) {
            const qint64 id = source.value(0).toLongLong();
            if (imported(id)) {
                ++m_skipped;
                continue;
            }
            const QDate entryDay = dayOfDevice(source.value(2));
            const QTime entry = timeOfText(source.value(3).toString());
            // One unreadable row ends the whole import; the message names its SIRA so that it can
            // be found in the source.
            if (!entryDay.isValid() || !entry.isValid())
                throw Unreadable(
                    QStringLiteral("Giriş Saati Okunamadı (SIRA %1): %2").arg(id).arg(source.value(3).toString()));
            RecordValues row = dayRow(source.value(1).toString(), entryDay);
            row.set(QStringLiteral("GIRISSAATI"), QDateTime(entryDay, entry));
            // The device's own minute is taken, not one worked out from the time. The exit is
            // treated alike, so both ends are counted the same way.
            row.set(QStringLiteral("GDAK"), source.value(4).toDouble());
            row.set(QStringLiteral("AKTARMASIRANO"), static_cast<double>(id));
            const QString exitText = source.value(6).toString().trimmed();
            if (!exitText.isEmpty()) {
                const QTime exit = timeOfText(exitText);
                if (!exit.isValid())
                    throw Unreadable(QStringLiteral("Çıkış Saati Okunamadı (SIRA %1): %2").arg(id).arg(exitText));
                // An exit without a date is put on the entry day.
                const QDate exitDay = source.isNull(5) ? entryDay : dayOfDevice(source.value(5));
                closeDay(row, QDateTime(exitDay, exit), source.value(7).toDouble());
            }
            m_rows << row;
            ++taken;
        }
        return taken;
    }

    /// The `PER_GIRISCIKIS` events in time order: a person's first event of
    /// a day opens a row, the next closes it, the one after opens another.
    int importEvents(Query& source)
    {
        struct Event {
            qint64 id;
            QString card;
            QDateTime at;
            QDate day;
        };
        QList<Event> events;
        QDate first, last;
        while (source.next()) {
            Event e{source.value(0).toLongLong(), source.value(1).toString().trimmed(), source.value(2).toDateTime(),
                    dayOfDevice(source.value(3))};
            // Without a usable GUN the event counts for the date of its time.
            if (!e.day.isValid()) e.day = e.at.date();
            if (!e.at.isValid() || !e.day.isValid())
                throw Unreadable(QStringLiteral("Olay Tarihi Okunamadı (PGC_ID %1)").arg(e.id));
            if (imported(e.id)) {
                ++m_skipped;
                continue;
            }
            if (!first.isValid() || e.day < first) first = e.day;
            if (!last.isValid() || e.day > last) last = e.day;
            events << e;
        }
        if (events.isEmpty()) return 0;
        // The open rows of those days already in the table: an event may close one.
        QHash<QString, qsizetype> open;  // person and day → m_open index
        {
            Query q(m_db, m_tr);
            q.prepare(
                QStringLiteral("select * from personeltakip where sirketkodu = :company and tarih >= :first "
                               "and tarih <= :last and durum = :state order by kayitno"));
            q.bind(QStringLiteral("company"), m_company);
            q.bind(QStringLiteral("first"), QDateTime(first, QTime(0, 0)));
            q.bind(QStringLiteral("last"), QDateTime(last, QTime(0, 0)));
            q.bind(QStringLiteral("state"), AttendanceBook::kIn);
            q.execute();
            while (q.next()) {
                RecordValues r = attendanceRecords().fromQuery(q);
                const QString key = dayKey(r.text(QStringLiteral("PERSEONELKODU")).trimmed(),
                                           dayOfDevice(r.values.value(QStringLiteral("TARIH"))));
                // With several open rows for a person's day, the one with the lowest key is kept
                // for closing.
                if (open.contains(key)) continue;
                // One number tells where an open row lives: 0 and up is an index in m_rows, below
                // 0 one in m_stored. Stored index 0 becomes -1 and 1 becomes -2; -at - 1 turns it
                // back. The shift by one is needed because 0 is already taken by m_rows.
                open.insert(key, -static_cast<qsizetype>(m_stored.size()) - 1);
                m_stored << r;
            }
        }
        // With no stored row open, events at 08:00, 12:00, 13:00 and 17:00 of one person give two
        // rows: the first opens, the second closes and removes the key, the third finds none and
        // opens again.
        for (const Event& e : events) {
            const auto card = m_cards.constFind(e.card);
            // The card's number is used where there is one, so the key agrees with the number
            // dayRow() writes.
            const QString person = card != m_cards.cend() ? card->uyeno : e.card;
            const QString key = dayKey(person, e.day);
            const auto found = open.constFind(key);
            if (found == open.cend()) {
                RecordValues row = dayRow(e.card, e.day);
                row.set(QStringLiteral("GIRISSAATI"), e.at);
                row.set(QStringLiteral("GDAK"), AttendanceBook::minuteOfDay(e.at.time()));
                row.set(QStringLiteral("AKTARMASIRANO"), static_cast<double>(e.id));
                // Taken before the append, so the size is the index the new row is about to get.
                open.insert(key, m_rows.size());
                m_rows << row;
                continue;
            }
            const qsizetype at = *found;
            RecordValues& row = at >= 0 ? m_rows[at] : m_stored[-at - 1];
            closeDay(row, e.at, AttendanceBook::minuteOfDay(e.at.time()));
            row.set(QStringLiteral("AKTARMACIKISNO"), static_cast<double>(e.id));
            // A stored row is noted once: its key leaves the hash below, so no second event can
            // reach it.
            if (at < 0) m_closed << (-at - 1);
            open.remove(key);
        }
        // Counts events, not rows: the four readings above give 4 although two rows are written.
        return static_cast<int>(events.size());
    }

    /// Writes the new rows (their keys taken in one step) and the stored rows closed.
    void write()
    {
        if (!m_rows.isEmpty()) {
            // The generator moves on by the number of rows and returns the last key: for 3 rows
            // and a result of 120 the keys are 118, 119 and 120.
            const qint64 lastKey = m_db.genId(m_tr, QStringLiteral("AUTOINCPERSONELTAKIP"), int(m_rows.size()));
            qint64 key = lastKey - m_rows.size() + 1;
            QStringList marks;
            for (qsizetype i = 0; i <= insertColumns().size(); ++i) marks << QStringLiteral("?");
            Query ins(m_db, m_tr);
            ins.prepare(QStringLiteral("insert into personeltakip (KAYITNO, %1) values (%2)")
                            .arg(insertColumns().join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));
            QList<const columns::TableColumn*> cols;
            for (const QString& c : insertColumns()) cols << attendanceRecords().column(c);
            for (RecordValues& row : m_rows) {
                row.set(QStringLiteral("SIRKETKODU"), m_company);
                ins.bind(0, key++);
                // Each column is bound for each row, also those it did not set, so no value of the
                // row before can remain in the reused statement.
                for (qsizetype i = 0; i < cols.size(); ++i)
                    ins.bind(int(i) + 1, attendanceRecords().stored(*cols.at(i), row.values.value(cols.at(i)->name)));
                ins.execute();
            }
        }
        for (const qsizetype i : m_closed) {
            RecordValues r = m_stored.at(i);
            r.values.remove(QStringLiteral("KAYITNO"));
            attendanceRecords().update(m_db, m_tr, r, m_company);
        }
    }

    [[nodiscard]] int skipped() const { return m_skipped; }

private:
    Database& m_db;
    Transaction& m_tr;
    QString m_company;
    const DeviceImportOptions& m_options;
    QHash<QString, Card> m_cards;
    QSet<qint64> m_imported;
    QList<RecordValues> m_rows;    // new rows
    QList<RecordValues> m_stored;  // open rows already in the table
    QList<qsizetype> m_closed;     // of those, the ones an event closed
    int m_skipped = 0;
};

}  // namespace

DeviceImport::DeviceImport(Database& shared, Transaction& tr, shell::LoginContext login, ConnectParams device)
    : m_shared(shared), m_tr(tr), m_login(std::move(login)), m_device(std::move(device))
{}

DeviceImportOutcome DeviceImport::run(const DeviceImportOptions& options)
{
    DeviceImportOutcome out;
    const bool days = options.table == kGircik;
    if (!days && options.table != kEvents) {
        out.message = QStringLiteral("Tablo Adı %1 veya %2 Olmalıdır.").arg(kGircik, kEvents);
        return out;
    }
    if (options.shift.hours <= 0) {
        out.message = ShiftRules::kBadShift;
        return out;
    }
    const QString path = options.database.trimmed();
    if (path.isEmpty() || shell::ConnectionSettings::isRemote(path) || !QFileInfo(path).isFile()) {
        out.message = kNotLocal;
        return out;
    }
    ConnectParams params = m_device;
    params.dialect = days ? 1 : 3;
    params.pageBuffers = 0;
    try {
        shell::SecondConnection device(params);
        Database& source = device.targetFor(m_shared, path, m_shared.path());
        // When no second connection is used, the source is read inside the caller's own
        // transaction; otherwise in the source database's default one.
        Transaction& readTr = device.usesSecond() ? source.defaultTransaction() : m_tr;
        Query q(source, readTr);
        // importDays() and importEvents() read the columns by position, so these lists and their
        // order belong to them. The events must come in time order for the pairing; PGC_ID settles
        // equal times.
        q.prepare(days ? QStringLiteral("select SIRA, PKNO, GTARIH, GSAAT, GDAKIKA, CTARIH, CSAAT, CDAKIKA from GIRCIK "
                                        "order by SIRA")
                       : QStringLiteral("select PGC_ID, KARTID, TARIHSAAT, GUN from PER_GIRISCIKIS "
                                        "order by TARIHSAAT, PGC_ID"));
        q.execute();
        Importer importer(m_shared, m_tr, m_login, options);
        // From here on, leaving the block without the commit undoes the deletion and the writes
        // together.
        UnitOfWork unit(m_tr);
        if (options.deleteImported) out.deleted = importer.removeImported();
        importer.loadCards();
        if (options.skipImported) importer.loadImportedIds();
        const int taken = days ? importer.importDays(q) : importer.importEvents(q);
        q.close();
        out.skipped = importer.skipped();
        // Skipped rows alone are a success: with 0 taken and 5 skipped the import still commits
        // and reports both counts.
        if (taken == 0 && out.skipped == 0) {
            out.message = kNothing;
            return out;  // the unit rolls back: nothing removed either
        }
        importer.write();
        unit.commit();
        out.done = true;
        out.imported = taken;
        out.message = kDone + QStringLiteral("\nAktarılan Kayıt Sayısı : %1").arg(taken);
        if (out.skipped > 0) out.message += QStringLiteral("\nDaha Önce Aktarılmış : %1").arg(out.skipped);
    } catch (const Unreadable& e) {
        // The unit of work is gone by the time a handler runs. The outcome is cleared so that it
        // does not report a deletion that was undone.
        out = {};
        out.message = e.message;
    } catch (const DbError& e) {
        out = {};
        out.message = e.message();
    }
    return out;
}

}  // namespace nor::personnel
