/*
 * Lists documents that can be transferred and turns the chosen ones into lines and header values
 * for an invoice. DocumentTransfer builds SQL with bound parameters for seven kinds of document: a
 * filter goes through conditionsOf, which yields either a where clause or the refusal of a badly
 * typed box. InvoiceTransfer reads invoices, orders and delivery notes through their repositories,
 * or takes rows already listed, and makes picked stock lines with the card keys of its own
 * company. For grouped notes the order is groupedNoteLines, readGroups, groupedLines. The keys of
 * the delivery notes travel with the picked lines, so that the invoice's save can mark those
 * notes.
 */
#include "documenttransfer.h"

#include "database.h"
#include "dataset.h"
#include "dberror.h"
#include "deliverynoterepository.h"
#include "displayformat.h"
#include "documentlookups.h"
#include "invoicerepository.h"
#include "invoicevocabulary.h"
#include "orderrepository.h"
#include "query.h"
#include "sqltext.h"
#include "transaction.h"
#include "typeddate.h"

#include <QHash>
#include <QSet>

#include <map>

namespace nor::orders {
namespace {

/// The columns each kind of document compares its filter boxes with; an
/// empty name: the box is not used for that kind.
struct SourceColumns {
    const char* table;
    // Both ends of the document date range are compared with this column.
    const char* date;
    // Only cheques and promissory notes have a due date; for the other kinds the due boxes are
    // ignored.
    const char* due;
    const char* number;
    // For cheques and promissory notes this is the account on the entry side; the exit side has
    // its own column next.
    const char* account;
    const char* outAccount;
    const char* type;
    // The cash and bank kinds keep no status; their status box is compared with islemcinsi
    // instead.
    const char* status;
    const char* ozelkod;
    const char* currency;
    // The grand total for trade documents, the amount for cash and bank, and vadelitutar for
    // cheques and promissory notes.
    const char* amount;
    // Empty for the money kinds, so the user box does not narrow their lists.
    const char* user;
    bool numericNumber;  ///< the money kinds' "Evrak No" is their key
};

// The enum value is used directly as the index, without a range check. The rows must therefore
// stand in the order of TransferSource, and a new kind needs its row at the matching place.
const SourceColumns& columnsOf(TransferSource source)
{
    static const SourceColumns kColumns[] = {
        {"fatura", "faturatarihi", "", "faturano", "carikod", "", "faturaturu", "faturadurumu", "ozelkod", "",
         "geneltoplam", "kullanici", false},
        {"irsaliye", "irsaliyetarihi", "", "irsaliyeo", "carikod", "", "irsaliyeturu", "irsaliyedurumu", "ozelkod", "",
         "geneltoplam", "kullanici", false},
        {"siparis", "siparistarihi", "", "siparisno", "carikod", "", "siparisturu", "siparisdurumu", "ozelkod", "",
         "geneltoplam", "kullanici", false},
        {"kasa", "islemtarihi", "", "kayitno", "carikod", "", "islemturu", "islemcinsi", "ozelkod1", "", "tutar", "",
         true},
        // A cheque's due date is kept in TARIHI, as a promissory note's.
        {"cekler", "islemtarihi", "tarihi", "kayitno", "giriscarikodu", "cikiscarikodu", "cekturu", "odemedurumu",
         "ozelkod1", "parabirimi", "vadelitutar", "", true},
        {"senetler", "islemtarihi", "tarihi", "kayitno", "giriscarikodu", "cikiscarikodu", "senetturu", "odemedurumu",
         "ozelkod1", "parabirimi", "vadelitutar", "", true},
        {"banka", "islemtarihi", "", "kayitno", "carikod", "", "islemturu", "islemcinsi", "ozelkod1", "", "tutar", "",
         true},
    };
    return kColumns[static_cast<int>(source)];
}

// An empty name means that the kind has no lines; hasLines relies on this. The cases here and in
// lineLink must stay the same, since lines() joins the two names into one statement.
const char* lineTable(TransferSource source)
{
    switch (source) {
        case TransferSource::Fatura:
            return "faturahareketi";
        case TransferSource::Irsaliye:
            return "irsaliyehareketi";
        case TransferSource::Siparis:
            return "siparishareketi";
        default:
            return "";
    }
}

const char* lineLink(TransferSource source)
{
    switch (source) {
        case TransferSource::Fatura:
            return "faturakayitno";
        case TransferSource::Irsaliye:
            return "irsaliyekayitno";
        case TransferSource::Siparis:
            return "sipariskayitno";
        default:
            return "";
    }
}

// A date box with an input mask is not an empty string when untouched: "  .  .    " holds dots and
// blanks only and counts as empty. "01.  .    " still has digits, so it is not empty and goes on
// to be parsed.
bool emptyDate(const QString& typed)
{
    QString digits = typed;
    digits.remove(QLatin1Char('.')).remove(QLatin1Char(' '));
    return digits.isEmpty();
}

/// The where clause of the listed documents, or the refusal of a box.
struct Conditions {
    // Each condition added to the text starts with " and", so the text can only follow an existing
    // condition such as "1=1".
    shell::SqlConditions k;
    // When set, the conditions are incomplete and must not be used for a query.
    std::optional<QString> refusal;
};

// Turns the filter boxes into conditions for one kind of document. A box counts only when it is
// filled and the kind has a column for it. Once a date or number box has been refused, later ones
// are not parsed, so the user gets the message of the first bad box.
Conditions conditionsOf(TransferSource source, const TransferFilter& f, const QString& userCode)
{
    const SourceColumns& c = columnsOf(source);
    Conditions out;
    shell::SqlConditions& k = out.k;
    const auto col = [](const char* name) { return QString::fromLatin1(name); };
    // Both invoice fields have to be null; a note with just one of them filled is left out of the
    // list.
    if (source == TransferSource::Irsaliye && f.notInvoiced)
        k.text += QStringLiteral(" and faturatarihi is null and faturano is null");
    // Only the companies where the user holds a rights row; an empty box: all of them.
    if (!f.company.trimmed().isEmpty()) k.compare(QStringLiteral("sirketkodu"), "=", f.company);
    // Added whether or not a company is typed. Naming a company in which the user has no rights
    // row therefore gives an empty list rather than its documents.
    k.text += QStringLiteral(" and sirketkodu in (select sirketkodu from kullanicilar where kullanici_kodu = %1)")
                  .arg(k.bind(shell::sqlValue(userCode)));
    // The checks run from cheap to costly: an earlier refusal, a column this kind lacks, an empty
    // box. Only then is the text parsed, and a text that is no date becomes the refusal instead of
    // being dropped, which would widen the list unnoticed.
    const auto date = [&](const char* column, const char* op, const QString& typed) {
        if (out.refusal || *column == '\0' || emptyDate(typed)) return;
        const QDate d = displayformat::parseDate(typed);
        if (!d.isValid()) {
            out.refusal = displayformat::kInvalidDate;
            return;
        }
        k.compare(col(column), op, d);
    };
    // Blanks alone count as an empty box and add no condition.
    const auto text = [&](const char* column, const char* op, const QString& typed) {
        if (*column == '\0' || typed.trimmed().isEmpty()) return;
        k.compare(col(column), op, typed);
    };
    // compareNumber reports a text that is not a number by returning false, and this becomes the
    // refusal.
    const auto number = [&](const char* column, const char* op, const QString& typed) {
        if (out.refusal || *column == '\0' || typed.trimmed().isEmpty()) return;
        if (!k.compareNumber(col(column), op, typed.trimmed())) out.refusal = displayformat::kInvalidNumber;
    };
    date(c.date, ">=", f.dateFrom);
    date(c.date, "<=", f.dateTo);
    date(c.due, ">=", f.dueFrom);
    date(c.due, "<=", f.dueTo);
    // The money kinds compare their key as a number: a range from 9 to 12 finds 9, 10, 11 and 12.
    // Compared as text, "9" would sort after "12" and the range would be empty. The trade
    // documents' numbers are text and are compared as such.
    if (c.numericNumber) {
        number(c.number, ">=", f.numberFrom);
        number(c.number, "<=", f.numberTo);
    } else {
        text(c.number, ">=", f.numberFrom);
        text(c.number, "<=", f.numberTo);
    }
    text(c.account, ">=", f.accountFrom);
    text(c.account, "<=", f.accountTo);
    text(c.outAccount, ">=", f.outAccountFrom);
    text(c.outAccount, "<=", f.outAccountTo);
    text(c.type, "=", f.type);
    text(c.status, "=", f.status);
    // The column name is fixed here instead of coming from the table above, so each kind's table
    // must have an aciklama column.
    text("aciklama", "=", f.aciklama);
    text(c.ozelkod, "=", f.ozelkod);
    text(c.currency, "=", f.currency);
    // The amount is matched exactly, not as a range.
    number(c.amount, "=", f.amount);
    text(c.user, "=", f.user);
    return out;
}

}  // namespace

// The names that documents() may place in an "order by". A column name cannot be a bound parameter
// and goes into the SQL as plain text, so an entry added here must be a plain column name. One
// list serves all the kinds together.
const QStringList& DocumentTransfer::sortColumns()
{
    static const QStringList kSort{QStringLiteral("Kayitno"),
                                   QStringLiteral("Faturaturu"),
                                   QStringLiteral("Irsaliyeo"),
                                   QStringLiteral("Irsaliyetarihi"),
                                   QStringLiteral("islemtarihi"),
                                   QStringLiteral("tarihi"),
                                   QStringLiteral("Faturano"),
                                   QStringLiteral("Faturatarihi"),
                                   QStringLiteral("cekturu"),
                                   QStringLiteral("senetturu"),
                                   QStringLiteral("cikisturu"),
                                   QStringLiteral("Carikod"),
                                   QStringLiteral("carikodu"),
                                   QStringLiteral("giriscarikodu"),
                                   QStringLiteral("cikiscarikodu"),
                                   QStringLiteral("Aciklama"),
                                   QStringLiteral("Ozelkod"),
                                   QStringLiteral("Iskontoorani"),
                                   QStringLiteral("Iskontotutari"),
                                   QStringLiteral("Kdvorani"),
                                   QStringLiteral("Kdvtutari"),
                                   QStringLiteral("Malzemetutari"),
                                   QStringLiteral("Geneltoplam"),
                                   QStringLiteral("Acikkapali"),
                                   QStringLiteral("Cariunvan"),
                                   QStringLiteral("Cariadres"),
                                   QStringLiteral("faturadurumu"),
                                   QStringLiteral("Kullanici"),
                                   QStringLiteral("Degistirmetarihi"),
                                   QStringLiteral("Vdairesi"),
                                   QStringLiteral("Vno"),
                                   QStringLiteral("Evrakkayitno"),
                                   QStringLiteral("Evrakcinsi")};
    return kSort;
}

// The words are data and not only captions: a type given in the filter is compared with "=" to the
// kind's type column, so a changed spelling here would no longer be the stored word.
QStringList DocumentTransfer::typeItems()
{
    return {QStringLiteral("SATIŞ FATURASI"),
            QStringLiteral("SATIŞ İADE FATURASI"),
            QStringLiteral("ALIM FATURASI"),
            QStringLiteral("ALIM İADE FATURASI"),
            QStringLiteral("GELİR FATURASI"),
            QStringLiteral("GİDER FATURASI"),
            QStringLiteral("ALIM İRSALİYESİ"),
            QStringLiteral("ALIM İADE İRSALİYESİ"),
            QStringLiteral("SATIŞ İRSALİYESİ"),
            QStringLiteral("SATIŞ İADE İRSALİYESİ"),
            QStringLiteral("ALIM SİPARİŞİ"),
            QStringLiteral("SATIŞ SİPARİŞİ"),
            QStringLiteral("MÜŞTERİ"),
            QStringLiteral("FİRMA"),
            QStringLiteral("Banka"),
            QStringLiteral("Nakit"),
            QStringLiteral("Kasaya"),
            QStringLiteral("DEVİR")};
}

// The last, empty entry stands for no choice, because conditionsOf skips an empty status. As with
// the types, the words are compared with stored values.
QStringList DocumentTransfer::statusItems()
{
    return {QStringLiteral("ESKİ FATURA"),  QStringLiteral("İPTAL"),   QStringLiteral("ESKİ İRSALİYE"),
            QStringLiteral("ESKİ SİPARİŞ"), QStringLiteral("PORTFÖY"), QStringLiteral("TAHSİL"),
            QStringLiteral("BANKA TAH."),   QStringLiteral("İADE"),    QStringLiteral("PORT.İADE"),
            QStringLiteral("PROTESTO"),     QStringLiteral("AVUKAT"),  QStringLiteral("BANKA İADE"),
            QStringLiteral("FKSIZ.İADE"),   QStringLiteral("Gelir"),   QStringLiteral("Gider"),
            QStringLiteral("Giriş"),        QStringLiteral("Çıkış"),   QString()};
}

QString DocumentTransfer::table(TransferSource source)
{
    return QString::fromLatin1(columnsOf(source).table);
}

// True for invoices, delivery notes and orders, false for the four money kinds. To be asked before
// lines(), which would otherwise build a statement without a table name.
bool DocumentTransfer::hasLines(TransferSource source)
{
    return *lineTable(source) != '\0';
}

// Blanks around the key and its case do not matter: " Kasa " gives the cash kind. A key outside
// the four gives no value, which callers have to tell apart from a kind.
std::optional<TransferSource> DocumentTransfer::moneySource(const QString& targetKey)
{
    static const QHash<QString, TransferSource> keys{{QStringLiteral("kasa"), TransferSource::Kasa},
                                                     {QStringLiteral("banka"), TransferSource::Banka},
                                                     {QStringLiteral("cek"), TransferSource::Cek},
                                                     {QStringLiteral("senet"), TransferSource::Senet}};
    const auto it = keys.constFind(targetKey.trimmed().toLower());
    if (it == keys.cend()) return std::nullopt;
    return *it;
}

// The columns that a transfer of a money record carries over. The record's own key, KAYITNO, and
// its company, SIRKETKODU, are in none of the lists. Trade documents get the empty list. The
// references are to static lists and stay valid for the whole run.
const QStringList& DocumentTransfer::transferredColumns(TransferSource source)
{
    static const QStringList cash{"KASAADI",    "CARIKOD",     "CARIUNVAN",    "ISLEMTURU",
                                  "ISLEMCINSI", "EVRAKNO",     "PARABIRIMI",   "ACIKLAMA",
                                  "OZELKOD1",   "ISLEMTARIHI", "TUTAR",        "PARABIRIMI2",
                                  "DOVIZKURU",  "DOVIZTUTARI", "MUHASEBEKODU", "KARSIHESAP"};
    static const QStringList bank{"BANKAADI", "BANKAKODU",   "CARIKOD",   "CARIUNVAN",   "ISLEMTURU",   "ISLEMCINSI",
                                  "EVRAKNO",  "PARABIRIMI",  "ACIKLAMA",  "OZELKOD1",    "ISLEMTARIHI", "VADETARIHI",
                                  "TUTAR",    "PARABIRIMI2", "DOVIZKURU", "DOVIZTUTARI", "MUHASEBEKODU"};
    static const QStringList cheque{"GIRISCARIKODU",
                                    "GIRISCARIUNVAN",
                                    "CIKISCARIKODU",
                                    "CIKISTURU",
                                    "CIKISTARIHI",
                                    "CIKISCARIUNVAN",
                                    "CEKTURU",
                                    "BORCLUSU",
                                    "BANKA",
                                    "SUBE",
                                    "HESAPNO",
                                    "KENDICIRO",
                                    "CEKNO",
                                    "PARABIRIMI",
                                    "VADELITUTAR",
                                    "ACIKLAMA",
                                    "OZELKOD1",
                                    "ISLEMTARIHI",
                                    "TUTAR",
                                    "TARIHI",
                                    "ODEMEDURUMU",
                                    "GIRISPARABIRIMI",
                                    "GIRISDOVIZKURU",
                                    "GIRISDOVIZTUTARI",
                                    "CIKISPARABIRIMI",
                                    "CIKISDOVIZKURU",
                                    "CIKISDOVIZTUTARI",
                                    "CEKDURUMU"};
    static const QStringList note{"GIRISCARIKODU",
                                  "GIRISCARIUNVAN",
                                  "CIKISCARIKODU",
                                  "CIKISTURU",
                                  "CIKISTARIHI",
                                  "CIKISCARIUNVAN",
                                  "SENETTURU",
                                  "BORCLUSU",
                                  "ADRES",
                                  "TEL",
                                  "PARABIRIMI",
                                  "VADELITUTAR",
                                  "ACIKLAMA",
                                  "OZELKOD1",
                                  "ISLEMTARIHI",
                                  "TUTAR",
                                  "TARIHI",
                                  "SENETSAYISI",
                                  "GIRISPARABIRIMI",
                                  "GIRISDOVIZKURU",
                                  "GIRISDOVIZTUTARI",
                                  "ODEMEDURUMU"};
    static const QStringList none;
    switch (source) {
        case TransferSource::Kasa:
            return cash;
        case TransferSource::Banka:
            return bank;
        case TransferSource::Cek:
            return cheque;
        case TransferSource::Senet:
            return note;
        default:
            return none;
    }
}

// Builds the listing without running it. The caller has to look at the refusal first, as the
// statement is then left empty.
TransferListing DocumentTransfer::documents(TransferSource source, const TransferFilter& filter,
                                            const QString& userCode)
{
    TransferListing out;
    Conditions c = conditionsOf(source, filter, userCode);
    if (c.refusal) {
        out.refusal = c.refusal;
        return out;
    }
    // The default order, which also stays when the filter's sort is empty or not in sortColumns().
    // The match ignores case and outer blanks, and the SQL gets the list's own spelling and not
    // the typed text: " FATURANO " becomes "order by faturano, kayitno". The key at the end gives
    // rows with equal sort values a fixed order.
    QString order = QStringLiteral(" order by kayitno");
    // The sort column only from the fixed list.
    for (const QString& column : sortColumns())
        if (column.compare(filter.sort.trimmed(), Qt::CaseInsensitive) == 0 && !filter.sort.trimmed().isEmpty())
            order = QStringLiteral(" order by ") + column.toLower() + QStringLiteral(", kayitno");
    // "1=1" gives the conditions something to follow, as each begins with " and".
    out.statement.sql =
        QStringLiteral("select * from ") + table(source) + QStringLiteral(" where 1=1") + c.k.text + order;
    out.statement.params = c.k.params;
    return out;
}

// Needs a kind for which hasLines is true. The company is part of the condition beside the
// document key, so lines of another company with the same key stay out. The key is bound as a
// double, which is exact for whole numbers up to 2^53.
columns::ListStatement DocumentTransfer::lines(TransferSource source, qint64 key, const QString& company)
{
    const QString t = QString::fromLatin1(lineTable(source));
    return {QStringLiteral("select * from ") + t + QStringLiteral(" where ") + QString::fromLatin1(lineLink(source)) +
                QStringLiteral(" = :k and sirketkodu = :s order by kayitno + 0"),
            {{QStringLiteral("k"), static_cast<double>(key)}, {QStringLiteral("s"), shell::sqlValue(company)}}};
}

// Adds up the quantities of equal lines over all the notes that pass the filter. The conditions
// name columns of the note table, so they stand in the inner select that yields the note keys, and
// the lines are then taken by those keys.
TransferListing DocumentTransfer::groupedNoteLines(const TransferFilter& filter, const QString& userCode)
{
    TransferListing out;
    Conditions c = conditionsOf(TransferSource::Irsaliye, filter, userCode);
    if (c.refusal) {
        out.refusal = c.refusal;
        return out;
    }
    // One text serves both the select and the "group by", because a selected column that is not
    // summed has to be grouped. Lines that differ in any of these, such as the discount or the
    // unit price, stay separate rows.
    const QString group = QStringLiteral(
        "stokkodu, stokadi, tutar, birim, marka, kdvorani, iskontoorani, iskontoorani2, parabirimi, dovizkuru, "
        "grupkodu, uretici, ozelalan, birimfiyati");
    // Two equal lines with quantities 3 and 5 on notes 12 and 14 become one row with miktar 8 and
    // notlar "12,14". The cast has the keys written as whole numbers, which readGroups needs to
    // parse them, and "distinct" names a note once even if it has several such lines.
    out.statement.sql = QStringLiteral("select ") + group +
                        QStringLiteral(
                            ", sum(miktar) as miktar, list(distinct cast(irsaliyekayitno as integer)) as "
                            "notlar from irsaliyehareketi where irsaliyekayitno in (select kayitno from "
                            "irsaliye where 1=1") +
                        c.k.text + QStringLiteral(") group by ") + group + QStringLiteral(" order by 1");
    out.statement.params = c.k.params;
    return out;
}

// The company is the one the invoice is made in. The company a document comes from is passed to
// the methods separately and may be another.
InvoiceTransfer::InvoiceTransfer(Database& db, Transaction& tr, QString company)
    : m_db(db), m_tr(tr), m_company(std::move(company))
{}

// Reads the lines of one document in its source company but looks up the stock cards in the
// invoice's company, since the same code can have another card key there. The money kinds give no
// lines.
std::vector<stock::PickedStock> InvoiceTransfer::linesOf(TransferSource source, qint64 key,
                                                         const QString& sourceCompany)
{
    std::vector<stock::PickedStock> out;
    // A generic lambda, because each repository has its own line type; they need only share
    // MIKTAR, STOKKODU and what pickedLine reads.
    const auto take = [&](const auto& lines) {
        for (const auto& l : lines)
            out.push_back(pickedLine(l, l.MIKTAR, stockCardKey(m_db, m_tr, m_company, l.STOKKODU)));
    };
    switch (source) {
        case TransferSource::Fatura:
            take(invoicing::InvoiceRepository(m_db, m_tr).lines(sourceCompany, key));
            break;
        case TransferSource::Siparis:
            take(OrderRepository(m_db, m_tr).lines(sourceCompany, key));
            break;
        case TransferSource::Irsaliye:
            take(DeliveryNoteRepository(m_db, m_tr).lines(sourceCompany, key));
            // The invoice's save marks the note invoiced: only a note of this company.
            if (sourceCompany.trimmed() == m_company.trimmed())
                for (stock::PickedStock& p : out) p.deliveryNoteKeys = {key};
            break;
        default:
            break;
    }
    return out;
}

// Makes picked lines from rows already listed, without reading the lines again. The rows must hold
// every column of the delivery-note line as well as KAYITNO.
std::vector<stock::PickedStock> InvoiceTransfer::noteLines(const Dataset& chosen)
{
    // Each column's place in the listing, found once.
    const columns::RowColumns<DeliveryNoteLine>& c = DeliveryNoteRepository::lineColumns();
    // A missing column is an error at once; a place of -1 would otherwise go on to be used for
    // reading each row.
    const auto place = [&chosen](const char* name) {
        const int at = chosen.fieldIndex(QLatin1String(name));
        if (at < 0) throw DbError(QStringLiteral("İrsaliye satırlarında %1 alanı yok").arg(QLatin1String(name)));
        return at;
    };
    // Each vector runs parallel to its list in the column description: texts[i] is the place in
    // the listing of the field c.texts[i]. The loops below depend on this pairing.
    std::vector<int> texts, amounts, optionals, dates;
    for (const auto& t : c.texts) texts.push_back(place(t.name));
    for (const auto& a : c.amounts) amounts.push_back(place(a.name));
    for (const auto& o : c.optionalAmounts) optionals.push_back(place(o.name));
    for (const auto& d : c.dates) dates.push_back(place(d.name));
    const int key = place("KAYITNO");
    QList<DeliveryNoteLine> lines;
    QStringList codes;
    for (int r = 0; r < chosen.rowCount(); ++r) {
        DeliveryNoteLine l;
        l.KAYITNO = chosen.value(r, key).toLongLong();
        for (std::size_t i = 0; i < texts.size(); ++i) l.*(c.texts[i].member) = chosen.value(r, texts[i]).toString();
        for (std::size_t i = 0; i < amounts.size(); ++i)
            l.*(c.amounts[i].member) = chosen.value(r, amounts[i]).toDouble();
        // A null stays "no value" and does not turn into 0, so a field left blank can still be
        // told from a zero amount.
        for (std::size_t i = 0; i < optionals.size(); ++i) {
            const QVariant v = chosen.value(r, optionals[i]);
            l.*(c.optionalAmounts[i].member) = v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
        }
        for (std::size_t i = 0; i < dates.size(); ++i) l.*(c.dates[i].member) = chosen.value(r, dates[i]).toDateTime();
        codes << l.STOKKODU;
        lines << l;
    }
    // All codes are looked up in one call rather than one per line.
    const QHash<QString, qint64> cards = stockCardKeys(m_db, m_tr, m_company, codes);
    std::vector<stock::PickedStock> out;
    out.reserve(lines.size());
    for (const DeliveryNoteLine& l : lines) {
        // The keys are found by the trimmed code; a code without an entry in the result gives the
        // card key 0.
        stock::PickedStock p = pickedLine(l, l.MIKTAR, cards.value(l.STOKKODU.trimmed()));
        // The lines may come from different notes, so each takes the key of its own note.
        p.deliveryNoteKeys = {static_cast<qint64>(l.IRSALIYEKAYITNO)};
        out.push_back(std::move(p));
    }
    return out;
}

// Runs the statement that groupedNoteLines built and reads the columns by name, so the names here
// and in its select must stay the same. A refused listing has no SQL and must not be passed in.
QList<GroupedNoteLine> InvoiceTransfer::readGroups(const columns::ListStatement& grouped)
{
    QList<GroupedNoteLine> out;
    Query q(m_db, m_tr);
    q.prepare(grouped.sql);
    q.bindAll(grouped.params);
    q.execute();
    while (q.next()) {
        GroupedNoteLine g;
        DocumentLine& l = g.line;
        const auto text = [&q](const char* c) { return q.value(QString::fromLatin1(c)).toString().trimmed(); };
        const auto number = [&q](const char* c) { return q.value(QString::fromLatin1(c)).toDouble(); };
        l.STOKKODU = text("STOKKODU");
        l.STOKADI = text("STOKADI");
        l.TUTAR = number("TUTAR");
        l.BIRIM = text("BIRIM");
        l.MARKA = text("MARKA");
        l.KDVORANI = number("KDVORANI");
        l.ISKONTOORANI = number("ISKONTOORANI");
        l.ISKONTOORANI2 = number("ISKONTOORANI2");
        l.PARABIRIMI = text("PARABIRIMI");
        l.DOVIZKURU = number("DOVIZKURU");
        l.GRUPKODU = text("GRUPKODU");
        l.URETICI = text("URETICI");
        l.OZELALAN = text("OZELALAN");
        l.BIRIMFIYATI = number("BIRIMFIYATI");
        l.MIKTAR = number("MIKTAR");
        // "12,14" becomes the keys 12 and 14. Empty parts are skipped, so a null or empty list
        // gives no key instead of a key 0.
        for (const QString& n : text("NOTLAR").split(QLatin1Char(','), Qt::SkipEmptyParts))
            g.notes << n.trimmed().toLongLong();
        out << g;
    }
    return out;
}

// Each group becomes one picked line with the summed quantity. It carries the keys of all the
// notes it was summed from, so none of them is lost when the lines are merged.
std::vector<stock::PickedStock> InvoiceTransfer::groupedLines(const QList<GroupedNoteLine>& groups)
{
    std::vector<stock::PickedStock> out;
    for (const GroupedNoteLine& g : groups) {
        stock::PickedStock p = pickedLine(g.line, g.line.MIKTAR, stockCardKey(m_db, m_tr, m_company, g.line.STOKKODU));
        p.deliveryNoteKeys = g.notes;
        out.push_back(p);
    }
    return out;
}

// Collects the header fields an invoice takes over from its source document. Which fields are set
// depends on the kind. If the document is not found, or the kind is a money kind, the result stays
// empty and is no error.
stock::RecordValues InvoiceTransfer::headerOf(TransferSource source, qint64 key, const QString& sourceCompany)
{
    stock::RecordValues v;
    // The discount fields, which have the same names in all three header types.
    const auto common = [&v](const auto& h) {
        v.set(QStringLiteral("ISKONTOORANI"), h.ISKONTOORANI);
        v.set(QStringLiteral("ISKONTO1"), h.ISKONTO1);
        v.set(QStringLiteral("ISKONTO2"), h.ISKONTO2);
    };
    switch (source) {
        case TransferSource::Fatura:
            if (const auto h = invoicing::InvoiceRepository(m_db, m_tr).header(sourceCompany, key)) {
                common(*h);
                // An invoice's VAT rate can be absent and is then left unset, not written as 0.
                // For orders and notes the rate is set in each case.
                if (h->KDVORANI) v.set(QStringLiteral("KDVORANI"), *h->KDVORANI);
                v.set(QStringLiteral("MUHASEBEKODU"), h->MUHASEBEKODU);
                v.set(QStringLiteral("MUHASEBEKODUISK"), h->MUHASEBEKODUISK);
            }
            break;
        case TransferSource::Siparis:
            if (const auto h = OrderRepository(m_db, m_tr).header(sourceCompany, key)) {
                common(*h);
                v.set(QStringLiteral("KDVORANI"), h->KDVORANI);
            }
            break;
        case TransferSource::Irsaliye:
            if (const auto h = DeliveryNoteRepository(m_db, m_tr).header(sourceCompany, key)) {
                common(*h);
                v.set(QStringLiteral("KDVORANI"), h->KDVORANI);
                v.set(QStringLiteral("MUHASEBEKODU"), h->MUHASEBEKODU);
                noteHeader(v, h->IRSALIYEO, h->IRSALIYETARIHI);
            }
            break;
        default:
            break;
    }
    return v;
}

// Adds to the values already in `v`, which headerOf has filled with the discounts, the VAT rate
// and the account code. ACIKLAMA gets a fixed text here, not the note's own description, and that
// text is what the invoice's save goes by.
void InvoiceTransfer::noteHeader(stock::RecordValues& v, const QString& number, const QDateTime& date)
{
    v.set(QStringLiteral("IRSALIYEO"), number);
    v.set(QStringLiteral("IRSALIYETARIHI"), date);
    // The invoice is made from delivery notes: its save posts no stock for them.
    v.set(QStringLiteral("ACIKLAMA"), invoicing::kTopluIrsaliye);
}

}  // namespace nor::orders
