/*
 * Times the saving of a customs declaration whose lines are already stored, through the book and
 * through plain statements. Each side starts with enterLines(), which commits the lines and keeps
 * the unsaved header in m_header. The timed step stores the header with its totals, the customer's
 * debit and the balance. Then written() reads the rows back as text for the comparison, and
 * removeDeclaration() takes them out and empties m_header. The key in that header ties the steps
 * together, so they have to run in this order.
 */
#include "customsoperations.h"

#include "barekept.h"
#include "benchdocuments.h"

#include "customsbook.h"
#include "database.h"
#include "transaction.h"
#include "unitofwork.h"

#include <cmath>

namespace nor::bench {
namespace {

// The caption and the note say 50 in plain text, so they have to change along with this.
constexpr int kLines = 50;

}  // namespace

CustomsOperations::CustomsOperations(Database& db, Transaction& tr, BenchLandmarks landmarks, shell::LoginContext ctx)
    : m_db(db), m_tr(tr), m_landmarks(std::move(landmarks)), m_ctx(std::move(ctx)), m_bare(db, tr)
{
    // The book works in the context's company while the bare statements bind the landmark's, so
    // the two are made equal. It reads the member because the parameter has been moved from by
    // now.
    m_ctx.aktifsirketkodu = m_landmarks.company;
}

QList<BenchOperation> CustomsOperations::operations()
{
    return {declarationSave()};
}

// Stores the lines only. The header stays in memory under a new key for the timed save to write,
// and the lines are tied to it through newLine().
void CustomsOperations::enterLines()
{
    transport::CustomsBook book(m_db, m_ctx);
    m_header = book.newRecord(book.nextKey());
    // One number for every run: each run removes its declaration after reading what it wrote.
    m_header.set(QStringLiteral("ISNO"), QStringLiteral("BENCH-GMR"));
    m_header.set(QStringLiteral("CARIKOD"), m_landmarks.heavyAccount);
    m_header.set(QStringLiteral("CARIUNVAN"), QStringLiteral("BENCH MÜŞTERİ"));
    m_header.set(QStringLiteral("GUMRUGU"), QStringLiteral("HALKALI"));
    // One unit covers all the lines and is committed before the timed step, which finds them
    // stored.
    UnitOfWork unit(m_tr);
    for (int i = 0; i < kLines; ++i) {
        columns::RecordValues line = book.newLine(m_header);
        line.set(QStringLiteral("MASRAFTURU"), QStringLiteral("ARDİYE %1").arg(i + 1));
        // Gives amounts from 100.0 in the first line to 712.5 in the last, 20312.5 in all, with
        // rates of 8 and 18 by turns, so the sums depend on more than one rate.
        line.set(QStringLiteral("MASRAFTUTARI"), 100.0 + i * 12.5);
        line.set(QStringLiteral("KDVORANI"), i % 2 ? 18.0 : 8.0);
        // Has to come before the insert: the bare save adds up the stored kdvtutari and
        // toplamtutar and doesn't work them out.
        transport::CustomsBook::computeLine(line);
        transport::CustomsBook::lineRecords().insert(m_db, m_tr,
                                                     m_db.genId(m_tr, QStringLiteral("AUTOINCGUMRUKHAREKET")), line);
    }
    unit.commit();
}

BenchOperation CustomsOperations::declarationSave()
{
    BenchOperation op;
    op.name = QStringLiteral("customs_declaration_save");
    op.caption = QStringLiteral("customs declaration save with 50 lines, its posting and balance");
    op.goalRatio = 2.0;
    op.note = QStringLiteral(
        "ours: a new declaration of the 100,000-row account whose 50 expense lines were entered before, saved with "
        "its totals, the customer's \"GMR\" debit and balance in one unit of work; bare: the job number's check, the "
        "lines' copies of the header updated, their sums read, the header inserted, the debit inserted, the balance "
        "read from the ledger's kept totals in TL and written with the declaration's date");
    op.beforeOurs = [this] { enterLines(); };
    op.ours = [this] {
        const shell::RecordOutcome saved = transport::CustomsBook(m_db, m_ctx).save(m_header, true);
        require(saved.done(), QStringLiteral("customs_declaration_save: %1").arg(saved.message));
    };
    op.afterOurs = [this] {
        // The rows are read before the removal, which deletes them and clears the key they are
        // found by.
        m_oursResult = written();
        removeDeclaration();
    };
    op.beforeBare = [this] { enterLines(); };
    op.bare = [this] {
        const QString s = m_landmarks.company;
        const qint64 key = m_header.key;
        // The totals go into a copy, so m_header stays as entered and still holds the key for
        // reading back and removing.
        columns::RecordValues header = m_header;
        const QString job = header.text(QStringLiteral("ISNO"));
        // Counts other declarations with this number; leaving out the own key keeps the
        // declaration from clashing with itself.
        BareStatement& taken = m_bare.single(
            QStringLiteral("select count(*) from gumrukbeyyaname where sirketkodu = ? and isno = ? and kayitno <> ?"),
            {s, job, static_cast<double>(key)});
        require(taken.number(0) == 0, QStringLiteral("customs_declaration_save: number taken"));
        taken.close();
        m_bare.run(QStringLiteral("update beyanamehareket set carikod = ?, cariunvan = ?, gumrugu = ?, isno = ? where "
                                  "sirketkodu = ? and beyanamekayitno = ?"),
                   {header.text(QStringLiteral("CARIKOD")), header.text(QStringLiteral("CARIUNVAN")),
                    header.text(QStringLiteral("GUMRUGU")), job, s, static_cast<double>(key)});
        // Taken from the stored lines, not from values in memory, so the totals agree with what
        // the table holds.
        BareStatement& sums = m_bare.single(
            QStringLiteral("select sum(masraftutari), sum(kdvtutari), sum(toplamtutar) from beyanamehareket where "
                           "sirketkodu = ? and beyanamekayitno = ?"),
            {s, static_cast<double>(key)});
        // The names cross over here: the header's TOPLAMTUTAR is the sum of the lines'
        // masraftutari, while the lines' toplamtutar adds up to GENELTOPLAM.
        header.set(QStringLiteral("TOPLAMTUTAR"), sums.number(0));
        header.set(QStringLiteral("KDVTUTARI"), sums.number(1));
        header.set(QStringLiteral("GENELTOPLAM"), sums.number(2));
        sums.close();
        // Names and values grow in the same pass, so the nth mark gets the nth column's value. The
        // key is put in front because the record holds it apart from its values. Two further
        // columns would give three names and "?,?,?".
        QStringList names{QStringLiteral("KAYITNO")};
        QVariantList values{static_cast<double>(key)};
        for (auto it = header.values.cbegin(); it != header.values.cend(); ++it) {
            names << it.key();
            values << it.value();
        }
        BareStatement& insert =
            m_bare.get(QStringLiteral("insert into gumrukbeyyaname (%1) values (%2)")
                           .arg(names.join(QLatin1Char(',')),
                                QStringList(names.size(), QStringLiteral("?")).join(QLatin1Char(','))));
        for (int i = 0; i < values.size(); ++i) insert.bind(i, values.at(i));
        insert.execute();

        // Made from the copy after its totals are set, since the header as entered doesn't have
        // them yet.
        const accounts::PostingRow r = transport::CustomsBook::debit(header);
        // rdb$database has a single row, so this draws exactly one number. Firebird generators
        // stand outside transactions, so a number drawn isn't given back on a rollback.
        BareStatement& next =
            m_bare.single(QStringLiteral("select gen_id(autoinccarihareket, 1) from rdb$database"), {});
        const double ledgerKey = next.number(0);
        next.close();
        // The evrakkayitno and evrakcinsi columns tie the debit to its declaration. written()
        // finds the row by these two, with the kind spelled out as 'GMR', so kKind has to hold the
        // same text.
        m_bare.run(QStringLiteral("insert into cari_hareket (kayitno, sirketkodu, evrakno, islemtarihi, carikod, "
                                  "cariunvan, islemturu, aciklama, borc, alacak, parabirimi, evrakkayitno, evrakcinsi, "
                                  "vadetarihi, degistirmetarihi, kullanici, kilit) values (?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                  "?, ?, ?, ?, ?, ?, ?, ?)"),
                   {ledgerKey, s, r.evrakno, r.islemtarihi, r.carikod, r.cariunvan, r.islemturu, r.aciklama, r.borc,
                    r.alacak, r.parabirimi, static_cast<double>(key), transport::CustomsBook::kKind, r.vadetarihi,
                    QDateTime(QDate::currentDate(), QTime(0, 0)), m_ctx.kullanici, QStringLiteral("H")});
        // The customer's balance over its TL rows, from the ledger's kept totals.
        BareStatement& balance = m_bare.single(kept::kAccountSums, kept::twice({s, r.carikod, QStringLiteral("TL")}));
        // The read has to follow the insert above for the new debit to count in the balance.
        const double borc = balance.number(0), alacak = balance.number(1);
        balance.close();
        // The sign is judged in whole cents, so a floating-point remainder such as 0.0000001
        // rounds to 0 and gives "S". A balance of 12.34 becomes 1234 and gives "B"; -0.01 becomes
        // -1 and gives "A".
        const qint64 cents = std::llround((borc - alacak) * 100);
        m_bare.run(QStringLiteral("update firmalar set borc = ?, alacak = ?, bakiye = ?, durum = ?, sonodemetarihi = ? "
                                  "where sirketkodu = ? and carikod = ?"),
                   {borc, alacak, borc - alacak,
                    cents == 0  ? QStringLiteral("S")
                    : cents > 0 ? QStringLiteral("B")
                                : QStringLiteral("A"),
                    header.values.value(QStringLiteral("ISLEMTARIHI")), s, r.carikod});
        // The commit is inside the timed step, so its cost counts for the bare side.
        m_tr.commitWrites();
    };
    op.afterBare = [this] {
        m_bareResult = written();
        removeDeclaration();
    };
    op.oursResult = [this] { return m_oursResult; };
    op.bareResult = [this] { return m_bareResult; };
    return op;
}

// Joins four parts: the declaration, a summary of its lines, its debit and the customer's card.
// The record keys are left out of the text because each run has a new one, which would make equal
// results differ. The lowest and highest isno together show whether all lines carry the same
// number.
QString CustomsOperations::written()
{
    const QVariantHash values{{QStringLiteral("k"), static_cast<double>(m_header.key)},
                              {QStringLiteral("s"), m_landmarks.company},
                              {QStringLiteral("a"), m_landmarks.heavyAccount}};
    return rowsText(m_db, m_tr,
                    QStringLiteral("select isno, carikod, toplamtutar, kdvtutari, geneltoplam from gumrukbeyyaname "
                                   "where sirketkodu = :s and kayitno = :k"),
                    values) +
           QLatin1Char('\n') +
           rowsText(m_db, m_tr,
                    QStringLiteral("select count(*), min(carikod), min(isno), max(isno) from beyanamehareket where "
                                   "sirketkodu = :s and beyanamekayitno = :k"),
                    values) +
           QLatin1Char('\n') +
           rowsText(m_db, m_tr,
                    QStringLiteral("select carikod, borc, alacak, parabirimi, islemturu, evrakno, aciklama from "
                                   "cari_hareket where sirketkodu = :s and evrakcinsi = 'GMR' and evrakkayitno = :k"),
                    values) +
           QLatin1Char('\n') +
           rowsText(m_db, m_tr,
                    QStringLiteral("select borc, alacak, bakiye, durum, sonodemetarihi from firmalar where "
                                   "sirketkodu = :s and carikod = :a"),
                    values);
}

// Serves both sides, so the rows from the bare statements are removed through the book by key as
// well. A zero key means no declaration is pending, and emptying the header at the end keeps a
// removed key from being used again.
void CustomsOperations::removeDeclaration()
{
    if (m_header.key == 0) return;
    (void)transport::CustomsBook(m_db, m_ctx).remove(m_header.key);
    m_tr.commitWrites();
    m_header = {};
}

}  // namespace nor::bench
