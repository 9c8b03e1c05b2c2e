/*
 * Keeps payment plan instalments in the odemeplani table and, once an instalment is approved and
 * done, books it into the account ledger and into the cash book, bank book or paper portfolio that
 * its evrakturu calls for. Saving checks the row, writes it and then rebuilds its bookings from
 * it; undoing or deleting a settlement runs the same rebuild with nothing to book, which clears
 * them. The bookings are tied to the instalment by its kayitno, so the key has to exist before
 * they are written. The builders that turn an instalment into ledger, cash and bank rows work from
 * their arguments alone, and the list statements are handed back for the caller to run.
 */
#include "paymentplans.h"

#include "bankbook.h"
#include "cashbankwords.h"
#include "cashbook.h"
#include "cashboxes.h"
#include "currencyequivalents.h"
#include "database.h"
#include "decimal.h"
#include "ledgerposting.h"
#include "moneybalances.h"
#include "moneycards.h"
#include "moneyrows.h"
#include "moneyrules.h"
#include "paperbook.h"
#include "query.h"
#include "rowcolumns.h"
#include "storedtext.h"
#include "unitofwork.h"

#include <algorithm>

namespace nor::cashbank {

// Gives the entry wording for one evrakturu. The direction words in the first list are the ones
// planDirectionIncoming understands, and the last list holds means that saveProblems accepts, so a
// changed word has to change in those places too.
std::optional<PlanKindEntry> planKindEntry(const QString& kind)
{
    if (kind == plan::kCash)
        return PlanKindEntry{{QStringLiteral("Gelir"), QStringLiteral("Gider")},
                             QStringLiteral("Gelir"),
                             QStringLiteral("Gider"),
                             {QStringLiteral("Nakit"), QStringLiteral("Banka")}};
    if (kind == plan::kBank)
        return PlanKindEntry{{QStringLiteral("Giriş"), QStringLiteral("Çıkış")},
                             QStringLiteral("Gelen"),
                             QStringLiteral("Giden"),
                             {QStringLiteral("Nakit"), QStringLiteral("Banka"), QStringLiteral("Kasaya")}};
    // Cheques and notes share one entry, and its empty last list means they offer no islemcinsi to
    // choose from.
    if (kind == plan::kCheque || kind == plan::kNote)
        return PlanKindEntry{{QStringLiteral("MÜŞTERİ"), QStringLiteral("FİRMA")},
                             QStringLiteral("Alınan Tutar"),
                             QStringLiteral("Verilen Tutar"),
                             {}};
    return std::nullopt;
}

// Three outcomes, not two: true for incoming, false for outgoing, and no value for a word outside
// these six. Test has_value() first, since an optional holding false is itself truthy. The
// comparison is exact, so case and stray blanks matter.
std::optional<bool> planDirectionIncoming(const QString& direction)
{
    if (direction == QLatin1String("Gelir") || direction == QStringLiteral("Giriş") ||
        direction == QStringLiteral("MÜŞTERİ"))
        return true;
    if (direction == QLatin1String("Gider") || direction == QStringLiteral("Çıkış") ||
        direction == QStringLiteral("FİRMA"))
        return false;
    return std::nullopt;
}

namespace {

using R = PlanRow;

// Single mapping between table columns and PlanRow members, shared by read, write and
// columnWidths; a column added here takes part in all three. KAYITNO and SIRKETKODU are left out
// on purpose of the mapping: write binds them itself and read takes the key from its argument.
const columns::RowColumns<R>& planColumns()
{
    // Built on the first call and kept for the life of the program, so returning a reference is
    // sound.
    static const columns::RowColumns<R> c{
        {
            {"CARIKOD", &R::carikod, 10},
            {"CARIUNVAN", &R::cariunvan, 60},
            {"EVRAKTURU", &R::evrakturu, 15},
            {"EVRAKNO", &R::evrakno, 25},
            {"EVRAKSIRANO", &R::evraksirano, 10},
            {"BANKAKODU", &R::bankakodu, 10},
            {"BANKAADI", &R::bankaadi, 20},
            {"SUBEADI", &R::subeadi, 20},
            {"BORCULUSU", &R::borculusu, 25},
            {"HESAPNO", &R::hesapno, 25},
            {"ISLEMTURU", &R::islemturu, 15},
            {"ISLEMCINSI", &R::islemcinsi, 15},
            {"PARABIRIMI", &R::parabirimi, 5},
            {"ACIKLAMA", &R::aciklama, 40},
            {"OZELKOD", &R::ozelkod, 25},
            {"EVRAKCINSI", &R::evrakcinsi, 5},
            {"ISLEMSEKLI", &R::islemsekli, 15},
            {"KARSIHESAPDURUMU", &R::karsihesapdurumu, 1},
            {"ONAYDURUMU", &R::onaydurumu, 1},
            {"KILITDURUMU", &R::kilitdurumu, 1},
            {"SONUC", &R::sonuc, 15},
            {"MUHASEBEKODU", &R::muhasebekodu, 15},
            {"KULLANICI", &R::kullanici, 10},
        },
        {
            {"BORC", &R::borc},
            {"ALACAK", &R::alacak},
        },
        {
            {"EVRAKKAYITNO", &R::evrakkayitno},
            {"ALINANVADEFARKI", &R::alinanvadefarki},
            {"VERILENVADEFARKI", &R::verilenvadefarki},
        },
        {
            {"ISLEMTARIHI", &R::islemtarihi},
            {"VADETARIHI", &R::vadetarihi},
            {"DEGISTIRMETARIHI", &R::degistirmetarihi},
        },
    };
    return c;
}

// Document number shown on the ledger, cash and bank rows: the prefix followed by the key. Papers
// are linked by the bare key instead, so the two forms are not interchangeable.
QString numberPlans(qint64 key)
{
    return plan::kPrefix + QString::number(key);
}

/// The amount the instalment moves: the credit when there is one, else the debit.
double instalment(const PlanRow& row)
{
    return row.alacak > 0.0 ? row.alacak : row.borc;
}

}  // namespace

PaymentPlans::PaymentPlans(Database& db, Transaction& tr, MoneyContext context)
    : m_db(db), m_tr(tr), m_context(std::move(context))
{}

// The company is part of the condition, so a key that belongs to another company reads as not
// found.
std::optional<PlanRow> PaymentPlans::read(qint64 kayitno)
{
    Query q(m_db, m_tr);
    q.prepare(QStringLiteral("select * from odemeplani where kayitno = :k and sirketkodu = :s"));
    q.bind(QStringLiteral("k"), kayitno);
    q.bind(QStringLiteral("s"), storedText(m_context.company));
    q.execute();
    if (!q.next()) return std::nullopt;
    PlanRow r;
    planColumns().read(q, r);
    // The column mapping does not carry the key, so it is put back by hand; without it a later
    // write would take the row for a new one.
    r.kayitno = kayitno;
    return r;
}

// Clearing the key first makes write draw a fresh one, so a copied PlanRow never overwrites its
// source. The new key is left in the caller's row as well.
qint64 PaymentPlans::insert(PlanRow& row)
{
    row.kayitno = 0;
    write(row);
    return row.kayitno;
}

// Updates the row when its key is already stored for this company, otherwise inserts it. It
// neither checks the values nor touches the settlement; save does both around it.
void PaymentPlans::write(PlanRow& row)
{
    const columns::RowColumns<R>& c = planColumns();
    // A non-zero key alone does not mean an update: the row must also be found, which costs one
    // extra query.
    const bool stored = row.kayitno != 0 && read(row.kayitno).has_value();
    Query q(m_db, m_tr);
    if (stored) {
        q.prepare(c.updateStatement(QStringLiteral("ODEMEPLANI"),
                                    QStringLiteral("kayitno = :KAYITNO and sirketkodu = :SIRKETKODU")));
    } else {
        // A key the caller supplied is kept even though no such row is stored; the generator is
        // asked just for zero.
        if (row.kayitno == 0) row.kayitno = m_db.genId(m_tr, QStringLiteral("AUTOINCODEMEPLANI"));
        QString insert = c.insertStatement(QStringLiteral("ODEMEPLANI"), QStringLiteral("KAYITNO"));
        // The mapping knows nothing of the company column, so it is spliced in after the key, once
        // in the column list and once in the values. This depends on the exact text of
        // insertStatement, key first and followed by a comma and one blank; if that changes, the
        // company parameter is no longer in the statement.
        insert.replace(QStringLiteral("(KAYITNO, "), QStringLiteral("(KAYITNO, SIRKETKODU, "))
            .replace(QStringLiteral("(:KAYITNO, "), QStringLiteral("(:KAYITNO, :SIRKETKODU, "));
        q.prepare(insert);
    }
    q.bind(QStringLiteral("KAYITNO"), row.kayitno);
    q.bind(QStringLiteral("SIRKETKODU"), storedText(m_context.company));
    c.bind(q, row);
    q.execute();
}

// Tells whether a plan row already stands for this document and account. Copies made by series
// have both document fields cleared, so they do not count here.
bool PaymentPlans::existsFor(const QString& evrakcinsi, qint64 evrakkayitno, const QString& carikod)
{
    return Query::scalar(m_db, m_tr,
                         QStringLiteral("select count(*) from odemeplani where sirketkodu = :s and evrakkayitno = :k "
                                        "and evrakcinsi = :e and carikod = :c"),
                         {{QStringLiteral("s"), storedText(m_context.company)},
                          {QStringLiteral("k"), static_cast<double>(evrakkayitno)},
                          {QStringLiteral("e"), storedText(evrakcinsi)},
                          {QStringLiteral("c"), storedText(carikod)}})
               .toLongLong() > 0;
}

// Gathers every problem instead of stopping at the first, so the user sees them together, each
// with the column it concerns. An empty list means the row may be saved.
QList<SaveProblem> PaymentPlans::saveProblems(const PlanRow& row)
{
    QList<SaveProblem> out;
    auto need = [&](bool missing, const QString& message, const char* field) {
        if (missing) out.append({message, QString::fromLatin1(field)});
    };
    const QString& k = row.evrakturu;
    need(k != plan::kCash && k != plan::kBank && k != plan::kCheque && k != plan::kNote,
         QStringLiteral(" UYARI .... K,B,S,Ç Dışında Farklı Evrak Türü Yazamassınız "), "EVRAKTURU");
    need(row.parabirimi.trimmed().isEmpty(), QStringLiteral("Para Birimi Boş Olamaz"), "PARABIRIMI");
    need(row.carikod.trimmed().isEmpty(), QStringLiteral("Carı Kod Boş Olamaz.Lütfen Carı Kart Seciniz"), "CARIKOD");
    need(row.islemturu.trimmed().isEmpty(), QStringLiteral("İşlem Türü Boş Olamaz"), "ISLEMTURU");
    const QStringList kinds{words::kGelir, words::kGider,           words::kGiris,
                            words::kCikis, QStringLiteral("FİRMA"), QStringLiteral("MÜŞTERİ")};
    // A blank kind was reported just above, so it is passed over here and does not draw two
    // messages. The same pattern lets a blank islemcinsi through altogether, as it is optional.
    need(!row.islemturu.trimmed().isEmpty() && !kinds.contains(row.islemturu), plan::kKindRefused, "ISLEMTURU");
    const QStringList means{QStringLiteral("Nakit"), QStringLiteral("Banka"), QStringLiteral("Kasaya")};
    need(!row.islemcinsi.trimmed().isEmpty() && !means.contains(row.islemcinsi), plan::kMeansRefused, "ISLEMCINSI");
    need(!row.islemtarihi.isValid(), QStringLiteral("İşlem Tarihi Boş Olamaz"), "ISLEMTARIHI");
    need(k == plan::kBank && row.bankaadi.trimmed().isEmpty(), QStringLiteral("Banka Boş Olamaz.Lütfen Banka Seciniz"),
         "BANKAADI");
    need(k == plan::kCheque && row.evrakno.trimmed().isEmpty(),
         QStringLiteral("Çek Numarasını Evrak No Kısmına Girmeniz Gerekmektedir."), "EVRAKNO");
    // Cheques and notes need a due date because it becomes the date of the paper written at
    // settlement.
    need((k == plan::kCheque || k == plan::kNote) && !row.vadetarihi.isValid(),
         QStringLiteral("Vade Tarihi Boş Olamaz"), "VADETARIHI");
    need(row.islemsekli == QStringLiteral("OTOMATIK") && !row.vadetarihi.isValid(),
         QStringLiteral("İşlem Şekli Otomatik İse Vade Tarihi Boş Olamaz"), "VADETARIHI");
    // A cash or bank instalment's kind names its side: an incoming one is
    // entered as a credit, an outgoing one as a debit. The settlement's account
    // row follows the side, its cash or bank row the kind; they must agree.
    if ((k == plan::kCash || k == plan::kBank) && !row.islemturu.trimmed().isEmpty()) {
        // Cash uses Gelir and Gider, bank uses Giriş and Çıkış, so a word valid in the general
        // list above can still be refused for this evrakturu.
        const bool cash = k == plan::kCash;
        const QString in = cash ? words::kGelir : words::kGiris;
        const QString out_ = cash ? words::kGider : words::kCikis;
        need(row.islemturu != in && row.islemturu != out_,
             cash ? QStringLiteral("Kasa Ödemesinde İşlem Türü Gelir veya Gider Olmalıdır")
                  : QStringLiteral("Banka Ödemesinde İşlem Türü Giriş veya Çıkış Olmalıdır"),
             "ISLEMTURU");
        // Example: a cash row of kind Gelir with borc 100 is refused on BORC, while the same row
        // with alacak 100 and borc 0 passes. Two zero amounts pass as well.
        need(row.islemturu == in && toKurus(row.borc) != 0,
             QStringLiteral("İşlem Türü %1 İse Tutar Alacak Kısmına Yazılmalıdır. Borc Boş Olmalıdır.").arg(in),
             "BORC");
        need(row.islemturu == out_ && toKurus(row.alacak) != 0,
             QStringLiteral("İşlem Türü %1 İse Tutar Borc Kısmına Yazılmalıdır. Alacak Boş Olmalıdır.").arg(out_),
             "ALACAK");
    }
    return out;
}

// Both conditions are needed: approval alone or completion alone books nothing.
bool PaymentPlans::settles(const PlanRow& row)
{
    return row.onaydurumu == QStringLiteral("E") && row.sonuc == plan::kDone;
}

// Explains to the user why a row marked done was not booked: it lacks approval. Rows that came
// from a paper get no notice, since they are not settled here in any case.
std::optional<QString> PaymentPlans::settlementNotice(const PlanRow& row)
{
    if (row.sonuc != plan::kDone || row.onaydurumu == QStringLiteral("E") || writtenByPaper(row)) return std::nullopt;
    return plan::kNotApproved;
}

// Both parts must hold: a cheque or note marker and a linked record number. replaceSettlement
// books nothing for such a row, whatever its approval and result say.
bool PaymentPlans::writtenByPaper(const PlanRow& row)
{
    return (row.evrakcinsi == QStringLiteral("CEK") || row.evrakcinsi == QStringLiteral("SNT")) && row.evrakkayitno;
}

// Copies both sides as entered, so the ledger follows the side of the instalment, while islemturu
// is derived from evrakturu and not from the row's own islemturu.
accounts::PostingRow PaymentPlans::accountRow(const PlanRow& row)
{
    accounts::PostingRow r;
    r.parabirimi = row.parabirimi;
    // Needs the stored key; built before write, the number would end in 0 for a new row.
    r.evrakno = numberPlans(row.kayitno);
    r.islemtarihi = row.islemtarihi;
    r.carikod = row.carikod;
    r.cariunvan = row.cariunvan;
    if (row.evrakturu == plan::kCash) r.islemturu = QStringLiteral("Nakit");
    if (row.evrakturu == plan::kBank) r.islemturu = QStringLiteral("Havale");
    if (row.evrakturu == plan::kCheque) r.islemturu = QStringLiteral("Çek");
    if (row.evrakturu == plan::kNote) r.islemturu = QStringLiteral("Senet");
    r.alacak = row.alacak;
    r.borc = row.borc;
    r.aciklama = row.aciklama;
    r.vadetarihi = row.vadetarihi;
    r.ozelkod1 = row.ozelkod;
    return r;
}

// Yields one row for a cash instalment and an empty list for other kinds, so callers need no check
// of their own.
QList<CashBookRow> PaymentPlans::cashRows(const PlanRow& row, const BoxChoice& box)
{
    if (row.evrakturu != plan::kCash) return {};
    CashBookRow c;
    c.kasakodu = box.kasakodu;
    c.kasaadi = box.kasaadi;
    c.parabirimi = row.parabirimi;
    c.evrakno = numberPlans(row.kayitno);
    c.carikod = row.carikod;
    c.cariunvan = row.cariunvan;
    c.islemtarihi = row.islemtarihi;
    // The side gives the kind: collected money (a credit) is income, paid
    // money (a debit) expense, as the account row's side says.
    const bool income = row.alacak > 0.0;
    // A credit of 300 gives tutar 300, gelir 300 and gider 0; a debit of 300 gives tutar 300,
    // gelir 0 and gider 300. A negative debit is taken as 0.
    c.tutar = income ? row.alacak : std::max(row.borc, 0.0);
    c.gelir = income ? c.tutar : 0.0;
    c.gider = income ? 0.0 : c.tutar;
    c.islemturu = income ? words::kGelir : words::kGider;
    c.islemcinsi = row.islemcinsi;
    c.aciklama = row.aciklama;
    // Starting value only; replaceSettlement passes the row through valueAtDayRate before it is
    // stored.
    c.dovizkuru = 1.0;
    return {c};
}

// Credit 1000 with surcharges of 2 and 3 percent gives 1000 + 1000 * 5 / 100 = 1050. The
// percentages are summed, not compounded, and an unset or negative one counts as 0.
double PaymentPlans::bankAmount(const PlanRow& row)
{
    const double amount = instalment(row);
    // Each surcharge that is set adds its percent; none leaves the plain amount.
    const double percent =
        std::max(row.alinanvadefarki.value_or(0.0), 0.0) + std::max(row.verilenvadefarki.value_or(0.0), 0.0);
    return amount + amount * percent / 100.0;
}

QList<BankBookRow> PaymentPlans::bankRows(const PlanRow& row)
{
    if (row.evrakturu != plan::kBank) return {};
    BankBookRow b;
    b.bankakodu = row.bankakodu;
    b.bankaadi = row.bankaadi;
    b.parabirimi = row.parabirimi;
    b.evrakno = numberPlans(row.kayitno);
    b.evrakturu = plan::kLinkKind;
    b.carikod = row.carikod;
    b.cariunvan = row.cariunvan;
    b.islemtarihi = row.islemtarihi;
    b.vadetarihi = row.vadetarihi;
    const bool incoming = row.alacak > 0.0;
    // giris and cikis hold the plain instalment, while tutar below includes the surcharges: for
    // credit 1000 at 5 percent, giris is 1000 and tutar 1050.
    b.giris = incoming ? row.alacak : 0.0;
    b.cikis = incoming ? 0.0 : std::max(row.borc, 0.0);
    b.tutar = bankAmount(row);
    b.islemturu = incoming ? words::kGiris : words::kCikis;
    b.islemcinsi = row.islemcinsi;
    b.aciklama = row.aciklama;
    b.dovizkuru = 1.0;
    return {b};
}

void PaymentPlans::removePapers(qint64 kayitno)
{
    // Only the papers this plan row wrote carry its link.
    portfolio::PaperBook(m_db, m_tr).removeLinked(m_context.company, plan::kLinkKind, QString::number(kayitno));
}

// Brings the bookings in line with the row by replacing them as a whole, so saving the same row
// twice does not book it twice. When the row does not settle, the replacement is empty and earlier
// bookings go away. It opens no unit of work, so the caller must hold one around it.
void PaymentPlans::replaceSettlement(const PlanRow& row)
{
    const bool settle = settles(row) && !writtenByPaper(row);
    const BookLink link{m_context.company, plan::kLinkKind, row.kayitno};
    // Cash goes only into a box that exists (asked before anything is replaced).
    const BoxChoice box = settle && row.evrakturu == plan::kCash
                              ? CashBoxes(m_db, m_tr, m_context.company).resolve(m_box, plan::kLinkKind, row.kayitno)
                              : BoxChoice{};
    accounts::LedgerPosting ledger(m_db, m_tr, {m_context.user, m_context.today});
    // The accounts affected by the replacement are kept for the balance refresh at the end; they
    // may include one that the row no longer names.
    const QList<accounts::AccountRef> touched =
        ledger.replaceDocument({m_context.company, plan::kLinkKind, row.kayitno, {}},
                               settle ? QList<accounts::PostingRow>{accountRow(row)} : QList<accounts::PostingRow>{});
    // A foreign instalment's cash or bank row carries its day's rate and its
    // TL value, or the whole save is refused: a report never values it at 1.
    QList<CashBookRow> cash = settle ? cashRows(row, box) : QList<CashBookRow>{};
    for (CashBookRow& c : cash) valueAtDayRate(m_db, m_tr, c);
    QList<BankBookRow> bank = settle ? bankRows(row) : QList<BankBookRow>{};
    for (BankBookRow& b : bank) valueAtDayRate(m_db, m_tr, b);
    // Both books are replaced whatever the kind, so an instalment changed from cash to bank does
    // not leave its old cash row behind.
    CashBook(m_db, m_tr).replaceDocument(link, cash);
    BankBook(m_db, m_tr).replaceDocument(link, bank);
    // Has to come before the insert below: the new paper carries the same link and would be
    // deleted with the old ones.
    removePapers(row.kayitno);
    if (settle && (row.evrakturu == plan::kCheque || row.evrakturu == plan::kNote)) {
        const bool cheque = row.evrakturu == plan::kCheque;
        // MÜŞTERİ puts the paper in the portfolio and FİRMA marks it as the firm's; another kind
        // leaves the state empty.
        const QString state = row.islemturu == QStringLiteral("MÜŞTERİ") ? QStringLiteral("PORTFÖY")
                              : row.islemturu == QStringLiteral("FİRMA") ? QStringLiteral("FİRMA")
                                                                         : QString();
        portfolio::LinkedPaper paper;
        paper.linkEvrakturu = plan::kLinkKind;
        paper.parabirimi = row.parabirimi;
        paper.giriscarikodu = row.carikod;
        paper.giriscariunvan = row.cariunvan;
        paper.islemtarihi = row.islemtarihi;
        paper.tarihi = row.vadetarihi;
        // The plain instalment; the surcharges that bankAmount adds do not apply to papers.
        paper.vadelitutar = instalment(row);
        paper.odemedurumu = state;
        paper.borclusu = row.borculusu;
        paper.aciklama = row.aciklama;
        paper.tur = row.islemturu;
        // Must stay the same text that removePapers searches for, or the next save would leave
        // this paper in place and add another.
        paper.linkEvrakno = QString::number(row.kayitno);
        if (cheque) {
            paper.sube = row.bankakodu;
            paper.banka = row.bankaadi;
            paper.hesapno = row.hesapno;
            paper.cekno = row.evrakno;
        } else {
            paper.senetsayisi = row.evraksirano;
        }
        // A USD or EURO paper carries its day's rate and TL value, or the whole save is refused.
        takeDayRate(m_db, m_tr, paper.parabirimi, row.islemtarihi, paper.usdkuru, paper.eurokuru);
        paper.usdkuru = accounts::knownRate(paper.usdkuru);
        paper.eurokuru = accounts::knownRate(paper.eurokuru);
        // When no equivalents can be worked out, the three converted amounts keep their initial
        // values.
        if (const auto e =
                accounts::currencyEquivalents(paper.vadelitutar, paper.parabirimi, {paper.usdkuru, paper.eurokuru})) {
            paper.tltutari = e->tl;
            paper.dolartutari = e->usd;
            paper.eurotutari = e->euro;
        }
        portfolio::PaperBook(m_db, m_tr).insertLinked(m_context.company, cheque, paper);
    }
    // Comes last so that balances are computed from the new bookings. The row's own account is
    // passed along with the touched ones.
    MoneyBalances(m_db, m_tr, m_context).refreshAccounts(touched, row.carikod, {});
}

// Problems are thrown before anything is stamped or written, leaving the caller's row as it was.
// On success the row carries its key, user and change date.
qint64 PaymentPlans::save(PlanRow& row)
{
    const QList<SaveProblem> problems = saveProblems(row);
    if (!problems.isEmpty()) throw MoneyRefusal(problems);
    row.kullanici = m_context.user;
    row.degistirmetarihi = rows::dayOf(m_context.today);
    UnitOfWork unit(m_tr);
    // The row is written first because it may receive its key here, and the bookings need that key
    // as number and link. Both steps share one unit, so a refusal in the second leaves the commit
    // unreached.
    write(row);
    replaceSettlement(row);
    unit.commit();
    return row.kayitno;
}

// Clears the bookings while the stored row keeps its approval and result. A key that is not found
// is silently ignored.
void PaymentPlans::unsettle(qint64 kayitno)
{
    std::optional<PlanRow> row = read(kayitno);
    if (!row) return;
    UnitOfWork unit(m_tr);
    row->onaydurumu = QStringLiteral("H");  // only for the settlement below; the row is not written
    replaceSettlement(*row);
    unit.commit();
}

// The values travel without names, so their position alone tells what each one is; keep the order
// when changing the list.
QStringList PaymentPlans::auditFields(const PlanRow& row)
{
    return {row.cariunvan,
            shownDate(row.vadetarihi),
            QString::number(row.kayitno),
            shownDate(row.islemtarihi),
            row.evrakturu,
            row.islemturu,
            shownAmount(row.borc),
            shownAmount(row.alacak),
            row.parabirimi,
            row.aciklama};
}

void PaymentPlans::remove(qint64 kayitno)
{
    UnitOfWork unit(m_tr);
    // The line goes first: a log that cannot be written keeps the row.
    if (const std::optional<PlanRow> row = read(kayitno))
        writeDeletionLine(m_context, plan::kDeleteEvent, auditFields(*row));
    // Must run before the delete: it reads the row to find the bookings, and with the row gone it
    // would return early and leave them behind.
    unsettle(kayitno);
    Query::exec(m_db, m_tr, QStringLiteral("delete from odemeplani where kayitno = :k and sirketkodu = :s"),
                {{QStringLiteral("k"), kayitno}, {QStringLiteral("s"), storedText(m_context.company)}});
    unit.commit();
}

// Changes sonuc alone and does not run replaceSettlement. The result is false when the key does
// not exist in this company.
bool PaymentPlans::markCompleted(qint64 kayitno)
{
    UnitOfWork unit(m_tr);
    const qint64 changed = Query::exec(
        m_db, m_tr, QStringLiteral("update odemeplani set sonuc = :d where kayitno = :k and sirketkodu = :s"),
        {{QStringLiteral("d"), plan::kDone},
         {QStringLiteral("k"), kayitno},
         {QStringLiteral("s"), storedText(m_context.company)}});
    unit.commit();
    return changed > 0;
}

// Lists one account's unfinished instalments due up to and including today, the earliest first,
// with the key settling ties.
columns::ListStatement PaymentPlans::dueOf(const QString& company, const QString& carikod, const QDate& today)
{
    columns::ListStatement s;
    s.sql = QStringLiteral(
        "select * from odemeplani where sirketkodu = :sirketkodu and vadetarihi <= :bugun and carikod = :carikod "
        "and sonuc <> :tamam order by vadetarihi, kayitno");
    s.params = {{QStringLiteral("sirketkodu"), storedText(company)},
                {QStringLiteral("bugun"), QDateTime(today, QTime(0, 0))},
                {QStringLiteral("carikod"), storedText(carikod)},
                {QStringLiteral("tamam"), plan::kDone}};
    return s;
}

// An empty user, an empty account or a zero key means no filter on that column; the company filter
// is always present. The newest key comes first.
columns::ListStatement PaymentPlans::list(const QString& company, const QString& ownUser, const QString& carikod,
                                          qint64 kayitno)
{
    columns::ListStatement s;
    QString where = QStringLiteral(" where sirketkodu = :sirketkodu");
    s.params.insert(QStringLiteral("sirketkodu"), storedText(company));
    // Each parameter is added together with its clause, so the statement and its parameter set
    // stay in step.
    if (!ownUser.isEmpty()) {
        where += QStringLiteral(" and kullanici = :kullanici");
        s.params.insert(QStringLiteral("kullanici"), storedText(ownUser));
    }
    if (!carikod.isEmpty()) {
        where += QStringLiteral(" and carikod = :carikod");
        s.params.insert(QStringLiteral("carikod"), storedText(carikod));
    }
    if (kayitno != 0) {
        where += QStringLiteral(" and kayitno = :kayitno");
        s.params.insert(QStringLiteral("kayitno"), kayitno);
    }
    s.sql = QStringLiteral("select * from odemeplani") + where + QStringLiteral(" order by kayitno desc");
    return s;
}

columns::ColumnList PaymentPlans::columnWidths()
{
    return planColumns().widths(QStringLiteral("ODEMEPLANI"));
}

QList<columns::ColumnList> PaymentPlans::paperColumnWidths()
{
    return portfolio::PaperBook::linkedColumnWidths();
}

// Copies an instalment count times, one month apart, and returns the new keys in due order. An
// unknown source or a count below 1 gives an empty list. The copies share one unit of work and go
// straight to insert, without the checks or bookings of save.
QList<qint64> PaymentPlans::series(qint64 kayitno, int count)
{
    QList<qint64> keys;
    const std::optional<PlanRow> source = read(kayitno);
    if (!source || count < 1) return keys;
    UnitOfWork work(m_tr);
    QDate due = source->vadetarihi.date();
    for (int k = 1; k <= count; ++k) {
        // Each month is added to the previous due date, not to the source's: from 31 January of a
        // common year the copies fall on 28 February and 28 March. A source without a due date
        // gives copies without one.
        if (due.isValid()) due = due.addMonths(1);
        PlanRow row = *source;
        row.islemtarihi = QDateTime(m_context.today, QTime(0, 0));
        row.vadetarihi = due.isValid() ? QDateTime(due, QTime(0, 0)) : QDateTime();
        // The source counts as the first of the run, so count 3 numbers the copies 4-2, 4-3 and
        // 4-4. The source row itself is not renumbered.
        row.evraksirano = QStringLiteral("%1-%2").arg(count + 1).arg(k + 1);
        row.kullanici.clear();
        row.degistirmetarihi = {};
        // Dropping the document link keeps a copy of a paper's row from being taken by
        // writtenByPaper or existsFor for that paper's own row.
        row.evrakkayitno.reset();
        row.evrakcinsi.clear();
        keys << insert(row);
    }
    work.commit();
    return keys;
}

// Locks the whole company's plan and returns how many rows were newly locked, so a second run
// straight after gives 0. The null test is needed because in SQL a null is not matched by <> 'E'.
qint64 PaymentPlans::lockAll()
{
    UnitOfWork work(m_tr);
    const qint64 changed = Query::exec(m_db, m_tr,
                                       QStringLiteral("update ODEMEPLANI set KILITDURUMU = 'E' where SIRKETKODU = :s "
                                                      "and (KILITDURUMU is null or KILITDURUMU <> 'E')"),
                                       {{QStringLiteral("s"), storedText(m_context.company)}});
    work.commit();
    return changed;
}

}  // namespace nor::cashbank
