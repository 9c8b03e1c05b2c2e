/*
 * Builds two measured operations, the reminder board's opening and one poll of the messages
 * window, each as a pair of closures: one through the program's classes, one through plain
 * prepared statements. Every closure leaves a short text in a shared string, and the result
 * closures hand these texts back for comparison. The prepared statements live in one set shared by
 * both operations. Hooks around the runs put the needed rows in place, so a run depends on its
 * hook having gone first. The closures use this object's database and transaction, so the object
 * must outlive the operations it returns.
 */
#include "messagingoperations.h"

#include "barestatement.h"
#include "benchlogin.h"
#include "database.h"
#include "query.h"
#include "reminderboard.h"
#include "transaction.h"
#include "usermessages.h"

#include <QDateTime>

#include <array>

namespace nor::bench {
namespace {

/// The day counts the board reads while it is measured (rows of the form
/// "uyari", company "SISTEM"); put in place before and taken away after each run.
const QStringList kDayCounts{QStringLiteral("30"), QStringLiteral("30"), QStringLiteral("30"), QStringLiteral("30"),
                             QStringLiteral("30"), QStringLiteral("7"),  QStringLiteral("7"),  QStringLiteral("15"),
                             QStringLiteral("15"), QStringLiteral("10")};
// Marks the benchmark's own rows, so that the deletes before and after a run leave other parameter
// rows alone.
const QString kBenchParameter = QStringLiteral("BENCH UYARI");

/// The messages the poll reads: this many between the benchmark user and its colleagues.
constexpr int kMessages = 20000;
/// One message in this many to the benchmark user is still unread.
constexpr int kUnreadEvery = 50;

// Slot 0 is unused, so a row's number is its index. Numbers come out in ascending order whatever
// order the rows were asked in: slots 18, 4 and 1 set give "1,4,18".
QString shownRows(const std::array<bool, 23>& shown)
{
    QStringList rows;
    for (int r = 1; r <= 22; ++r)
        if (shown.at(r)) rows << QString::number(r);
    return rows.join(QLatin1Char(','));
}

}  // namespace

MessagingOperations::MessagingOperations(Database& db, Transaction& tr, BenchLandmarks landmarks)
    : m_db(db), m_tr(tr), m_landmarks(std::move(landmarks)), m_bare(std::make_shared<BarePrepared>(db, tr))
{}

MessagingOperations::~MessagingOperations() = default;

QList<BenchOperation> MessagingOperations::operations()
{
    return {reminderBoardOpening(), messagePoll()};
}

BenchOperation MessagingOperations::reminderBoardOpening()
{
    BenchOperation op;
    op.name = QStringLiteral("reminder_board");
    op.caption = QStringLiteral("reminder board's opening for the busy company");
    op.goalRatio = 1.5;
    op.largeLimitMs = 1000;
    // Deletes before it inserts, so rows left by an interrupted run do not add up to twenty day
    // counts.
    const auto place = [this] {
        Query::exec(m_db, m_tr, QStringLiteral("delete from FORMPAREMETRELERI where PARAMETREADI = :n"),
                    {{QStringLiteral("n"), kBenchParameter}});
        for (const QString& days : kDayCounts) {
            // Keys are drawn in list order, and the bare side reads the counts back ordered by
            // KAYITNO; that order alone tells which count is which.
            const qint64 key = m_db.genId(m_tr, QStringLiteral("AUTOINCFORMPARAMETRELERI"));
            Query::exec(
                m_db, m_tr,
                QStringLiteral("insert into FORMPAREMETRELERI (KAYITNO, SIRKETKODU, FORMADI, PARAMETREADI, "
                               "PARAMETREDEGERI) values (:k, 'SISTEM', 'uyari', :n, :v)"),
                {{QStringLiteral("k"), key}, {QStringLiteral("n"), kBenchParameter}, {QStringLiteral("v"), days}});
        }
        m_tr.commitWrites();
    };
    const auto remove = [this] {
        Query::exec(m_db, m_tr, QStringLiteral("delete from FORMPAREMETRELERI where PARAMETREADI = :n"),
                    {{QStringLiteral("n"), kBenchParameter}});
        m_tr.commitWrites();
    };
    // Both sides get the same hooks, so each finds the same ten rows and neither profits from what
    // the other left behind.
    op.beforeOurs = place;
    op.afterOurs = remove;
    op.beforeBare = place;
    op.afterBare = remove;
    // Shared because the closures outlive this method: the run writes the text, the result closure
    // reads it later.
    auto oursShown = std::make_shared<QString>(), bareShown = std::make_shared<QString>();
    const shell::LoginContext ctx = BenchLogin::context(m_db, m_tr, m_landmarks);
    op.ours = [this, ctx, oursShown] {
        messaging::ReminderBoard board(
            m_db, m_tr, messaging::ReminderBoard::Viewer{ctx.aktifsirketkodu, ctx.kullanicikodu, ctx.departman},
            QDate::currentDate());
        board.loadDayCounts();
        // The counts must be loaded before this call, which decides the rows by them. Any problem
        // adds a word that the bare text never has, so a failed question shows up as a difference
        // between the results.
        const messaging::ReminderBoard::Evaluation e = board.evaluate();
        *oursShown = shownRows(e.shown) + (e.problems.isEmpty() ? QString() : QStringLiteral(" problems"));
    };
    op.bare = [this, ctx, bareShown] {
        BarePrepared& bare = *m_bare;
        // The ten day counts in entry order; a missing one counts 0.
        std::array<int, 11> days{};
        BareStatement& counts = bare.run(
            QStringLiteral("select PARAMETREDEGERI from FORMPAREMETRELERI where FORMADI = 'uyari' and SIRKETKODU = "
                           "'SISTEM' order by KAYITNO"),
            {});
        // The limit is tested before the fetch, so an eleventh row is never read. Slot 0 stays
        // unused to match the counts' numbering from 1. If the benchmark's rows are the only ones,
        // days 1 to 5 hold 30, days 6 and 7 hold 7, days 8 and 9 hold 15 and day 10 holds 10. Text
        // that is not a number becomes 0.
        for (int p = 1; p <= 10 && counts.fetchOne(); ++p) days.at(p) = counts.text(0).trimmed().toInt();
        // The loop can stop with rows still unread, so the cursor is closed by hand.
        counts.close();
        const QDate today = QDate::currentDate();
        // The midnight after the day that lies days[p] ahead, used as an exclusive upper limit so
        // that any time on that day still counts. With a count of 7 and today the 1st, on(p) is
        // the 8th at 00:00 and next(p) the 9th at 00:00; the pair encloses exactly the 8th.
        const auto next = [&](int p) { return QDateTime(today.addDays(days.at(p) + 1), QTime(0, 0)); };
        const auto on = [&](int p) { return QDateTime(today.addDays(days.at(p)), QTime(0, 0)); };
        const QString company = ctx.aktifsirketkodu;
        // "Up to" a limit from the first day stored: undated rows lie outside the index range.
        const QDateTime first(QDate(1, 1, 1), QTime(0, 0));
        // One "is there a record?" statement per row: its conditions as hand-written SQL, each
        // walking the index that holds them in order and stopping at the first entry.
        struct Row {
            // The slot in shown. The list below is not sorted by it, so position must not be used
            // in its place.
            int number;
            // What follows "select first 1 1 from": the table, its conditions and, where given,
            // the plan with the order by that fits it.
            const char* sql;
            // One value per question mark, in the order the marks stand in the text.
            QVariantList values;
        };
        // The argument of next and on is a day count's number, not the row's: row 18 uses count 1,
        // and row 7 uses count 6 while row 6 uses count 7. A range from first to next(p) also
        // takes in everything overdue, while one from on(p) to next(p) takes a single day. Row 19
        // compares month * 100 + day, so 14 March is 314 in any year. Rows 21 and 22 use no count:
        // their window runs from after midnight seven days ago to the end of tomorrow. A named
        // index that is dropped or renamed makes its plan clause fail.
        const QList<Row> rows{
            {18,
             "CARI_HAREKET where SIRKETKODU = ? and KILIT = 'H' and VADETARIHI >= ? and VADETARIHI < ? plan "
             "(CARI_HAREKET order CARI_HAREKET_SIRKET_KILIT_VADE) order by SIRKETKODU, KILIT, VADETARIHI",
             {company, first, next(1)}},
            {20,
             "FIRMALAR where SIRKETKODU = ? and DURUM = 'B' plan (FIRMALAR order FIRMALAR_SIRKET_DURUM) order by "
             "SIRKETKODU, DURUM",
             {company}},
            {17,
             "SIPARISHAREKETI where SIRKETKODU = ? and SONUC = 'Beklemede' and TESLIMTARIHI >= ? and TESLIMTARIHI < "
             "? plan (SIPARISHAREKETI order SIPARISHAREKETI_SRK_SONUC_TES) order by SIRKETKODU, SONUC, TESLIMTARIHI",
             {company, first, next(1)}},
            {16,
             "SENETLER where SIRKETKODU = ? and TARIHI >= ? and TARIHI < ? and SENETTURU = 'FİRMA'",
             {company, on(3), next(3)}},
            {15,
             "FATURA where SIRKETKODU = ? and VADETARIHI >= ? and VADETARIHI < ? plan (FATURA order "
             "FATURA_SIRKET_VADE) order by SIRKETKODU, VADETARIHI",
             {company, on(6), next(6)}},
            {14, "ISPROGRAMI where SIRKETKODU = ? and BASLAMATARIHI < ? and SONUC = 'BEKLIYOR'", {company, next(10)}},
            {13,
             "ODEMEPLANI where SIRKETKODU = ? and SONUC = 'BEKLEMEDE' and VADETARIHI >= ? and VADETARIHI < ? plan "
             "(ODEMEPLANI order ODEMEPLANI_SIRKET_SONUC_VADE) order by SIRKETKODU, SONUC, VADETARIHI",
             {company, first, next(10)}},
            {12, "EKSIKISLER where SIRKETKODU = ? and YAPMATARIHI < ? and SONUC <> 'YAPILDI'", {company, next(10)}},
            {11,
             "KESIFBILGILERI where SIRKETKODU = ? and KESIFEGIDILMI = 'H' and KESIFTARIHI < ?",
             {company, next(10)}},
            {10,
             "ACIKLAMALAR where SIRKETKODU = ? and TARIH2 >= ? and TARIH2 < ? and UYARSINMI = 'EVET'",
             {company, on(10), next(10)}},
            {9,
             "SOZLESME where SIRKETKODU = ? and PROJECIZIMI <> 'H' and GAZACRANDTARIHI < ? and SONUC <> 'TAMAMLANDI'",
             {company, next(9)}},
            {8, "SOZLESME where SIRKETKODU = ? and ISEBASLAMATARIHI < ? and SONUC <> 'TAMAMLANDI'", {company, next(8)}},
            {6,
             "BANKA where SIRKETKODU = ? and VADETARIHI >= ? and VADETARIHI < ? plan (BANKA order BANKA_SIRKET_VADE) "
             "order by SIRKETKODU, VADETARIHI",
             {company, on(7), next(7)}},
            {7,
             "IRSALIYE where SIRKETKODU = ? and FATURANO is null and VADETARIHI >= ? and VADETARIHI < ? plan "
             "(IRSALIYE order IRSALIYE_SIRKET_FATNO_VADE) order by SIRKETKODU, FATURANO, VADETARIHI",
             {company, first, next(6)}},
            {5,
             "CEKLER where SIRKETKODU = ? and TARIHI >= ? and TARIHI < ? and CEKTURU = 'FİRMA'",
             {company, on(5), next(5)}},
            {4,
             "CEKLER where SIRKETKODU = ? and CEKTURU = 'MÜŞTERİ' and ODEMEDURUMU = 'PORTFÖY' and TARIHI >= ? and "
             "TARIHI < ? plan (CEKLER order CEKLER_SIRKET_TUR_DURUM_TARIHI) order by SIRKETKODU, CEKTURU, "
             "ODEMEDURUMU, TARIHI",
             {company, first, next(4)}},
            {3,
             "SENETLER where SIRKETKODU = ? and ODEMEDURUMU = 'CİRO' and TARIHI >= ? and TARIHI < ? and CIKISTURU = "
             "'CİRO' plan (SENETLER order SENETLER_SIRKET_DURUM_TARIHI_D) order by SIRKETKODU desc, ODEMEDURUMU "
             "desc, TARIHI desc",
             {company, on(3), next(3)}},
            {2,
             "SENETLER where SIRKETKODU = ? and ODEMEDURUMU = 'BANKA' and TARIHI >= ? and TARIHI < ? and CIKISTURU = "
             "'BANKA' plan (SENETLER order SENETLER_SIRKET_DURUM_TARIHI_D) order by SIRKETKODU desc, ODEMEDURUMU "
             "desc, TARIHI desc",
             {company, first, next(2)}},
            {1,
             "SENETLER where SIRKETKODU = ? and ODEMEDURUMU = 'PORTFÖY' and TARIHI >= ? and TARIHI < ? plan "
             "(SENETLER order SENETLER_SIRKET_DURUM_TARIHI_D) order by SIRKETKODU desc, ODEMEDURUMU desc, TARIHI "
             "desc",
             {company, first, next(1)}},
            {19,
             "FIRMALAR where SIRKETKODU = ? and extract(month from DOGUMTARIHI) * 100 + extract(day from "
             "DOGUMTARIHI) = ? plan (FIRMALAR index (FIRMALAR_DOGUMGUNU))",
             {company, today.month() * 100 + today.day()}},
            {21,
             "DUYURU where SIRKETKODU = ? and DUYURUTARIHI > ? and DUYURUTARIHI < ? and (DEPARTMAN = ? or DEPARTMAN = "
             "'GENEL')",
             {company, QDateTime(today.addDays(-7), QTime(0, 0)), QDateTime(today.addDays(2), QTime(0, 0)),
              ctx.departman}},
            {22,
             "GOREVLER where SIRKETKODU = ? and PERSONELKODU = ? and KAYITTARIHI > ? and KAYITTARIHI < ?",
             {company, ctx.kullanicikodu, QDateTime(today.addDays(-7), QTime(0, 0)),
              QDateTime(today.addDays(2), QTime(0, 0))}},
        };
        // 23 slots for the numbers 1 to 22; rows without a record stay false.
        std::array<bool, 23> shown{};
        // One row is enough for a yes, hence the fetch limit of 1. The text is read as UTF-8
        // because conditions such as 'MÜŞTERİ' and 'CİRO' hold letters that a Latin-1 reading
        // would garble, and they would then match nothing.
        for (const Row& r : rows)
            shown.at(r.number) =
                bare.select(QStringLiteral("select first 1 1 from ") + QString::fromUtf8(r.sql), r.values, 1) > 0;
        *bareShown = shownRows(shown);
    };
    op.oursResult = [oursShown] { return *oursShown; };
    op.bareResult = [bareShown] { return *bareShown; };
    return op;
}

// Both sides put the conversation's stamp, the messages read again, the new messages and the
// unread senders into one sentence. The two sentences can only be equal while the conversation
// stays as it was when first read, because the bare side writes a fixed 0 for the messages read
// again.
BenchOperation MessagingOperations::messagePoll()
{
    BenchOperation op;
    op.name = QStringLiteral("message_poll");
    op.caption = QStringLiteral("one poll of the messages window");
    op.largeLimitMs = 10;
    const shell::LoginContext ctx = BenchLogin::context(m_db, m_tr, m_landmarks);
    // Codes are handled as numbers here; the text form is made only for UserMessages.
    const double me = ctx.kullanicikodu.toDouble();
    const double colleague = me + 1;
    // The table of messages the poll reads, filled once: a conversation with
    // one colleague and messages among others, a few to the user unread.
    auto filled = std::make_shared<bool>(false);
    // The flag is set first and shared by copies of the closure, so later calls return at once. A
    // table that already holds 20000 messages or more is left as it is; a smaller one gets the
    // full 20000 on top.
    const auto fill = [this, filled, me, colleague] {
        if (*filled) return;
        *filled = true;
        if (Query::scalar(m_db, m_tr, QStringLiteral("select count(*) from MESAJLAR")).toLongLong() >= kMessages)
            return;
        // Messages are 1700 seconds apart, so 20000 of them span about 393.5 days. Starting 400
        // days back, the last one is still some six days old and cannot count as newly arrived.
        const QDateTime start = QDateTime::currentDateTime().addDays(-400);
        BareStatement insert(m_db, m_tr);
        insert.prepare(QStringLiteral(
            "insert into MESAJLAR (KAYITNO, ATANKODU, ATANADI, ALANKODU, ALANADI, KONU, TARIH, SAAT, SONUC) values "
            "(gen_id(AUTOINCMESAJLAR, 1), ?, ?, ?, ?, ?, ?, ?, ?)"));
        // The remainder by 4 picks the direction: i = 0 goes from the colleague to the user, i = 1
        // from the user to colleague + 1, i = 2 from colleague + 3 to colleague + 12. The
        // remainder by 7 spreads the user's partners over seven codes, so the measured
        // conversation gets 1429 of the 20000 messages.
        for (int i = 0; i < kMessages; ++i) {
            // A quarter to the user, a quarter from the user, half among the colleagues.
            const double from = i % 4 == 0 ? colleague + (i % 7) : i % 4 == 1 ? me : colleague + 1 + (i % 5);
            // Receivers in the last half start at colleague + 10, beyond its senders, which end at
            // colleague + 5, so nobody writes to themselves.
            const double to = i % 4 == 0 ? me : i % 4 == 1 ? colleague + (i % 7) : colleague + 10 + (i % 3);
            const QDateTime when = start.addSecs(i * 1700);
            // Positions count the question marks only; KAYITNO comes from the generator inside the
            // statement.
            insert.bind(0, from);
            insert.bind(1, QStringLiteral("Kullanıcı %1").arg(from));
            insert.bind(2, to);
            insert.bind(3, QStringLiteral("Kullanıcı %1").arg(to));
            insert.bind(4, QStringLiteral("Toplantı notu %1").arg(i));
            // TARIH gets midnight of the day and SAAT the full moment; the poll's test for new
            // messages reads SAAT.
            insert.bind(5, QDateTime(when.date(), QTime(0, 0)));
            insert.bind(6, when);
            // Both conditions meet at multiples of 100, which leaves 200 unread messages, all of
            // them to the user.
            insert.bind(7, (i % 4 == 0 && i % kUnreadEvery == 0) ? QStringLiteral("Hayır") : QStringLiteral("Evet"));
            insert.execute();
        }
        // One commit for the whole fill, so a failure on the way does not commit half a table
        // here.
        m_tr.commitWrites();
    };
    op.prepare = fill;
    // The last poll was a minute ago: nothing newer has come since, and the
    // conversation on the screen is the one the window read when it opened.
    const QDateTime lastCheck = QDateTime::currentDateTime().addSecs(-60);
    auto oursSeen = std::make_shared<QString>(), bareSeen = std::make_shared<QString>();
    auto shown = std::make_shared<QString>();
    // Reads the stamp once, outside the measured part; an empty text means it has not been read
    // yet. Both sides use this hook, so it does not matter which one runs first.
    const auto opened = [this, ctx, colleague, shown] {
        if (shown->isEmpty()) *shown = messaging::UserMessages(m_db, ctx).conversationStamp(QString::number(colleague));
    };
    op.beforeOurs = opened;
    op.beforeBare = opened;
    op.ours = [this, ctx, colleague, lastCheck, oursSeen, shown] {
        const messaging::UserMessages messages(m_db, ctx);
        const QString other = QString::number(colleague);
        // The stamp stands for the conversation's state. Only when it differs from the one shown
        // are the messages read again, so in the expected case read stays 0 and the poll costs
        // three small questions.
        const QString stamp = messages.conversationStamp(other);
        qsizetype read = 0;
        if (stamp != *shown) {
            read = messages.conversation(other).size();
            *shown = stamp;
        }
        const auto arrived = messages.arrivedSince(lastCheck);
        const auto senders = messages.unreadSenders();
        *oursSeen = QStringLiteral("conversation %1 (%2 read again), %3 new, %4 senders")
                        .arg(stamp)
                        .arg(read)
                        .arg(arrived.size())
                        .arg(senders.size());
    };
    op.bare = [this, me, colleague, lastCheck, bareSeen] {
        BarePrepared& bare = *m_bare;
        // The two halves of the condition cover both directions of the conversation, hence the
        // codes bound as me, colleague, colleague, me. The three figures must be joined in the
        // same form as the stamp of UserMessages, or the results differ although the data agree.
        BareStatement& stamp = bare.single(
            QStringLiteral("select count(*), max(KAYITNO), sum(case when SONUC = 'Hayır' then 1 else 0 end) from "
                           "MESAJLAR where (ATANKODU = ? and ALANKODU = ?) or (ATANKODU = ? and ALANKODU = ?)"),
            {me, colleague, colleague, me});
        const QString conversation = QStringLiteral("%1|%2|%3")
                                         .arg(static_cast<qint64>(stamp.number(0)))
                                         .arg(static_cast<qint64>(stamp.number(1)))
                                         .arg(static_cast<qint64>(stamp.number(2)));
        // The figures are already copied into the text, so the cursor can go before the next
        // statements run.
        stamp.close();
        const qint64 arrived = bare.select(
            QStringLiteral("select KAYITNO, ATANADI, KONU, SAAT from MESAJLAR where ALANKODU = ? and SONUC = 'Hayır' "
                           "and SAAT > ?"),
            {me, lastCheck});
        // Grouping gives one row per sender however many unread messages they sent: the 200 unread
        // ones of the fill come from seven senders.
        const qint64 senders = bare.select(
            QStringLiteral(
                "select ATANADI, ATANKODU from MESAJLAR where ALANKODU = ? and SONUC = 'Hayır' group by 1, 2"),
            {me});
        *bareSeen = QStringLiteral("conversation %1 (0 read again), %2 new, %3 senders")
                        .arg(conversation)
                        .arg(arrived)
                        .arg(senders);
    };
    op.oursResult = [oursSeen] { return *oursSeen; };
    op.bareResult = [bareSeen] { return *bareSeen; };
    return op;
}

}  // namespace nor::bench
