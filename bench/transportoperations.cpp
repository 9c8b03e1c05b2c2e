/*
 * Builds three timed comparisons around transport jobs: opening the job window, saving a job with
 * its postings, and printing the grouped report. Each one pairs a call through the application's
 * own classes with bare statements doing the least equivalent work, and both sides leave a text in
 * m_oursResult or m_bareResult. For the save, a driver account has to be chosen by prepare or put
 * back by restore before either side runs. The key of the saved job then passes through m_saved to
 * the after-steps, which read the rows back and remove the job so the other side starts without
 * it.
 */
#include "transportoperations.h"

#include "barekept.h"
#include "benchdocuments.h"
#include "firstscreenpaint.h"
#include "plainwindow.h"
#include "windowoperations.h"

#include "database.h"
#include "dataset.h"
#include "decimal.h"
#include "jobbook.h"
#include "jobposting.h"
#include "messages.h"
#include "moduleopener.h"
#include "modulewindow.h"
#include "opendocuments.h"
#include "programwindows.h"
#include "reportquery.h"
#include "rights.h"
#include "transaction.h"
#include "transportreports.h"

#include <QDialog>
#include <QSize>

#include <cmath>

namespace nor::bench {
namespace {

// Limits the keys taken on our side as well as the bare fetch loop, so the two key lists cover the
// same number of rows.
constexpr qint64 kFirstScreen = 200;  // the dataset's first batch

// The job window maximised on a 1280x900 screen: the rows its list has room
// for, the list's columns that fit, and the first job's boxes of its first page.
const QSize kJobWindow(1280, 900);
// Only these rows are turned into drawn cells; the rest of the first batch adds nothing but its
// keys.
constexpr int kJobListRows = 8;
// These must be column names of nakliye in exactly this spelling, MSUTERICARIKOD included, because
// columnsOf looks each one up in the statement and stops on a miss.
const QStringList kJobListColumns = {
    "KAYITNO",          "ISNO",           "IRSALIYENO", "BASLAMATARIHI", "MSUTERICARIKOD",
    "MUSTERICARIUNVAN", "ALICICARIUNVAN", "PLAKASI",    "MALINCINSI",    "SONUC"};
// The order here is the order in which the texts are handed to the painting; every name has to
// exist in nakliye as well.
const QStringList kJobBoxes = {"ISNO",
                               "IRSALIYENO",
                               "BASLAMATARIHI",
                               "BITISTARIHI",
                               "VADETARIHI",
                               "MSUTERICARIKOD",
                               "MUSTERICARIUNVAN",
                               "MUSTERIIL",
                               "ALICICARIKODU",
                               "ALICICARIUNVAN",
                               "ALICIILI",
                               "SOFORCARIKOD",
                               "SOFORCARIUNVAN",
                               "PLAKASI",
                               "ARACCINSI",
                               "GUZARGAH",
                               "MALINCINSI",
                               "NAKLIYEMMIKTARI",
                               "NAKLIYEMIKTARBIRIMI",
                               "NAKLIYEBIRIMFIYATI",
                               "TOPLAMTUTAR",
                               "KDVORANI",
                               "KDVTUTARI",
                               "GENELTOPLAM",
                               "MUSTERINAKLIYETUTARI",
                               "MUSTERIKALANTUTAR",
                               "SOFORNAKLIYETUTARI",
                               "SOFORKALANTUTAR",
                               "PARABIRIMI",
                               "SONUC",
                               "ODEMEKIMEAIT",
                               "NAKLIYETURU",
                               "TESLIMADRESI"};

QStringList texts(const BareStatement& row, const QList<int>& at)
{
    // Reads the row the statement currently stands on, so a fetch must have succeeded first. The
    // texts keep the order of the given indexes.
    QStringList out;
    for (int c : at) out << row.text(c);
    return out;
}

QList<int> columnsOf(const BareStatement& s, const QStringList& names)
{
    // Names are resolved once before the fetch loop, so the loop itself works with plain indexes.
    QList<int> at;
    for (const QString& name : names) {
        at << s.columnIndex(name);
        // The check follows the append, so last() has an element to read, and a name the table
        // lacks is reported by name instead of passing on a negative index.
        require(at.last() >= 0, QStringLiteral("no column %1").arg(name));
    }
    return at;
}

// The job both sides save: the heavy account charged 1180 TL for ten tons,
// the driver's fee 800 TL with a 50 TL commission kept, 200 TL paid him in cash.
columns::RecordValues sampleJob(const QString& sender, const QString& driver)
{
    // The amounts have to agree with each other: 1000 plus 18 percent tax of 180 gives 1180 for
    // the customer, and 800 less 50 commission less 200 advance leaves the driver 550. Change one
    // and the dependent ones must follow.
    columns::RecordValues r;
    // Midnight keeps the time of day out of the rows, so both sides save equal dates when run on
    // the same day.
    const QDateTime today(QDate::currentDate(), QTime(0, 0));
    const auto set = [&r](const char* column, const QVariant& v) { r.set(QString::fromLatin1(column), v); };
    set("ISNO", QStringLiteral("BENCH-NAK"));
    set("IRSALIYENO", QStringLiteral("BENCH-IRS"));
    set("BASLAMATARIHI", today);
    set("VADETARIHI", today);
    set("MSUTERICARIKOD", sender);
    set("MUSTERICARIUNVAN", QStringLiteral("BENCH GÖNDEREN"));
    set("MSUTERICH", QStringLiteral("E"));
    set("ODEMEKIMEAIT", QStringLiteral("GÖNDEREN"));
    set("FKESILDIMI", QStringLiteral("H"));
    set("MUSTERINAKLIYETUTARI", 1180.0);
    set("TOPLAMTUTAR", 1000.0);
    set("KDVORANI", 18.0);
    set("KDVTUTARI", 180.0);
    set("GENELTOPLAM", 1180.0);
    set("SOFORCARIKOD", driver);
    set("SOFORCARIUNVAN", QStringLiteral("BENCH ŞOFÖR"));
    set("SOFORCH", QStringLiteral("E"));
    set("SOFORNAKLIYETUTARI", 800.0);
    set("SOFORKOMISYONTUTARI", 50.0);
    set("SOFOREVERILENAVANS", 200.0);
    set("SOFORKALANTUTAR", 550.0);
    set("PLAKASI", QStringLiteral("34 NR 100"));
    set("GUZARGAH", QStringLiteral("İSTANBUL-ANKARA"));
    set("MALINCINSI", QStringLiteral("ÇİMENTO"));
    set("NAKLIYEMMIKTARI", 10.0);
    set("NAKLIYEMIKTARBIRIMI", QStringLiteral("TON"));
    set("NAKLIYETURU", QStringLiteral("YURTİÇİ"));
    set("PARABIRIMI", QStringLiteral("TL"));
    set("SONUC", QStringLiteral("BEKLEMEDE"));
    set("KONTROLONAY", QStringLiteral("H"));
    // The key is left unset: our side takes it from JobBook, the bare side from the generator. The
    // company code is not among these values either, so the bare side adds it before its insert.
    return r;
}

}  // namespace

// The bare statements get the same transaction that m_tr stands for, which is why
// m_tr.commitWrites() also ends the bare inserts. The landmarks and the context are moved from, so
// later code has to read the members.
TransportOperations::TransportOperations(Database& db, Transaction& tr, BenchLandmarks landmarks,
                                         shell::LoginContext ctx)
    : m_db(db), m_tr(tr), m_landmarks(std::move(landmarks)), m_ctx(std::move(ctx)), m_bare(db, tr)
{}

// The returned operations hold lambdas that capture this, so the object must outlive them and stay
// where it is.
QList<BenchOperation> TransportOperations::operations()
{
    return {jobWindow(), jobSave(), reportGrouped()};
}

BenchOperation TransportOperations::jobWindow()
{
    BenchOperation op;
    op.name = QStringLiteral("transport_window_open");
    op.caption = QStringLiteral("domestic transport window open");
    op.goalRatio = 1.5;
    op.largeLimitMs = 1000;
    op.note = QStringLiteral(
        "ours: \"Nakliye\" from the menu to the window's first painting on the company's newest jobs; bare: the "
        "rights row and the parameters, the first screen of the company's jobs through the descending (company, "
        "key) index, the list rows and the first job's boxes drawn as plain text");
    // Session, opener and document list are created anew in each call, so the timing includes
    // registering the program windows and no opener is carried over from an earlier run.
    op.ours = [this] {
        shell::Session session{m_db, m_ctx};
        RecordedMessages messages;
        shell::ModuleOpener opener(session, messages);
        stock::OpenDocuments documents;
        shell::registerProgramWindows(opener, documents);
        // Set only from the painting callback, to tell a window that was really drawn from one
        // that was merely opened.
        bool painted = false;
        // The lambda captures locals by reference, so it may run only while this call is active,
        // that is, during open() below.
        opener.setShower([&](QDialog& dialog) {
            WindowOperations::showUntilPainted(dialog, [&] {
                painted = true;
                // The keys are taken at the moment of painting, so they are the rows the window
                // had by then. The cast relies on the menu path below leading to a ModuleWindow.
                m_oursResult = keysOf(static_cast<shell::ModuleWindow&>(dialog).dataset(), QStringLiteral("KAYITNO"),
                                      kFirstScreen);
            });
        });
        const shell::ModuleOpener::Outcome outcome = opener.open(QStringLiteral("[Sektörel]/Nakliye/Nakliye"));
        // Both conditions matter: without the painted check, a window that opened but never drew
        // would leave the previous run's keys standing as this run's result.
        require(outcome == shell::ModuleOpener::Outcome::Opened && painted,
                QStringLiteral("Nakliye: not opened (%1)").arg(messages.last()));
    };
    op.bare = [this] {
        const QString s = m_landmarks.company;
        // The rights row and, after it, the parameters are read only for their cost, since the
        // window needs them too; their values are not used here.
        m_bare.select(QStringLiteral("select * from kullanicilar where kullanici_kodu = ? and moduladi = ? and "
                                     "sirketkodu = ?"),
                      {m_ctx.kullanicikodu, QStringLiteral("nakliye"), s});
        m_bare.select(
            QStringLiteral("select * from formparemetreleri where formadi = ? and sirketkodu = ? order by kayitno"),
            {QStringLiteral("nakliye"), QStringLiteral("SISTEM")});
        // The company is fixed by the where clause, yet it is named in the ordering so that the
        // order matches the descending (company, key) index and the first rows can come without a
        // sort.
        BareStatement& rows = m_bare.run(
            QStringLiteral("select * from nakliye where sirketkodu = ? order by sirketkodu desc, kayitno desc"), {s});
        const int key = rows.columnIndex(QStringLiteral("KAYITNO"));
        const QList<int> list = columnsOf(rows, kJobListColumns), boxes = columnsOf(rows, kJobBoxes);
        QStringList keys, boxTexts;
        QList<QStringList> cells;
        // The count is tested before the fetch, so once 200 rows are read no further one is
        // requested. A company with fewer jobs ends the loop at its last row.
        for (qint64 n = 0; n < kFirstScreen && rows.fetchOne(); ++n) {
            keys << QString::number(static_cast<qint64>(rows.number(key)));
            if (n < kJobListRows) cells << texts(rows, list);
            // The boxes show the newest job only. With no jobs at all the texts stay empty and the
            // painting gets empty lists.
            if (n == 0) boxTexts = texts(rows, boxes);
        }
        // The cursor usually still has unread rows at this point, so it is closed explicitly
        // before the drawing starts.
        rows.close();
        paintFirstScreen(kJobWindow, cells, boxTexts);
        // Joined in fetch order, newest first, so a difference in order shows up in the text as
        // well as a missing row.
        m_bareResult = keys.join(QLatin1Char(','));
    };
    // The other two operations write the same two result members, so the results have to be read
    // before another operation runs.
    op.oursResult = [this] { return m_oursResult; };
    op.bareResult = [this] { return m_bareResult; };
    // Of the three operations only this one paints, and only this one goes through withQtFloor.
    return withQtFloor(std::move(op));
}

BenchOperation TransportOperations::jobSave()
{
    BenchOperation op;
    op.name = QStringLiteral("transport_job_save");
    op.caption = QStringLiteral("transport job save with its postings and balances");
    op.goalRatio = 2.0;
    op.note = QStringLiteral(
        "ours: a new job of the 100,000-row account saved: the job, the sender's debit, the driver's fee and "
        "commission, the cash paid to the driver with its account row, and both accounts' balances in one unit of "
        "work; bare: the job inserted, the three account rows, the cash row and its account row inserted, each "
        "account's balance read from the ledger's kept totals and written");
    op.prepare = [this] {
        // A further TL account of the busy company: the driver.
        m_driver = rowsText(
            m_db, m_tr,
            QStringLiteral("select first 1 carikod from firmalar where sirketkodu = :s and carikod <> "
                           ":c and hesapparabirimi = 'TL' order by sirketkodu desc, firma_kodu desc"),
            {{QStringLiteral("s"), m_landmarks.company}, {QStringLiteral("c"), m_landmarks.heavyAccount}}, true);
        // Without a second TL account the fee and the advance would have nobody to be posted to,
        // so the preparation stops here.
        require(!m_driver.isEmpty(), QStringLiteral("transport_job_save: a further TL account"));
    };
    // Together with restore this carries the chosen driver as text, so ours and bare can run on an
    // object whose own prepare was not called.
    op.prepared = [this] { return m_driver; };
    op.restore = [this](const QString& text) { m_driver = text; };
    op.ours = [this] {
        transport::JobBook book(m_db, m_ctx, shell::Rights::full());
        columns::RecordValues job = sampleJob(m_landmarks.heavyAccount, m_driver);
        // The key is drawn inside the timed call, matching the bare side, which also pays for its
        // generator step.
        job.key = book.nextKey();
        const shell::RecordOutcome saved = book.save(job, true);
        require(saved.done(), QStringLiteral("transport_job_save: %1").arg(saved.message));
        // The after-step finds the rows by this key, so it is stored only once the save has
        // succeeded.
        m_saved = saved.key;
    };
    // The order is fixed: written() looks the rows up by the job's key and reads balances that
    // still include the job, so removal has to come last.
    op.afterOurs = [this] {
        m_oursResult = written(m_saved);
        removeJob(m_saved);
    };
    op.bare = [this] {
        const QString s = m_landmarks.company;
        const QDate today = QDate::currentDate();
        columns::RecordValues job = sampleJob(m_landmarks.heavyAccount, m_driver);
        // One round trip reserves all keys: one for the job, four for the ledger (three account
        // rows and the cash row's opposite entry) and one for the cash book. Generator steps are
        // not undone by a rollback, so gaps in the keys are normal.
        BareStatement& keys = m_bare.get(QStringLiteral(
            "select gen_id(autoincnakliye, 1), gen_id(autoinccarihareket, 4), gen_id(autoinckasa, 1) from "
            "rdb$database"));
        keys.execute();
        require(keys.fetch() == 1, QStringLiteral("transport_job_save keys"));
        const qint64 key = static_cast<qint64>(keys.number(0));
        // gen_id returns the last key of the reserved block. If the generator stood at 100 it
        // gives 104, and subtracting 3 starts the rows at 101, leaving 101 to 104 to use.
        qint64 ledgerKey = static_cast<qint64>(keys.number(1)) - 3;
        const qint64 cashKey = static_cast<qint64>(keys.number(2));
        keys.close();
        m_saved = key;
        job.key = key;
        job.set(QStringLiteral("SIRKETKODU"), s);
        const transport::JobPostingContext context{s, m_ctx.kullanici, m_ctx.adsoyad, today};
        // The posting rows come from JobPosting instead of being spelled out here, so this side
        // times the writing of rows whose content the application's rules decide.
        const transport::JobPostingRows rows = transport::JobPosting::rows(job, {}, context);
        // The code below writes exactly three account rows and one cash row, for which keys were
        // reserved, and has no statements for bank or expense rows. If the sample job or the
        // posting rules change, this check stops the run before the first insert.
        require(rows.account.size() == 3 && rows.cash.size() == 1 && rows.bank.isEmpty() && rows.expenses.isEmpty(),
                QStringLiteral("transport_job_save rows"));
        // The key leads both lists and the job's values follow, so KAYITNO must not also be among
        // those values, or the column would be named twice.
        QStringList names{QStringLiteral("KAYITNO")};
        QVariantList values{key};
        // Names and values are filled in the same pass, which keeps placeholder number i belonging
        // to column number i.
        for (auto it = job.values.cbegin(); it != job.values.cend(); ++it) {
            names << it.key();
            values << it.value();
        }
        // The placeholders are counted from the names: three columns would give "?,?,?". The
        // statement text therefore changes with the set of columns in the sample job.
        BareStatement& insert =
            m_bare.get(QStringLiteral("insert into nakliye (%1) values (%2)")
                           .arg(names.join(QLatin1Char(',')),
                                QStringList(names.size(), QStringLiteral("?")).join(QLatin1Char(','))));
        for (int i = 0; i < values.size(); ++i) insert.bind(i, values.at(i));
        insert.execute();

        BareStatement& ledger = m_bare.get(QStringLiteral(
            "insert into cari_hareket (kayitno, sirketkodu, evrakno, islemtarihi, carikod, cariunvan, islemturu, "
            "aciklama, borc, alacak, parabirimi, evrakkayitno, evrakcinsi, ekaciklama, vadetarihi, degistirmetarihi, "
            "ozelkod1, ozelkod2, kullanici, kilit) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?)"));
        // Writes one ledger row and uses up one reserved key per call. The link and the kind name
        // the document the row belongs to, and written() finds the row by that pair.
        const auto post = [&](const accounts::PostingRow& r, qint64 link, const QString& kind) {
            // The values are bound by position, so their order must match the column list above,
            // all twenty of them. Empty extra texts are bound as null, not as empty strings.
            const QVariantList v{ledgerKey++,
                                 s,
                                 r.evrakno.left(15),
                                 r.islemtarihi,
                                 r.carikod,
                                 r.cariunvan,
                                 r.islemturu,
                                 r.aciklama,
                                 r.borc,
                                 r.alacak,
                                 r.parabirimi,
                                 static_cast<double>(link),
                                 kind,
                                 r.ekaciklama.isEmpty() ? QVariant() : QVariant(r.ekaciklama),
                                 r.vadetarihi,
                                 QDateTime(today, QTime(0, 0)),
                                 r.ozelkod1.isEmpty() ? QVariant() : QVariant(r.ozelkod1),
                                 r.ozelkod2.isEmpty() ? QVariant() : QVariant(r.ozelkod2),
                                 m_ctx.kullanici,
                                 QStringLiteral("H")};
            for (int i = 0; i < v.size(); ++i) ledger.bind(i, v.at(i));
            ledger.execute();
        };
        // These rows point at the job itself; written() selects them by the job's key and the kind
        // 'NAK'.
        for (const accounts::PostingRow& r : rows.account) post(r, key, transport::JobPosting::kKind);
        BareStatement& cash = m_bare.get(QStringLiteral(
            "insert into kasa (kayitno, kasaadi, evrakno, carikod, cariunvan, islemturu, islemtarihi, tutar, gelir, "
            "gider, islemcinsi, aciklama, sirketkodu, evrakturu, evrakkayitno, parabirimi, kullanici, "
            "satistemsilcisi, degistirmetarihi, kilit) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?, ?)"));
        const cashbank::CashBookRow& k = rows.cash.first().row;
        // Also bound by position against the column list above. The cash row has its own key and
        // points back to the job through evrakkayitno, so it can be found from the job's key.
        const QVariantList v{cashKey,
                             k.kasaadi,
                             k.evrakno.left(10),
                             k.carikod,
                             k.cariunvan,
                             k.islemturu,
                             k.islemtarihi,
                             k.tutar,
                             *k.gelir,
                             *k.gider,
                             k.islemcinsi,
                             k.aciklama.left(40),
                             s,
                             transport::JobPosting::kKind,
                             static_cast<double>(key),
                             k.parabirimi,
                             k.kullanici,
                             k.satistemsilcisi.isEmpty() ? QVariant() : QVariant(k.satistemsilcisi),
                             k.degistirmetarihi,
                             k.kilit};
        for (int i = 0; i < v.size(); ++i) cash.bind(i, v.at(i));
        cash.execute();
        // The opposite entry points at the cash row, not at the job; the join in written() depends
        // on that. It takes the fourth and last reserved ledger key.
        post(rows.cash.first().opposite, cashKey, QStringLiteral("KASA"));
        // Each account's cached balance, from the ledger's kept totals.
        BareStatement& sums = m_bare.get(kept::kAccountSums);
        BareStatement& card = m_bare.get(QStringLiteral(
            "update firmalar set borc = ?, alacak = ?, bakiye = ?, durum = ? where carikod = ? and sirketkodu = ?"));
        // Runs after all the ledger inserts, since the balances must include the new rows. The
        // heavy account and the driver are the two accounts the job touches.
        for (const QString& account : {m_landmarks.heavyAccount, m_driver}) {
            const QVariantList at = kept::twice({s, account, QStringLiteral("TL")});
            for (int i = 0; i < at.size(); ++i) sums.bind(i, at.at(i));
            sums.execute();
            require(sums.fetch() == 1, QStringLiteral("transport_job_save balance"));
            const double borc = sums.number(0), alacak = sums.number(1);
            // The same statement is executed again for the second account, so its cursor is closed
            // first.
            sums.close();
            // The sign is decided on whole hundredths, so a floating-point remainder does not
            // count as a balance: a difference of 0.0000001 rounds to 0 and gives "S", while
            // 1180.00 becomes 118000 and gives "B". A negative value gives "A".
            const qint64 balance = std::llround((borc - alacak) * 100);
            card.bind(0, borc);
            card.bind(1, alacak);
            card.bind(2, borc - alacak);
            card.bind(3, balance == 0 ? QStringLiteral("S") : balance > 0 ? QStringLiteral("B") : QStringLiteral("A"));
            card.bind(4, account);
            card.bind(5, s);
            card.execute();
        }
        // A single commit at the end keeps the job, its postings and both balances in one unit of
        // work, and its cost falls within the bare call.
        m_tr.commitWrites();
    };
    // Mirrors the step after our side: read back first, then remove.
    op.afterBare = [this] {
        m_bareResult = written(m_saved);
        removeJob(m_saved);
    };
    op.oursResult = [this] { return m_oursResult; };
    op.bareResult = [this] { return m_bareResult; };
    return op;
}

QString TransportOperations::written(qint64 job)
{
    // The key is passed as a double, the form in which the bare side writes evrakkayitno.
    const QVariantHash values{{QStringLiteral("k"), static_cast<double>(job)},
                              {QStringLiteral("s"), m_landmarks.company},
                              {QStringLiteral("a"), m_landmarks.heavyAccount},
                              {QStringLiteral("d"), m_driver}};
    // Builds three parts separated by line breaks: the job's ledger rows, its cash rows with their
    // opposite entries, and the two accounts' balances. Keys and dates are left out because they
    // may differ between runs. The balances are totals, so the two sides' texts can match only if
    // the first job is gone before the second is saved.
    return rowsText(m_db, m_tr,
                    QStringLiteral("select carikod, borc, alacak, parabirimi, islemturu, evrakno, ekaciklama from "
                                   "cari_hareket where sirketkodu = :s and evrakcinsi = 'NAK' and evrakkayitno = :k "
                                   "order by carikod, borc, alacak"),
                    values) +
           QLatin1Char('\n') +
           rowsText(m_db, m_tr,
                    QStringLiteral("select k.carikod, k.tutar, k.islemturu, c.borc, c.alacak from kasa k join "
                                   "cari_hareket c on c.evrakkayitno = k.kayitno and c.evrakcinsi = 'KASA' and "
                                   "c.sirketkodu = k.sirketkodu where k.sirketkodu = :s and k.evrakturu = 'NAK' and "
                                   "k.evrakkayitno = :k order by k.carikod"),
                    values) +
           QLatin1Char('\n') +
           rowsText(m_db, m_tr,
                    QStringLiteral("select carikod, borc, alacak, bakiye, durum from firmalar where sirketkodu = :s "
                                   "and carikod in (:a, :d) order by carikod"),
                    values);
}

void TransportOperations::removeJob(qint64 job)
{
    // Zero means there is no saved job to remove, which also makes a second call after a removal
    // do nothing.
    if (job == 0) return;
    (void)transport::JobBook(m_db, m_ctx, shell::Rights::full()).remove(job);
    // The removal is committed at once, so the next run starts from data without this job.
    m_tr.commitWrites();
    m_saved = 0;
}

// "Nakliye Raporu" grouped by customer: the rows its group report prints.
BenchOperation TransportOperations::reportGrouped()
{
    BenchOperation op;
    op.name = QStringLiteral("transport_report_grouped");
    op.caption = QStringLiteral("\"Nakliye Raporu\" grouped by customer, all the company's jobs");
    op.goalRatio = 1.5;
    op.largeLimitMs = 2000;
    op.note = QStringLiteral(
        "ours: the report's rules list the company's jobs sorted by the customer's title and give the rows "
        "\"İndexe Göre Grup Raporu\" prints (count and eleven sums a customer), fetched whole; bare: one GROUP BY "
        "over the company's jobs");
    // Gives one text per customer, title:count:amount:tons, shared by both sides so that
    // formatting cannot cause a difference. Titles are trimmed, so surrounding spaces do not
    // matter.
    const auto digest = [](const QString& title, qint64 count, double amount, double tons) {
        return QStringLiteral("%1:%2:%3:%4").arg(title.trimmed()).arg(count).arg(toKurus(amount)).arg(toKurus(tons));
    };
    op.ours = [this, digest] {
        shell::ReportQuery rules(m_db, m_tr, m_ctx, transport::transportReportDefinition());
        shell::CriteriaValues values;
        // The list is sorted by the same column that groupReport is asked to group by below, so
        // the two names have to change together.
        values.texts.insert(QStringLiteral("cmb_index1"), QStringLiteral("MUSTERICARIUNVAN"));
        rules.listele(values);
        const std::optional<columns::ListStatement> grouped = rules.groupReport(QStringLiteral("MUSTERICARIUNVAN"));
        require(grouped.has_value(), QStringLiteral("Nakliye Raporu: no group report"));
        Dataset rows(m_db, m_tr);
        grouped->openIn(rows);
        // All groups are fetched, so the timing covers the whole report and the loop below sees
        // every row.
        rows.fetchAll();
        const int title = rows.fieldIndex(QStringLiteral("ACIKLAMA")), count = rows.fieldIndex(QStringLiteral("ADET")),
                  amount = rows.fieldIndex(QStringLiteral("MUSTERINAKLIYETUTARI")),
                  tons = rows.fieldIndex(QStringLiteral("NAKLIYEMMIKTARI"));
        QStringList groups;
        for (int r = 0; r < rows.rowCount(); ++r)
            groups << digest(rows.value(r, title).toString(), rows.value(r, count).toLongLong(),
                             rows.value(r, amount).toDouble(), rows.value(r, tons).toDouble());
        // Sorting the finished texts on both sides removes the row order from the comparison; the
        // bare statement has no order by.
        groups.sort();
        m_oursResult = groups.join(QLatin1Char(','));
    };
    op.bare = [this, digest] {
        // All eleven sums are computed to match the report's work, though the digest compares only
        // two of them.
        BareStatement& rows = m_bare.run(
            QStringLiteral("select mustericariunvan, count(*), sum(nakliyemmiktari), sum(sofornakliyetutari), "
                           "sum(musterinakliyetutari), sum(alicitutar), sum(soforkomisyontutari), sum(benzintutar), "
                           "sum(soforeverilenavans), sum(bankatutar), sum(masraftutari), sum(yapilankm), "
                           "sum(benzinlitre) from nakliye where sirketkodu = ? group by mustericariunvan"),
            {m_landmarks.company});
        QStringList groups;
        // The positions follow the select list: 1 is the count, 2 the tonnage and 4 the customer
        // amount. Adding or moving a sum ahead of them shifts these numbers.
        while (rows.fetchOne())
            groups << digest(rows.text(0), static_cast<qint64>(rows.number(1)), rows.number(4), rows.number(2));
        rows.close();
        groups.sort();
        m_bareResult = groups.join(QLatin1Char(','));
    };
    op.oursResult = [this] { return m_oursResult; };
    op.bareResult = [this] { return m_bareResult; };
    return op;
}

}  // namespace nor::bench
