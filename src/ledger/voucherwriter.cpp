/*
 * Writes, deletes and renumbers the rows of the ledger line table GMUHASEBE1, and checks a draft
 * voucher before it is stored. replaceDocument and writeLines both go through write, which gathers
 * the problems of the draft, looks up each account in the chart, and throws before the first
 * change if there is something to refuse. Otherwise it removes the document's old lines, takes
 * numbers and inserts the new lines within one UnitOfWork. Amounts are compared as whole kuruş in
 * TL, and tlKurus supplies the same figures to the check and to the insert. The remaining methods
 * are mostly single statements limited to one company.
 */
#include "voucherwriter.h"

#include "chartaccount.h"
#include "database.h"
#include "dataset.h"
#include "dayrate.h"
#include "decimal.h"
#include "displayformat.h"
#include "ledgercriteria.h"
#include "query.h"
#include "rowcolumns.h"
#include "sqltext.h"
#include "transaction.h"
#include "unitofwork.h"
#include "vouchererror.h"
#include "vouchernumbers.h"
#include "voucherrules.h"

#include <cmath>

namespace nor::ledger {
namespace {

// Widths of the line table's text columns (WIN1254: one byte a character).
constexpr int kCompanyWidth = 15;  // SIRKETKODU
constexpr int kCodeWidth = 30;     // HESAPKODU
constexpr int kNumberWidth = 20;   // YEVMIYENO, FISNO, EVRAKNO

// Starts with a space because it is appended straight after a table name; its three parameters are
// the ones bindLink fills.
const QString kLinkCondition =
    QStringLiteral(" where evrakkayitno = :evrakkayitno and sirketkodu = :sirketkodu and evrakturu = :evrakturu");

using L = StoredVoucherLine;

}  // namespace

// The one list behind the insert statement, the binding in write and the reading in documentLines,
// so a column added here reaches them together. KAYITNO is left out because it is the key: write
// binds it and documentLines reads it separately.
const columns::RowColumns<StoredVoucherLine>& VoucherWriter::rowColumns()
{
    // Descriptions are kept as far as their column holds them; codes fit
    // their columns (the chart's are narrower, the writer checks its own).
    static const columns::RowColumns<L> c{
        {
            {"FISNO", &L::fisno, 20},
            {"YEVMIYENO", &L::yevmiyeno, 20},
            {"OZELKOD1", &L::ozelkod1, 20},
            {"OZELKOD2", &L::ozelkod2, 20},
            {"HESAPKODU", &L::hesapkodu, 30},
            {"ACIKLAMA", &L::aciklama, 255},
            {"FISTURU", &L::fisturu, 20},
            {"KASAKODU", &L::kasakodu, 20},
            {"KASAACIKLAMASI", &L::kasaaciklamasi, 50},
            {"SIRKETKODU", &L::sirketkodu, 15},
            {"EVRAKTURU", &L::evrakturu, 10},
            {"HESAPACIKLAMASI", &L::hesapaciklamasi, 120},
            {"KULLANICI", &L::kullanici, 10},
            {"ANAHESAPKODU", &L::anahesapkodu, 30},
            {"MUAVINHESAPKODU", &L::muavinhesapkodu, 10},
            {"GRUPKODU", &L::grupkodu, 10},
            {"SINIFKODU", &L::sinifkodu, 10},
            {"HESAPTIPI", &L::hesaptipi, 10},
            {"HESAPCINSI", &L::hesapcinsi, 10},
            {"EFLASYONHTIPI", &L::eflasyonhtipi, 10},
            {"EFLASYONHCINSI", &L::eflasyonhcinsi, 10},
            {"ALTTALIKODU", &L::alttalikodu, 10},
            {"HIYERARSIKODU", &L::hiyerarsikodu, 15},
            {"EVRAKNO", &L::evrakno, 20},
            {"DONEMKILIDI", &L::donemkilidi, 1},
            {"KILIT", &L::kilit, 1},
        },
        {
            {"BORC", &L::borc},
            {"ALACAK", &L::alacak},
        },
        {
            {"EVRAKKAYITNO", &L::evrakkayitno},
            {"EVRAKSIRANO", &L::evraksirano},
        },
        {
            {"FISTARIHI", &L::fistarihi},
            {"DEGISTIRMETARIHI", &L::degistirmetarihi},
        },
    };
    return c;
}

columns::ColumnList VoucherWriter::columnWidths()
{
    return rowColumns().widths(QStringLiteral("GMUHASEBE1"));
}

namespace {

// Gives the text in the form sqlValue hands to the database, with a null as an empty string, so
// that checks for emptiness, width and known kinds judge the value that is bound later.
QString stored(const QString& text)
{
    return shell::sqlValue(text).toString();
}

// Fills the parameters of kLinkCondition. A missing key would be bound as 0, so callers rule it
// out first: removeDocument through linkProblems, documentLines by returning early.
void bindLink(Query& q, const VoucherLink& link)
{
    q.bind(QStringLiteral("evrakkayitno"), static_cast<double>(link.key.value_or(0)));
    q.bind(QStringLiteral("sirketkodu"), shell::sqlValue(link.company));
    q.bind(QStringLiteral("evrakturu"), shell::sqlValue(link.kind));
}

// Collects the faults of a link instead of stopping at the first, so the user sees them together.
// An empty list means company, kind and key are present and the kind is one of the known document
// kinds.
QStringList linkProblems(const VoucherLink& link)
{
    QStringList out;
    const QString company = stored(link.company);
    if (company.isEmpty())
        out << QStringLiteral("Şirket Kodu Boş Olamaz");
    else if (company.size() > kCompanyWidth)
        out << QStringLiteral("Şirket Kodu En Fazla %1 Karakter Olabilir").arg(kCompanyWidth);
    const QString kind = stored(link.kind);
    if (kind.isEmpty())
        out << QStringLiteral("Evrak Türü Boş Olamaz");
    else if (!source::documentKinds().contains(kind))
        out << QStringLiteral("Evrak Türü Tanınmıyor: %1").arg(kind);
    if (!link.key) out << QStringLiteral("Evrak Kayıt No Boş Olamaz");
    return out;
}

// Rounds to two decimals before changing to an integer, so that sums and the test for a zero
// difference are exact.
qint64 kurus(double amount)
{
    return toKurus(roundHalfAway(amount, 2));
}

/// A line's amount in TL: as it stands on a TL line, at the line's rate on
/// a foreign one (the checks refuse a foreign line without a rate first).
double inTl(const VoucherLine& line, double amount)
{
    if (isTlLine(line)) return amount;
    return amount * line.kur.value_or(0.0);
}

/// Each line's debit and credit in TL, in whole kuruş. A voucher whose lines
/// share one foreign currency and rate and balance in it balances in TL too:
/// the kuruş its conversion rounds away are carried on its largest line, so
/// that a receipt of 100,37 USD is never refused for a rounding it did not make.
QList<std::pair<qint64, qint64>> tlKurus(const VoucherDraft& draft)
{
    // One pair per draft line in the same order; write relies on this when it reads the pair by
    // the line's index.
    QList<std::pair<qint64, qint64>> out;
    qint64 own = 0;
    qint64 tl = 0;
    // Stays true only while each line is foreign and has the first line's currency and rate. A TL
    // line or a second rate turns the carrying off, because the balance in the lines' own amounts
    // then proves nothing about TL.
    bool oneCurrency = true;
    qsizetype largest = -1;
    double largestAmount = 0.0;
    for (qsizetype i = 0; i < draft.lines.size(); ++i) {
        const VoucherLine& l = draft.lines.at(i);
        const VoucherLine& first = draft.lines.constFirst();
        if (isTlLine(l) || l.parabirimi.trimmed().toUpper() != first.parabirimi.trimmed().toUpper() ||
            l.kur != first.kur)
            oneCurrency = false;
        out.append({kurus(inTl(l, l.borc)), kurus(inTl(l, l.alacak))});
        // The same balance is kept twice: own in the currency of the lines, tl after conversion
        // and rounding. Their disagreement is what reveals a rounding difference.
        own += kurus(l.borc) - kurus(l.alacak);
        tl += out.last().first - out.last().second;
        const double amount = std::max(std::abs(l.borc), std::abs(l.alacak));
        // With equal amounts the earlier line stays the largest; if no amount is above 0, largest
        // remains -1 and nothing is carried.
        if (amount > largestAmount) {
            largestAmount = amount;
            largest = i;
        }
    }
    // Each side of a line rounds by at most half a kuruş, so n lines drift by at most n kuruş; a
    // wider gap is left for the caller to refuse. Example at rate 42,512: a debit of 1,00 USD
    // gives 4251 kuruş and two credits of 0,50 give 2126 each, so own is 0 and tl is 4251 - 4252 =
    // -1.
    if (oneCurrency && own == 0 && tl != 0 && largest >= 0 && std::abs(tl) <= draft.lines.size()) {
        auto& [borc, alacak] = out[largest];
        // Subtracting tl from a debit or adding it to a credit both bring the difference to 0. In
        // the example the debit line is the largest and becomes 4251 + 1 = 4252.
        if (borc != 0)
            borc -= tl;
        else
            alacak += tl;
    }
    return out;
}

/// A foreign line's description keeps the amount it was written from beside
/// the TL figures: "… (100,00 USD x 42,5000)".
QString descriptionOf(const VoucherLine& line)
{
    if (isTlLine(line)) return line.aciklama;
    // The debit is quoted when there is one, otherwise the credit, in the line's own currency and
    // before conversion.
    const double amount = line.borc != 0.0 ? line.borc : line.alacak;
    return line.aciklama + QStringLiteral(" (%1 %2 x %3)")
                               .arg(displayformat::formatNumber(amount, QStringLiteral("#,##0.00")),
                                    line.parabirimi.trimmed().toUpper(),
                                    displayformat::formatNumber(line.kur.value_or(0.0), QStringLiteral("0.0000")));
}

}  // namespace

VoucherWriter::VoucherWriter(Database& db, Transaction& tr, VoucherContext context)
    : m_db(db), m_tr(tr), m_context(std::move(context))
{}

// The difference is debit minus credit, so a negative figure means the credit side is larger. The
// journal number is put in front only when there is one; a voucher still waiting for its number
// gets the bare sentence.
QString VoucherWriter::unbalancedMessage(const QString& yevmiyeno, qint64 differenceKurus)
{
    const QString text = QStringLiteral("Yevmiye Fişinin Alt Toplamları Tutmuyor. Kontrol Ediniz. Fark: ") +
                         displayformat::formatNumber(fromKurus(differenceKurus), QStringLiteral("#,##0.00"));
    const QString number = stored(yevmiyeno);
    return number.isEmpty() ? text : number + QStringLiteral(" Nolu ") + text;
}

// Returns the refusal texts for a draft, empty when it may be written. It only reads its
// arguments; whether the accounts exist is checked in write, which has the database at hand.
QStringList VoucherWriter::problems(const VoucherLink& link, const VoucherDraft& draft)
{
    QStringList out = linkProblems(link);
    // Only the length is checked here: an empty journal number is allowed, since write then takes
    // the next one.
    if (stored(draft.yevmiyeno).size() > kNumberWidth)
        out << QStringLiteral("Yevmiye No En Fazla %1 Karakter Olabilir").arg(kNumberWidth);
    if (draft.lines.isEmpty()) out << QStringLiteral("Muhasebe Fişinde Satır Yok");
    qint64 difference = 0;
    // Turns false once a line cannot be converted to TL. The balance is then not computed, as a
    // line counted at rate 0 would add a misleading message about unequal sides.
    bool amountsReadable = true;
    for (qsizetype i = 0; i < draft.lines.size(); ++i) {
        const VoucherLine& l = draft.lines.at(i);
        // The line number, counted from 1, is named only when the voucher has more than one line.
        const QString prefix = draft.lines.size() > 1 ? QStringLiteral("Satır %1: ").arg(i + 1) : QString();
        const QString code = stored(l.hesapkodu);
        if (code.isEmpty())
            out << prefix + QStringLiteral("Hesap Kodu Boş Olamaz");
        else if (code.size() > kCodeWidth)
            out << prefix + QStringLiteral("Hesap Kodu En Fazla %1 Karakter Olabilir").arg(kCodeWidth);
        if (!l.fistarihi.isValid()) out << prefix + QStringLiteral("Fiş Tarihi Boş Olamaz");
        if (!voucherkind::all().contains(stored(l.fisturu)))
            out << prefix + QStringLiteral("Fiş Türü Tanınmıyor: %1").arg(stored(l.fisturu));
        // The ledger is in TL: a foreign line is written at its document's
        // rate, and without one the whole voucher is refused, never posted at 1.
        if (!isTlLine(l) && !shell::DayRate::isGiven(l.kur)) {
            out << prefix + shell::DayRate::missing(l.parabirimi, l.fistarihi.date());
            amountsReadable = false;
            continue;
        }
        const double borc = inTl(l, l.borc);
        const double alacak = inTl(l, l.alacak);
        // The limit keeps the kuruş arithmetic exact: 1e13 TL is 1e15 kuruş, which a double still
        // holds as a whole number and which leaves a 64-bit integer ample room for the sums.
        if (!std::isfinite(borc) || !std::isfinite(alacak) || std::abs(borc) > 1e13 || std::abs(alacak) > 1e13) {
            out << prefix + QStringLiteral("Tutar Geçersiz");
            amountsReadable = false;
        }
    }
    // Uses the amounts after the carried rounding, so a foreign voucher that balances in its own
    // currency is not refused for a stray kuruş.
    if (amountsReadable)
        for (const auto& [borc, alacak] : tlKurus(draft)) difference += borc - alacak;
    if (difference != 0) out << unbalancedMessage(draft.yevmiyeno, difference);
    return out;
}

// The document's existing lines are deleted and the draft's lines inserted in their place; write
// does both.
PostedVoucher VoucherWriter::replaceDocument(const VoucherLink& link, const VoucherDraft& draft)
{
    return write(link.company, link, draft, false);
}

// Without a link nothing is deleted first, and each line brings its own document kind. With
// fisnoIsJournal the lines take the journal number as their voucher number too.
PostedVoucher VoucherWriter::writeLines(const QString& company, const VoucherDraft& draft, bool fisnoIsJournal)
{
    return write(company, std::nullopt, draft, fisnoIsJournal);
}

// Common path of replaceDocument and writeLines. Throws VoucherError with the collected problems
// before it opens its unit of work, so a refused draft changes nothing.
PostedVoucher VoucherWriter::write(const QString& companyCode, const std::optional<VoucherLink>& link,
                                   const VoucherDraft& draft, bool fisnoIsJournal)
{
    // Lines of no document are checked as if linked, without the link's own checks.
    QStringList refused = link ? problems(*link, draft) : problems({companyCode, source::kInvoice, 0}, draft);
    const QString company = stored(companyCode);
    if (!link)
        for (const VoucherLine& l : draft.lines)
            if (!source::documentKinds().contains(stored(l.evrakturu)) && stored(l.evrakturu) != source::kTyped)
                refused << QStringLiteral("Evrak Türü Tanınmıyor: %1").arg(stored(l.evrakturu));
    // Every account must be in the company's chart: a line without its
    // account's name and codes would fall out of the ledger reports.
    ChartLookup chart(m_db, m_tr);
    // Runs parallel to draft.lines. An account that was not found still adds an empty entry to
    // keep the indexes matching; such an entry is not written, because its code is refused below
    // or was already refused as empty.
    QList<ChartAccount> accounts;
    QStringList missing;
    for (const VoucherLine& l : draft.lines) {
        std::optional<ChartAccount> a;
        if (!company.isEmpty() && !stored(l.hesapkodu).isEmpty()) a = chart.first(company, l.hesapkodu);
        // A code used on several lines is reported once, and empty codes are skipped because
        // problems has already named them.
        if (!a && !stored(l.hesapkodu).isEmpty() && !missing.contains(stored(l.hesapkodu)))
            missing << stored(l.hesapkodu);
        accounts << a.value_or(ChartAccount{});
    }
    if (!missing.isEmpty())
        refused << QStringLiteral("Hesap Planında Bulunamayan Muhasebe Kodları: ") + missing.join(QStringLiteral(", "));
    if (!refused.isEmpty()) throw VoucherError(refused);

    UnitOfWork unit(m_tr);
    // The old lines go before the numbers are taken, so they no longer count towards the highest
    // number. If the document held the top voucher numbers 50 to 52, base becomes 49 and its new
    // lines can start at 50 again.
    if (link) removeDocument(*link);
    VoucherNumbers numbers(m_db, m_tr, company, m_context.lockWaitMs);
    PostedVoucher posted;
    posted.yevmiyeno = stored(draft.yevmiyeno);
    // A number given in the draft is kept; only an empty one takes the next from VoucherNumbers,
    // which locks the company's numbers until the unit of work ends.
    if (posted.yevmiyeno.isEmpty()) posted.yevmiyeno = numbers.nextJournalNumber();
    // The highest number is read once and counted up from there, under the company's number lock.
    // It is not needed when the lines carry the journal number.
    const qint64 base = fisnoIsJournal ? 0 : numbers.highestVoucherNumber();

    const QList<std::pair<qint64, qint64>> tl = tlKurus(draft);
    Query q(m_db, m_tr);
    q.prepare(rowColumns().insertStatement(QStringLiteral("gmuhasebe1"), QStringLiteral("KAYITNO")));
    for (qsizetype i = 0; i < draft.lines.size(); ++i) {
        const VoucherLine& l = draft.lines.at(i);
        const ChartAccount& a = accounts.at(i);
        StoredVoucherLine r;
        r.kayitno = l.kayitno ? *l.kayitno : m_db.genId(m_tr, QStringLiteral("AUTOINCGMUHASEBE1"));
        // A positive fisnoStep sets the offset, so lines with the same step share a voucher
        // number; otherwise the position decides. With base 41, the third line gets 44 without a
        // step and 42 with step 1.
        r.fisno = fisnoIsJournal ? posted.yevmiyeno : QString::number(base + (l.fisnoStep > 0 ? l.fisnoStep : i + 1));
        r.yevmiyeno = posted.yevmiyeno;
        r.fistarihi = l.fistarihi;
        r.fisturu = stored(l.fisturu);
        // Code, name and classification come from the chart row found above, not from the draft.
        r.hesapkodu = a.muhasebekodu;
        r.hesapaciklamasi = a.hesapadi;
        // The vouchers written here copy the classification codes but not OZELKOD2.
        r.anahesapkodu = a.anahesapkodu;
        r.muavinhesapkodu = a.muavinhesapkodu;
        r.grupkodu = a.grupkodu;
        r.sinifkodu = a.sinifkodu;
        r.hesaptipi = a.hesaptipi;
        r.hesapcinsi = a.hesapcinsi;
        r.eflasyonhtipi = a.eflasyonhtipi;
        r.eflasyonhcinsi = a.eflasyonhcinsi;
        r.alttalikodu = a.alttalikodu;
        r.hiyerarsikodu = a.hiyerarsikodu;
        r.ozelkod1 = a.ozelkod1;
        r.aciklama = descriptionOf(l);
        // Stores the TL figures with the rounding already carried, the same ones that problems
        // found balanced.
        r.borc = fromKurus(tl.at(i).first);
        r.alacak = fromKurus(tl.at(i).second);
        r.kasakodu = l.kasakodu;
        r.kasaaciklamasi = l.kasaaciklamasi;
        r.sirketkodu = company;
        // The key can be read directly because linkProblems has refused a link without one.
        if (link) r.evrakkayitno = static_cast<double>(*link->key);
        r.evrakturu = link ? stored(link->kind) : stored(l.evrakturu);
        r.kullanici = m_context.kullanici;
        r.degistirmetarihi = QDateTime(m_context.today, QTime(0, 0));
        r.evrakno = l.evrakno;
        // New lines start with their period open, also when they replace lines that were locked.
        r.donemkilidi = kNo;
        r.kilit = kNo;
        r.evraksirano = static_cast<double>(l.evraksirano);
        q.bind(QStringLiteral("KAYITNO"), r.kayitno);
        rowColumns().bind(q, r);
        q.execute();
        // The keys and voucher numbers are returned in the order of the draft's lines.
        posted.keys << r.kayitno;
        posted.fisno << r.fisno;
    }
    unit.commit();
    return posted;
}

// Checks the link itself, although write has done so already, because it can also be called
// directly and the condition needs all three parts. Returns the number of deleted lines; 0 is a
// normal result for a document that has no voucher yet.
qint64 VoucherWriter::removeDocument(const VoucherLink& link)
{
    const QStringList refused = linkProblems(link);
    if (!refused.isEmpty()) throw VoucherError(refused);
    UnitOfWork unit(m_tr);
    Query q(m_db, m_tr);
    q.prepare(QStringLiteral("delete from gmuhasebe1") + kLinkCondition);
    bindLink(q, link);
    q.execute();
    const qint64 removed = q.rowsAffected();
    unit.commit();
    return removed;
}

// Deletes by journal number alone, so lines that belong to a document go as well if they carry
// that number.
qint64 VoucherWriter::removeJournal(const QString& company, const QString& yevmiyeno)
{
    UnitOfWork unit(m_tr);
    const qint64 removed = Query::exec(
        m_db, m_tr, QStringLiteral("delete from gmuhasebe1 where sirketkodu = :s and yevmiyeno = :y"),
        {{QStringLiteral("s"), shell::sqlValue(company)}, {QStringLiteral("y"), shell::sqlValue(yevmiyeno)}});
    unit.commit();
    return removed;
}

// The company is part of the condition, so a key that belongs to another company's line deletes
// nothing and gives 0.
qint64 VoucherWriter::removeLine(const QString& company, qint64 kayitno)
{
    UnitOfWork unit(m_tr);
    const qint64 removed =
        Query::exec(m_db, m_tr, QStringLiteral("delete from gmuhasebe1 where sirketkodu = :s and kayitno = :k"),
                    {{QStringLiteral("s"), shell::sqlValue(company)}, {QStringLiteral("k"), kayitno}});
    unit.commit();
    return removed;
}

// A line counts as empty only when both its account code and its account name are null; amounts
// are not looked at.
qint64 VoucherWriter::removeEmptyLines(const QString& company, bool keepPeriodLocked)
{
    QString sql = QStringLiteral(
        "delete from gmuhasebe1 where hesapkodu is null and hesapaciklamasi is null and sirketkodu = :s");
    // The null test is needed because in SQL a comparison of null with 'E' is not true, and lines
    // whose lock was never set would otherwise be kept.
    if (keepPeriodLocked) sql += QStringLiteral(" and (donemkilidi is null or donemkilidi <> 'E')");
    UnitOfWork unit(m_tr);
    const qint64 removed = Query::exec(m_db, m_tr, sql, {{QStringLiteral("s"), shell::sqlValue(company)}});
    unit.commit();
    return removed;
}

// Setting the mark overwrites the status of the voucher's lines, while clearing removes only this
// mark and leaves another status as it is.
void VoucherWriter::markUnbalanced(const QString& company, const QString& yevmiyeno, bool unbalanced)
{
    const QVariantHash params{{QStringLiteral("s"), shell::sqlValue(company)},
                              {QStringLiteral("y"), shell::sqlValue(yevmiyeno)},
                              {QStringLiteral("m"), VoucherRules::kUnbalancedMark}};
    UnitOfWork unit(m_tr);
    if (unbalanced)
        Query::exec(m_db, m_tr,
                    QStringLiteral("update gmuhasebe1 set fisdurumu = :m where sirketkodu = :s and yevmiyeno = :y"),
                    params);
    else
        Query::exec(m_db, m_tr,
                    QStringLiteral("update gmuhasebe1 set fisdurumu = null where sirketkodu = :s and yevmiyeno = :y "
                                   "and fisdurumu = :m"),
                    params);
    unit.commit();
}

// Finds lines by their stored account name, whatever code they have now, and changes only the
// code; the name and classification columns stay.
qint64 VoucherWriter::rewriteCodeByName(const QString& company, const QString& code, const QString& name)
{
    const QVariant n = shell::sqlValue(name);
    // An equality test against null matches no row, so a missing name ends here without a
    // statement.
    if (n.isNull()) return 0;
    UnitOfWork unit(m_tr);
    const qint64 changed = Query::exec(
        m_db, m_tr,
        QStringLiteral("update gmuhasebe1 set hesapkodu = :c where sirketkodu = :s and hesapaciklamasi = :n"),
        {{QStringLiteral("c"), shell::sqlValue(code, kCodeWidth)},
         {QStringLiteral("s"), shell::sqlValue(company)},
         {QStringLiteral("n"), n}});
    unit.commit();
    return changed;
}

// Lines saved through the dataset take their keys from the same generator as write, so the two
// ways of adding lines cannot hand out the same key.
void VoucherWriter::editLinesIn(Dataset& lines)
{
    lines.setUpdateTable(QStringLiteral("GMUHASEBE1"), {QStringLiteral("KAYITNO")});
    lines.setGenerator(QStringLiteral("KAYITNO"), QStringLiteral("AUTOINCGMUHASEBE1"));
}

// Must stay a single character, because the last step of renumberGroups cuts exactly one from the
// front.
const QString VoucherWriter::kRenumberMark = QStringLiteral("§");

// A column name cannot be bound as a parameter, so it is placed in the SQL text; it comes only
// from these two fixed names.
QString VoucherWriter::columnName(NumberColumn column)
{
    return column == NumberColumn::Journal ? QStringLiteral("yevmiyeno") : QStringLiteral("fisno");
}

// The text of the condition follows "where 1=1", so it must be empty or begin with "and". Locking
// skips lines already locked and counts the newly locked ones; unlocking writes to every listed
// line, so its count includes lines that were open before.
qint64 VoucherWriter::setPeriodLock(const LedgerCondition& listed, bool locked)
{
    UnitOfWork unit(m_tr);
    const qint64 changed =
        locked
            ? Query::exec(m_db, m_tr,
                          QStringLiteral("update gmuhasebe1 set donemkilidi = 'E' where 1=1") + listed.text +
                              QStringLiteral(" and (donemkilidi is null or donemkilidi <> 'E')"),
                          listed.params)
            : Query::exec(m_db, m_tr, QStringLiteral("update gmuhasebe1 set donemkilidi = 'H' where 1=1") + listed.text,
                          listed.params);
    unit.commit();
    return changed;
}

// Rounds each side on its own to two decimals, so a voucher that balanced only through its hidden
// decimals can differ afterwards. The count covers all lines of the company, not just those whose
// value changed.
qint64 VoucherWriter::roundAmounts(const QString& company)
{
    UnitOfWork unit(m_tr);
    const qint64 changed = Query::exec(
        m_db, m_tr,
        QStringLiteral("update gmuhasebe1 set borc = round(borc, 2), alacak = round(alacak, 2) where sirketkodu = :s"),
        {{QStringLiteral("s"), shell::sqlValue(company)}});
    unit.commit();
    return changed;
}

// Prepares the update once and runs it for each pair of line key and number, all in one unit of
// work. The numbers are bound as given, without padding or a check for duplicates.
void VoucherWriter::setNumbers(const QString& company, NumberColumn column,
                               const QList<std::pair<qint64, QString>>& lineNumbers)
{
    UnitOfWork unit(m_tr);
    Query q(m_db, m_tr);
    q.prepare(
        QStringLiteral("update gmuhasebe1 set %1 = :n where sirketkodu = :s and kayitno = :k").arg(columnName(column)));
    for (const auto& [key, number] : lineNumbers) {
        q.bind(QStringLiteral("n"), number);
        q.bind(QStringLiteral("s"), shell::sqlValue(company));
        q.bind(QStringLiteral("k"), key);
        q.execute();
    }
    unit.commit();
}

// Numbers the groups from 1 in the order of the list, in two passes. New numbers are first written
// with the mark in front, so they cannot be mistaken for old ones: if old 2 becomes 1 and old 1
// then becomes 2, the second update would otherwise catch the first group's lines too.
void VoucherWriter::renumberGroups(const QString& company, NumberColumn column, const QList<NumberGroup>& groups,
                                   bool documentsFirst)
{
    const QString name = columnName(column);
    const QVariant s = shell::sqlValue(company);
    UnitOfWork unit(m_tr);
    Query byNumber(m_db, m_tr);
    // With documentsFirst, the update by old number touches only lines without a document, so
    // lines that belong to a document keep out of a group that merely shares their number.
    byNumber.prepare(QStringLiteral("update gmuhasebe1 set %1 = :n where sirketkodu = :s and %1 = :old%2")
                         .arg(name, documentsFirst ? QStringLiteral(" and evrakkayitno is null") : QString()));
    Query byDoc(m_db, m_tr);
    // A plain equality would miss lines whose document kind is null; "is not distinct from" treats
    // null as equal to null, and an empty kind is bound as null below.
    byDoc.prepare(QStringLiteral("update gmuhasebe1 set %1 = :n where sirketkodu = :s and evrakkayitno = :k and "
                                 "evrakturu is not distinct from :t")
                      .arg(name));
    qint64 n = 0;
    for (const NumberGroup& g : groups) {
        // The first group becomes the mark followed by 0000000001. The counter advances for each
        // group, even if its update finds no line.
        const QString number = kRenumberMark + VoucherNumbers::journalText(++n);
        Query& q = g.document.isNull() ? byNumber : byDoc;
        q.bind(QStringLiteral("n"), number);
        q.bind(QStringLiteral("s"), s);
        if (g.document.isNull()) {
            q.bind(QStringLiteral("old"), g.old);
        } else {
            q.bind(QStringLiteral("k"), g.document);
            q.bind(QStringLiteral("t"), g.kind.isEmpty() ? QVariant() : QVariant(g.kind));
        }
        q.execute();
    }
    // Takes the mark off again once all groups are done. Lines that were in no group carry no mark
    // and keep their old number.
    Query::exec(m_db, m_tr,
                QStringLiteral("update gmuhasebe1 set %1 = substring(%1 from 2) where sirketkodu = :s and %1 starting "
                               "with :m")
                    .arg(name),
                {{QStringLiteral("s"), s}, {QStringLiteral("m"), kRenumberMark}});
    unit.commit();
}

// Fills only missing main accounts with the first three characters of the account code, so
// 120.01.001 gives 120; values already present are kept.
qint64 VoucherWriter::fillMainAccounts(const QString& company)
{
    UnitOfWork unit(m_tr);
    const qint64 changed =
        Query::exec(m_db, m_tr,
                    QStringLiteral("update gmuhasebe1 set anahesapkodu = left(hesapkodu, 3) where "
                                   "sirketkodu = :s and anahesapkodu is null and hesapkodu is not null"),
                    {{QStringLiteral("s"), shell::sqlValue(company)}});
    unit.commit();
    return changed;
}

// Two statements, because a line may lack only one side and the other must keep its amount.
void VoucherWriter::zeroEmptyAmounts(const QString& company)
{
    const QVariantHash params{{QStringLiteral("s"), shell::sqlValue(company)}};
    UnitOfWork unit(m_tr);
    Query::exec(m_db, m_tr, QStringLiteral("update gmuhasebe1 set borc = 0 where sirketkodu = :s and borc is null"),
                params);
    Query::exec(m_db, m_tr, QStringLiteral("update gmuhasebe1 set alacak = 0 where sirketkodu = :s and alacak is null"),
                params);
    unit.commit();
}

// The target column is overwritten on every line of the company, and its previous numbers are not
// kept.
qint64 VoucherWriter::copyNumbers(const QString& company, NumberColumn to)
{
    const QString sql = to == NumberColumn::Voucher
                            ? QStringLiteral("update gmuhasebe1 set fisno = yevmiyeno where sirketkodu = :s")
                            : QStringLiteral("update gmuhasebe1 set yevmiyeno = fisno where sirketkodu = :s");
    UnitOfWork unit(m_tr);
    const qint64 changed = Query::exec(m_db, m_tr, sql, {{QStringLiteral("s"), shell::sqlValue(company)}});
    unit.commit();
    return changed;
}

QList<StoredVoucherLine> VoucherWriter::documentLines(const VoucherLink& link)
{
    // Without a key bindLink would search for record 0, so the answer is an empty list.
    if (!link.key) return {};
    Query q(m_db, m_tr);
    q.prepare(QStringLiteral("select * from gmuhasebe1") + kLinkCondition + QStringLiteral(" order by kayitno"));
    bindLink(q, link);
    q.execute();
    QList<StoredVoucherLine> out;
    while (q.next()) {
        StoredVoucherLine l;
        l.kayitno = q.value(QStringLiteral("KAYITNO")).toLongLong();
        rowColumns().read(q, l);
        out << l;
    }
    return out;
}

// Returns debit minus credit in kuruş, positive when the debit is larger. Each sum is converted
// before subtracting, so 100,10 against 100,05 gives 10010 - 10005 = 5; for a number without lines
// both sums are null, read as 0, and the result is 0.
qint64 VoucherWriter::journalDifference(const QString& company, const QString& yevmiyeno)
{
    Query q(m_db, m_tr);
    q.prepare(QStringLiteral("select sum(borc), sum(alacak) from gmuhasebe1 where sirketkodu = :s and yevmiyeno = :y"));
    q.bind(QStringLiteral("s"), shell::sqlValue(company));
    q.bind(QStringLiteral("y"), shell::sqlValue(yevmiyeno));
    q.execute();
    if (!q.next()) return 0;
    return toKurus(q.value(0).toDouble()) - toKurus(q.value(1).toDouble());
}

}  // namespace nor::ledger
