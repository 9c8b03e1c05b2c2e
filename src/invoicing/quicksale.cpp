/*
 * Keeps one counter sale in memory and stores it as an invoice from the moment it is started.
 * newSale or load sets the current sale; a line that is added or changed is then checked,
 * computed, totalled into the header and written at once. m_stored is the sale as last committed,
 * which the next write is made over; when it is empty the next write is a full one. saveProblems
 * lists what stands against a save, and post, which does not ask it, hands the sale to the invoice
 * posting. unpost takes the postings back and remove deletes the sale.
 */
#include "quicksale.h"

#include "amountinwords.h"
#include "database.h"
#include "dataset.h"
#include "dayrate.h"
#include "decimal.h"
#include "displayformat.h"
#include "documenttotals.h"
#include "invoiceheaderlookups.h"
#include "invoicelineentry.h"
#include "invoicelineprices.h"
#include "invoicenumbers.h"
#include "invoiceposting.h"
#include "invoicepostingerror.h"
#include "invoicerepository.h"
#include "invoicesettings.h"
#include "invoicevocabulary.h"
#include "invoicewindowstock.h"
#include "linearithmetic.h"
#include "query.h"
#include "sqltext.h"
#include "transaction.h"
#include "unitofwork.h"

#include <map>

namespace nor::invoicing {
namespace {

using stock::RecordValues;

const QString kTl = QStringLiteral("TL");
const QString kUsd = QStringLiteral("USD");
const QString kEuro = QStringLiteral("EURO");

QDateTime midnight(const QDate& d)
{
    return QDateTime(d, QTime(0, 0));
}

/// The counter computes its lines as the invoice does, without the special
/// multipliers and without a second quantity.
InvoiceArithmeticSettings arithmetic()
{
    InvoiceArithmeticSettings s;
    // With no operator here the line arithmetic gets no value for the second quantity and leaves
    // MIKTAR2 as the line has it.
    s.ikinciMiktar = Operation::None;
    return s;
}

/// The invoice posting's settings for a quick sale: none of the invoice
/// window's switches (no credit rule, no price levels, no due averages), the
/// counter's own arithmetic.
InvoiceSettings postingSettings()
{
    InvoiceSettings s = InvoiceSettings::fromParameters({});
    s.arithmetic = arithmetic();
    return s;
}

// A blank column counts as 0, so a card without a price or stock figure still fills the stock
// panel.
double cardNumber(const RecordValues& card, const char* column)
{
    const QString c = QString::fromLatin1(column);
    return card.isBlank(c) ? 0.0 : card.number(c);
}

}  // namespace

// newSale writes this text into ACIKLAMA and load accepts only invoices that carry it. Changing it
// would shut out the sales already stored.
const QString QuickSale::kMarker = QStringLiteral("HIZLI SATIŞ");
const QString QuickSale::kAbandonQuestion = QStringLiteral("Bu Yeni Hızlı Satış Kaydından Vazgeçmek İstiyormusunuz ? ");
const QString QuickSale::kCloseQuestion = QStringLiteral("Fatura Bilgileri Kaydedilmemiş. Kaydetmek İstiyormusunuz ? ");
const QString QuickSale::kDeleteQuestion = QStringLiteral("Bu Hızlı Satışı Silmek İstiyormusunuz ? ");
const QString QuickSale::kSaveQuestion = QStringLiteral("Bu Fatura Bilgilerini Kaydetmek İstiyormusunuz ? ");
const QString QuickSale::kChangeQuestion =
    QStringLiteral("Bu Fatura Üzerinde   D E G İ Ş İ K L İ K   Yapmak İstiyor musunuz ? ");
const QString QuickSale::kMaxDiscount = QStringLiteral("Tanımlanan Max. İskonto Oranından Fazla İsk. Yapamazsınız");
const QString QuickSale::kEmptyQuantity = QStringLiteral("Miktarı Boş Gecemezsiniz.");
const QString QuickSale::kEmptyStock = QStringLiteral("Stok Kodu Boş Olmaz");
const QString QuickSale::kWrongPayment = QStringLiteral(" UYARI .... Farklı Fatura Ödeme Türü Yazamassınız ");
const QString QuickSale::kLocked =
    QStringLiteral(" UYARI  FATURA KİLİTLİ .... Faturada Değişiklik Yapmak İstiyorsanız Önce DEĞİŞTİR Tuşuna Basın ");
const QString QuickSale::kNoNumber = QStringLiteral("Fatura No Boş Gecemezsiniz.Fatura Numarası Vermelisiniz");
const QString QuickSale::kNoAccount = QStringLiteral("Carı Kod Boş Olamaz.Lütfen Carı Kart Seciniz");
const QString QuickSale::kNoBank = QStringLiteral("K.Kartı ile Satışta Banka Secmelisiniz");
const QString QuickSale::kDuplicateNumber =
    QStringLiteral("Bu Fatura No Önceden Kullanılmış. Lütfen Farklı Bir Fatura No Kullanınız");
const QString QuickSale::kSaveFirst = QStringLiteral("Önce Faturayı Kaydetmelisiniz ! ");
const QString QuickSale::kNotOwnKind = QStringLiteral(
    "Bu Ekranda Yanlızca Fatura (FTR) Kaynaklı Kayıtlarda Değişiklik Yapabilirsiniz. Değişiklik İçin Dosyanının "
    "İşlendiği Kaynak Ekrana Gitmelisiniz ");
const QString QuickSale::kCancelled = QStringLiteral("Fatura İPTAL edilmiş. Değişiklik Yapamassınız ");
// fillAndStore puts the card's currency in place of %1, for example USD.
const QString QuickSale::kNoRate =
    QStringLiteral("Bugünün Döviz Kuru Girilmemiş. Kur Girilmeden Bu Ürün Satılamaz (Para Birimi: %1)");
const QString QuickSale::kZeroQuantity = QStringLiteral("Miktar Sıfır Olduğundan Birim Fiyat Bulunamaz");

// saveProblems and changeProblem refuse a sale whose payment type is not in this list.
// setPaymentType does not check, so a wrong type shows up only there.
const QStringList& QuickSale::paymentTypes()
{
    static const QStringList types{payment::kKapali, payment::kAcik, payment::kKrediKarti, payment::kTaksit};
    return types;
}

// The ascending order matters: tenderSuggestion walks the list from its end and relies on each
// note being smaller than the one before.
const QList<int>& QuickSale::banknotes()
{
    static const QList<int> notes{5, 10, 20, 50, 100, 200};
    return notes;
}

// The texts come in a fixed order: stock, sales price, purchase price, last movement, code, name.
// Without a valid movement date the label stands alone.
QStringList QuickSaleStockInfo::panels() const
{
    const QString price = QStringLiteral("#,##0.00");
    return {QStringLiteral("Stk.Bakiyesi: ") + displayformat::formatNumber(remaining, QStringLiteral("#,##0.##")),
            QStringLiteral("1.Satış Fiyatı: ") + displayformat::formatNumber(salesPrice, price),
            QStringLiteral("1.Alış Fiyatı: ") + displayformat::formatNumber(purchasePrice, price),
            QStringLiteral("Son Hark.Tarihi: ") +
                (lastMovement.isValid() ? lastMovement.date().toString(QStringLiteral("dd.MM.yyyy")) : QString()),
            code,
            name};
}

QuickSale::QuickSale(Database& db, Transaction& tr, InvoiceContext context, QuickSaleParameters parameters)
    : m_db(db), m_tr(tr), m_context(std::move(context)), m_params(std::move(parameters))
{}

// Becomes false once the header's status is no longer the new one. setAccount and the duplicate
// check in saveProblems treat only new sales specially.
bool QuickSale::isNew() const
{
    return m_hasSale && m_sale.header.FATURADURUMU == status::kYeni;
}

// Only asks for the proposed number, for display. The number a sale really gets is reserved in
// newSale and may differ when another sale was started in between.
QString QuickSale::nextNumber()
{
    return InvoiceNumbers(m_db, m_tr, m_context.sirketkodu, postingSettings()).proposed(kind::kSatis);
}

// Builds the header in a local document and makes it the current sale only after the commit, so a
// failure while numbering or writing leaves the earlier sale in place.
void QuickSale::newSale()
{
    InvoiceDocument d;
    InvoiceHeader& h = d.header;
    h.SIRKETKODU = m_context.sirketkodu;
    h.FATURATARIHI = midnight(m_context.today);
    h.FATURADURUMU = status::kYeni;
    h.KULLANICI = m_context.kullanici;
    h.DEGISTIRMETARIHI = midnight(m_context.today);
    h.FATURATURU = kind::kSatis;
    h.ACIKLAMA = kMarker;
    h.ACIKKAPALI = payment::kKapali;
    h.EVRAKCINSI = kDocumentKind;
    h.KILIT = QStringLiteral("H");
    h.IRSALIYEOLUSTUR = QStringLiteral("H");
    // Every line is sold in TL (a foreign stock at the day's rate), so the
    // sale and its postings are in TL.
    h.DOVIZPARABIRIMI = kTl;
    h.ISKONTOORANI = m_params.headerDiscount();
    // The zero-VAT switch goes before the header's rate; newLine follows the same rule for each
    // line.
    h.KDVORANI = m_params.zeroVat() ? 0.0 : m_params.headerVat();

    UnitOfWork unit(m_tr);
    // Numbered as the invoice window numbers, under the company's number
    // lock: a number freed by a deleted invoice is never handed out again.
    d.autoNumber = true;
    // Reserving and writing share one unit, so the number and the header that uses it are
    // committed or taken back together.
    InvoiceNumbers(m_db, m_tr, m_context.sirketkodu, postingSettings()).reserve(d);
    InvoiceRepository(m_db, m_tr).writeHeader(h);
    unit.commit();
    m_sale = d;
    keepStored(unit.isOutermost());
    // The sale names its own record as its source document. This is set after the stored copy was
    // taken, so it reaches the database with the next header write.
    m_sale.header.EVRAKKAYITNO = static_cast<double>(h.KAYITNO);
    m_hasSale = true;
}

// Returns false for an unknown key and for an invoice that is no quick sale, and in both cases
// keeps the sale that was current. After a load there is no stored copy, so the first write is a
// full one.
bool QuickSale::load(qint64 key)
{
    std::optional<InvoiceDocument> d = InvoiceRepository(m_db, m_tr).document(m_context.sirketkodu, key);
    if (!d || shell::sqlValue(d->header.ACIKLAMA).toString() != kMarker) return false;
    m_sale = *d;
    m_stored.reset();
    m_hasSale = true;
    return true;
}

void QuickSale::clear()
{
    m_sale = {};
    m_stored.reset();
    m_hasSale = false;
}

// Several cards with the same code are possible for the query; the one with the lowest firma_kodu
// wins. The row is built while the dataset is still open, because it is read from the dataset's
// current record.
std::optional<shell::PickedRow> QuickSale::accountCard(const QString& code)
{
    Dataset ds(m_db, m_tr);
    ds.setSql(QStringLiteral("select * from firmalar where carikod = :c and sirketkodu = :s order by firma_kodu"));
    ds.setParam(QStringLiteral("c"), shell::sqlValue(code));
    ds.setParam(QStringLiteral("s"), shell::sqlValue(m_context.sirketkodu));
    ds.open();
    if (ds.isEmpty()) return std::nullopt;
    shell::PickedRow row(ds);
    ds.close();
    return row;
}

// Copies the account's fields into the header and writes the sale. `before` is taken ahead of the
// first change, so a failed write puts the old account back.
void QuickSale::setAccount(const AccountChoice& c, bool picked, const QString& autoStock)
{
    if (!m_hasSale) return;
    const InvoiceDocument before = m_sale;
    InvoiceHeader& h = m_sale.header;
    h.CARIKOD = c.CARIKOD;
    h.CARIUNVAN = c.CARIUNVAN;
    h.CARIADRES = c.CARIADRES;
    h.VDAIRESI = c.VDAIRESI;
    h.VNO = c.VNO;
    h.SATISTEMSILCISI = c.ILGILI;
    h.ODEMESEKLI = c.CHESAPTURU;
    h.MUHASEBEKODU = c.MUHASEBEKODU;
    h.SEVKADRESI = c.SEVKADRESI;
    // Discount, due days, profit rate and automatic stock are remembered only for an account
    // chosen in a picker. They act on lines entered from now on: the discount in fillAndStore, the
    // due days in newLine.
    if (picked) {
        m_terms.discount = c.ISKONTOORANI;
        m_terms.dueDays = c.VADEGUNSAYISI;
        m_terms.profit = c.KARORANI;
        m_terms.autoStock = autoStock.trimmed();
    }
    // A sale that was saved before keeps its payment type and wanted rates when the account
    // changes. For a new one the card decides between closed and open; any other value on the card
    // leaves the type as it is.
    if (isNew()) {
        h.ISTENENKARORANI = c.KARORANI;
        h.ISTENENISKONTOORANI = c.ISKONTOORANI;
        if (c.FKAPALIACIK == QLatin1String("KAPALI"))
            h.ACIKKAPALI = payment::kKapali;
        else if (c.FKAPALIACIK == QLatin1String("ACIK"))
            h.ACIKKAPALI = payment::kAcik;
    }
    persist(before);
}

// Asks the posting for the balances of the sale's header and returns the first. An empty answer
// gives a default balance.
accounts::CardBalance QuickSale::balance()
{
    UnitOfWork unit(m_tr);
    InvoicePosting posting(m_db, m_tr, m_context, postingSettings());
    const QList<accounts::CardBalance> b = posting.bakiye_hesabi(m_sale.header, {});
    unit.commit();
    return b.isEmpty() ? accounts::CardBalance{} : b.first();
}

void QuickSale::setPaymentType(const QString& type)
{
    if (!m_hasSale) return;
    m_sale.header.ACIKKAPALI = type;
    storeHeader();
}

void QuickSale::setBank(const QuickSaleBank& bank)
{
    if (!m_hasSale) return;
    m_sale.header.BANKAKODU = bank.code;
    m_sale.header.BANKAADI = bank.name;
    storeHeader();
}

void QuickSale::setNote(const QString& text)
{
    if (!m_hasSale) return;
    m_sale.header.OZELKOD = text;
    storeHeader();
}

// The switch is kept in the parameters even without a current sale. Turning it on also sets the
// header's rate to 0, but lines already entered keep their rate; applyVat is the way to change
// those.
void QuickSale::setZeroVat(bool on)
{
    m_params.set(6, on ? QStringLiteral("E") : QStringLiteral("H"));
    if (on && m_hasSale) {
        m_sale.header.KDVORANI = 0.0;
        storeHeader();
    }
}

// A rate that was found is kept for later lines, while a missing one is looked up again at the
// next call, so a rate entered in the meantime is seen. Anything but USD uses the EURO slot, so
// pass only these two.
std::optional<double> QuickSale::dayRate(const QString& currency)
{
    std::optional<double>& kept = currency == kUsd ? m_usd : m_euro;
    if (!kept) kept = InvoiceHeaderLookups(m_db, m_tr).dayRate(m_context.today, currency);
    return kept;
}

// Gives the starting values for a line not yet in the sale. Both exchange rates start at 1 because
// the line arithmetic multiplies by them, and a 0 would make each amount 0.
InvoiceLine QuickSale::newLine() const
{
    const InvoiceHeader& h = m_sale.header;
    InvoiceLine l;
    l.MIKTAR = 1.0;
    l.SIRKETKODU = m_context.sirketkodu;
    l.FATURANO = h.FATURANO;
    l.FATURATARIHI = h.FATURATARIHI;
    l.CARIKOD = h.CARIKOD;
    l.FATURAKAYITNO = static_cast<double>(h.KAYITNO);
    l.FATURATURU = kind::kSatis;
    l.KULLANICI = m_context.kullanici;
    l.DEGISTIRMETARIHI = midnight(m_context.today);
    l.ISKONTOORANI = h.ISKONTOORANI;
    l.ALISDOVIZKURU = 1.0;
    l.DOVIZKURU = 1.0;
    l.BIRIMCARPANI = 1.0;
    l.DEPOKODU = h.DEPOKODU;
    // The header's rate may be absent, which counts as 0 here; fillAndStore later replaces a 0 by
    // the default line rate unless zero VAT is on.
    l.KDVORANI = m_params.zeroVat() ? 0.0 : h.KDVORANI.value_or(0.0);
    l.SATISVADEGUN = m_terms.dueDays;
    l.ALISVADEGUN = m_terms.dueDays;
    l.VADETARIHI = midnight(m_context.today);
    l.ALIMVADETARIHI = midnight(m_context.today);
    l.PARABIRIMI = kTl;
    return l;
}

// The derived columns are written into the given line in place, with due dates counted from the
// context's day.
void QuickSale::computeLine(InvoiceLine& line) const
{
    topla(line, arithmetic(), m_context.today);
}

// Returns the first objection, or nullopt when the line may be stored. Only a quantity of exactly
// 0 is refused, so a negative one passes.
std::optional<QString> QuickSale::lineProblem(const InvoiceLine& l) const
{
    if (l.MIKTAR == 0.0) return kEmptyQuantity;
    if (m_params.requireStockCode() && l.STOKKODU.trimmed().isEmpty()) return kEmptyStock;
    // A rate equal to the highest allowed is accepted.
    if (l.ISKONTOORANI > m_params.maxDiscount()) return kMaxDiscount;
    return std::nullopt;
}

// Has to run after every change to lines or discount and before the write. The order inside counts
// too: the cash suggestion and the words both read the total that toplama1 has just set. Cash
// entered earlier is replaced by the new suggestion, and the words are cut to 60 characters.
void QuickSale::retotal()
{
    toplama1(m_sale.header, m_sale.lines);
    m_sale.header.NAKITTUTAR = tenderSuggestion(m_sale.header.GENELTOPLAM);
    m_sale.header.TUTARYAZISI = amountInWords().left(60);
}

// For changes that touch many lines. The caller copies the sale first, changes m_sale, then calls
// this; on failure the whole copy comes back and the exception goes on.
void QuickSale::persist(const InvoiceDocument& before)
{
    write([this, &before] { m_sale = before; });
}

// Writes the lines and then the header in one unit. `undo` must restore m_sale to its state before
// the caller's change; it runs only when something throws, so memory and database stay in step.
void QuickSale::write(const std::function<void()>& undo)
{
    try {
        UnitOfWork unit(m_tr);
        InvoiceRepository repository(m_db, m_tr);
        // With a stored copy the repository gets the old lines and header to write over; without
        // one everything is written.
        if (m_stored) {
            repository.writeLinesOver(m_sale.header, m_sale.lines, m_stored->lines);
            repository.writeHeaderOver(m_sale.header, m_stored->header);
        } else {
            repository.writeLines(m_sale.header, m_sale.lines);
            repository.writeHeader(m_sale.header);
        }
        unit.commit();
        // The stored lines followed the writes; the header follows now.
        if (m_stored && unit.isOutermost())
            m_stored->header = m_sale.header;
        else
            keepStored(unit.isOutermost());
    } catch (...) {
        // The stored copy may hold writes the unit took back.
        m_stored.reset();
        // Memory is put back before the exception is passed on, so a caller that catches it
        // already sees the old sale.
        undo();
        throw;
    }
}

// For changes that leave the lines and totals alone, such as payment type, bank or note. It does
// not retotal, so cash that was entered stays.
void QuickSale::storeHeader()
{
    UnitOfWork unit(m_tr);
    InvoiceRepository repository(m_db, m_tr);
    // The stored lines remain valid after a header write, so only the header of the copy is
    // renewed. Inside a caller's unit the copy is dropped, since that unit may still be taken
    // back.
    if (m_stored)
        repository.writeHeaderOver(m_sale.header, m_stored->header);
    else
        repository.writeHeader(m_sale.header);
    unit.commit();
    if (m_stored && unit.isOutermost())
        m_stored->header = m_sale.header;
    else
        m_stored.reset();
}

// `committed` is true only for the outermost unit. An empty copy costs a full write next time,
// while a copy of data later rolled back would misstate what the database holds.
void QuickSale::keepStored(bool committed)
{
    // Inside a caller's unit the sale is stored only when that unit commits.
    if (committed)
        m_stored = m_sale;
    else
        m_stored.reset();
}

// The common end of every way to enter stock: finds the rate, fills a line from the card, settles
// quantity and VAT, and passes it to updateLine. An index outside the lines, such as -1, adds a
// line.
QuickSaleLineOutcome QuickSale::fillAndStore(const RecordValues& card, double quantity, int index)
{
    QuickSaleLineOutcome out;
    const QString currency = card.text(QStringLiteral("PARABIRIMI")).trimmed();
    LineEntryOptions o;
    o.invoiceKind = kind::kSatis;
    o.accountDiscount = m_terms.discount;
    // A USD or EURO card needs the day's rate. Without one the card is refused before a line
    // exists, so the sale is unchanged and no stock information is returned.
    if (currency == kUsd || currency == kEuro) {
        const std::optional<double> rate = dayRate(currency);
        if (!rate) {
            out.problem = kNoRate.arg(currency);
            return out;
        }
        (currency == kUsd ? o.usdRate : o.euroRate) = *rate;
    }
    // When a line is replaced, the work starts from the line in place, so what the card does not
    // fill is kept.
    InvoiceLine l = index >= 0 && index < m_sale.lines.size() ? m_sale.lines.at(index) : newLine();
    InvoiceLineEntry::fillFromCard(l, card, o, FillPath::TypedCode);
    l.MIKTAR = quantity;
    // The order of these two steps matters. A card without VAT takes the default line rate, and
    // the zero-VAT switch then overrides it; the other way round the default would bring VAT back
    // into a zero-VAT sale.
    if (l.KDVORANI == 0.0) l.KDVORANI = m_params.defaultLineVat();
    if (m_params.zeroVat()) l.KDVORANI = 0.0;

    QuickSaleStockInfo info;
    info.remaining = cardNumber(card, "KALANSTOKMIKTARI");
    info.salesPrice = cardNumber(card, "SATISFIYATI1");
    info.purchasePrice = cardNumber(card, "ALISFIYATI1");
    info.lastMovement = card.values.value(QStringLiteral("GUNCELLEMETARIHI")).toDateTime();
    info.code = l.STOKKODU;
    info.name = l.STOKADI;
    // Set before the line is checked, so the stock panel can show the card even when updateLine
    // refuses the line.
    out.stock = info;

    const QuickSaleLineOutcome stored = updateLine(index, l);
    out.stored = stored.stored;
    out.problem = stored.problem;
    return out;
}

// Takes a complete line, checks it, recomputes it and stores it at `index`, or appends it when the
// index is outside the lines. A refused line returns its problem and changes nothing; a failed
// write throws after the old state is back.
QuickSaleLineOutcome QuickSale::updateLine(int index, const InvoiceLine& changed)
{
    QuickSaleLineOutcome out;
    if (!m_hasSale) return out;
    if (const std::optional<QString> problem = lineProblem(changed)) {
        out.problem = *problem;
        return out;
    }
    InvoiceLine l = changed;
    computeLine(l);
    // What a failed write puts back: the header and this one line (a copy of
    // the whole sale would copy every line at every scan).
    const InvoiceHeader header = m_sale.header;
    const bool replacing = index >= 0 && index < m_sale.lines.size();
    std::optional<InvoiceLine> replaced;
    if (replacing) {
        replaced = m_sale.lines.at(index);
        m_sale.lines[index] = l;
    } else {
        m_sale.lines << l;
    }
    retotal();
    // The function captures by reference, which holds because write calls it before returning. An
    // added line is the last one, so removeLast takes back exactly that line.
    write([&] {
        m_sale.header = header;
        if (replacing)
            m_sale.lines[index] = *replaced;
        else
            m_sale.lines.removeLast();
    });
    out.stored = true;
    return out;
}

// Searches one way only, by barcode or by code, and takes the first card found. The callers decide
// which way comes first and whether to try the other.
std::optional<RecordValues> QuickSale::findCard(const QString& code, bool barcode) const
{
    const InvoiceLineEntry entry(m_db, m_tr, m_context.sirketkodu);
    const QList<RecordValues> found = barcode ? entry.findByBarcode(code) : entry.findByCode(code, {});
    if (found.isEmpty()) return std::nullopt;
    return found.first();
}

// When neither search finds a card, the outcome is empty, with no problem text. addByCode, in
// contrast, reports an unknown code.
QuickSaleLineOutcome QuickSale::addByBarcode(const QString& barcode, double quantity)
{
    if (!m_hasSale || barcode.trimmed().isEmpty()) return {};
    // The barcode column first, then the stock number.
    std::optional<RecordValues> card = findCard(barcode, true);
    if (!card) card = findCard(barcode, false);
    if (!card) return {};
    return fillAndStore(*card, quantity, -1);
}

// Searches in the opposite order to addByBarcode: the stock number first, so a text that is both a
// code and some other card's barcode gives the card with that code.
QuickSaleLineOutcome QuickSale::addByCode(const QString& code, double quantity)
{
    if (!m_hasSale) return {};
    std::optional<RecordValues> card = findCard(code, false);
    if (!card) card = findCard(code, true);
    if (card) return fillAndStore(*card, quantity, -1);
    QuickSaleLineOutcome out;
    out.problem = InvoiceWindowStock::kUnknownCode;
    return out;
}

// For a code or barcode typed into a line. A typed code falls back to the barcode search, but a
// typed barcode is not tried as a code.
QuickSaleLineOutcome QuickSale::typeStock(int index, const QString& text, bool barcode)
{
    const QString code = text.trimmed();
    if (!m_hasSale || code.isEmpty()) return {};
    std::optional<RecordValues> card = findCard(code, barcode);
    if (!card && !barcode) card = findCard(code, true);
    if (!card) {
        QuickSaleLineOutcome out;
        out.problem = InvoiceWindowStock::kUnknownCode;
        return out;
    }
    // The quantity becomes 1, also when the stock of an existing line is replaced. A position
    // outside the lines turns into -1, which adds a line.
    return fillAndStore(*card, 1.0, index >= 0 && index < m_sale.lines.size() ? index : -1);
}

QuickSaleLineOutcome QuickSale::addCard(qint64 stockKey, double quantity)
{
    if (!m_hasSale) return {};
    const std::optional<RecordValues> card = InvoiceLineEntry(m_db, m_tr, m_context.sirketkodu).cardByKey(stockKey);
    if (!card) return {};
    return fillAndStore(*card, quantity, -1);
}

// An index outside the lines is ignored. The discount stays in the header and the totals are taken
// anew from the lines that remain.
void QuickSale::removeLine(int index)
{
    if (!m_hasSale || index < 0 || index >= m_sale.lines.size()) return;
    const InvoiceDocument before = m_sale;
    m_sale.lines.removeAt(index);
    retotal();
    persist(before);
}

void QuickSale::removeAllLines()
{
    if (!m_hasSale) return;
    const InvoiceDocument before = m_sale;
    m_sale.lines.clear();
    retotal();
    persist(before);
}

// Joins lines of the same stock into the first of them by adding the quantities. Codes A, B, A
// with quantities 2, 1, 3 become A with 5 and B with 1. Price, discount and VAT come from the
// first line; those of the later ones are given up.
void QuickSale::mergeLines()
{
    if (!m_hasSale) return;
    const InvoiceDocument before = m_sale;
    QList<InvoiceLine> merged;
    std::map<QString, qsizetype> first;
    for (const InvoiceLine& l : m_sale.lines) {
        const QString code = l.STOKKODU.trimmed();
        const auto at = first.find(code);
        // Lines without a stock code are never joined, since a blank code does not show that two
        // lines are the same goods.
        if (code.isEmpty() || at == first.end()) {
            if (!code.isEmpty()) first.emplace(code, merged.size());
            merged << l;
        } else {
            merged[at->second].MIKTAR += l.MIKTAR;
        }
    }
    // Amounts are recomputed from the new quantities and not added up, so rounding is the same as
    // for a line entered with that quantity.
    for (InvoiceLine& l : merged) computeLine(l);
    m_sale.lines = merged;
    retotal();
    persist(before);
}

// Gives the smallest banknote larger than the total, or 0 when none is. For 37.50 the notes 200,
// 100 and 50 pass in turn and 50 remains; for exactly 50 the answer is 100, because the comparison
// is strict; for 250 it is 0.
double QuickSale::tenderSuggestion(double total)
{
    double suggestion = 0.0;
    const QList<int>& notes = banknotes();
    for (auto it = notes.crbegin(); it != notes.crend(); ++it)
        if (total < *it) suggestion = *it;
    return suggestion;
}

// The unit price with VAT: 100 at 20 percent gives 120. kdvDus goes the other way.
double QuickSale::kdvliFiyat(const InvoiceLine& l)
{
    return l.TUTAR * l.KDVORANI / 100.0 + l.TUTAR;
}

// Cash of 0 means that none was entered, so there is no change to give. The difference is taken in
// whole kuruş to keep binary fractions out: 50.00 less 37.35 is 5000 - 3735 = 1265, or 12.65. Too
// little cash gives a negative result.
double QuickSale::change() const
{
    const InvoiceHeader& h = m_sale.header;
    if (h.NAKITTUTAR == 0.0) return 0.0;
    return fromKurus(toKurus(h.NAKITTUTAR) - toKurus(h.GENELTOPLAM));
}

// Adds to the cash the header holds now, which after a line change is the suggestion made by
// retotal.
void QuickSale::addMoney(double amount)
{
    setMoney(m_sale.header.NAKITTUTAR + amount);
}

// Stores the header without retotalling, because retotal would replace the amount just entered by
// its own suggestion.
void QuickSale::setMoney(double amount)
{
    if (!m_hasSale) return;
    m_sale.header.NAKITTUTAR = amount;
    storeHeader();
}

// The amount replaces the earlier discount and is not added to it.
void QuickSale::setSaleDiscount(double amount)
{
    if (!m_hasSale) return;
    const InvoiceDocument before = m_sale;
    m_sale.header.ISKONTO1 = amount;
    retotal();
    persist(before);
}

// Turns a wanted grand total into the header discount that leads to it. Totals of 0 or less are
// ignored, and when no discount can be worked out the sale stays as it is.
void QuickSale::setWantedTotal(double total)
{
    if (!m_hasSale || total <= 0.0) return;
    const InvoiceHeader& h = m_sale.header;
    // The discount comes off the goods and with it each rate's VAT.
    const double rate = headerDiscountVatRate(h, sumLines(m_sale.lines));
    const std::optional<WantedTotal> w = InvoiceLinePrices::wantedTotal(h.GENELTOPLAM, h.ISKONTO1, rate, total);
    if (w) setSaleDiscount(w->ISKONTO1);
}

QString QuickSale::amountInWords() const
{
    return shell::AmountInWords::tutariyaziyadonustur(m_sale.header.GENELTOPLAM, shell::AmountInWords::Shape::Document,
                                                      kTl);
}

// Treats the line's price as one that includes VAT and takes the VAT out: 120 at 20 percent
// becomes 120 / 1.2 = 100. Each call divides again, so it should run once per price.
QuickSaleLineOutcome QuickSale::kdvDus(int index)
{
    if (index < 0 || index >= m_sale.lines.size()) return {};
    InvoiceLine l = m_sale.lines.at(index);
    l.TUTAR = l.TUTAR / (l.KDVORANI / 100.0 + 1.0);
    return updateLine(index, l);
}

// For a price typed as the amount of the whole line: 90 with a quantity of 3 becomes 30 each. A
// quantity of 0 is refused before the division.
QuickSaleLineOutcome QuickSale::divideByQuantity(int index)
{
    if (index < 0 || index >= m_sale.lines.size()) return {};
    InvoiceLine l = m_sale.lines.at(index);
    if (l.MIKTAR == 0.0) return QuickSaleLineOutcome{false, kZeroQuantity, {}};
    l.TUTAR = l.TUTAR / l.MIKTAR;
    return updateLine(index, l);
}

QuickSaleLineOutcome QuickSale::setLinePrice(int index, double price)
{
    if (index < 0 || index >= m_sale.lines.size()) return {};
    InvoiceLine l = m_sale.lines.at(index);
    l.TUTAR = price;
    return updateLine(index, l);
}

// Returns ten prices: positions 0 to 4 are the sales prices 1 to 5, positions 5 to 9 the purchase
// prices 1 to 5. A blank price is 0, while nullopt means that the line has no code or the code has
// no card.
std::optional<QList<double>> QuickSale::cardPrices(int index)
{
    if (index < 0 || index >= m_sale.lines.size() || m_sale.lines.at(index).STOKKODU.trimmed().isEmpty())
        return std::nullopt;
    const QList<RecordValues> cards =
        InvoiceLineEntry(m_db, m_tr, m_context.sirketkodu).findByCode(m_sale.lines.at(index).STOKKODU, {});
    if (cards.isEmpty()) return std::nullopt;
    const RecordValues& card = cards.first();
    QList<double> prices;
    for (const QString& side : {QStringLiteral("SATISFIYATI"), QStringLiteral("ALISFIYATI")})
        for (int n = 1; n <= 5; ++n) {
            const QString column = side + QString::number(n);
            prices << (card.isBlank(column) ? 0.0 : card.number(column));
        }
    return prices;
}

// Runs `change` on a copy of each line and keeps the copy only when it returns true; other lines
// are not recomputed. It is all or nothing: one refused line restores the whole sale and returns
// the problem. An empty answer means that no line was refused.
QString QuickSale::changeLines(const std::function<bool(InvoiceLine&)>& change)
{
    if (!m_hasSale) return {};
    const InvoiceDocument before = m_sale;
    for (InvoiceLine& l : m_sale.lines) {
        InvoiceLine changed = l;
        if (!change(changed)) continue;
        if (const std::optional<QString> problem = lineProblem(changed)) {
            m_sale = before;
            return *problem;
        }
        // Recomputed only after the check, so a refused line never reaches the arithmetic.
        computeLine(changed);
        l = changed;
    }
    retotal();
    persist(before);
    return {};
}

// The rate is in percent and may be negative: 200 becomes 220 at 10 and 180 at -10.
QString QuickSale::raisePrices(double rate)
{
    return changeLines([rate](InvoiceLine& l) {
        l.TUTAR = l.TUTAR * (rate + 100.0) / 100.0;
        return true;
    });
}

// Sets the discount rate on all lines or on those sharing brand, group or both with the current
// line. Without a valid current line only All can work, since the other filters have nothing to
// compare with; they then change nothing.
QString QuickSale::applyDiscount(double rate, LineFilter filter, int current)
{
    if (current < 0 || current >= m_sale.lines.size()) {
        if (filter != LineFilter::All) return {};
        current = -1;
    }
    // Kept as a copy, so the comparison does not depend on the lines while changeLines rewrites
    // them.
    const InvoiceLine like = current >= 0 ? m_sale.lines.at(current) : InvoiceLine{};
    return changeLines([&](InvoiceLine& l) {
        const bool brand = l.MARKA == like.MARKA;
        const bool group = l.GRUPKODU == like.GRUPKODU;
        const bool match = filter == LineFilter::All || (filter == LineFilter::SameBrand && brand) ||
                           (filter == LineFilter::SameGroup && group) ||
                           (filter == LineFilter::SameBrandAndGroup && brand && group);
        if (match) l.ISKONTOORANI = rate;
        return match;
    });
}

// Gives the new rate to the lines of one currency and leaves the others untouched. The line's
// currency is trimmed for the comparison but `currency` is not, so pass it without blanks.
QString QuickSale::applyRate(const QString& currency, double rate)
{
    return changeLines([&](InvoiceLine& l) {
        if (l.PARABIRIMI.trimmed() != currency) return false;
        l.DOVIZKURU = rate;
        return true;
    });
}

QString QuickSale::applyVat(double rate)
{
    return changeLines([rate](InvoiceLine& l) {
        l.KDVORANI = rate;
        return true;
    });
}

// A missing right, a wrong payment type or a locked sale is returned alone, as nothing else
// matters then. The remaining problems are collected, so the cashier sees them together. An empty
// list means that the sale may be posted.
QStringList QuickSale::saveProblems(const shell::Rights& rights, bool locked)
{
    if (!rights.has(shell::Right::KAYIT)) return {shell::refusal::kNotAuthorised};
    const InvoiceHeader& h = m_sale.header;
    if (!paymentTypes().contains(h.ACIKKAPALI)) return {kWrongPayment};
    if (locked) return {kLocked};
    QStringList problems;
    if (shell::sqlValue(h.FATURANO).isNull()) problems << kNoNumber;
    if (shell::sqlValue(h.CARIKOD).isNull()) problems << kNoAccount;
    if (h.ACIKKAPALI == payment::kKrediKarti && shell::sqlValue(h.BANKAADI).isNull() &&
        shell::sqlValue(h.BANKAKODU).isNull())
        problems << kNoBank;
    // Looks for another invoice with the same company, number and kind. The sale's own record is
    // left out by its key; otherwise each new sale would collide with itself.
    if (m_params.duplicateCheck() && isNew()) {
        // The sale itself is stored already.
        const qint64 same =
            Query::scalar(m_db, m_tr,
                          QStringLiteral("select count(*) from fatura where sirketkodu = :s and faturano = :n and "
                                         "faturaturu = :t and kayitno <> :k"),
                          {{QStringLiteral("s"), shell::sqlValue(m_context.sirketkodu)},
                           {QStringLiteral("n"), shell::sqlValue(h.FATURANO)},
                           {QStringLiteral("t"), kind::kSatis},
                           {QStringLiteral("k"), h.KAYITNO}})
                .toLongLong();
        if (same > 0) problems << kDuplicateNumber;
    }
    return problems;
}

// Works on a copy of the sale, which replaces m_sale only after the unit is done. A missing rate
// or a failed posting therefore throws with the current sale unchanged. Returns the first balance
// of the posting, or a default one.
accounts::CardBalance QuickSale::post()
{
    InvoiceDocument d = m_sale;
    // Lines without a stock code are dropped with the save.
    d.lines.removeIf([](const InvoiceLine& l) { return l.STOKKODU.trimmed().isEmpty(); });
    InvoiceHeader& h = d.header;
    // The day's rates where the day has them; a USD or EURO line without one
    // refuses the sale. A rate the day lacks stays empty (0), never a stand-in 1.
    if (!shell::DayRate::isGiven(h.USDKURU)) h.USDKURU = dayRate(kUsd).value_or(0.0);
    if (!shell::DayRate::isGiven(h.EUROKURU)) h.EUROKURU = dayRate(kEuro).value_or(0.0);
    QStringList currencies;
    for (const InvoiceLine& l : d.lines) currencies << l.PARABIRIMI;
    if (const QStringList refused =
            shell::DayRate(m_db, m_tr).takeDocumentRates(currencies, h.USDKURU, h.EUROKURU, h.FATURATARIHI.date());
        !refused.isEmpty())
        throw InvoicePostingError(refused);
    // Remembered before the posting works on the header, and put back afterwards.
    const double handedOver = h.NAKITTUTAR;

    // The counter's cash goes into the default box (CashBoxes).
    PostingOptions options;
    InvoicePosting posting(m_db, m_tr, m_context, postingSettings());
    PostingResult result;
    {
        // The posting and the final header write share this unit, so the cash and the words are
        // never stored without the postings, nor the postings without them.
        UnitOfWork unit(m_tr);
        result = posting.faturakaydi(d, options);
        // The money handed over and the amount in words stay as the cashier left them.
        d.header.NAKITTUTAR = handedOver;
        d.header.TUTARYAZISI =
            shell::AmountInWords::tutariyaziyadonustur(d.header.GENELTOPLAM, shell::AmountInWords::Shape::Document, kTl)
                .left(60);
        InvoiceRepository(m_db, m_tr).writeHeader(d.header);
        unit.commit();
    }
    m_sale = d;
    // The posting wrote the records by its own path, so the old copy no longer describes them and
    // the next write must be a full one.
    m_stored.reset();
    return result.balances.isEmpty() ? accounts::CardBalance{} : result.balances.first();
}

// The checks run from the most general to the most specific, and the first that fails is returned.
// A sale still new has to be saved first, and one from another source document is changed where it
// was made.
std::optional<QString> QuickSale::changeProblem(const shell::Rights& rights) const
{
    if (!rights.has(shell::Right::DEGISTIRME)) return shell::refusal::kNotAuthorised;
    const InvoiceHeader& h = m_sale.header;
    if (!paymentTypes().contains(h.ACIKKAPALI)) return kWrongPayment;
    if (h.FATURADURUMU == status::kYeni) return kSaveFirst;
    if (shell::sqlValue(h.EVRAKCINSI).toString() != kDocumentKind) return kNotOwnKind;
    if (h.FATURADURUMU == status::kIptal) return kCancelled;
    return std::nullopt;
}

// Takes back the postings but keeps the lines and the header, and does not touch the status in
// memory. The stored copy is dropped because it dates from before the removal.
void QuickSale::unpost()
{
    if (!m_hasSale) return;
    InvoicePosting posting(m_db, m_tr, m_context, postingSettings());
    RemovalScope scope;
    scope.change = shell::DocumentChange::Cancelled;  // the sale stays, to be posted again
    scope.currencyTotals = true;
    (void)posting.removePostings(m_sale.header, scope);
    m_stored.reset();
}

// Ends the new state: from here on isNew is false, so changing the account no longer sets the
// payment type and the duplicate check is skipped.
void QuickSale::markOld()
{
    if (!m_hasSale) return;
    m_sale.header.FATURADURUMU = status::kEski;
    storeHeader();
}

// Removes the postings, the lines and the header in one unit, with the header last because the
// steps before it still work from its record. If one step fails, none of them is kept.
void QuickSale::remove()
{
    if (!m_hasSale) return;
    {
        UnitOfWork unit(m_tr);
        InvoicePosting posting(m_db, m_tr, m_context, postingSettings());
        RemovalScope scope;
        scope.currencyTotals = true;
        scope.serialNumbers = true;
        (void)posting.removePostings(m_sale.header, scope);
        InvoiceRepository repository(m_db, m_tr);
        repository.deleteLines(m_context.sirketkodu, m_sale.header.KAYITNO);
        repository.deleteHeader(m_context.sirketkodu, m_sale.header.KAYITNO);
        unit.commit();
    }
    // Reached only after the unit has finished, so a failed deletion leaves the sale current.
    clear();
}

}  // namespace nor::invoicing
