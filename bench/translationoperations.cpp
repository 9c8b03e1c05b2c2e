/*
 * Builds two comparisons of the program against bare SQL: opening the work-order window, which
 * only reads, and saving a translation job with its postings, which writes. For the save, both
 * sides start from the same sampleJob values, and the bare side takes its posting rows from the
 * program's own TranslationPosting, so what differs is the way they are written. The timed call
 * leaves the new job's key in m_saved; the after hook then reads the stored rows as the digest and
 * removes the job. The translator and notary accounts must have been set by prepare or restore
 * before either side of the save runs.
 */
#include "translationoperations.h"

#include "benchdocuments.h"
#include "firstscreenpaint.h"
#include "plainwindow.h"
#include "windowoperations.h"

#include "database.h"
#include "dataset.h"
#include "messages.h"
#include "moduleopener.h"
#include "modulewindow.h"
#include "opendocuments.h"
#include "programwindows.h"
#include "query.h"
#include "rights.h"
#include "transaction.h"
#include "translationjobs.h"
#include "translationposting.h"

#include <QDialog>
#include <QSize>

namespace nor::bench {
namespace {

// Limits the keys in our digest and the fetch loop of the bare side, so the two lists end at the
// same row.
constexpr qint64 kFirstScreen = 200;  // the dataset's first batch

// The work-order window maximised on a 1280x900 screen: the rows its list has
// room for under the pages, the list's columns that fit, and the boxes of the
// page "Genel Bilgiler" (the first work order's values).
const QSize kWorkOrderWindow(1280, 900);
// Of the rows fetched, only this many are turned into cell texts. The others add just their keys
// to the digest, as they would lie below the visible part of the list.
constexpr int kWorkOrderListRows = 8;
// Ten columns by eight rows make at most 80 cell texts to draw. A name that the table does not
// have stops the run in columnsOf().
const QStringList kWorkOrderListColumns = {"KAYITNO",     "SIRKETKODU",    "CARIKOD",      "CARIUNVAN",   "EVRAKNO",
                                           "EVRAKTARIHI", "BASLAMATARIHI", "BASLAMASAATI", "BITISTARIHI", "BITISSAATI"};
// These 36 values come from the first row only. The work-order count is added after them, so 37
// texts are drawn when the company has a work order and one when it has none.
const QStringList kWorkOrderBoxes = {
    "CARIKOD",          "CARIUNVAN",        "ADRES",          "TEL1",          "CEPTEL",        "MUSTERIEMAIL",
    "FIRMAYETKILISI",   "MUSTERIIL",        "MUSTERIILCE",    "ALTMUSTERIADI", "ALTMUSTERITEL", "ALTMUSTERIEMAIL",
    "ALTMUSTERIADRESI", "KAYITNO",          "FISNO",          "ISLEMTARIHI",   "BASLAMATARIHI", "BITISTARIHI",
    "EVRAKNO",          "EVRAKKAYITTURU",   "PERSONELTANIMI", "BOLGEKODU",     "PERSONELKODU",  "PERSONELADI",
    "ISTURU",           "VERILENGUNSAYISI", "GUNSAYISI",      "SONUC",         "DURUMU",        "GARANTIDURUMU",
    "SERVISSEKLI",      "ONEMSEVIYESI",     "KAYDIALANADI",   "SIKAYET",       "COZUM",         "ACIKLAMA"};

// Reads the row the statement currently stands on, so it must be called after a fetch and before
// the next one. The texts come in the order of the positions given.
QStringList texts(const BareStatement& row, const QList<int>& at)
{
    QStringList out;
    for (int c : at) out << row.text(c);
    return out;
}

// Turns names into positions once per statement, so the row loop does no lookup by name. A
// negative position means the column is missing, and the run stops there with its name.
QList<int> columnsOf(const BareStatement& s, const QStringList& names)
{
    QList<int> at;
    for (const QString& name : names) {
        at << s.columnIndex(name);
        require(at.last() >= 0, QStringLiteral("no column %1").arg(name));
    }
    return at;
}

// The job both sides save: the heavy account charged 1180 TL, a notary's
// 100 TL passed on to it, the translator's 400 TL fee; both paid in cash.
columns::RecordValues sampleJob(const QString& customer, const QString& translator, const QString& notary)
{
    // The amounts hang together: 1000 plus 18 percent VAT of 180 makes the 1180 charged. Change
    // them together, or the job no longer adds up.
    columns::RecordValues r;
    // Dates are set to midnight, so the time of day at which a side runs does not enter the saved
    // job.
    const QDateTime today(QDate::currentDate(), QTime(0, 0));
    const auto set = [&r](const char* column, const QVariant& v) { r.set(QString::fromLatin1(column), v); };
    set("DOSYANO", QStringLiteral("BENCH-TRCM"));
    set("ALIMTARIHI", today);
    set("KAYITTARIHI", today);
    set("VADETARIHI", today);
    set("MUSTERICARIKOD", customer);
    set("MUSTERICARIUNVAN", QStringLiteral("BENCH MÜŞTERİ"));
    set("MUSTERIGENELTOPLAM", 1180.0);
    set("MUSTERITUTARI", 1000.0);
    set("MUSTERIKDVTUTARI", 180.0);
    set("KDVORANI", 18.0);
    set("CEVIRMENCARIKOD", translator);
    set("CEVIRMENCARIUNVAN", QStringLiteral("BENCH TERCÜMAN"));
    set("CEVIRMENTUTARI", 400.0);
    set("ARACICARIKOD", notary);
    set("ARACICARIUNVAN", QStringLiteral("BENCH NOTER"));
    set("ARACITURU", QStringLiteral("NOTER"));
    set("ARACITUTARI", 100.0);
    set("KARAKTERSAYISI", 20000.0);
    set("CEVKAREKTERSAYISI", 20000.0);
    set("ORJINALDIL", QStringLiteral("İNGİLİZCE"));
    set("CEVRILECEKDIL", QStringLiteral("TÜRKÇE"));
    set("ISTANIMI", QStringLiteral("Sözleşme"));
    set("MPARABIRIMI", QStringLiteral("T"));
    set("TPARABIRIMI", QStringLiteral("T"));
    set("SONUC", QStringLiteral("BEKLEMEDE"));
    set("DURUM", QStringLiteral("A"));
    set("KILIT", QStringLiteral("H"));
    // The posting rules receive these flags with the job. The bare side reserves a fixed number of
    // keys, six for account rows and two for cash rows, so a flag that changes how many rows are
    // posted needs the reservation changed with it.
    for (const char* yes :
         {"MUSTERICH", "TERCUMANCH", "ARACICH", "CARIYEISLESINMI", "MODEMESIYAPILDIMI", "CODEMESIYAPILDIMI"})
        set(yes, QStringLiteral("E"));
    set("FATURASIKESILDIMI", QStringLiteral("H"));
    return r;
}

// Used for saving and for removing the job, so that both are done under the same setting. The
// other settings keep their defaults.
translation::TranslationSettings cashSettlements()
{
    translation::TranslationSettings s;
    s.cashSettlements = true;
    return s;
}

}  // namespace

// Keeps references to the database and transaction, which must outlive this object and the
// operations whose callbacks capture it.
TranslationOperations::TranslationOperations(Database& db, Transaction& tr, BenchLandmarks landmarks,
                                             shell::LoginContext ctx)
    : m_db(db), m_tr(tr), m_landmarks(std::move(landmarks)), m_ctx(std::move(ctx)), m_bare(db, tr)
{}

QList<BenchOperation> TranslationOperations::operations()
{
    return {workOrderWindow(), translationSave()};
}

BenchOperation TranslationOperations::workOrderWindow()
{
    BenchOperation op;
    op.name = QStringLiteral("work_order_window_open");
    op.caption = QStringLiteral("work-order window open");
    op.goalRatio = 1.5;
    op.largeLimitMs = 1000;
    op.note = QStringLiteral(
        "ours: \"İş Programı\" from the menu to the window's first painting on the company's newest work orders; "
        "bare: the rights row and the parameters, the first screen of the company's work orders through the "
        "descending (company, key) index, their count, the first one's material list, the list rows, the first "
        "work order's boxes and the count drawn as plain text");
    // The session, the opener and the window registration are built inside the call, so their cost
    // counts as part of opening the window from the menu.
    op.ours = [this] {
        shell::Session session{m_db, m_ctx};
        RecordedMessages messages;
        shell::ModuleOpener opener(session, messages);
        stock::OpenDocuments documents;
        shell::registerProgramWindows(opener, documents);
        // Set from the painting callback and tested after open() returns, so the showing has to
        // finish within open().
        bool painted = false;
        // Replaces the opener's way of showing a dialog, so the window is shown through
        // showUntilPainted(). The keys are taken in its callback, while the dialog and its dataset
        // still exist.
        opener.setShower([&](QDialog& dialog) {
            WindowOperations::showUntilPainted(dialog, [&] {
                painted = true;
                // The cast is unchecked: the menu entry opened below must produce a ModuleWindow.
                m_oursResult = keysOf(static_cast<shell::ModuleWindow&>(dialog).dataset(), QStringLiteral("KAYITNO"),
                                      kFirstScreen);
            });
        });
        const shell::ModuleOpener::Outcome outcome = opener.open(QStringLiteral("Diğer/İş Programı"));
        // An outcome of Opened is not enough. Without the painted flag, a window that never
        // painted would pass with the digest of an earlier run still in m_oursResult.
        require(outcome == shell::ModuleOpener::Outcome::Opened && painted,
                QStringLiteral("İş Programı: not opened (%1)").arg(messages.last()));
    };
    op.bare = [this] {
        const QString s = m_landmarks.company;
        // The result of this select and the next is not used. They stand for the rights and
        // parameter reads that opening the window needs, so the bare time includes them.
        m_bare.select(QStringLiteral("select * from kullanicilar where kullanici_kodu = ? and moduladi = ? and "
                                     "sirketkodu = ?"),
                      {m_ctx.kullanicikodu, QStringLiteral("isemri"), s});
        // The parameters are looked up under the company code SISTEM, not under the company being
        // measured.
        m_bare.select(
            QStringLiteral("select * from formparemetreleri where formadi = ? and sirketkodu = ? order by kayitno"),
            {QStringLiteral("isemri"), QStringLiteral("SISTEM")});
        // The company is constant within the result, but naming it in the order matches the
        // descending (company, key) index, so the rows can be read in index order without a sort.
        BareStatement& rows = m_bare.run(
            QStringLiteral("select * from isprogrami where sirketkodu = ? order by sirketkodu desc, kayitno desc"),
            {s});
        const int key = rows.columnIndex(QStringLiteral("KAYITNO"));
        // Positions are found before the loop, so a missing column stops the run even when the
        // company has no work orders.
        const QList<int> list = columnsOf(rows, kWorkOrderListColumns), boxes = columnsOf(rows, kWorkOrderBoxes);
        QStringList keys, boxTexts;
        QList<QStringList> cells;
        // The limit is tested before the fetch, so with 250 work orders the loop stops after 200
        // without asking for row 201.
        for (qint64 n = 0; n < kFirstScreen && rows.fetchOne(); ++n) {
            keys << QString::number(static_cast<qint64>(rows.number(key)));
            if (n < kWorkOrderListRows) cells << texts(rows, list);
            // With no work orders this is never reached, and boxTexts starts out empty.
            if (n == 0) boxTexts = texts(rows, boxes);
        }
        // Rows may remain unread at this point. The keys and texts needed later are already copied
        // into lists.
        rows.close();
        // The status bar's count of the company's work orders.
        BareStatement& count =
            m_bare.single(QStringLiteral("select count(*) from isprogrami where sirketkodu = ?"), {s});
        // The count is only drawn, as the last box text. It is not part of the digest.
        boxTexts << QString::number(static_cast<qint64>(count.number(0)));
        count.close();
        // The first work order's material list, an order of its number.
        if (!keys.isEmpty())
            m_bare.select(QStringLiteral("select first 1 kayitno from siparis where siparisno = ? and sirketkodu = ? "
                                         "and siparisturu = ? and evrakcinsi = ?"),
                          {keys.first(), s, QStringLiteral("İŞ PROGRAMI"), QStringLiteral("SPRS")});
        // Our side ends with a painting, so the bare side draws its texts too. The empty lists of
        // a company without work orders still give a painting with the count.
        paintFirstScreen(kWorkOrderWindow, cells, boxTexts);
        // The comma must remain the separator that keysOf() uses on the other side, or equal keys
        // would compare as different.
        m_bareResult = keys.join(QLatin1Char(','));
    };
    op.oursResult = [this] { return m_oursResult; };
    op.bareResult = [this] { return m_bareResult; };
    // The finished operation is moved into withQtFloor(), so op must not be used after this line.
    return withQtFloor(std::move(op));
}

BenchOperation TranslationOperations::translationSave()
{
    BenchOperation op;
    op.name = QStringLiteral("translation_save");
    op.caption = QStringLiteral("translation job save with its postings and balances");
    op.goalRatio = 2.0;
    op.note = QStringLiteral(
        "ours: a new translation job of the 100,000-row account saved: the job, its charge, notary and "
        "translator rows, both cash settlements with their account rows, and the three accounts' balances in one "
        "unit of work; bare: the job inserted, the four account rows, the two cash rows and their two account "
        "rows inserted, each account's balance summed from its rows and written");
    op.prepare = [this] {
        // Two further TL accounts of the busy company: the translator and the notary.
        const QStringList codes =
            rowsText(m_db, m_tr,
                     QStringLiteral("select first 2 carikod from firmalar where sirketkodu = "
                                    ":s and carikod <> :c and hesapparabirimi = 'TL' order by "
                                    "sirketkodu desc, firma_kodu desc"),
                     {{QStringLiteral("s"), m_landmarks.company}, {QStringLiteral("c"), m_landmarks.heavyAccount}},
                     true)
                .split(QLatin1Char('|'));
        // With one account the split gives one entry, and an empty text also splits into one empty
        // entry, so both cases stop here before a job could be saved without a translator or a
        // notary.
        require(codes.size() == 2, QStringLiteral("translation_save: two further TL accounts"));
        m_translator = codes.at(0);
        m_intermediary = codes.at(1);
    };
    // The two codes travel as one text, such as "C10|C20", and restore takes them apart by
    // position. The translator must stay first, or the two roles would be exchanged.
    op.prepared = [this] { return m_translator + QLatin1Char('|') + m_intermediary; };
    op.restore = [this](const QString& text) {
        m_translator = text.section(QLatin1Char('|'), 0, 0);
        m_intermediary = text.section(QLatin1Char('|'), 1, 1);
    };
    op.ours = [this] {
        // Built inside the timed call, as the program's own save has to pay for it. Full rights
        // keep the save from being refused for want of permission.
        translation::TranslationJobs jobs(m_db, m_ctx, shell::Rights::full(), cashSettlements());
        const shell::RecordOutcome saved =
            jobs.save(sampleJob(m_landmarks.heavyAccount, m_translator, m_intermediary), true);
        require(saved.done(), QStringLiteral("translation_save: %1").arg(saved.message));
        // Reached only when the save succeeded. The key is kept for afterOurs, which needs it to
        // find and remove the job.
        m_saved = saved.key;
    };
    // The digest must be read first, as the removal takes away the rows it consists of.
    op.afterOurs = [this] {
        m_oursResult = written(m_saved);
        removeJob(m_saved);
    };
    op.bare = [this] {
        const QString s = m_landmarks.company;
        const QDate today = QDate::currentDate();
        columns::RecordValues job = sampleJob(m_landmarks.heavyAccount, m_translator, m_intermediary);
        const translation::TranslationPostingContext context{s, m_ctx.kullanici, m_ctx.adsoyad, today, true};
        // The amounts, texts and accounts of the postings come from the program's rules, so a
        // change in those rules reaches both sides and the comparison stays one of writing.
        const translation::TranslationPostingRows rows = translation::TranslationPosting::rows(job, context);
        BareStatement& keys = m_bare.get(QStringLiteral(
            "select gen_id(autoinctercume, 1), gen_id(autoinccarihareket, 6), gen_id(autoinckasa, 2) from "
            "rdb$database"));
        keys.execute();
        require(keys.fetch() == 1, QStringLiteral("translation_save keys"));
        const qint64 key = static_cast<qint64>(keys.number(0));
        // gen_id returns the last number of a reserved block: 506 from the account generator means
        // 501 to 506, so the first is five lower. The six are four rows of the job and two that
        // answer the cash rows. The two cash keys are counted back by one in the same way.
        qint64 ledgerKey = static_cast<qint64>(keys.number(1)) - 5;
        qint64 cashKey = static_cast<qint64>(keys.number(2)) - 1;
        // Stored before the inserts so that afterBare can read and remove this job.
        m_saved = key;
        // These three fields are not part of sampleJob. They are added after the posting rows were
        // computed and before the column list is built, so that the insert includes them.
        job.set(QStringLiteral("SIRKETKODU"), s);
        job.set(QStringLiteral("KULLANICI"), m_ctx.kullanici);
        job.set(QStringLiteral("DEGISTIRMETARIHI"), QDateTime(today, QTime(0, 0)));
        QStringList names{QStringLiteral("KAYITNO")};
        QVariantList values{key};
        // Name and value are appended in the same step, so placeholder i belongs to name i
        // whatever order the container yields.
        for (auto it = job.values.cbegin(); it != job.values.cend(); ++it) {
            names << it.key();
            values << it.value();
        }
        // The placeholders are generated from the number of names: three names give "?,?,?". A
        // field added to sampleJob therefore reaches the insert without a change here.
        BareStatement& insert =
            m_bare.get(QStringLiteral("insert into tercume (%1) values (%2)")
                           .arg(names.join(QLatin1Char(',')),
                                QStringList(names.size(), QStringLiteral("?")).join(QLatin1Char(','))));
        for (int i = 0; i < values.size(); ++i) insert.bind(i, values.at(i));
        insert.execute();

        BareStatement& ledger = m_bare.get(QStringLiteral(
            "insert into cari_hareket (kayitno, sirketkodu, evrakno, islemtarihi, carikod, cariunvan, islemturu, "
            "aciklama, borc, alacak, parabirimi, evrakkayitno, evrakcinsi, ekaciklama, vadetarihi, degistirmetarihi, "
            "ozelkod1, ozelkod2, muhasebekodu, evrakdurumu, satistemsilcisi, kullanici, kilit) values (?, ?, ?, ?, ?, "
            "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        // Writes one account row and takes the next reserved key. The link and kind tell what the
        // row belongs to: the job's key with TRCM, or a cash row's key with KASA.
        const auto post = [&](const accounts::PostingRow& r, qint64 link, const QString& kind) {
            // Values follow the column list by position. Optional texts that are empty are bound
            // as null, not as an empty string, and the link is bound as a double, just as
            // written() binds the job key when it searches.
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
                                 r.ozelkod1,
                                 r.ozelkod2.isEmpty() ? QVariant() : QVariant(r.ozelkod2),
                                 QVariant(),
                                 r.evrakdurumu.isEmpty() ? QVariant() : QVariant(r.evrakdurumu),
                                 QVariant(),
                                 m_ctx.kullanici,
                                 QStringLiteral("H")};
            for (int i = 0; i < v.size(); ++i) ledger.bind(i, v.at(i));
            ledger.execute();
        };
        for (const accounts::PostingRow& r : rows.ledger) post(r, key, QStringLiteral("TRCM"));
        BareStatement& cash = m_bare.get(QStringLiteral(
            "insert into kasa (kayitno, kasaadi, evrakno, carikod, cariunvan, islemturu, islemtarihi, tutar, gelir, "
            "gider, islemcinsi, aciklama, sirketkodu, evrakturu, evrakkayitno, parabirimi, ozelkod1, kullanici, "
            "satistemsilcisi, degistirmetarihi, kilit) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?, "
            "?, ?)"));
        // The cash row is inserted first and its account row after it, because the latter carries
        // the cash row's key.
        for (const translation::CashSettlement& c : rows.cash) {
            const cashbank::CashBookRow& k = c.cash;
            // The key is copied before the counter moves on, as it is needed twice: for the row
            // itself and for the link of its account row.
            const qint64 row = cashKey++;
            // The document number is cut to 10 characters and the description to 40. Both gelir
            // and gider are dereferenced, so a settlement has to carry a value in each, the unused
            // side included.
            const QVariantList v{row,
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
                                 QStringLiteral("TRCM"),
                                 static_cast<double>(key),
                                 k.parabirimi,
                                 k.ozelkod1,
                                 k.kullanici,
                                 k.satistemsilcisi.isEmpty() ? QVariant() : QVariant(k.satistemsilcisi),
                                 k.degistirmetarihi,
                                 k.kilit};
            for (int i = 0; i < v.size(); ++i) cash.bind(i, v.at(i));
            cash.execute();
            // This link is what the join in written() follows. A different key or kind would drop
            // the settlement from the digest.
            post(c.counter, row, QStringLiteral("KASA"));
        }
        // Each account's cached balance, summed from its TL rows.
        BareStatement& sums = m_bare.get(QStringLiteral(
            "select sum(borc), sum(alacak) from cari_hareket where carikod = ? and sirketkodu = ? and parabirimi = ?"));
        BareStatement& card = m_bare.get(QStringLiteral(
            "update firmalar set borc = ?, alacak = ?, bakiye = ?, durum = ? where carikod = ? and sirketkodu = ?"));
        // Runs after all account rows are inserted, because the sums must include them. The
        // statements share one transaction, so they see rows that are not yet committed.
        for (const QString& account : {m_landmarks.heavyAccount, m_intermediary, m_translator}) {
            sums.bind(0, account);
            sums.bind(1, s);
            sums.bind(2, QStringLiteral("TL"));
            sums.execute();
            require(sums.fetch() == 1, QStringLiteral("translation_save balance"));
            // Both sums are copied before the close, which readies the statement for the next
            // account.
            const double borc = sums.number(0), alacak = sums.number(1);
            sums.close();
            // The sign is decided on whole kuruş. For 0.1 plus 0.2 against 0.3 the doubles differ
            // by a tiny remainder, which rounds to 0 and gives "S" where a direct comparison would
            // give "B".
            const qint64 balance = std::llround((borc - alacak) * 100);
            card.bind(0, borc);
            card.bind(1, alacak);
            card.bind(2, borc - alacak);
            // More debit than credit gives "B", less gives "A". With 1180 against 400 the balance
            // is 78000 kuruş, so "B".
            card.bind(3, balance == 0 ? QStringLiteral("S") : balance > 0 ? QStringLiteral("B") : QStringLiteral("A"));
            card.bind(4, account);
            card.bind(5, s);
            card.execute();
        }
        // One commit for the job, its postings and the balances, inside the timed call, to match
        // the single unit of work on our side.
        m_tr.commitWrites();
    };
    // The bare job is removed through the same TranslationJobs call as ours, so the next run
    // begins without it.
    op.afterBare = [this] {
        m_bareResult = written(m_saved);
        removeJob(m_saved);
    };
    op.oursResult = [this] { return m_oursResult; };
    op.bareResult = [this] { return m_bareResult; };
    return op;
}

// Returns three blocks separated by line breaks: the job's own account rows, the cash rows joined
// to their account rows, and the balances of the three accounts. Generated keys are used for
// searching but not returned, since they differ from run to run, and the rows are ordered by
// content for the same reason.
QString TranslationOperations::written(qint64 job)
{
    // One set of values serves all three queries, though each names only some of them: the first
    // two use the job key and the company, the last the company and the three accounts.
    const QVariantHash values{{QStringLiteral("k"), static_cast<double>(job)},
                              {QStringLiteral("s"), m_landmarks.company},
                              {QStringLiteral("a"), m_landmarks.heavyAccount},
                              {QStringLiteral("t"), m_translator},
                              {QStringLiteral("n"), m_intermediary}};
    return rowsText(m_db, m_tr,
                    QStringLiteral("select carikod, borc, alacak, parabirimi, islemturu, evrakno from cari_hareket "
                                   "where sirketkodu = :s and evrakcinsi = 'TRCM' and evrakkayitno = :k order by "
                                   "carikod, borc, alacak"),
                    values) +
           QLatin1Char('\n') +
           rowsText(m_db, m_tr,
                    QStringLiteral("select k.carikod, k.tutar, c.borc, c.alacak from kasa k join cari_hareket c on "
                                   "c.evrakkayitno = k.kayitno and c.evrakcinsi = 'KASA' and c.sirketkodu = "
                                   "k.sirketkodu where k.sirketkodu = :s and k.evrakturu = 'TRCM' and "
                                   "k.evrakkayitno = :k order by k.carikod"),
                    values) +
           QLatin1Char('\n') +
           rowsText(m_db, m_tr,
                    QStringLiteral("select carikod, borc, alacak, bakiye, durum from firmalar where sirketkodu = :s "
                                   "and carikod in (:a, :t, :n) order by carikod"),
                    values);
}

void TranslationOperations::removeJob(qint64 job)
{
    // Zero stands for no saved job. Resetting m_saved at the end makes a second call with it do
    // nothing.
    if (job == 0) return;
    translation::TranslationJobs(m_db, m_ctx, shell::Rights::full(), cashSettlements()).remove(job);
    m_tr.commitWrites();
    m_saved = 0;
}

}  // namespace nor::bench
